// Running a child on descriptors of the test's choosing, for the tests that
// need POSIX: closed descriptors, pipes, terminals and the system's own tools.
// Commands are argument vectors, never shell text, so no path can change them.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

extern char** environ; // NOLINT(readability-redundant-declaration): POSIX leaves it to the program

namespace child {

// Whatever this process was started with, descriptors it opens from here on
// must not be 0, 1 or 2, or the child's redirections would clobber them.
inline void occupy_standard_descriptors()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1) {
            open("/dev/null", O_RDWR); // the lowest free descriptor: this one
        }
    }
}

// A pipe whose ends a child does not inherit unless it is handed one.
inline bool make_pipe(int (&ends)[2])
{
#ifdef STACK_DEMO_HAVE_PIPE2
    return pipe2(ends, O_CLOEXEC) == 0;
#else
    if (pipe(ends) != 0) {
        return false;
    }
    for (const int end : ends) {
        fcntl(end, F_SETFD, FD_CLOEXEC);
    }
    return true;
#endif
}

// Reads a descriptor from where it stands to its end, then closes it.
inline std::string drain(int fd)
{
    std::string s;
    char buffer[256];
    for (ssize_t n = read(fd, buffer, sizeof buffer); n > 0; n = read(fd, buffer, sizeof buffer)) {
        s.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return s;
}

// An anonymous file to hand a child as an output, read back afterwards.
class Capture {
public:
    Capture() : file_(std::tmpfile())
    {
        if (file_ != nullptr) {
            fcntl(fileno(file_), F_SETFD, FD_CLOEXEC); // only the child it is handed to gets it
        }
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    Capture(Capture&&) = delete;
    Capture& operator=(Capture&&) = delete;
    ~Capture()
    {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }
    int fd() const { return file_ == nullptr ? -1 : fileno(file_); }
    std::string contents() const
    {
        const int copy = dup(fd());
        lseek(copy, 0, SEEK_SET);
        return drain(copy);
    }

private:
    std::FILE* file_;
};

// A pseudo-terminal: the child gets the slave; the master is where a user's
// terminal would be. Neither end is inherited unless it is handed over.
struct Terminal {
    int master = -1;
    int slave = -1;
};

// Opens one with output processing off, so that "\n" stays "\n" and what the
// master reads is the program's own bytes. The slave is -1 where the system
// offers no pseudo-terminals.
inline Terminal open_terminal()
{
    Terminal t;
    t.master = posix_openpt(O_RDWR | O_NOCTTY);
    if (t.master == -1 || grantpt(t.master) != 0 || unlockpt(t.master) != 0) {
        return t;
    }
    fcntl(t.master, F_SETFD, FD_CLOEXEC);
    const char* name = ptsname(t.master);
    t.slave = name == nullptr ? -1 : open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios mode{};
    if (t.slave != -1 && tcgetattr(t.slave, &mode) == 0) {
        mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        tcsetattr(t.slave, TCSANOW, &mode);
    }
    return t;
}

inline bool have_pseudo_terminals()
{
    const Terminal t = open_terminal();
    for (const int fd : {t.master, t.slave}) {
        if (fd != -1) {
            close(fd);
        }
    }
    return t.slave != -1;
}

// Where a child's standard output can go, and what arrived there.
enum class Sink : std::uint8_t { file, pipe, terminal };
inline void PrintTo(Sink s, std::ostream* os)
{
    switch (s) {
    case Sink::file:
        *os << "File";
        break;
    case Sink::pipe:
        *os << "Pipe";
        break;
    case Sink::terminal:
        *os << "Terminal";
        break;
    }
}

class Output {
public:
    explicit Output(Sink sink) : sink_(sink)
    {
        switch (sink) {
        case Sink::file:
            write_end_ = file_.fd();
            break;
        case Sink::pipe: {
            int ends[2] = {-1, -1};
            if (make_pipe(ends)) {
                read_end_ = ends[0];
                write_end_ = ends[1];
            }
            break;
        }
        case Sink::terminal: {
            const Terminal t = open_terminal();
            read_end_ = t.master;
            write_end_ = t.slave;
            break;
        }
        }
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    Output(Output&&) = delete;
    Output& operator=(Output&&) = delete;
    ~Output()
    {
        if (sink_ != Sink::file) {
            for (const int fd : {read_end_, write_end_}) {
                if (fd != -1) {
                    close(fd);
                }
            }
        }
    }

    // What to hand the child as its descriptor 1; -1 if it could not be made.
    int fd() const { return write_end_; }

    // Once the child has ended: everything it wrote. A pipe or a terminal
    // reads to its end once this process holds no writing end any more.
    std::string received()
    {
        if (sink_ == Sink::file) {
            return file_.contents();
        }
        close(std::exchange(write_end_, -1));
        return drain(std::exchange(read_end_, -1));
    }

private:
    Sink sink_;
    Capture file_; // used by Sink::file only
    int read_end_ = -1;
    int write_end_ = -1;
};

enum class Sigpipe : std::uint8_t { kills, ignored };

// A child's environment: exactly these NAME=value strings, or, where there is
// none, this process's own.
using Environment = std::optional<std::vector<std::string>>;

// The strings as the exec family takes them, ending in a null pointer.
inline std::vector<char*> c_strings(const std::vector<std::string>& strings)
{
    std::vector<char*> c;
    c.reserve(strings.size() + 1);
    for (const std::string& s : strings) {
        c.push_back(const_cast<char*>(s.c_str()));
    }
    c.push_back(nullptr);
    return c;
}

// Runs argv (argv[0] looked up in PATH) with `in`, `out` and `err` as its
// descriptors 0, 1 and 2, -1 meaning closed. Returns its exit status, 128 plus
// the signal that ended it, or 127 if it could not be started. A child still
// running after half a minute, waiting for what never comes, is ended by
// SIGALRM (status 142), so that the test fails rather than hangs.
inline int run(const std::vector<std::string>& argv, int in, int out, int err,
               Sigpipe sigpipe = Sigpipe::kills, const Environment& env = std::nullopt)
{
    std::vector<char*> c_argv = c_strings(argv);
    std::vector<char*> c_env = env ? c_strings(*env) : std::vector<char*>{};

    const pid_t pid = fork();
    if (pid == 0) {
        const int wanted[] = {in, out, err};
        for (int fd = 0; fd <= 2; ++fd) {
            if (wanted[fd] == -1) {
                close(fd);
            } else {
                dup2(wanted[fd], fd);
            }
        }
        // Set either way: the test runner's own disposition must not leak in.
        std::signal(SIGPIPE, sigpipe == Sigpipe::ignored ? SIG_IGN : SIG_DFL);
        if (env) {
            environ = c_env.data();
        }
        alarm(30); // kept across exec
        execvp(c_argv.front(), c_argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace child
