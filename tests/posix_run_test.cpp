// The built program on the descriptors a POSIX system can hand it: closed or
// idle input, a terminal nobody types on, a full device, a closed output, a
// pipe whose reader has gone, a live terminal and one whose reader has gone.
// Each with no environment at all, and with one that would show in the output
// if the program consulted it.

#include "posix_child.h"
#include "transcript.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

enum class In : std::uint8_t {
    empty,    // /dev/null
    closed,   // no descriptor 0 at all
    idle,     // a pipe nobody writes to: a read would never return
    terminal, // a pseudo-terminal nobody types on: nor would a read there
};

enum class Out : std::uint8_t {
    file,
    full,                // /dev/full: every write fails with ENOSPC
    closed,              // no descriptor 1 at all
    reader_gone,         // a pipe whose read end is closed
    terminal,            // a pseudo-terminal, where the C library would buffer by line
    terminal_reader_gone // its master is closed: every write fails with EIO
};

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

struct Result {
    int status = -1;
    std::string out; // what the file, pipe or terminal received
    std::string err;
};

Result run_demo(In in, Out out, child::Sigpipe sigpipe, Env env)
{
    child::occupy_standard_descriptors();
    Result result;
    const child::Capture out_file;
    const child::Capture err_file;
    int idle[2] = {-1, -1};
    int gone[2] = {-1, -1};
    child::Terminal terminal;
    child::Terminal keyboard; // standard input's terminal, which nobody types on
    if (!child::make_pipe(idle) || !child::make_pipe(gone) || out_file.fd() == -1 ||
        err_file.fd() == -1) {
        ADD_FAILURE() << "cannot set up the child's descriptors";
        return result;
    }
    close(gone[0]);
    if (out == Out::terminal || out == Out::terminal_reader_gone) {
        terminal = child::open_terminal();
        if (terminal.slave == -1) {
            ADD_FAILURE() << "cannot open a pseudo-terminal: " << std::strerror(errno);
            return result;
        }
        if (out == Out::terminal_reader_gone) {
            close(terminal.master);
            terminal.master = -1;
        }
    }
    if (in == In::terminal) {
        keyboard = child::open_terminal();
        if (keyboard.slave == -1) {
            ADD_FAILURE() << "cannot open a pseudo-terminal: " << std::strerror(errno);
            return result;
        }
    }
    const int null_in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);

    int child_in = -1;
    switch (in) {
    case In::empty:
        child_in = null_in;
        break;
    case In::closed:
        break;
    case In::idle:
        child_in = idle[0];
        break;
    case In::terminal:
        child_in = keyboard.slave;
        break;
    }
    int child_out = -1;
    switch (out) {
    case Out::file:
        child_out = out_file.fd();
        break;
    case Out::full:
        child_out = full;
        break;
    case Out::closed:
        break;
    case Out::reader_gone:
        child_out = gone[1];
        break;
    case Out::terminal:
    case Out::terminal_reader_gone:
        child_out = terminal.slave;
        break;
    }

    result.status =
        child::run(demo_command(), child_in, child_out, err_file.fd(), sigpipe, environment(env));
    result.out = out_file.contents();
    result.err = err_file.contents();
    if (terminal.master != -1) {
        // With every slave descriptor closed, the master reads what the
        // program wrote, then ends (EIO).
        close(terminal.slave);
        terminal.slave = -1;
        result.out = child::drain(terminal.master);
    }
    for (const int fd : {idle[0], idle[1], gone[1], terminal.slave, keyboard.master, keyboard.slave,
                         null_in, full}) {
        if (fd != -1) {
            close(fd);
        }
    }
    return result;
}

struct Case {
    const char* name;
    In in;
    Out out;
    child::Sigpipe sigpipe;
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
    if (c.out == Out::full && access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "this system has no /dev/full";
    }
    if ((c.in == In::terminal || c.out == Out::terminal || c.out == Out::terminal_reader_gone) &&
        !child::have_pseudo_terminals()) {
        GTEST_SKIP() << "this system offers no pseudo-terminals";
    }
    const Result r = run_demo(c.in, c.out, c.sigpipe, env);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out_bytes);
    EXPECT_EQ(r.err, c.err_bytes);
}

using child::Sigpipe;

std::string run_name(const testing::TestParamInfo<std::tuple<Case, Env>>& info)
{
    const auto& [c, env] = info.param;
    return std::string(c.name) + "_" + testing::PrintToString(env);
}

INSTANTIATE_TEST_SUITE_P(
    Demo, Run,
    testing::Combine(
        testing::Values(
            Case{"StdinEmpty", In::empty, Out::file, Sigpipe::kills, 0, transcript, ""},
            Case{"StdinClosed", In::closed, Out::file, Sigpipe::kills, 0, transcript, ""},
            Case{"StdinNeverRead", In::idle, Out::file, Sigpipe::kills, 0, transcript, ""},
            Case{"StdinTerminal", In::terminal, Out::file, Sigpipe::kills, 0, transcript, ""},
            Case{"StdoutFull", In::empty, Out::full, Sigpipe::kills, 1, "", write_error(ENOSPC)},
            Case{"StdoutClosed", In::empty, Out::closed, Sigpipe::kills, 1, "", write_error(EBADF)},
            // As for any tool in a pipeline whose reader stops early.
            Case{"PipeReaderGone", In::empty, Out::reader_gone, Sigpipe::kills, 128 + SIGPIPE, "",
                 ""},
            Case{"PipeReaderGoneSigpipeIgnored", In::empty, Out::reader_gone, Sigpipe::ignored, 1,
                 "", write_error(EPIPE)},
            Case{"Terminal", In::empty, Out::terminal, Sigpipe::kills, 0, transcript, ""},
            Case{"TerminalReaderGone", In::empty, Out::terminal_reader_gone, Sigpipe::kills, 1, "",
                 write_error(EIO)}),
        testing::Values(Env::empty, Env::crowded)),
    run_name);

} // namespace
