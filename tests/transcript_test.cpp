// The built program, run as a child as a user runs it, on every platform:
// the bytes it writes, and its exit status.

#include "transcript.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>
#include <ostream>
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

// Binary mode: the bytes as the program wrote them, line ends included.
std::string bytes_of(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Text as the platform's text output writes it: each line ends in "\r\n" on
// Windows, in "\n" elsewhere.
std::string as_written(const std::string& text)
{
#ifdef _WIN32
    std::string crlf;
    for (const char c : text) {
        if (c == '\n') {
            crlf.push_back('\r');
        }
        crlf.push_back(c);
    }
    return crlf;
#else
    return text;
#endif
}

// What the program is handed as its standard output.
enum class Out : std::uint8_t {
    writable,
    read_only, // a file it can open but never write
};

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
int spawn(const std::vector<std::string>& argv, const std::string& out, Out how,
          const std::string& err)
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
    int out_fd = _open(out.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC, _S_IREAD | _S_IWRITE);
    if (how == Out::read_only) {
        _close(out_fd);
        out_fd = _open(out.c_str(), _O_RDONLY);
    }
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
int spawn(const std::vector<std::string>& argv, const std::string& out, Out how,
          const std::string& err)
{
    child::occupy_standard_descriptors();
    const int in_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (how == Out::read_only) {
        close(out_fd);
        out_fd = open(out.c_str(), O_RDONLY | O_CLOEXEC);
    }
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int status = child::run(argv, in_fd, out_fd, err_fd);
    for (const int fd : {in_fd, out_fd, err_fd}) {
        close(fd);
    }
    return status;
}
#endif

Result run_demo(const std::vector<std::string>& args, Out how = Out::writable)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::string name = "stack-demo-test-" + std::to_string(std::random_device()());
    const std::filesystem::path out = dir / (name + ".out");
    const std::filesystem::path err = dir / (name + ".err");

    Result result;
    result.status = spawn(demo_command(args), out.string(), how, err.string());
    result.out = bytes_of(out);
    result.err = bytes_of(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}

// Arguments the program is given, and ignores, one common option at a time.
struct Arguments {
    const char* name;
    std::vector<std::string> args;
};
// GoogleTest finds PrintTo inside its own templates, where clangd does not look.
[[maybe_unused]] void PrintTo(const Arguments& a, std::ostream* os) { *os << a.name; }

std::vector<std::string> many()
{
    std::vector<std::string> args{"--help", "-v", "two words", "", "ERRor", "a \"quoted\\\" one\\"};
    for (int i = 0; i < 100; ++i) {
        args.push_back("--option" + std::to_string(i));
    }
    return args;
}

class Transcript : public testing::TestWithParam<Arguments> {};

TEST_P(Transcript, IsTheSevenLinesAndStatusZero)
{
    const Result r = run_demo(GetParam().args);
    EXPECT_EQ(r.out, as_written(transcript));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, Transcript,
    testing::Values(Arguments{"None", {}}, Arguments{"Version", {"--version"}},
                    Arguments{"Help", {"--help"}}, Arguments{"ShortHelp", {"-h"}},
                    Arguments{"ShortVersion", {"-v"}}, Arguments{"EndOfOptions", {"--"}},
                    Arguments{"Dash", {"-"}}, Arguments{"Empty", {""}}, Arguments{"Many", many()}),
    testing::PrintToStringParamName());

// On every platform, a standard output that takes no writes fails the run: the
// status is 1, and standard error holds the one line that says why.
TEST(Output, ThatCannotBeWrittenFailsTheRun)
{
    const Result r = run_demo({}, Out::read_only);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, as_written(write_error(EBADF)));
}

} // namespace
