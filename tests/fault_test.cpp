// Failures the kernel and file systems really report, made on purpose with
// strace: a write that fails at the k-th write, and a close of standard output
// that fails, as NFS and FUSE report data they could not store. On a file, a
// pipe or a terminal, a run is all or nothing. It exits 0 with the whole
// transcript, or 1 with the one error line and at most a prefix of the
// transcript, never one with a hole.

#include "child.h"
#include "tracing.h"
#include "transcript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using child::Out;

enum class Call : std::uint8_t { write, close };

struct Fault {
    Call call;
    int error;
    const char* error_name;
    int nth; // which write fails; a close fails where the program closes standard output
};
// GoogleTest finds PrintTo inside its own templates, where clangd does not look.
[[maybe_unused]] void PrintTo(const Fault& f, std::ostream* os)
{
    *os << (f.call == Call::write ? "write " : "close ") << f.error_name << " at " << f.nth;
}

// EIO from a device or a terminal gone, EAGAIN from a non-blocking terminal
// or pipe that is full, ENOSPC from a full disk; on close, EIO and EDQUOT.
// As many writes as the transcript has lines is every line on its own, as a
// line-buffered terminal would have them.
std::vector<Fault> faults()
{
    const auto lines = static_cast<int>(child::lines_of(transcript).size());
    std::vector<Fault> all;
    for (const auto& [error, name] :
         {std::tuple{EIO, "EIO"}, std::tuple{EAGAIN, "EAGAIN"}, std::tuple{ENOSPC, "ENOSPC"}}) {
        for (int nth = 1; nth <= lines; ++nth) {
            all.push_back({Call::write, error, name, nth});
        }
    }
    all.push_back({Call::close, EIO, "EIO", 0});
    all.push_back({Call::close, EDQUOT, "EDQUOT", 0});
    return all;
}

struct Traced {
    child::Ran ran;
    std::vector<std::string> trace; // one system call a line
};

Traced run_traced(Out out, const std::vector<std::string>& strace_options)
{
    const child::TempFile trace;
    Traced r{child::run(traced(trace, strace_options), out), {}};
    r.trace = child::lines_of(trace.contents());
    return r;
}

bool starts_with(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

class Faults : public testing::TestWithParam<std::tuple<Out, Fault>> {};

TEST_P(Faults, LeaveAllOrAPrefixAndNeverPassForSuccess)
{
    const auto& [sink, fault] = GetParam();
    std::string inject = "write,writev:error=" + std::string(fault.error_name) +
                         ":when=" + std::to_string(fault.nth);
    if (fault.call == Call::close) {
        // Which close is standard output's: the C library's own start-up
        // closes descriptors first, as many as it likes.
        const Traced plain = run_traced(sink, {"-e", "trace=close"});
        const auto close_1 =
            std::find_if(plain.trace.begin(), plain.trace.end(),
                         [](const std::string& l) { return starts_with(l, "close(1)"); });
        ASSERT_TRUE(close_1 != plain.trace.end())
            << "the program never closes standard output, so a failure that the file system "
               "reports only on close would be lost:\n"
            << child::joined(plain.trace);
        const auto nth = std::distance(plain.trace.begin(), close_1) + 1;
        inject = "close:error=" + std::string(fault.error_name) + ":when=" + std::to_string(nth);
    }

    const Traced traced_run =
        run_traced(sink, {"-e", "trace=write,writev,close", "-e", "inject=" + inject});
    const child::Ran& r = traced_run.ran;
    bool failed_on_stdout = false;
    for (const std::string& line : traced_run.trace) {
        const bool on_stdout = starts_with(line, "write(1,") || starts_with(line, "writev(1,") ||
                               starts_with(line, "close(1)");
        failed_on_stdout =
            failed_on_stdout || (on_stdout && line.find("(INJECTED)") != std::string::npos);
    }
    const std::string context =
        "what arrived:\n" + r.out + "\nthe trace:\n" + child::joined(traced_run.trace);

    // A failed write or close lost data, or may have: that is never success.
    EXPECT_EQ(r.status, failed_on_stdout ? 1 : 0) << context;
    if (r.status == 0) {
        EXPECT_EQ(r.out, transcript) << context;
        EXPECT_EQ(r.err, "");
    } else {
        EXPECT_TRUE(starts_with(transcript, r.out)) << "a hole in the transcript\n" << context;
        EXPECT_EQ(r.err, write_error(fault.error));
    }
}

std::string fault_name(const testing::TestParamInfo<std::tuple<Out, Fault>>& info)
{
    const auto& [sink, fault] = info.param;
    return testing::PrintToString(sink) + (fault.call == Call::write ? "_Write" : "_Close") +
           fault.error_name + (fault.call == Call::write ? "At" + std::to_string(fault.nth) : "");
}

INSTANTIATE_TEST_SUITE_P(Stdout, Faults,
                         testing::Combine(testing::Values(Out::file, Out::pipe, Out::terminal),
                                          testing::ValuesIn(faults())),
                         fault_name);

} // namespace
