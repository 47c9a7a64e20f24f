// The samples in README.md and the manual page, held against what the built
// program does: its output, the steps of the run, its error line, the exit
// statuses the page lists and the page's examples. Each sample is the block
// that follows a comment "sample: NAME" in its document.

#include "child.h"
#include "skips.h"
#include "transcript.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using child::lines_of;
using child::Out;
using skips::Fact;

child::Ran run_demo(Out out = Out::file) { return child::run(demo_command(), out); }

std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

std::string file_text(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text that roff escapes stand for, as the page shows them: fonts and
// zero-width marks vanish, \- is a minus sign and \e a backslash.
std::string unescaped(const std::string& roff)
{
    static const std::regex invisible(R"(\\(f[BIRP]|&))");
    static const std::regex minus(R"(\\-)");
    static const std::regex backslash(R"(\\e)");
    std::string plain = std::regex_replace(roff, invisible, "");
    plain = std::regex_replace(plain, minus, "-");
    return std::regex_replace(plain, backslash, "\\");
}

enum class Format : std::uint8_t { markdown, roff };

struct Document {
    const char* name;
    const char* path;
    Format format;
};
// GoogleTest finds PrintTo inside its own templates, where clangd does not look.
[[maybe_unused]] void PrintTo(const Document& d, std::ostream* os) { *os << d.name; }

// The lines of the sample NAME: in Markdown the fenced block after the line
// "<!-- sample: NAME ...", in roff the .nf block after ".\" sample: NAME".
// None where there is no such sample.
std::vector<std::string> sample(const Document& doc, const std::string& name)
{
    const std::vector<std::string> lines = lines_of(file_text(doc.path));
    const std::string marker =
        doc.format == Format::markdown ? "<!-- sample: " + name : ".\\\" sample: " + name;
    const std::string open = doc.format == Format::markdown ? "```" : ".nf";
    const std::string close = doc.format == Format::markdown ? "```" : ".fi";
    auto line = lines.begin();
    while (line != lines.end() && line->rfind(marker, 0) != 0) {
        ++line;
    }
    while (line != lines.end() && line->rfind(open, 0) != 0) {
        ++line;
    }
    if (line == lines.end()) {
        return {};
    }
    std::vector<std::string> block;
    for (++line; line != lines.end() && line->rfind(close, 0) != 0; ++line) {
        block.push_back(doc.format == Format::roff ? unescaped(*line) : *line);
    }
    return block;
}

class Docs : public testing::TestWithParam<Document> {};

TEST_P(Docs, ShowTheOutputAsTheProgramWritesIt)
{
    const auto shown = sample(GetParam(), "output");
    ASSERT_FALSE(shown.empty()) << "no sample of the output";
    EXPECT_EQ(child::joined(shown), run_demo().out);
}

// Replays the steps on a model stack: each pop must take its top, each stack
// column must be what the model holds, and what the steps print must be what
// the program prints after its greeting.
TEST_P(Docs, ShowStepsThatGiveTheOutput)
{
    const auto steps = sample(GetParam(), "steps");
    ASSERT_FALSE(steps.empty()) << "no sample of the steps";
    static const std::regex push(R"(^push ([-0-9 ]+?) +stack:([-0-9 ]*)$)");
    static const std::regex pop(R"(^pop, print (-?[0-9]+) +stack:([-0-9 ]*)$)");
    std::vector<std::string> model;
    std::vector<std::string> printed;
    for (const std::string& line : steps) {
        std::smatch m;
        if (std::regex_match(line, m, push)) {
            for (const std::string& v : words(m.str(1))) {
                model.push_back(v);
            }
        } else {
            ASSERT_TRUE(std::regex_match(line, m, pop)) << "not a step: " << line;
            ASSERT_FALSE(model.empty()) << "a pop from an empty stack: " << line;
            EXPECT_EQ(model.back(), m.str(1)) << "this pop does not take the top: " << line;
            printed.push_back(" " + model.back());
            model.pop_back();
        }
        EXPECT_EQ(words(m.str(2)), model) << "the stack is not what these steps leave: " << line;
    }
    std::vector<std::string> values = lines_of(run_demo().out);
    ASSERT_FALSE(values.empty());
    values.erase(values.begin()); // the greeting
    EXPECT_EQ(printed, values);
}

TEST_P(Docs, ShowTheErrorLineAsTheProgramWritesIt)
{
    if (const auto why = skips::first_of({Fact::no_dev_full})) {
        GTEST_SKIP() << *why;
    }
    const auto shown = sample(GetParam(), "error");
    ASSERT_FALSE(shown.empty()) << "no sample of the error line";
    EXPECT_EQ(child::joined(shown), run_demo(Out::full).err);
}

const Document readme{"Readme", STACK_DEMO_README, Format::markdown};
const Document manual{"Manual", STACK_DEMO_MANUAL, Format::roff};

INSTANTIATE_TEST_SUITE_P(Samples, Docs, testing::Values(readme, manual),
                         testing::PrintToStringParamName());

// The exit statuses of a run that wrote all, then of a run whose output could
// not be written.
std::vector<std::string> statuses_given()
{
    return {std::to_string(run_demo().status), std::to_string(run_demo(Out::full).status)};
}

// The statuses under EXIT STATUS, in order.
TEST(Manual, ListsTheExitStatusesTheProgramGives)
{
    if (const auto why = skips::first_of({Fact::no_dev_full})) {
        GTEST_SKIP() << *why;
    }
    const std::vector<std::string> page = lines_of(file_text(manual.path));
    std::vector<std::string> listed;
    bool in_section = false;
    for (auto line = page.begin(); line != page.end(); ++line) {
        if (line->rfind(".SH", 0) == 0) {
            in_section = *line == ".SH \"EXIT STATUS\"";
        } else if (in_section && *line == ".TP" && std::next(line) != page.end()) {
            listed.push_back(std::regex_replace(*std::next(line), std::regex("^\\.B "), ""));
        }
    }
    EXPECT_EQ(listed, statuses_given());
}

// The statuses of the README's sample, each the first word of its line, in order.
TEST(Readme, ListsTheExitStatusesTheProgramGives)
{
    if (const auto why = skips::first_of({Fact::no_dev_full})) {
        GTEST_SKIP() << *why;
    }
    const auto shown = sample(readme, "statuses");
    ASSERT_FALSE(shown.empty()) << "no sample of the exit statuses";
    std::vector<std::string> listed;
    listed.reserve(shown.size());
    for (const std::string& line : shown) {
        listed.push_back(words(line).at(0));
    }
    EXPECT_EQ(listed, statuses_given());
}

// Each "$ command" of the examples, run by the shell with the built program on
// PATH, prints the lines that follow it.
TEST(Manual, ExamplesPrintWhatTheyShow)
{
    const auto example = sample(manual, "example");
    ASSERT_FALSE(example.empty()) << "no sample of an example";
    // The shell needs PATH and nothing else: the program reads no environment.
    const char* path = std::getenv("PATH");
    const std::vector<std::string> env{
        "PATH=" + std::filesystem::path(stack_demo).parent_path().string() + ":" +
        (path == nullptr ? "/usr/bin:/bin" : path)};

    for (auto line = example.begin(); line != example.end();) {
        ASSERT_EQ(line->rfind("$ ", 0), 0U) << "not a command: " << *line;
        const std::string command = line->substr(2);
        std::vector<std::string> expected;
        for (++line; line != example.end() && line->rfind("$ ", 0) != 0; ++line) {
            expected.push_back(*line);
        }
        const child::Ran sh = child::run({"sh", "-c", command}, Out::file, child::In::empty,
                                         child::Sigpipe::kills, env);
        EXPECT_EQ(sh.status, 0) << command;
        EXPECT_EQ(sh.out, child::joined(expected)) << command;
    }
}

} // namespace
