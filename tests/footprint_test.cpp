// What a run asks of the system: only the C library to load, and a single
// write for the whole transcript. Each check needs its tool (readelf, strace)
// and is skipped, with the reason, where the tool is missing or cannot work.

#include "posix_child.h"
#include "transcript.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr bool sanitized = true;
#elif defined(__has_feature)
constexpr bool sanitized = __has_feature(address_sanitizer);
#else
constexpr bool sanitized = false;
#endif

#ifdef STACK_DEMO_STATIC
constexpr bool linked_static = true;
#else
constexpr bool linked_static = false;
#endif

struct Output {
    int status;
    std::string out;
};

Output output_of(const std::vector<std::string>& argv)
{
    child::occupy_standard_descriptors();
    const child::Capture out;
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    const int status = child::run(argv, null, out.fd(), null);
    close(null);
    return {status, out.contents()};
}

// The libraries the program names to the dynamic loader, one per line.
std::vector<std::string> needed(const std::string& dynamic_section)
{
    static const std::regex entry(R"(\(NEEDED\).*\[(.*)\])");
    std::vector<std::string> libraries;
    std::istringstream lines(dynamic_section);
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, match, entry)) {
            libraries.push_back(match.str(1));
        }
    }
    return libraries;
}

TEST(Footprint, LoadsNothingButTheCLibrary)
{
    if (sanitized) {
        GTEST_SKIP() << "the sanitizers load their own runtime";
    }
    const Output readelf = output_of({"readelf", "-d", stack_demo});
    if (readelf.status == 127) {
        GTEST_SKIP() << "no readelf";
    }
    if (readelf.status != 0) {
        GTEST_SKIP() << "readelf cannot read the program: not an ELF file";
    }
    const std::vector<std::string> libraries = needed(readelf.out);
    if (linked_static) {
        EXPECT_EQ(libraries, std::vector<std::string>{});
        return;
    }
    // glibc's libc.so.6, musl's libc.so or libc.musl-<arch>.so.1, a BSD's libc.so.N.
    static const std::regex c_library(R"(libc(\.musl-\w+)?\.so(\.\d+)*)");
    ASSERT_EQ(libraries.size(), 1U) << readelf.out;
    EXPECT_TRUE(std::regex_match(libraries.front(), c_library)) << libraries.front();
}

enum class Sink : std::uint8_t { file, pipe };
void PrintTo(Sink s, std::ostream* os) { *os << (s == Sink::file ? "File" : "Pipe"); }

class OneWrite : public testing::TestWithParam<Sink> {};

TEST_P(OneWrite, CarriesTheWholeTranscript)
{
    if (sanitized) {
        GTEST_SKIP() << "LeakSanitizer cannot work under strace";
    }
    if (output_of({"strace", "-qq", "-o", "/dev/null", "true"}).status != 0) {
        GTEST_SKIP() << "strace is missing or cannot trace here";
    }
    child::occupy_standard_descriptors();
    const child::Capture trace;
    const child::Capture file;
    int pipe[2];
    ASSERT_TRUE(child::make_pipe(pipe));
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    // The trace goes to a descriptor of its own, which strace inherits.
    fcntl(trace.fd(), F_SETFD, 0);
    const std::string trace_path = "/dev/fd/" + std::to_string(trace.fd());

    const int out = GetParam() == Sink::file ? file.fd() : pipe[1];
    const int status = child::run(
        {"strace", "-qq", "-e", "trace=write", "-o", trace_path, stack_demo}, null, out, null);
    close(pipe[1]);
    const std::string piped = child::drain(pipe[0]);
    const std::string received = GetParam() == Sink::file ? file.contents() : piped;
    close(null);

    EXPECT_EQ(status, 0);
    EXPECT_EQ(received, transcript);
    std::istringstream lines(trace.contents());
    std::string writes;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("write(1,", 0) == 0) {
            writes += line.substr(line.rfind('=')) + "\n";
        }
    }
    EXPECT_EQ(writes, "= " + std::to_string(std::string(transcript).size()) + "\n")
        << trace.contents();
}

INSTANTIATE_TEST_SUITE_P(Stdout, OneWrite, testing::Values(Sink::file, Sink::pipe),
                         testing::PrintToStringParamName());

} // namespace
