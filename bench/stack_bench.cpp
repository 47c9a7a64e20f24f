// A push and a pop at each depth the stack allows, beside the same pair on
// std::stack. Both sides pay one call per operation: the stack's operations
// live in another object, and the yardstick's are kept out of line to match.

#include "stack.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <stack>

namespace {

void push_pop(benchmark::State& state)
{
    top = 0;
    const auto depth = static_cast<std::int32_t>(state.range(0));
    for (std::int32_t v = 0; v < depth; ++v) {
        push(v);
    }
    for (auto _ : state) {
        push(depth);
        benchmark::DoNotOptimize(pop());
    }
}
BENCHMARK(push_pop)->DenseRange(0, 9);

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

void std_stack_push_pop(benchmark::State& state)
{
    yardstick() = {};
    const auto depth = static_cast<std::int32_t>(state.range(0));
    for (std::int32_t v = 0; v < depth; ++v) {
        std_push(v);
    }
    for (auto _ : state) {
        std_push(depth);
        benchmark::DoNotOptimize(std_pop());
    }
}
BENCHMARK(std_stack_push_pop)->DenseRange(0, 9);

} // namespace
