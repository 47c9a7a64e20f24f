// The stack's state and operations as src/main.cpp defines them, for code
// that links against its stack-ops object.
#pragma once

#include <cstdint>

extern std::int32_t stack[10];
extern std::int32_t top;

void push(std::int32_t val);
std::int32_t pop();
std::int32_t pop2();
