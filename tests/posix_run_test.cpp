// The built program on the descriptors a POSIX system can hand it: closed or
// idle input, a terminal nobody types on, a full device, a closed output, a
// pipe whose reader has gone, a file at its size limit, a live terminal and
// one whose reader has gone.
// Each with no environment at all, and with one that would show in the output
// if the program consulted it.

#include "child.h"
#include "transcript.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using child::In;
using child::Out;
using child::Signals;

enum class Env : std::uint8_t {
    empty,
    crowded, // who, where, which language and terminal: all a program might look at
};

// Set so that any use shows: a name in a greeting, a translated message (with
// glibc's catalogues, Debian's libc-l10n), another width, a stricter mode.
std::vector<std::string> environment(Env env)
{
    if (env == Env::empty) {
        return {};
    }
    return {"USER=newcomer",
            "LOGNAME=newcomer",
            "HOME=/home/newcomer",
            "SHELL=/bin/sh",
            "LANG=C.UTF-8",
            "LC_ALL=C.UTF-8",
            "LC_MESSAGES=C.UTF-8",
            "LANGUAGE=de:fr:es",
            "TERM=xterm-256color",
            "COLUMNS=7",
            "LINES=3",
            "POSIXLY_CORRECT=1",
            "TZ=Europe/Berlin",
            "PATH=/nonexistent",
            "TMPDIR=/nonexistent",
            "PWD=/"};
}

struct Case {
    const char* name;
    In in;
    Out out;
    Signals signals;
    int status;
    std::string out_bytes;
    std::string err_bytes;
};
// GoogleTest finds PrintTo inside its own templates, where clangd does not look.
[[maybe_unused]] void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

[[maybe_unused]] void PrintTo(Env env, std::ostream* os)
{
    *os << (env == Env::empty ? "EmptyEnvironment" : "CrowdedEnvironment");
}

class Run : public testing::TestWithParam<std::tuple<Case, Env>> {};

TEST_P(Run, WritesExactlyWhatItShould)
{
    const auto& [c, env] = GetParam();
    const child::Ran r = child::run(demo_command(), c.out, c.in, c.signals, environment(env));
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out_bytes);
    EXPECT_EQ(r.err, c.err_bytes);
}

std::string run_name(const testing::TestParamInfo<std::tuple<Case, Env>>& info)
{
    const auto& [c, env] = info.param;
    return std::string(c.name) + "_" + testing::PrintToString(env);
}

INSTANTIATE_TEST_SUITE_P(
    Demo, Run,
    testing::Combine(
        testing::Values(
            Case{"StdinEmpty", In::empty, Out::file, Signals::fatal, 0, transcript, ""},
            Case{"StdinClosed", In::closed, Out::file, Signals::fatal, 0, transcript, ""},
            Case{"StdinNeverRead", In::idle, Out::file, Signals::fatal, 0, transcript, ""},
            Case{"StdinTerminal", In::terminal, Out::file, Signals::fatal, 0, transcript, ""},
            Case{"StdoutFull", In::empty, Out::full, Signals::fatal, 1, "", write_error(ENOSPC)},
            Case{"StdoutClosed", In::empty, Out::closed, Signals::fatal, 1, "", write_error(EBADF)},
            // As for any tool in a pipeline whose reader stops early.
            Case{"PipeReaderGone", In::empty, Out::reader_gone, Signals::fatal, 128 + SIGPIPE, "",
                 ""},
            Case{"PipeReaderGoneSigpipeIgnored", In::empty, Out::reader_gone, Signals::ignored, 1,
                 "", write_error(EPIPE)},
            // A file that takes only part of a write, as one at its size
            // limit does, keeps that part: the transcript's start.
            Case{"FileSizeLimit", In::empty, Out::size_limited, Signals::fatal, 128 + SIGXFSZ,
                 std::string(transcript, child::size_limit), ""},
            Case{"FileSizeLimitSigxfszIgnored", In::empty, Out::size_limited, Signals::ignored, 1,
                 std::string(transcript, child::size_limit), write_error(EFBIG)},
            Case{"Terminal", In::empty, Out::terminal, Signals::fatal, 0, transcript, ""},
            Case{"TerminalReaderGone", In::empty, Out::terminal_reader_gone, Signals::fatal, 1, "",
                 write_error(EIO)}),
        testing::Values(Env::empty, Env::crowded)),
    run_name);

} // namespace
