// The built program on the descriptors a POSIX system can hand it: closed or
// idle input, a terminal nobody types on, a full device, a closed output, a
// pipe whose reader has gone, a file at its size limit, a live terminal and
// one whose reader has gone.
// Each with no environment at all, and with one that would show in the output
// if the program consulted it.

#include "child.h"
#include "transcript.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

extern char** environ; // NOLINT(readability-redundant-declaration): POSIX leaves it to the program

namespace {

using child::In;
using child::Out;
using child::Signals;

enum class Env : std::uint8_t {
    empty,
    crowded, // who, where, which language and terminal: all a program might look at
};

// Set so that any use shows: a name in a greeting, a message in German (in the
// locale the build made, with glibc's catalogues), another width, a stricter mode.
std::vector<std::string> environment(Env env)
{
    if (env == Env::empty) {
        return {};
    }
    return {"USER=newcomer",
            "LOGNAME=newcomer",
            "HOME=/home/newcomer",
            "SHELL=/bin/sh",
            std::string("LOCPATH=") + STACK_DEMO_LOCALES,
            "LANG=de_DE.UTF-8",
            "LC_ALL=de_DE.UTF-8",
            "LC_MESSAGES=de_DE.UTF-8",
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

// What the C library says of a full disk in a child that takes up the locale of
// the environment `env`, as no program here should.
std::string full_disk_in_the_locale_of(Env env)
{
    int ends[2] = {-1, -1};
    if (pipe(ends) != 0) {
        return "no pipe";
    }
    std::vector<std::string> strings = environment(env);
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        environ = pointers.data();
        std::setlocale(LC_ALL, "");
        const char* said = std::strerror(ENOSPC);
        _exit(write(ends[1], said, std::strlen(said)) > 0 ? 0 : 1);
    }
    close(ends[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n = read(ends[0], buffer, sizeof buffer); n > 0;
         n = read(ends[0], buffer, sizeof buffer)) {
        said.append(buffer, static_cast<std::size_t>(n));
    }
    close(ends[0]);
    waitpid(pid, nullptr, 0);
    return said;
}

// The crowded environment shows a program that takes up the locale: there the
// C library's messages are no longer its own.
TEST(Environment, CrowdedShowsATranslation)
{
    EXPECT_EQ(full_disk_in_the_locale_of(Env::empty), std::strerror(ENOSPC));
    EXPECT_NE(full_disk_in_the_locale_of(Env::crowded), std::strerror(ENOSPC))
        << "the crowded environment would not show a program that took up the locale";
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
