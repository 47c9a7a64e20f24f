// What a run asks of the system: only the C library to load, and one write for
// the whole transcript. Each check needs its tool (readelf, strace) and is
// skipped, with the reason, where the tool is missing or cannot work.

#include "child.h"
#include "skips.h"
#include "tracing.h"
#include "transcript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using child::Out;
using skips::Fact;

// From each line of a tool's output that matches `entry`, its group `group`.
std::vector<std::string> captured(const std::string& output, const std::regex& entry,
                                  std::size_t group)
{
    std::vector<std::string> found;
    std::smatch match;
    for (const std::string& line : child::lines_of(output)) {
        if (std::regex_search(line, match, entry)) {
            found.push_back(match.str(group));
        }
    }
    return found;
}

// The libraries the program names to the dynamic loader, from `readelf -d`.
std::vector<std::string> needed(const std::string& dynamic_section)
{
    static const std::regex entry(R"(\(NEEDED\).*\[(.*)\])");
    return captured(dynamic_section, entry, 1);
}

// What the program names to the dynamic loader, read by readelf.
std::vector<std::string> libraries_needed()
{
    const child::Ran readelf = child::run({"readelf", "-d", stack_demo});
    EXPECT_EQ(readelf.status, 0) << "readelf cannot read the program:\n" << readelf.err;
    return needed(readelf.out);
}

// glibc's libc.so.6, musl's libc.so or libc.musl-<arch>.so.1, a BSD's libc.so.N.
bool is_the_c_library(const std::string& library)
{
    static const std::regex name(R"(libc(\.musl-\w+)?\.so(\.\d+)*)");
    return std::regex_match(library, name);
}

// A dynamic program names the C library at least, whatever its linker keeps:
// a reading that finds none has gone blind.
TEST(Footprint, NamesTheCLibraryToTheLoader)
{
    const std::vector<std::string> libraries = libraries_needed();
    EXPECT_TRUE(std::any_of(libraries.begin(), libraries.end(), is_the_c_library))
        << "no C library among " << testing::PrintToString(libraries);
}

TEST(Footprint, LoadsNothingButTheCLibrary)
{
    const std::vector<std::string> libraries = libraries_needed();
    // Linked static, there is nothing to load.
    if (skips::holds(Fact::linked_static)) {
        EXPECT_EQ(libraries, std::vector<std::string>{});
        return;
    }
    ASSERT_EQ(libraries.size(), 1U) << testing::PrintToString(libraries);
    EXPECT_TRUE(is_the_c_library(libraries.front())) << libraries.front();
}

// Every name the program takes from the C library, from its dynamic symbol
// table: what it imports, and the streams it copies in (as stdout is, beside
// the code that uses it, under the library's version). Its own names, such as
// main where a target exports it, are not taken. The version suffix is dropped,
// and so is what a target notes after the visibility (ppc64's [<localentry>: 8]).
std::set<std::string> bound_names(const std::string& symbol_table)
{
    static const std::regex entry(
        R"(^\s*\d+: [0-9a-f]+\s+\d+\s+\w+\s+(GLOBAL|WEAK)\s+\w+\s+(?:\[[^\]]*\]\s+)?(\S+)\s+([^@\s]+)(@?))");
    std::set<std::string> names;
    std::smatch match;
    for (const std::string& line : child::lines_of(symbol_table)) {
        if (std::regex_search(line, match, entry) &&
            (match.str(2) == "UND" || match.length(4) > 0)) {
            names.insert(match.str(3));
        }
    }
    return names;
}

// What writing the transcript needs of the C library, as the list shared with
// the Windows build has it: its names for everywhere and for ELF toolchains.
std::set<std::string> what_writing_needs()
{
    std::set<std::string> names;
    std::ifstream list(STACK_DEMO_WHAT_WRITING_NEEDS);
    std::string section;
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            section = line;
        } else if (section == "[everywhere]" || section == "[elf]") {
            std::istringstream words(line);
            names.insert(std::istream_iterator<std::string>(words),
                         std::istream_iterator<std::string>());
        }
    }
    return names;
}

TEST(Footprint, BindsOnlyWhatWritingTheTranscriptNeeds)
{
    const child::Ran readelf = child::run({"readelf", "--dyn-syms", "-W", stack_demo});
    ASSERT_EQ(readelf.status, 0) << "readelf cannot read the program:\n" << readelf.err;
    const std::set<std::string> allowed = what_writing_needs();
    ASSERT_EQ(allowed.count("puts"), 1U) << "no puts in " << STACK_DEMO_WHAT_WRITING_NEEDS;
    const std::set<std::string> names = bound_names(readelf.out);
    ASSERT_TRUE(names.count("__libc_start_main") == 1 || names.count("puts") == 1)
        << "no C library call found: not what readelf should show\n"
        << readelf.out;
    std::set<std::string> unexpected;
    for (const std::string& name : names) {
        if (allowed.count(name) == 0) {
            unexpected.insert(name);
        }
    }
    EXPECT_EQ(unexpected, std::set<std::string>{}) << readelf.out;
}

// The program gives standard output a buffer that holds the whole transcript,
// so it leaves in one write wherever it goes, whatever the C library.
class Writes : public testing::TestWithParam<Out> {};

// What each write to standard output returned, from a trace: the bytes it carried.
std::vector<std::string> writes_to_stdout(const std::string& trace)
{
    std::vector<std::string> writes;
    for (const std::string& line : child::lines_of(trace)) {
        if (line.rfind("write(1,", 0) == 0 || line.rfind("writev(1,", 0) == 0) {
            writes.push_back(line.substr(line.rfind("= ") + 2));
        }
    }
    return writes;
}

std::vector<std::string> one_write_of_all()
{
    return {std::to_string(std::string(transcript).size())};
}

TEST_P(Writes, AreOneForTheWholeTranscript)
{
    const child::TempFile trace;
    const child::Ran r = child::run(traced(trace, {"-e", "trace=write,writev"}), GetParam());

    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, transcript);
    EXPECT_EQ(writes_to_stdout(trace.contents()), one_write_of_all()) << trace.contents();
}

// With its data limited (RLIMIT_DATA) to the least at which the C library
// still starts the program, found by halving rather than fixed here: a
// buffer the program allocated at run time would then be missing, and the C
// library would write each piece on its own.
TEST_P(Writes, AreOneEvenWhenMemoryIsShort)
{
    const auto limited = [](long kib) {
        std::vector<std::string> argv{"prlimit", "--data=" + std::to_string(kib * 1024)};
        const std::vector<std::string> demo = demo_command();
        argv.insert(argv.end(), demo.begin(), demo.end());
        return argv;
    };
    const auto runs = [&](long kib) {
        const child::Ran r = child::run(limited(kib), GetParam());
        return r.status == 0 && r.out == transcript;
    };
    long too_little = 0;   // KiB
    long enough = 1 << 20; // a GiB
    ASSERT_TRUE(runs(enough)) << "the program does not run with its data limited to a GiB";
    while (enough - too_little > 1) {
        const long middle = too_little + ((enough - too_little) / 2);
        (runs(middle) ? enough : too_little) = middle;
    }

    const child::TempFile trace;
    const child::Ran r =
        child::run(traced(trace, {"-e", "trace=write,writev"}, limited(enough)), GetParam());
    EXPECT_EQ(r.status, 0) << "with its data limited to " << enough << " KiB";
    EXPECT_EQ(r.out, transcript);
    EXPECT_EQ(writes_to_stdout(trace.contents()), one_write_of_all())
        << "with its data limited to " << enough << " KiB:\n"
        << trace.contents();
}

INSTANTIATE_TEST_SUITE_P(Stdout, Writes, testing::Values(Out::file, Out::pipe, Out::terminal),
                         testing::PrintToStringParamName());

} // namespace
