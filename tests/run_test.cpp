// The built program, run as a user runs it: its bytes, its status, its errors.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Compared whole with what the child wrote, so the leading spaces and the last newline count.
constexpr const char* transcript = "Hello world!\n"
                                   " 6525252\n"
                                   " -33\n"
                                   " 6666\n"
                                   " 5\n"
                                   " 444\n"
                                   " 2\n";

enum class In {
    empty,  // /dev/null
    closed, // no descriptor 0 at all
    idle,   // a pipe nobody writes to: a read would never return
};
// With full, /dev/full refuses each write for lack of space; with closed, the child has no
// descriptor 1.
enum class Out { file, full, closed };

struct Result {
    // Stays -1 when the setup, fork or waitpid fails, which no exit status can equal.
    int status = -1;
    std::string out;
    std::string err;
};

std::string contents(std::FILE* f)
{
    std::string s;
    // The child wrote through a duplicate of this descriptor, which shares its file offset, so
    // reading must go back to the start.
    std::rewind(f);
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
        s.push_back(static_cast<char>(c));
    }
    // Closing also deletes the temporary file, so each stream can be read only once.
    std::fclose(f);
    return s;
}

void redirect(int fd, const char* path, int flags)
{
    const int opened = open(path, flags);
    dup2(opened, fd);
    close(opened);
}

// Whatever this process was started with, descriptors it opens from here on
// must not be 0, 1 or 2, or the child's redirections would clobber them.
void occupy_standard_descriptors()
{
    // Going upwards matters: open takes the lowest free descriptor, which is fd only once those
    // below it are in use.
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1) {
            open("/dev/null", O_RDWR); // the lowest free descriptor: this one
        }
    }
}

Result run_demo(const std::vector<std::string>& args, In in, Out out)
{
    occupy_standard_descriptors();
    std::FILE* out_file = std::tmpfile();
    std::FILE* err_file = std::tmpfile();
    int idle[2];
    // Close-on-exec keeps the program from inheriting the pipe's own descriptors; the copy dup2
    // puts on 0 lacks the flag and stays open.
    if (out_file == nullptr || err_file == nullptr || pipe2(idle, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "cannot set up the child's streams";
        return {};
    }
    std::vector<char*> argv{const_cast<char*>(STACK_DEMO)};
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        switch (in) {
        case In::empty:
            redirect(0, "/dev/null", O_RDONLY);
            break;
        case In::closed:
            close(0);
            break;
        case In::idle:
            dup2(idle[0], 0);
            break;
        }
        switch (out) {
        case Out::file:
            dup2(fileno(out_file), 1);
            break;
        case Out::full:
            redirect(1, "/dev/full", O_WRONLY);
            break;
        case Out::closed:
            close(1);
            break;
        }
        dup2(fileno(err_file), 2);
        execv(STACK_DEMO, argv.data());
        // Reached only if execv fails; _exit skips the exit handlers and the flushing of stdio
        // buffers copied from the test process.
        _exit(127);
    }
    close(idle[0]);

    Result result;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid) {
        // A child killed by a signal gets 128 plus its number, as in a shell: SIGABRT, 6, gives
        // 134.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // Held open until the child has ended, since closing the last write end would turn its blocked
    // read into an end of file.
    close(idle[1]);
    result.out = contents(out_file);
    result.err = contents(err_file);
    return result;
}

struct Case {
    const char* name;
    In in;
    Out out;
    int status;
    // Empty for full and closed, where nothing reaches the temporary file.
    std::string out_bytes; // what a file on standard output receives
    std::string err_bytes;
    std::vector<std::string> args = {};
};
// PrintToStringParamName makes the test's name from this text, so each name must be unique and
// hold only letters, digits or underscores.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Run : public testing::TestWithParam<Case> {};

TEST_P(Run, WritesExactlyWhatItShould)
{
    const Case& c = GetParam();
    const Result r = run_demo(c.args, c.in, c.out);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out_bytes);
    EXPECT_EQ(r.err, c.err_bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Demo, Run,
    testing::Values(Case{"Plain", In::empty, Out::file, 0, transcript, ""},
                    Case{"ArgumentsAreIgnored",
                         In::empty,
                         Out::file,
                         0,
                         transcript,
                         "",
                         {"--help", "-v", "two words", "", "ERRor"}},
                    Case{"StdinClosed", In::closed, Out::file, 0, transcript, ""},
                    Case{"StdinNeverRead", In::idle, Out::file, 0, transcript, ""},
                    Case{"StdoutFull", In::empty, Out::full, 1, "",
                         "stack-demo: write error: No space left on device\n"},
                    Case{"StdoutClosed", In::empty, Out::closed, 1, "",
                         "stack-demo: write error: Bad file descriptor\n"}),
    testing::PrintToStringParamName());

} // namespace
