// Failures the kernel and file systems really report, made on purpose with
// strace: a write that fails at the k-th write, and a close of standard output
// that fails, as NFS and FUSE report data they could not store. On a file, a
// pipe or a terminal, a run is all or nothing. It exits 0 with the whole
// transcript, or 1 with the one error line and at most a prefix of the
// transcript, never one with a hole.

#include "posix_child.h"
#include "tracing.h"
#include "transcript.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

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
// Seven writes is every line on its own, as a line-buffered terminal has them.
std::vector<Fault> faults()
{
    std::vector<Fault> all;
    for (const auto& [error, name] :
         {std::tuple{EIO, "EIO"}, std::tuple{EAGAIN, "EAGAIN"}, std::tuple{ENOSPC, "ENOSPC"}}) {
        for (int nth = 1; nth <= 7; ++nth) {
            all.push_back({Call::write, error, name, nth});
        }
    }
    all.push_back({Call::close, EIO, "EIO", 0});
    all.push_back({Call::close, EDQUOT, "EDQUOT", 0});
    return all;
}

struct Traced {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<std::string> trace; // one system call a line
};

Traced run_traced(child::Sink sink, const std::vector<std::string>& strace_options)
{
    child::occupy_standard_descriptors();
    Traced r;
    child::Output out(sink);
    const child::Capture err;
    const child::Capture trace;
    const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (out.fd() == -1 || err.fd() == -1 || trace.fd() == -1 || null == -1) {
        ADD_FAILURE() << "cannot set up the child's descriptors";
        return r;
    }
    r.status = child::run(traced(trace, strace_options), null, out.fd(), err.fd());
    close(null);
    r.out = out.received();
    r.err = err.contents();
    std::istringstream lines(trace.contents());
    for (std::string line; std::getline(lines, line);) {
        r.trace.push_back(line);
    }
    return r;
}

bool starts_with(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& line : lines) {
        s += line + "\n";
    }
    return s;
}

class Faults : public testing::TestWithParam<std::tuple<child::Sink, Fault>> {};

TEST_P(Faults, LeaveAllOrAPrefixAndNeverPassForSuccess)
{
    const auto& [sink, fault] = GetParam();
    if (const auto why = why_strace_cannot_trace()) {
        GTEST_SKIP() << *why;
    }
    if (sink == child::Sink::terminal && !child::have_pseudo_terminals()) {
        GTEST_SKIP() << "this system offers no pseudo-terminals";
    }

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
            << joined(plain.trace);
        const auto nth = std::distance(plain.trace.begin(), close_1) + 1;
        inject = "close:error=" + std::string(fault.error_name) + ":when=" + std::to_string(nth);
    }

    const Traced r = run_traced(sink, {"-e", "trace=write,writev,close", "-e", "inject=" + inject});
    bool failed_on_stdout = false;
    for (const std::string& line : r.trace) {
        const bool on_stdout = starts_with(line, "write(1,") || starts_with(line, "writev(1,") ||
                               starts_with(line, "close(1)");
        failed_on_stdout =
            failed_on_stdout || (on_stdout && line.find("(INJECTED)") != std::string::npos);
    }
    const std::string context = "what arrived:\n" + r.out + "\nthe trace:\n" + joined(r.trace);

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

std::string fault_name(const testing::TestParamInfo<std::tuple<child::Sink, Fault>>& info)
{
    const auto& [sink, fault] = info.param;
    return testing::PrintToString(sink) + (fault.call == Call::write ? "_Write" : "_Close") +
           fault.error_name + (fault.call == Call::write ? "At" + std::to_string(fault.nth) : "");
}

INSTANTIATE_TEST_SUITE_P(Stdout, Faults,
                         testing::Combine(testing::Values(child::Sink::file, child::Sink::pipe,
                                                          child::Sink::terminal),
                                          testing::ValuesIn(faults())),
                         fault_name);

} // namespace
