// The built program, run as a child as a user runs it, on every platform:
// what it writes, and its exit status.

#include "transcript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include "posix_child.h"

#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Text mode, so that each line ends as the platform's text files end it.
std::string text_of(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#ifdef _WIN32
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

// The child inherits this process's descriptors 1 and 2, so point them at the
// files for the length of the run.
int spawn(const std::vector<std::string>& argv, const std::string& out, const std::string& err)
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

    std::fflush(stdout);
    std::fflush(stderr);
    const int saved_out = _dup(1);
    const int saved_err = _dup(2);
    const int out_fd = _open(out.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC, _S_IREAD | _S_IWRITE);
    const int err_fd = _open(err.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC, _S_IREAD | _S_IWRITE);
    _dup2(out_fd, 1);
    _dup2(err_fd, 2);
    const intptr_t status = _spawnv(_P_WAIT, argv.front().c_str(), c_argv.data());
    _dup2(saved_out, 1);
    _dup2(saved_err, 2);
    for (const int fd : {out_fd, err_fd, saved_out, saved_err}) {
        _close(fd);
    }
    return static_cast<int>(status);
}
#else
int spawn(const std::vector<std::string>& argv, const std::string& out, const std::string& err)
{
    child::occupy_standard_descriptors();
    const int in_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int status = child::run(argv, in_fd, out_fd, err_fd);
    for (const int fd : {in_fd, out_fd, err_fd}) {
        close(fd);
    }
    return status;
}
#endif

Result run_demo(const std::vector<std::string>& args)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::string name = "stack-demo-test-" + std::to_string(std::random_device()());
    const std::filesystem::path out = dir / (name + ".out");
    const std::filesystem::path err = dir / (name + ".err");

    Result result;
    result.status = spawn(demo_command(args), out.string(), err.string());
    result.out = text_of(out);
    result.err = text_of(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}

std::string arguments_name(const testing::TestParamInfo<std::vector<std::string>>& arguments)
{
    return arguments.param.empty() ? "None" : "AreIgnored";
}

class Transcript : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(Transcript, IsTheSevenLinesAndStatusZero)
{
    const Result r = run_demo(GetParam());
    EXPECT_EQ(r.out, transcript);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Arguments, Transcript,
                         testing::Values(std::vector<std::string>{},
                                         std::vector<std::string>{"--help", "-v", "two words", "",
                                                                  "ERRor", "a \"quoted\\\" one\\"}),
                         arguments_name);

} // namespace
