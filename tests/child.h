// Running the program, or a tool, as a child on the descriptors a test
// chooses, and reading back what it wrote. Commands are argument vectors,
// never shell text, so no path can change what they do.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace child {

// What the child is handed as its standard input.
enum class In : std::uint8_t {
    empty,    // the null device
    closed,   // no descriptor 0 at all (POSIX)
    idle,     // a pipe nobody writes to: a read would never return
    terminal, // a pseudo-terminal nobody types on: nor would a read there (POSIX)
};

// What the child is handed as its standard output.
enum class Out : std::uint8_t {
    file,
    pipe,                 // (POSIX)
    terminal,             // a pseudo-terminal, where the C library would buffer by line (POSIX)
    full,                 // /dev/full: every write fails with ENOSPC (POSIX)
    closed,               // no descriptor 1 at all (POSIX)
    read_only,            // a file it can open but never write
    reader_gone,          // a pipe whose read end is closed (POSIX)
    terminal_reader_gone, // a pseudo-terminal whose master is closed: writes fail with EIO (POSIX)
    size_limited,         // a file of which it may write only the first size_limit bytes (POSIX)
};
// The file size limit (RLIMIT_FSIZE, as `ulimit -f` sets it) of a child whose
// output is size_limited. Its standard error is then a pipe, which no such
// limit reaches.
constexpr unsigned size_limit = 10;
void PrintTo(Out out, std::ostream* os);

// SIGPIPE and SIGXFSZ, the signals a failed write may raise: at their
// default, they end the child; ignored, the write fails instead.
enum class Signals : std::uint8_t { fatal, ignored };

// A child's environment: exactly these NAME=value strings, or, where there is
// none, this process's own (POSIX).
using Environment = std::optional<std::vector<std::string>>;

struct Ran {
    int status = -1; // its exit status, 128 plus the signal that ended it, 127 if it never started
    std::string out; // what arrived where its standard output went
    std::string err; // what it wrote to standard error
};

// Runs argv (argv[0] looked up in PATH) and waits for it. A child still
// running after half a minute (or as many seconds as STACK_DEMO_CHILD_SECONDS
// says), waiting for what never comes, is ended with status 142, as SIGALRM
// would end it, so that a test fails rather than hangs; one that outlasts even
// that, as an emulator that hands the signal on may, fails the test, named.
Ran run(const std::vector<std::string>& argv, Out out = Out::file, In in = In::empty,
        Signals signals = Signals::fatal, const Environment& env = std::nullopt);

// The lines of a text, without their line ends, and back again.
std::vector<std::string> lines_of(const std::string& text);
std::string joined(const std::vector<std::string>& lines);

// A file of its own in the temporary folder, there until this object goes.
class TempFile {
public:
    TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    TempFile(TempFile&&) = delete;
    TempFile& operator=(TempFile&&) = delete;
    ~TempFile();

    const std::string& path() const { return path_; }
    // Its bytes exactly as they are stored, line ends included.
    std::string contents() const;

private:
    std::string path_;
};

#ifndef _WIN32
bool have_pseudo_terminals();
#endif

} // namespace child
