// What a run asks of the system: only libc to load, and a single write for
// the whole transcript. Each check needs its tool and is skipped without it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>

namespace {

#if defined(__SANITIZE_ADDRESS__)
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

constexpr const char* demo = "'" STACK_DEMO "'"; // quoted for the shell

bool succeeds(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// What a shell command writes to its standard output.
std::string output_of(const std::string& command)
{
    std::string out;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run: " << command;
        return out;
    }
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        out.push_back(static_cast<char>(c));
    }
    pclose(pipe);
    return out;
}

TEST(Footprint, LoadsNothingButLibc)
{
    if (sanitized) {
        GTEST_SKIP() << "the sanitizers load their own runtime";
    }
    if (!succeeds("command -v readelf")) {
        GTEST_SKIP() << "no readelf";
    }
    const std::string needed = output_of(std::string("readelf -d ") + demo +
                                         " | sed -n 's/.*(NEEDED).*\\[\\(.*\\)\\]/\\1/p'");
    EXPECT_EQ(needed, linked_static ? "" : "libc.so.6\n");
}

struct Sink {
    const char* name;
    const char* redirect; // where the shell sends the program's standard output
};
void PrintTo(const Sink& s, std::ostream* os) { *os << s.name; }

class OneWrite : public testing::TestWithParam<Sink> {};

TEST_P(OneWrite, CarriesTheWholeTranscript)
{
    if (!succeeds("strace -qq -o /dev/null true")) {
        GTEST_SKIP() << "strace is missing or cannot trace here";
    }
    // The trace leaves through descriptor 4, kept apart from the program's output.
    const std::string trace =
        output_of("f=$(mktemp) && { strace -qq -e trace=write -o /dev/fd/4 " + std::string(demo) +
                  " " + GetParam().redirect + "; } 4>&1; rm -f \"$f\"");
    std::istringstream lines(trace);
    std::string writes;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("write(1,", 0) == 0) {
            writes += line.substr(line.rfind('=')) + "\n";
        }
    }
    EXPECT_EQ(writes, "= 44\n") << trace;
}

INSTANTIATE_TEST_SUITE_P(Stdout, OneWrite,
                         testing::Values(Sink{"File", ">\"$f\""}, Sink{"Pipe", "| cat >/dev/null"}),
                         testing::PrintToStringParamName());

} // namespace
