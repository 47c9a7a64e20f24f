// What the program declares, for the test files that do not include it:
// tests/stack_test.cpp, the one that does, reads it from src/main.cpp.
#pragma once

#include <cstdint>

// How many elements the stack holds.
std::int32_t program_capacity();
