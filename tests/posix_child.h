// Running a child on descriptors of the test's choosing, for the tests that
// need POSIX: closed descriptors, pipes, terminals and the system's own tools.
// Commands are argument vectors, never shell text, so no path can change them.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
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
// the signal that ended it, or 127 if it could not be started.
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
