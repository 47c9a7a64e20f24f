#include "child.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>
#include <utility>

extern char** environ; // NOLINT(readability-redundant-declaration): POSIX leaves it to the program
#endif

namespace child {

void PrintTo(Out out, std::ostream* os)
{
    constexpr const char* names[] = {"File",       "Pipe",     "Terminal",   "Full",
                                     "Closed",     "ReadOnly", "ReaderGone", "TerminalReaderGone",
                                     "SizeLimited"};
    *os << names[static_cast<int>(out)];
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

namespace {

// How long a child may run, in seconds.
unsigned patience()
{
    static const unsigned seconds = [] {
        const char* given = std::getenv("STACK_DEMO_CHILD_SECONDS");
        const unsigned long n = given == nullptr ? 0 : std::strtoul(given, nullptr, 10);
        return n > 0 && n < 3600 ? static_cast<unsigned>(n) : 30U;
    }();
    return seconds;
}

#ifdef _WIN32
int create_new(const std::string& path)
{
    return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
void close_fd(int fd) { _close(fd); }
#else
int create_new(const std::string& path)
{
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}
void close_fd(int fd) { close(fd); }
#endif
} // namespace

TempFile::TempFile()
{
    std::random_device random;
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    for (int tries = 0; tries < 100 && path_.empty(); ++tries) {
        const std::string name = "stack-demo-test-" + std::to_string(random());
        const int fd = create_new((dir / name).string());
        if (fd != -1) {
            close_fd(fd);
            path_ = (dir / name).string();
        }
    }
    if (path_.empty()) {
        ADD_FAILURE() << "cannot make a file in " << dir << ": " << std::strerror(errno);
    }
}

TempFile::~TempFile()
{
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
}

std::string TempFile::contents() const
{
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

// Every test reads what a child wrote through TempFile::contents, so it is
// tried first on bytes whose answer is known: a reader that translated line
// ends would let "\n" pass for "\r\n".
void check_the_reader()
{
    static const bool reads_bytes_unchanged = [] {
        const std::string known = "a\r\nb\n\r\n";
        const TempFile probe;
        std::FILE* f = std::fopen(probe.path().c_str(), "wb");
        if (f != nullptr) {
            std::fwrite(known.data(), 1, known.size(), f);
            std::fclose(f);
        }
        return probe.contents() == known;
    }();
    if (!reads_bytes_unchanged) {
        ADD_FAILURE() << "reading a file back does not give its bytes unchanged";
    }
}

} // namespace

#ifdef _WIN32

namespace {

// One argument as the C runtime's command-line parser will split it back out.
std::string quoted(const std::string& arg)
{
    std::string q = "\"";
    std::size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        q.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        q.push_back(c);
    }
    q.append(2 * backslashes, '\\');
    q.push_back('"');
    return q;
}

// Starts argv with this process's descriptors 0, 1 and 2, which it inherits,
// and waits for it, for half a minute at most.
int spawn_and_wait(const std::vector<std::string>& argv)
{
    std::vector<std::string> quoted_argv;
    quoted_argv.reserve(argv.size());
    for (const std::string& arg : argv) {
        quoted_argv.push_back(quoted(arg));
    }
    std::vector<const char*> c_argv;
    c_argv.reserve(argv.size() + 1);
    for (const std::string& arg : quoted_argv) {
        c_argv.push_back(arg.c_str());
    }
    c_argv.push_back(nullptr);

    const intptr_t process = _spawnvp(_P_NOWAIT, argv.front().c_str(), c_argv.data());
    if (process == -1) {
        return 127;
    }
    const auto handle = reinterpret_cast<HANDLE>(process); // NOLINT(performance-no-int-to-ptr)
    if (WaitForSingleObject(handle, patience() * 1000) == WAIT_TIMEOUT) {
        TerminateProcess(handle, 142);
        ADD_FAILURE() << "still running after " << patience()
                      << " seconds, and ended: " << testing::PrintToString(argv);
    }
    int status = -1;
    _cwait(&status, process, 0);
    return status;
}

} // namespace

Ran run(const std::vector<std::string>& argv, Out out, In in, Signals /*signals*/,
        const Environment& env)
{
    check_the_reader();
    Ran ran;
    if ((out != Out::file && out != Out::read_only) || (in != In::empty && in != In::idle) || env) {
        ADD_FAILURE() << "Windows children get a file or a read-only file as their output, "
                         "the null device or an idle pipe as their input, and this environment";
        return ran;
    }
    const TempFile out_file;
    const TempFile err_file;
    int ends[2] = {-1, -1};
    int child_in = -1;
    if (in == In::idle) {
        // Neither end is inherited; the child gets a copy of the read end as
        // its descriptor 0, and the write end stays here, unwritten.
        if (_pipe(ends, 256, _O_BINARY | _O_NOINHERIT) != 0) {
            ADD_FAILURE() << "cannot make a pipe: " << std::strerror(errno);
            return ran;
        }
        child_in = ends[0];
    } else {
        child_in = _open("NUL", _O_RDONLY);
    }
    // Opened in the C runtime's default text mode, as a shell would hand them
    // over: the child inherits that mode with the descriptors.
    const int child_out =
        _open(out_file.path().c_str(), out == Out::read_only ? _O_RDONLY : _O_WRONLY);
    const int child_err = _open(err_file.path().c_str(), _O_WRONLY);

    std::fflush(stdout);
    std::fflush(stderr);
    const int saved[] = {_dup(0), _dup(1), _dup(2)};
    const int given[] = {child_in, child_out, child_err};
    for (int fd = 0; fd <= 2; ++fd) {
        _dup2(given[fd], fd);
    }
    ran.status = spawn_and_wait(argv);
    for (int fd = 0; fd <= 2; ++fd) {
        _dup2(saved[fd], fd);
    }
    for (const int fd : {saved[0], saved[1], saved[2], child_in, child_out, child_err, ends[1]}) {
        if (fd != -1) {
            _close(fd);
        }
    }
    ran.out = out_file.contents();
    ran.err = err_file.contents();
    return ran;
}

#else

namespace {

// Whatever this process was started with, descriptors it opens from here on
// must not be 0, 1 or 2, or the child's redirections would clobber them.
void occupy_standard_descriptors()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1) {
            open("/dev/null", O_RDWR); // the lowest free descriptor: this one
        }
    }
}

// A pipe whose ends a child does not inherit unless it is handed one.
bool make_pipe(int (&ends)[2])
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
std::string drain(int fd)
{
    std::string s;
    char buffer[256];
    for (ssize_t n = read(fd, buffer, sizeof buffer); n > 0; n = read(fd, buffer, sizeof buffer)) {
        s.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return s;
}

// A pseudo-terminal: the child gets the slave; the master is where a user's
// terminal would be. Neither end is inherited unless it is handed over.
struct Terminal {
    int master = -1;
    int slave = -1;
};

// Opens one with output processing off, so that "\n" stays "\n" and what the
// master reads is the program's own bytes. The slave is -1 where the system
// offers no pseudo-terminals.
Terminal open_terminal()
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

// The strings as the exec family takes them, ending in a null pointer.
std::vector<char*> c_strings(const std::vector<std::string>& strings)
{
    std::vector<char*> c;
    c.reserve(strings.size() + 1);
    for (const std::string& s : strings) {
        c.push_back(const_cast<char*>(s.c_str()));
    }
    c.push_back(nullptr);
    return c;
}

// Starts argv with `in`, `out` and `err` as its descriptors 0, 1 and 2, -1
// meaning closed, and its files limited to size_limit bytes where `limited`,
// and waits for it.
int spawn_and_wait(const std::vector<std::string>& argv, int in, int out, int err, bool limited,
                   Signals signals, const Environment& env)
{
    std::vector<char*> c_argv = c_strings(argv);
    std::vector<char*> c_env = env ? c_strings(*env) : std::vector<char*>{};
    const unsigned seconds = patience(); // read here, from the test program's own environment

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
        // Set either way: the test runner's own dispositions must not leak in.
        for (const int signal : {SIGPIPE, SIGXFSZ}) {
            std::signal(signal, signals == Signals::ignored ? SIG_IGN : SIG_DFL);
        }
        const rlimit size{size_limit, size_limit};
        if (limited && setrlimit(RLIMIT_FSIZE, &size) != 0) {
            _exit(127);
        }
        if (env) {
            environ = c_env.data();
        }
        alarm(seconds); // kept across exec
        execvp(c_argv.front(), c_argv.data());
        _exit(127);
    }
    if (pid < 0) {
        return -1;
    }
    // The alarm ends a child that waits; one that catches it (an emulator, which
    // hands its signals to the program it runs) is ended here, a little later.
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds + 2);
    auto pause = std::chrono::microseconds(50);
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
    if (ended == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "still running after " << seconds
                      << " seconds, and ended: " << testing::PrintToString(argv);
        return 128 + SIGALRM;
    }
    if (ended != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

bool have_pseudo_terminals()
{
    const Terminal t = open_terminal();
    for (const int fd : {t.master, t.slave}) {
        if (fd != -1) {
            close(fd);
        }
    }
    return t.slave != -1;
}

Ran run(const std::vector<std::string>& argv, Out out, In in, Signals signals,
        const Environment& env)
{
    check_the_reader();
    occupy_standard_descriptors();
    Ran ran;
    const TempFile out_file;
    const TempFile err_file;
    // Every descriptor opened here but the end that reads what the child
    // wrote: all are closed once the child has ended.
    std::vector<int> ours;
    const auto keep = [&ours](int fd) {
        if (fd != -1) {
            ours.push_back(fd);
        }
        return fd;
    };

    int child_in = -1;
    switch (in) {
    case In::empty:
        child_in = keep(open("/dev/null", O_RDONLY | O_CLOEXEC));
        break;
    case In::closed:
        break;
    case In::idle: {
        int ends[2] = {-1, -1};
        if (make_pipe(ends)) {
            keep(ends[1]);
            child_in = keep(ends[0]);
        }
        break;
    }
    case In::terminal: {
        const Terminal keyboard = open_terminal();
        keep(keyboard.master);
        child_in = keep(keyboard.slave);
        break;
    }
    }

    int child_out = -1;
    int reader = -1; // the end that reads what the child wrote to a pipe or a terminal
    switch (out) {
    case Out::file:
    case Out::size_limited:
        child_out = keep(open(out_file.path().c_str(), O_WRONLY | O_CLOEXEC));
        break;
    case Out::read_only:
        child_out = keep(open(out_file.path().c_str(), O_RDONLY | O_CLOEXEC));
        break;
    case Out::full:
        child_out = keep(open("/dev/full", O_WRONLY | O_CLOEXEC));
        break;
    case Out::closed:
        break;
    case Out::pipe:
    case Out::reader_gone: {
        int ends[2] = {-1, -1};
        if (make_pipe(ends)) {
            reader = ends[0];
            child_out = keep(ends[1]);
        }
        break;
    }
    case Out::terminal:
    case Out::terminal_reader_gone: {
        const Terminal screen = open_terminal();
        reader = screen.master;
        child_out = keep(screen.slave);
        break;
    }
    }
    if ((out == Out::reader_gone || out == Out::terminal_reader_gone) && reader != -1) {
        close(std::exchange(reader, -1)); // gone before the child starts
    }
    int child_err = -1;
    int err_reader = -1;
    if (out == Out::size_limited) {
        int ends[2] = {-1, -1};
        // Read once the child has ended: what it writes must fit in the pipe,
        // as the program's one error line does.
        if (make_pipe(ends)) {
            err_reader = ends[0];
            child_err = keep(ends[1]);
        }
    } else {
        child_err = keep(open(err_file.path().c_str(), O_WRONLY | O_CLOEXEC));
    }

    if (child_err == -1 || (in != In::closed && child_in == -1) ||
        (out != Out::closed && child_out == -1)) {
        ADD_FAILURE() << "cannot set up the child's descriptors (a file, a pipe or a "
                         "pseudo-terminal): "
                      << std::strerror(errno);
    } else {
        ran.status = spawn_and_wait(argv, child_in, child_out, child_err, out == Out::size_limited,
                                    signals, env);
    }
    for (const int fd : ours) {
        close(fd);
    }
    if (reader != -1) {
        ran.out = drain(reader);
    } else if (out == Out::file || out == Out::size_limited) {
        ran.out = out_file.contents();
    }
    ran.err = err_reader != -1 ? drain(err_reader) : err_file.contents();
    return ran;
}

#endif

} // namespace child
