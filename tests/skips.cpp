#include "skips.h"

#include "child.h"
#include "transcript.h"

#include <gtest/gtest.h>

#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <ios>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace skips {

namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr bool sanitized = true;
#elif defined(__has_feature)
constexpr bool sanitized = __has_feature(address_sanitizer);
#else
constexpr bool sanitized = false;
#endif

// Configure found whether the linker can leave out unused libraries.
constexpr bool keeps_unused = STACK_DEMO_LINKER_AS_NEEDED == 0;

// Tools answer in the C locale, whatever the test runner's, and are looked
// up where the test runner would look.
child::Environment tool_environment()
{
    const char* path = std::getenv("PATH");
    return std::vector<std::string>{"LC_ALL=C", std::string("PATH=") +
                                                    (path == nullptr ? "/usr/bin:/bin" : path)};
}

// Read from the program itself, not from what its build asked for: a program
// that asks for no dynamic loader loads and binds nothing.
bool asks_for_no_loader()
{
    const child::Ran readelf =
        child::run({"readelf", "-lW", stack_demo}, child::Out::file, child::In::empty,
                   child::Signals::fatal, tool_environment());
    static const std::regex interpreter(R"(^\s+INTERP\s)");
    const std::vector<std::string> lines = child::lines_of(readelf.out);
    return readelf.status == 0 &&
           std::none_of(lines.begin(), lines.end(), [](const std::string& line) {
               return std::regex_search(line, interpreter);
           });
}

bool is_elf()
{
    std::ifstream program(stack_demo, std::ios::binary);
    char magic[4] = {};
    program.read(magic, sizeof magic);
    return program && std::string(magic, sizeof magic) == "\x7f"
                                                          "ELF";
}

// A fact of the table with no case here must stop the build, naming it.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
bool find_out(Fact fact)
{
    switch (fact) {
    case Fact::sanitized:
        return sanitized;
    case Fact::emulated:
        return demo_command().size() > 1;
    case Fact::linked_static:
        return asks_for_no_loader();
    case Fact::keeps_unused:
        return keeps_unused;
    case Fact::not_elf:
        return !is_elf();
    case Fact::no_terminals:
        return !child::have_pseudo_terminals();
    case Fact::no_dev_full:
        return access("/dev/full", W_OK) != 0;
    case Fact::no_locale:
        return access(STACK_DEMO_LOCALES "/de_DE.UTF-8/LC_MESSAGES", F_OK) != 0;
    }
    return false;
}
#pragma GCC diagnostic pop

bool find_out(const Entry& e)
{
    const std::vector<std::string> command(e.unless_runs.begin(), e.unless_runs.end());
    return e.fact ? find_out(*e.fact)
                  : child::run(command, child::Out::file, child::In::empty, child::Signals::fatal,
                               tool_environment())
                            .status != 0;
}

// Each fact found out once, in the table's order.
bool holds(const Entry& e)
{
    static std::vector<std::optional<bool>> known(table().size());
    std::optional<bool>& k = known.at(static_cast<std::size_t>(&e - table().data()));
    if (!k) {
        k = find_out(e);
    }
    return *k;
}

bool names(const Entry& e, const std::string& test)
{
    return std::any_of(e.tests.begin(), e.tests.end(), [&test](const char* pattern) {
        return fnmatch(pattern, test.c_str(), 0) == 0;
    });
}

// Where CI sets STACK_DEMO_FACTS, it lists (joined by commas) the facts that must
// hold here, and no other may: a test fails rather than skip where a fact that
// names it holds unlisted or is listed and does not, or where it skips of its own.
// The facts STACK_DEMO_UNSKIP lists skip nothing, for CI to see their tests fail.
class Skipper : public testing::EmptyTestEventListener {
    const char* given = std::getenv("STACK_DEMO_FACTS");
    const char* lifted = std::getenv("STACK_DEMO_UNSKIP");
    bool by_the_table = false;

    static bool in(const char* list, const std::string& fact)
    {
        return list != nullptr &&
               (std::string(",") + list + ",").find("," + fact + ",") != std::string::npos;
    }

    void OnTestStart(const testing::TestInfo& test) override
    {
        const std::string name = std::string(test.test_suite_name()) + "." + test.name();
        const Entry* first = nullptr;
        for (const Entry& e : table()) {
            if (names(e, name) && given != nullptr && holds(e) != in(given, e.name)) {
                GTEST_FAIL() << e.name
                             << (holds(e)
                                     ? " holds here, where STACK_DEMO_FACTS does not list it: "
                                     : " does not hold here, where STACK_DEMO_FACTS says it must: ")
                             << e.why;
            }
            first =
                first == nullptr && names(e, name) && holds(e) && !in(lifted, e.name) ? &e : first;
        }
        by_the_table = first != nullptr;
        if (by_the_table) {
            // Before the test object is made: GoogleTest then runs none of it.
            GTEST_SKIP() << first->why;
        }
    }

    // Called before GoogleTest's own printer, which then reports the test as failed.
    void OnTestEnd(const testing::TestInfo& test) override
    {
        if (given != nullptr && test.result()->Skipped() && !by_the_table) {
            ADD_FAILURE() << "it skipped of its own, and no fact of tests/skips.cmake names it";
        }
    }
};

// For CI to show that the check above fails it; disabled, and not one of ctest's.
TEST(SkipCheck, DISABLED_SkipsOfItsOwn) { GTEST_SKIP() << "of its own"; }

} // namespace

bool holds(Fact fact)
{
    for (const Entry& e : table()) {
        if (e.fact == fact) {
            return holds(e);
        }
    }
    return false;
}

void skip_by_the_table() { testing::UnitTest::GetInstance()->listeners().Append(new Skipper); }

std::string notes()
{
    std::string facts;
    std::string lines;
    for (const Entry& e : table()) {
        if (!holds(e)) {
            continue;
        }
        facts += (facts.empty() ? "" : ", ") + std::string(e.name);
        std::string tests;
        for (const char* pattern : e.tests) {
            tests += (tests.empty() ? "" : ", ") + std::string(pattern);
        }
        lines += "  - " + tests + ": " + e.why + "\n";
    }
    return facts.empty() ? "" : "Some tests will skip here (" + facts + "):\n" + lines;
}

} // namespace skips
