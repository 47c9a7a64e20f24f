// A push and a pop at each depth the stack allows, beside the same pair on
// std::stack. Both sides pay one call per operation: each is kept out of line
// behind a wrapper, so that neither loop is folded away.

// The program itself, its entry point renamed to make way for the benchmark's.
#define main stack_demo_main
#include "../src/main.cpp" // NOLINT(bugprone-suspicious-include)
#undef main

#include <benchmark/benchmark.h>

#include <cstdint>
#include <stack>

namespace {

[[gnu::noinline]] void our_push(std::int32_t val) { push(val); }
[[gnu::noinline]] std::int32_t our_pop() { return pop(); }

std::stack<std::int32_t>& yardstick()
{
    static std::stack<std::int32_t> s;
    return s;
}

[[gnu::noinline]] void std_push(std::int32_t val) { yardstick().push(val); }

[[gnu::noinline]] std::int32_t std_pop()
{
    const std::int32_t p = yardstick().top();
    yardstick().pop();
    return p;
}

// Fills to the depth under test, times one push and one pop per iteration,
// and empties again for the next depth.
template <void (*Push)(std::int32_t), std::int32_t (*Pop)()> void push_pop(benchmark::State& state)
{
    const auto depth = static_cast<std::int32_t>(state.range(0));
    for (std::int32_t v = 0; v < depth; ++v) {
        Push(v);
    }
    for (auto _ : state) {
        Push(depth);
        benchmark::DoNotOptimize(Pop());
    }
    for (std::int32_t v = 0; v < depth; ++v) {
        Pop();
    }
}

// Every depth at which a push still fits: from empty to one short of full.
BENCHMARK(push_pop<our_push, our_pop>)
    ->Name("stack")
    ->ArgName("depth")
    ->DenseRange(0, capacity - 1);
BENCHMARK(push_pop<std_push, std_pop>)
    ->Name("std::stack")
    ->ArgName("depth")
    ->DenseRange(0, capacity - 1);

} // namespace
