// The built program, run as a child as a user runs it, on every platform:
// the bytes it writes, and its exit status.

#include "child.h"
#include "transcript.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

namespace {

using child::Out;

// Text as the platform's text output writes it: each line ends in "\r\n" on
// Windows, in "\n" elsewhere.
std::string as_written(const std::string& text)
{
#ifdef _WIN32
    std::string crlf;
    for (const char c : text) {
        if (c == '\n') {
            crlf.push_back('\r');
        }
        crlf.push_back(c);
    }
    return crlf;
#else
    return text;
#endif
}

// Standard input is a pipe nobody writes to: a program that read it would wait
// for ever, until the half minute is up.
child::Ran run_demo(const std::vector<std::string>& args, Out out = Out::file)
{
    return child::run(demo_command(args), out, child::In::idle);
}

// Arguments the program is given, and ignores, one common option at a time.
struct Arguments {
    const char* name;
    std::vector<std::string> args;
};
// GoogleTest finds PrintTo inside its own templates, where clangd does not look.
[[maybe_unused]] void PrintTo(const Arguments& a, std::ostream* os) { *os << a.name; }

std::vector<std::string> many()
{
    std::vector<std::string> args{"--help", "-v", "two words", "", "ERRor", "a \"quoted\\\" one\\"};
    for (int i = 0; i < 100; ++i) {
        args.push_back("--option" + std::to_string(i));
    }
    return args;
}

class Transcript : public testing::TestWithParam<Arguments> {};

TEST_P(Transcript, IsTheSevenLinesAndStatusZero)
{
    const child::Ran r = run_demo(GetParam().args);
    EXPECT_EQ(r.out, as_written(transcript))
        << "what the program built from src/main.cpp wrote, and the transcript of "
           "tests/transcript.h";
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, Transcript,
    testing::Values(Arguments{"None", {}}, Arguments{"Version", {"--version"}},
                    Arguments{"Help", {"--help"}}, Arguments{"ShortHelp", {"-h"}},
                    Arguments{"ShortVersion", {"-v"}}, Arguments{"EndOfOptions", {"--"}},
                    Arguments{"Dash", {"-"}}, Arguments{"Empty", {""}}, Arguments{"Many", many()}),
    testing::PrintToStringParamName());

// On every platform, a standard output that takes no writes fails the run: the
// status is 1, and standard error holds the one line that says why.
TEST(Output, ThatCannotBeWrittenFailsTheRun)
{
    const child::Ran r = run_demo({}, Out::read_only);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, as_written(write_error(EBADF)));
}

} // namespace
