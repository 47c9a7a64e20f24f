#include "skips.h"

#include "child.h"
#include "transcript.h"

#include <gtest/gtest.h>

#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <ios>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace skips {

namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr bool sanitized = true;
#elif defined(__has_feature)
constexpr bool sanitized = __has_feature(address_sanitizer);
#else
constexpr bool sanitized = false;
#endif

// Configure found whether the linker can leave out unused libraries.
#ifdef STACK_DEMO_LINKER_AS_NEEDED
constexpr bool keeps_unused = false;
#else
constexpr bool keeps_unused = true;
#endif

// Tools answer in the C locale, whatever the test runner's, and are looked
// up where the test runner would look.
child::Environment tool_environment()
{
    const char* path = std::getenv("PATH");
    return std::vector<std::string>{"LC_ALL=C", std::string("PATH=") +
                                                    (path == nullptr ? "/usr/bin:/bin" : path)};
}

bool runs(const std::vector<std::string>& argv)
{
    return child::run(argv, child::Out::file, child::In::empty, child::Sigpipe::kills,
                      tool_environment())
               .status == 0;
}

// Read from the program itself, not from what its build asked for: a program
// that asks for no dynamic loader loads and binds nothing.
bool asks_for_no_loader()
{
    const child::Ran readelf =
        child::run({"readelf", "-lW", stack_demo}, child::Out::file, child::In::empty,
                   child::Sigpipe::kills, tool_environment());
    static const std::regex interpreter(R"(^\s+INTERP\s)");
    const std::vector<std::string> lines = child::lines_of(readelf.out);
    return readelf.status == 0 &&
           std::none_of(lines.begin(), lines.end(), [](const std::string& line) {
               return std::regex_search(line, interpreter);
           });
}

bool is_elf()
{
    std::ifstream program(stack_demo, std::ios::binary);
    char magic[4] = {};
    program.read(magic, sizeof magic);
    return program && std::string(magic, sizeof magic) == "\x7f"
                                                          "ELF";
}

bool find_out(Fact fact)
{
    switch (fact) {
    case Fact::sanitized:
        return sanitized;
    case Fact::emulated:
        return demo_command().size() > 1;
    case Fact::linked_static:
        return asks_for_no_loader();
    case Fact::keeps_unused:
        return keeps_unused;
    case Fact::no_strace:
        return !runs({"strace", "-qq", "-o", "/dev/null", "true"});
    case Fact::no_prlimit:
        return !runs({"prlimit", "--version"});
    case Fact::no_readelf:
        return !runs({"readelf", "--version"});
    case Fact::not_elf:
        return !is_elf();
    case Fact::no_terminals:
        return !child::have_pseudo_terminals();
    case Fact::no_dev_full:
        return access("/dev/full", W_OK) != 0;
    }
    return false;
}

const Entry& entry(Fact fact) { return table().at(static_cast<std::size_t>(fact)); }

bool names(const Entry& e, const std::string& test)
{
    return std::any_of(e.tests.begin(), e.tests.end(), [&test](const char* pattern) {
        return fnmatch(pattern, test.c_str(), 0) == 0;
    });
}

} // namespace

bool holds(Fact fact)
{
    static std::array<std::optional<bool>, fact_count> known; // each found out once
    std::optional<bool>& k = known.at(static_cast<std::size_t>(fact));
    if (!k) {
        k = find_out(fact);
    }
    return *k;
}

std::optional<std::string> first_of(std::initializer_list<Fact> facts)
{
    for (const Fact fact : facts) {
        if (holds(fact)) {
            const Entry& e = entry(fact);
            const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
            const std::string name =
                test == nullptr ? "" : std::string(test->test_suite_name()) + "." + test->name();
            if (!names(e, name)) {
                ADD_FAILURE() << name << " skips where " << e.name
                              << " holds, but tests/skips.cmake does not name it among the "
                                 "tests that fact skips, so no note says it will";
            }
            return e.why;
        }
    }
    return std::nullopt;
}

std::string notes()
{
    std::string facts;
    std::string lines;
    for (const Entry& e : table()) {
        if (!holds(e.fact)) {
            continue;
        }
        facts += (facts.empty() ? "" : ", ") + std::string(e.name);
        std::string tests;
        for (const char* pattern : e.tests) {
            tests += (tests.empty() ? "" : ", ") + std::string(pattern);
        }
        lines += "  - " + tests + ": " + e.why + "\n";
    }
    return facts.empty() ? "" : "Some tests will skip here (" + facts + "):\n" + lines;
}

} // namespace skips
