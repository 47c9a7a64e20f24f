// The samples in README.md and the manual page, held against what the built
// program does: its output, the steps of the run, its error line, the exit
// statuses the page lists and the page's examples. Each sample is the block
// that follows a comment "sample: NAME" in its document.

#include "child.h"
#include "program.h"
#include "transcript.h"

#include <gtest/gtest.h>

#include <cstddef>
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

// The sample NAME: in Markdown the fenced block after the line "<!-- sample:
// NAME ...", in roff the .nf block after ".\" sample: NAME". Its lines are
// none where there is no such sample.
struct Sample {
    std::string where; // the document and the line of its marker, for messages
    std::vector<std::string> lines;
};

Sample sample(const Document& doc, const std::string& name)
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
    Sample found{std::string(doc.path) + ":" +
                     (line == lines.end() ? "" : std::to_string(line - lines.begin() + 1) + ":") +
                     " the sample \"" + name + "\"",
                 {}};
    while (line != lines.end() && line->rfind(open, 0) != 0) {
        ++line;
    }
    if (line == lines.end()) {
        return found;
    }
    for (++line; line != lines.end() && line->rfind(close, 0) != 0; ++line) {
        found.lines.push_back(doc.format == Format::roff ? unescaped(*line) : *line);
    }
    return found;
}

class Docs : public testing::TestWithParam<Document> {};

TEST_P(Docs, ShowTheOutputAsTheProgramWritesIt)
{
    const Sample shown = sample(GetParam(), "output");
    ASSERT_FALSE(shown.lines.empty()) << shown.where << " is missing";
    EXPECT_EQ(child::joined(shown.lines), run_demo().out) << shown.where;
}

// Replays the steps on a model stack as large as the program's: each step's
// prints must be the model's, each stack column what the model holds, and all
// the steps print, in order, what the program prints after its greeting. A
// step is "push V..." or "pop", then ", print" and what it prints, if
// anything: a popped value, or an error line.
TEST_P(Docs, ShowStepsThatGiveTheOutput)
{
    const Sample steps = sample(GetParam(), "steps");
    ASSERT_FALSE(steps.lines.empty()) << steps.where << " is missing";
    SCOPED_TRACE(steps.where);
    static const std::regex step(R"(^(push ([-0-9 ]+?)|pop)(, print (.+?))? +stack:([-0-9 ]*)$)");
    const auto capacity = static_cast<std::size_t>(program_capacity());
    std::vector<std::string> model;
    std::vector<std::string> printed; // as the program writes them
    for (const std::string& line : steps.lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, step)) << "not a step: " << line;
        std::vector<std::string> prints; // as the step shows them
        if (m.str(1) == "pop") {
            if (model.empty()) {
                prints.emplace_back("ERRor empty stack!");
            } else {
                prints.push_back(model.back());
                model.pop_back();
            }
        } else {
            for (const std::string& v : words(m.str(2))) {
                if (model.size() == capacity) {
                    prints.emplace_back("ERRor FULL stack!");
                } else {
                    model.push_back(v);
                }
            }
        }
        std::string shown;
        for (const std::string& p : prints) {
            shown += (shown.empty() ? "" : ", ") + p;
            printed.push_back(p.rfind("ERRor", 0) == 0 ? p : " " + p);
        }
        EXPECT_EQ(m.str(4), shown) << "this step prints otherwise: " << line;
        EXPECT_EQ(words(m.str(5)), model) << "the stack is not what these steps leave: " << line;
    }
    std::vector<std::string> written = lines_of(run_demo().out);
    ASSERT_FALSE(written.empty());
    written.erase(written.begin()); // the greeting
    EXPECT_EQ(printed, written);
}

// How many integers the stack holds, where the document says so ("a stack of
// ten integers", "at most ten signed 32-bit integers"), in words up to twenty.
TEST_P(Docs, NameTheStacksCapacity)
{
    static const std::vector<std::string> numbers{
        "zero",     "one",     "two",     "three",     "four",     "five",     "six",
        "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
    const auto capacity = static_cast<std::size_t>(program_capacity());
    const std::string expected =
        capacity < numbers.size() ? numbers.at(capacity) : std::to_string(program_capacity());
    const std::string text = file_text(GetParam().path);
    static const std::regex said(R"((stack of|at most)\s+(\w+)\s+(signed\s+32-bit\s+)?integers)");
    std::vector<std::string> named;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), said); m != std::sregex_iterator();
         ++m) {
        named.push_back(m->str(2));
    }
    ASSERT_FALSE(named.empty()) << GetParam().path
                                << " does not say how many integers the stack holds";
    EXPECT_EQ(named, std::vector<std::string>(named.size(), expected))
        << GetParam().path << " names another size than the program's stack has";
}

TEST_P(Docs, ShowTheErrorLineAsTheProgramWritesIt)
{
    const Sample shown = sample(GetParam(), "error");
    ASSERT_FALSE(shown.lines.empty()) << shown.where << " is missing";
    EXPECT_EQ(child::joined(shown.lines), run_demo(Out::full).err) << shown.where;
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
    EXPECT_EQ(listed, statuses_given()) << manual.path << ": the section EXIT STATUS";
}

// The statuses of the README's sample, each the first word of its line, in order.
TEST(Readme, ListsTheExitStatusesTheProgramGives)
{
    const Sample shown = sample(readme, "statuses");
    ASSERT_FALSE(shown.lines.empty()) << shown.where << " is missing";
    std::vector<std::string> listed;
    listed.reserve(shown.lines.size());
    for (const std::string& line : shown.lines) {
        listed.push_back(words(line).at(0));
    }
    EXPECT_EQ(listed, statuses_given()) << shown.where;
}

// Each "$ command" of the examples, run by the shell with the built program on
// PATH, prints the lines that follow it.
TEST(Manual, ExamplesPrintWhatTheyShow)
{
    const Sample example = sample(manual, "example");
    ASSERT_FALSE(example.lines.empty()) << example.where << " is missing";
    SCOPED_TRACE(example.where);
    // The shell needs PATH and nothing else: the program reads no environment.
    const char* path = std::getenv("PATH");
    const std::vector<std::string> env{
        "PATH=" + std::filesystem::path(stack_demo).parent_path().string() + ":" +
        (path == nullptr ? "/usr/bin:/bin" : path)};

    for (auto line = example.lines.begin(); line != example.lines.end();) {
        ASSERT_EQ(line->rfind("$ ", 0), 0U) << "not a command: " << *line;
        const std::string command = line->substr(2);
        std::vector<std::string> expected;
        for (++line; line != example.lines.end() && line->rfind("$ ", 0) != 0; ++line) {
            expected.push_back(*line);
        }
        const child::Ran sh = child::run({"sh", "-c", command}, Out::file, child::In::empty,
                                         child::Sigpipe::kills, env);
        EXPECT_EQ(sh.status, 0) << command;
        EXPECT_EQ(sh.out, child::joined(expected)) << command;
    }
}

} // namespace
