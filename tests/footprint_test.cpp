// What a run asks of the system: only the C library to load, and no more
// writes than the C library's buffering makes (one, with glibc). Each check
// needs its tool (readelf, strace) and is skipped, with the reason, where the
// tool is missing or cannot work.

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

// Whether configure found that the linker can leave out unused libraries.
#ifdef STACK_DEMO_LINKER_AS_NEEDED
constexpr bool linker_drops_unused = true;
#else
constexpr bool linker_drops_unused = false;
#endif

// What reaches standard output, and in how many writes, is the C library's
// buffering. glibc buffers a file or pipe fully from the start: one write at
// exit. musl starts line-buffered and looks for a terminal only at its first
// write: the greeting leaves alone, the rest at exit. musl names itself with
// no macro, but it is the other C library of Linux.
enum class CLibrary : std::uint8_t { glibc, musl, other };
#if defined(__GLIBC__) && !defined(__UCLIBC__)
constexpr CLibrary c_library = CLibrary::glibc;
#elif defined(__linux__) && !defined(__ANDROID__) && !defined(__UCLIBC__)
constexpr CLibrary c_library = CLibrary::musl;
#else
constexpr CLibrary c_library = CLibrary::other;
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
    // Nothing to load at all is as good as the C library alone, and all that a
    // static link may leave.
    if (linked_static || libraries.empty()) {
        EXPECT_EQ(libraries, std::vector<std::string>{}) << readelf.out;
        return;
    }
    if (!linker_drops_unused) {
        GTEST_SKIP() << "this linker cannot leave out unused libraries (configure found no "
                        "--as-needed), so the program loads the C++ runtime as well";
    }
    // glibc's libc.so.6, musl's libc.so or libc.musl-<arch>.so.1, a BSD's libc.so.N.
    static const std::regex c_library_name(R"(libc(\.musl-\w+)?\.so(\.\d+)*)");
    ASSERT_EQ(libraries.size(), 1U) << readelf.out;
    EXPECT_TRUE(std::regex_match(libraries.front(), c_library_name)) << libraries.front();
}

enum class Sink : std::uint8_t { file, pipe };
void PrintTo(Sink s, std::ostream* os) { *os << (s == Sink::file ? "File" : "Pipe"); }

class Writes : public testing::TestWithParam<Sink> {};

TEST_P(Writes, AreAsFewAsTheCLibraryAllows)
{
    if (sanitized) {
        GTEST_SKIP() << "LeakSanitizer cannot work under strace";
    }
    if (c_library == CLibrary::other) {
        GTEST_SKIP() << "how this C library buffers standard output is not known here";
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

    std::vector<std::string> argv{"strace", "-qq", "-e", "trace=write,writev", "-o", trace_path};
    const std::vector<std::string> demo = demo_command();
    argv.insert(argv.end(), demo.begin(), demo.end());
    const int out = GetParam() == Sink::file ? file.fd() : pipe[1];
    const int status = child::run(argv, null, out, null);
    close(pipe[1]);
    const std::string piped = child::drain(pipe[0]);
    const std::string received = GetParam() == Sink::file ? file.contents() : piped;
    close(null);

    EXPECT_EQ(status, 0);
    EXPECT_EQ(received, transcript);
    // What each write to standard output returned: the bytes it carried.
    std::vector<std::string> writes;
    std::istringstream lines(trace.contents());
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("write(1,", 0) == 0 || line.rfind("writev(1,", 0) == 0) {
            writes.push_back(line.substr(line.rfind("= ") + 2));
        }
    }
    const std::string whole = transcript;
    const std::size_t greeting = whole.find('\n') + 1;
    const std::vector<std::string> expected =
        c_library == CLibrary::glibc
            ? std::vector{std::to_string(whole.size())}
            : std::vector{std::to_string(greeting), std::to_string(whole.size() - greeting)};
    EXPECT_EQ(writes, expected) << trace.contents();
}

INSTANTIATE_TEST_SUITE_P(Stdout, Writes, testing::Values(Sink::file, Sink::pipe),
                         testing::PrintToStringParamName());

} // namespace
