// The stack's operations, called directly.

// The program itself, so that the tests see its state and operations as it
// declares them; its entry point is renamed to make way for GoogleTest's.
#define main stack_demo_main
#include "../src/main.cpp" // NOLINT(bugprone-suspicious-include)
#undef main

#include "program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

std::int32_t program_capacity() { return capacity; }

namespace {

constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();

constexpr const char* full_line = "ERRor FULL stack!\n";
constexpr const char* empty_line = "ERRor empty stack!\n";

// Every slot, held or not, then top: what an operation that refuses must
// leave exactly as it was.
std::vector<std::int32_t> state()
{
    std::vector<std::int32_t> s(std::begin(stack), std::end(stack));
    s.push_back(top);
    return s;
}

// The stack as the process started, read before any test, and any fixture
// that resets it, has run.
struct Start {
    std::int32_t top;
    bool slots_all_zero;
};
Start read_start() noexcept
{
    return {top, std::all_of(std::begin(stack), std::end(stack),
                             [](std::int32_t slot) { return slot == 0; })};
}
const Start at_start = read_start();

// Empty, so that as many pushes as it holds fit, as a run needs them to.
TEST(Program, StartsWithTheStackEmpty)
{
    EXPECT_EQ(at_start.top, 0);
    EXPECT_TRUE(at_start.slots_all_zero);
}

class Stack : public testing::Test {
protected:
    void SetUp() override
    {
        top = 0;
        std::fill(std::begin(stack), std::end(stack), 0);
    }
};

// A script of calls: push a value, or pop / pop2 and expect a value.
enum class Call : std::uint8_t { push, pop, pop2 };
struct Step {
    Call call;
    std::int32_t value;
};
Step pushed(std::int32_t v) { return {Call::push, v}; }
Step popped(std::int32_t v) { return {Call::pop, v}; }
Step popped2(std::int32_t v) { return {Call::pop2, v}; }

std::vector<Step> push_all(std::int32_t first, std::int32_t last)
{
    std::vector<Step> steps;
    for (std::int32_t v = first; v <= last; ++v) {
        steps.push_back(pushed(v));
    }
    return steps;
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Script {
    const char* name;
    std::string output; // everything the steps print
    std::int32_t final_top;
    std::vector<Step> steps;
};
// GoogleTest finds PrintTo inside its own templates, where clangd does not look.
[[maybe_unused]] void PrintTo(const Script& c, std::ostream* os) { *os << c.name; }

class StackScript : public Stack, public testing::WithParamInterface<Script> {};

TEST_P(StackScript, ReturnsPrintsAndCountsAsExpected)
{
    const Script& script = GetParam();
    std::vector<std::int32_t> expected;
    std::vector<std::int32_t> got;

    testing::internal::CaptureStdout();
    for (const Step& step : script.steps) {
        switch (step.call) {
        case Call::push:
            push(step.value);
            break;
        case Call::pop:
            expected.push_back(step.value);
            got.push_back(pop());
            break;
        case Call::pop2:
            expected.push_back(step.value);
            got.push_back(pop2());
            break;
        }
    }
    const std::string output = testing::internal::GetCapturedStdout();

    EXPECT_EQ(got, expected);
    EXPECT_EQ(output, script.output);
    EXPECT_EQ(top, script.final_top);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, StackScript,
    testing::Values(Script{"TenPushesFillItSilently", "", capacity, push_all(1, capacity)},
                    Script{"EleventhPushIsRefusedAndTheTenthStaysOnTop", full_line, capacity - 2,
                           push_all(1, capacity + 1) +
                               std::vector{popped(capacity), popped(capacity - 1)}},
                    Script{"PopOnAFreshStackReportsThenPushWorks",
                           empty_line,
                           0,
                           {popped(0), pushed(7), popped(7)}},
                    Script{"ValuesComeBackReversedAndUnchanged",
                           "",
                           0,
                           {pushed(int_min), pushed(-1), pushed(0), pushed(int_max), pushed(-33),
                            popped(-33), popped(int_max), popped(0), popped(-1), popped(int_min)}},
                    Script{"PushAfterPopReusesTheFreedSlot",
                           "",
                           0,
                           {pushed(1), pushed(2), popped(2), pushed(3), popped(3), popped(1)}},
                    Script{"Pop2TakesTheTopSilentlyLikePop",
                           "",
                           0,
                           {pushed(4), pushed(5), pushed(6), popped2(6), popped(5), popped2(4)}},
                    Script{"Pop2OnAnEmptyStackYieldsZeroAndStaysEmpty",
                           "",
                           0,
                           {popped2(0), popped2(0), pushed(8), popped2(8), popped2(0)}}),
    testing::PrintToStringParamName());

// A refused call must leave every slot as it was, not only top.
struct Refusal {
    const char* name;
    std::int32_t depth;
    Call call;
    std::string output;
};
[[maybe_unused]] void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class StackRefusal : public Stack, public testing::WithParamInterface<Refusal> {};

TEST_P(StackRefusal, ChangesNothing)
{
    const Refusal& refusal = GetParam();
    // Fill every slot first, so that the slots above top hold leftovers.
    for (std::int32_t v = 0; v < capacity; ++v) {
        push(100 + v);
    }
    while (top > refusal.depth) {
        pop();
    }
    const std::vector<std::int32_t> before = state();

    testing::internal::CaptureStdout();
    std::int32_t result = 0;
    switch (refusal.call) {
    case Call::push:
        push(-1);
        break;
    case Call::pop:
        result = pop();
        break;
    case Call::pop2:
        result = pop2();
        break;
    }
    const std::string output = testing::internal::GetCapturedStdout();

    EXPECT_EQ(output, refusal.output);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(result, 0);
}

INSTANTIATE_TEST_SUITE_P(Refusals, StackRefusal,
                         testing::Values(Refusal{"PushOntoAFullStack", capacity, Call::push,
                                                 full_line},
                                         Refusal{"PopFromAnEmptyStack", 0, Call::pop, empty_line},
                                         Refusal{"Pop2FromAnEmptyStack", 0, Call::pop2, ""}),
                         testing::PrintToStringParamName());

// A long random walk between empty and full, checked call by call against a
// vector that does what the stack should.
TEST_F(Stack, AgreesWithAModelOverARandomSequence)
{
    std::mt19937 rng(20261221);
    std::uniform_int_distribution<std::int32_t> any_value(int_min, int_max);
    std::vector<std::int32_t> model;
    std::string expected_output;
    std::vector<std::string> mismatches;
    int times_full = 0;
    int times_empty = 0;

    testing::internal::CaptureStdout();
    for (int i = 0; i < 20000; ++i) {
        const unsigned choice = rng() % 4;
        if (choice < 2) {
            const std::int32_t v = any_value(rng);
            push(v);
            if (model.size() == std::size(stack)) {
                expected_output += full_line;
                ++times_full;
            } else {
                model.push_back(v);
            }
        } else {
            const bool checked = choice == 2;
            const std::int32_t got = checked ? pop() : pop2();
            std::int32_t want = 0;
            if (model.empty()) {
                expected_output += checked ? empty_line : "";
                ++times_empty;
            } else {
                want = model.back();
                model.pop_back();
            }
            if (got != want) {
                mismatches.push_back("call " + std::to_string(i) + ": got " + std::to_string(got) +
                                     ", want " + std::to_string(want));
            }
        }
        std::vector<std::int32_t> held(std::begin(stack), std::end(stack));
        held.resize(static_cast<std::size_t>(std::clamp(top, 0, capacity)));
        if (top != static_cast<std::int32_t>(model.size()) || held != model) {
            mismatches.push_back("call " + std::to_string(i) +
                                 ": the stack no longer holds what the model does");
        }
    }
    const std::string output = testing::internal::GetCapturedStdout();

    EXPECT_EQ(mismatches, std::vector<std::string>{});
    EXPECT_EQ(output, expected_output);
    // The walk is only worth something if it hit both ends.
    EXPECT_GT(times_full, 0);
    EXPECT_GT(times_empty, 0);
}

} // namespace
