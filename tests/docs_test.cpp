// The samples in README.md and the manual page, held against what the built
// program does: its output, the steps of the run, its error line, how a run
// ends (each way brought about) and the page's examples. Each sample is the block
// that follows a comment "sample: NAME" in its document.

#include "child.h"
#include "program.h"
#include "transcript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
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
#include <utility>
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
    static const std::regex said(
        R"((stack\s+of|at\s+most)\s+(\w+)\s+(signed\s+32-bit\s+)?integers)");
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

// How a run ends, as a document lists it: an exit status, or the signal that
// ended it, and the situation. The README's sample "statuses" has a line
// "OUTCOME SITUATION" for each; the page's EXIT STATUS, a tag (.TP, then
// ".B OUTCOME") and the text up to the next request. `lines` are the
// document's lines that the list takes up.
struct Ending {
    std::string outcome;
    std::string situation;
};
struct Endings {
    std::string where;
    std::vector<Ending> listed;
    std::vector<std::size_t> lines;
};

// The README's: each line "OUTCOME SITUATION" of its sample "statuses".
Endings readme_endings(const std::vector<std::string>& text, Endings found)
{
    static const std::regex ending(R"(^(\S+)\s+(.+)$)");
    auto line = std::find_if(text.begin(), text.end(), [](const std::string& l) {
        return l.rfind("<!-- sample: statuses", 0) == 0;
    });
    for (int fences = 0; line != text.end() && fences < 2; ++line) {
        found.lines.push_back(static_cast<std::size_t>(line - text.begin()));
        std::smatch m;
        if (line->rfind("```", 0) == 0) {
            ++fences;
        } else if (fences == 1 && std::regex_match(*line, m, ending)) {
            found.listed.push_back({m.str(1), m.str(2)});
        }
    }
    return found;
}

// The page's: under EXIT STATUS, each tag (.TP, then ".B OUTCOME") and its
// text, up to the next request.
Endings manual_endings(const std::vector<std::string>& text, Endings found)
{
    static const std::regex tag(R"(^\.B (\S+)$)");
    const auto request = [](const std::string& l) { return l.rfind('.', 0) == 0; };
    auto line = std::find(text.begin(), text.end(), ".SH \"EXIT STATUS\"");
    while (line != text.end() && std::next(line) != text.end() &&
           std::next(line)->rfind(".SH", 0) != 0) {
        ++line;
        std::smatch m;
        if (*line != ".TP" || std::next(line) == text.end() ||
            !std::regex_match(*std::next(line), m, tag)) {
            continue;
        }
        const auto end = std::find_if(line + 2, text.end(), request);
        Ending ending{m.str(1), ""};
        for (auto said = line + 2; said != end; ++said) {
            ending.situation += (ending.situation.empty() ? "" : " ") + unescaped(*said);
        }
        found.listed.push_back(ending);
        for (; line != end; ++line) {
            found.lines.push_back(static_cast<std::size_t>(line - text.begin()));
        }
        --line; // the request that ends it, read again
    }
    return found;
}

Endings endings_listed(const Document& doc)
{
    const std::vector<std::string> text = lines_of(file_text(doc.path));
    Endings none{std::string(doc.path) + ": the list of how a run ends", {}, {}};
    return doc.format == Format::markdown ? readme_endings(text, none) : manual_endings(text, none);
}

std::string lowercase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Each situation a run can end in, known by the words a document says it in
// (the first here that a situation holds), and the run that brings it about.
struct Situation {
    const char* words;
    Out out;
    child::Signals signals;
};
const Situation situations[] = {
    {"all seven lines were written", Out::file, child::Signals::fatal},
    {"could not be written", Out::full, child::Signals::fatal},
    {"pipe whose reader had gone, with sigpipe ignored", Out::reader_gone, child::Signals::ignored},
    {"pipe whose reader had gone", Out::reader_gone, child::Signals::fatal},
    {"file size limit, with sigxfsz ignored", Out::size_limited, child::Signals::ignored},
    {"file size limit", Out::size_limited, child::Signals::fatal},
};

// A run's ending as the documents write it: the signal's name, or the status.
std::string outcome(int status)
{
    for (const auto& [signal, name] : {std::pair{SIGPIPE, "SIGPIPE"}, {SIGXFSZ, "SIGXFSZ"}}) {
        if (status == 128 + signal) {
            return name;
        }
    }
    return std::to_string(status);
}

// Each ending listed is brought about and must be what the program gives, and
// each situation is listed once.
TEST_P(Docs, ListTheExitStatusesTheProgramGives)
{
    const Endings endings = endings_listed(GetParam());
    ASSERT_FALSE(endings.listed.empty()) << endings.where << " is missing";
    SCOPED_TRACE(endings.where);
    std::vector<int> times(std::size(situations));
    for (const Ending& ending : endings.listed) {
        const std::string said = lowercase(ending.situation);
        const auto* known =
            std::find_if(std::begin(situations), std::end(situations), [&said](const Situation& s) {
                return said.find(s.words) != std::string::npos;
            });
        if (known == std::end(situations)) {
            ADD_FAILURE() << "no test here brings this about: " << ending.situation;
            continue;
        }
        ++times.at(static_cast<std::size_t>(known - std::begin(situations)));
        const child::Ran r =
            child::run(demo_command(), known->out, child::In::empty, known->signals);
        EXPECT_EQ(ending.outcome, outcome(r.status)) << ending.situation;
    }
    auto listed = times.begin();
    for (const Situation& situation : situations) {
        EXPECT_EQ(*listed, 1) << "the situation \"" << situation.words << "\" is listed " << *listed
                              << " times, not once";
        ++listed;
    }
}

// Outside the list, no sentence gives a status or names a signal:
// a claim there would be one that no test holds.
TEST_P(Docs, ClaimNoStatusOutsideTheirList)
{
    const Endings endings = endings_listed(GetParam());
    const std::vector<std::string> text = lines_of(file_text(GetParam().path));
    std::string rest;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::find(endings.lines.begin(), endings.lines.end(), i) == endings.lines.end()) {
            rest += unescaped(text.at(i)) + " ";
        }
    }
    static const std::regex status(
        R"(\b(status|exits?|exited|exit code|returns?)\s+((with|of|a|an)\s+)*(status\s+)?\d+\b)",
        std::regex::icase);
    static const std::regex signal(R"(\bSIG[A-Z0-9]+\b)");
    std::vector<std::string> claims;
    for (auto m = std::sregex_iterator(rest.begin(), rest.end(), status);
         m != std::sregex_iterator(); ++m) {
        claims.push_back(m->str());
    }
    for (auto m = std::sregex_iterator(rest.begin(), rest.end(), signal);
         m != std::sregex_iterator(); ++m) {
        claims.push_back(m->str());
    }
    EXPECT_EQ(claims, std::vector<std::string>{}) << "outside " << endings.where;
}

INSTANTIATE_TEST_SUITE_P(Samples, Docs, testing::Values(readme, manual),
                         testing::PrintToStringParamName());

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
                                         child::Signals::fatal, env);
        EXPECT_EQ(sh.status, 0) << command;
        EXPECT_EQ(sh.out, child::joined(expected)) << command;
    }
}

} // namespace
