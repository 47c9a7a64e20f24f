// Running the program under strace, for the tests that count or fail its
// system calls.
#pragma once

#include "child.h"
#include "transcript.h"

#include <string>
#include <vector>

// `command` (the program, unless given) under strace with these options, its
// trace written to `trace`.
inline std::vector<std::string> traced(const child::TempFile& trace,
                                       const std::vector<std::string>& options,
                                       const std::vector<std::string>& command = demo_command())
{
    std::vector<std::string> argv{"strace", "-qq", "-o", trace.path()};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.insert(argv.end(), command.begin(), command.end());
    return argv;
}
