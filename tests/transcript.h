// What the demonstration writes to standard output, and how to start the
// built program (STACK_DEMO and STACK_DEMO_EMULATOR, set by the build).
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

constexpr const char* transcript = "Hello world!\n"
                                   " 6525252\n"
                                   " -33\n"
                                   " 6666\n"
                                   " 5\n"
                                   " 444\n"
                                   " 2\n";

// The one line on standard error when the transcript could not be written, in
// the C locale's words: this test program never sets a locale.
inline std::string write_error(int error)
{
    return std::string("stack-demo: write error: ") + std::strerror(error) + "\n";
}

// The program under test: the one this build made, or the one that the
// environment variable STACK_DEMO_UNDER_TEST names (an installed copy, or a
// wrong program that CI makes to show that the tests reject it).
inline const char* const stack_demo = []() noexcept {
    const char* other = std::getenv("STACK_DEMO_UNDER_TEST");
    return other != nullptr && *other != '\0' ? other : STACK_DEMO;
}();

// The program's command line. Where the tests run under an emulator that the
// program needs as well (qemu-user for another architecture), the emulator
// comes first; STACK_DEMO_EMULATOR lists its words, each followed by a comma.
inline std::vector<std::string> demo_command(const std::vector<std::string>& args = {})
{
    std::vector<std::string> argv{STACK_DEMO_EMULATOR stack_demo};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}
