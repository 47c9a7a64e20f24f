// What the demonstration writes to standard output, and where the built
// program is (STACK_DEMO, set by the build).
#pragma once

constexpr const char* transcript = "Hello world!\n"
                                   " 6525252\n"
                                   " -33\n"
                                   " 6666\n"
                                   " 5\n"
                                   " 444\n"
                                   " 2\n";

constexpr const char* stack_demo = STACK_DEMO;
