// Running the program under strace, for the tests that count or fail its
// system calls. Each such test skips, saying why, where strace cannot show the
// program's own calls.
#pragma once

#include "posix_child.h"
#include "transcript.h"

#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#ifdef __SANITIZE_ADDRESS__
constexpr bool sanitized = true;
#elif defined(__has_feature)
constexpr bool sanitized = __has_feature(address_sanitizer);
#else
constexpr bool sanitized = false;
#endif

// Why strace cannot trace the program here, or nothing where it can.
inline std::optional<std::string> why_strace_cannot_trace()
{
    if (sanitized) {
        return "LeakSanitizer cannot work under strace";
    }
    if (demo_command().size() > 1) {
        return "the program runs under an emulator, whose own system calls strace would see";
    }
    child::occupy_standard_descriptors();
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    const int status = child::run({"strace", "-qq", "-o", "/dev/null", "true"}, null, null, null);
    close(null);
    if (status != 0) {
        return "strace is missing or cannot trace here (Debian: strace)";
    }
    return std::nullopt;
}

// The program's command line under strace with these options, its trace
// written to `trace`. strace, and so the program too, inherits that descriptor.
inline std::vector<std::string> traced(const child::Capture& trace,
                                       const std::vector<std::string>& options)
{
    fcntl(trace.fd(), F_SETFD, 0);
    std::vector<std::string> argv{"strace", "-qq", "-o", "/dev/fd/" + std::to_string(trace.fd())};
    argv.insert(argv.end(), options.begin(), options.end());
    const std::vector<std::string> demo = demo_command();
    argv.insert(argv.end(), demo.begin(), demo.end());
    return argv;
}
