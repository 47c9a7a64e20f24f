# Wrong programs, each src/main.cpp with one small change, and the tests that
# must reject it: a test weakened so that it no longer holds its promise fails
# CI there. Each row guards an assertion that no other row needs.
#
#   wrong(NAME WHERE TESTS FROM TO [FROM TO]...)
#
# WHERE is stack (the stack's own tests, which include the source, are built
# again), program (the Linux program is built again; TESTS is a GoogleTest
# filter) or windows (the Windows program, under Wine; TESTS is a ctest
# regular expression). Each FROM is text that src/main.cpp holds exactly
# once, and is replaced by its TO. Each FROM is a piece of the program's
# shape, not of what it writes, so that a new greeting or another size of
# stack needs no change here.

# The stack
wrong("the stack starts with an element" stack "Program.StartsWithTheStackEmpty"
  [[std::int32_t top;]] [[std::int32_t top = 1;]])
wrong("a slot holds a value at start" stack "Program.StartsWithTheStackEmpty"
  [[std::int32_t stack[capacity];]] [[std::int32_t stack[capacity] = {7};]])
wrong("the stack is full one element early" stack "Scripts/StackScript.*"
  [[if (top == capacity) {]] [[if (top == capacity - 1) {]])
wrong("a refused push overwrites the top" stack "Refusals/StackRefusal.*/PushOntoAFullStack"
  [[put_line("ERRor FULL stack!");]] [[put_line("ERRor FULL stack!");
        stack[top - 1] = val;]])
wrong("a refused pop yields another value" stack "Refusals/StackRefusal.*/PopFromAnEmptyStack"
  [[put_line("ERRor empty stack!");
        return 0;]] [[put_line("ERRor empty stack!");
        return -1;]])
wrong("pop2 on an empty stack goes below slot 0" stack "Refusals/StackRefusal.*/Pop2FromAnEmptyStack"
  [[    if (top == 0) {
        return 0;
    }
    --top;]] [[    --top;]])
wrong("a wrong value held" stack "Stack.AgreesWithAModelOverARandomSequence"
  [[stack[top] = val;]] [[stack[top] = val % 65536;]])
wrong("the full stack's line in other words" stack "Scripts/*:Refusals/*"
  [["ERRor FULL stack!"]] [["ERRor: FULL stack!"]])

# What a run writes, and its status
wrong("a line without its first byte" program "Arguments/Transcript.*"
  [[std::puts(text);]] [[std::puts(text + 1);]])
wrong("another line end" program "Arguments/Transcript.*"
  [[" %d\n"]] [[" %d\r\n"]])
wrong("the values after two spaces" program "Manual.ExamplesPrintWhatTheyShow"
  [[" %d\n"]] [["  %d\n"]])
wrong("an option answered" program "Arguments/Transcript.*"
  [[int main()
{]] [[int main(int argc, char**)
{
    if (argc > 1) {
        put_line("usage: stack-demo");
    }]])
wrong("success with another status" program "Arguments/Transcript.*"
  [[        return 1;
    }
    return 0;]] [[        return 1;
    }
    return 3;]])
wrong("a failure that passes for success" program "Output.ThatCannotBeWrittenFailsTheRun"
  [[return 1;]] [[return 0;]])
wrong("a failure with another status" program "Output.ThatCannotBeWrittenFailsTheRun"
  [[return 1;]] [[return 2;]])
wrong("a crash on failure" program "Output.ThatCannotBeWrittenFailsTheRun"
  [[#include <cstdio>]] [[#include <cstdio>
#include <cstdlib>]]
  [[return 1;]] [[std::abort();]])
wrong("another error line" program "Output.ThatCannotBeWrittenFailsTheRun"
  [["stack-demo: write error"]] [["stack-demo: cannot write"]])
wrong("the error line twice" program "Stdout/Faults.*"
  [[std::perror("stack-demo: write error");]] [[std::perror("stack-demo: write error");
        std::perror("stack-demo: write error");]])
wrong("a hole after a failed write" program "Stdout/Faults.*"
  [[static char stdout_buffer[BUFSIZ];]] [[static char stdout_buffer[16];]]
  [[    if (std::ferror(stdout) == 0) {
        std::puts(text);
    }]] [[    std::puts(text);]]
  [[    if (std::ferror(stdout) == 0) {
        std::printf(" %d\n", value);
    }]] [[    std::printf(" %d\n", value);]])
wrong("standard output never closed" program "Stdout/Faults.*Close*"
  [[std::fclose(stdout) != 0]] [[std::fflush(stdout) != 0]])

# What a run asks of the system
wrong("a read of the environment" program "Demo/Run.*"
  [[#include <cstdio>]] [[#include <cstdio>
#include <cstdlib>]]
  [[std::puts(text);]] [[std::puts(std::getenv("COLUMNS") == nullptr ? text : "");]])
wrong("the locale from the environment" program "Demo/Run.*"
  [[#include <cstdio>]] [[#include <clocale>
#include <cstdio>]]
  [[    std::setvbuf(stdout]] [[    std::setlocale(LC_ALL, "");
    std::setvbuf(stdout]])
wrong("a wait on standard input" program "Demo/Run.*/StdinNeverRead_*"
  [[    std::setvbuf(stdout]] [[    std::getchar();
    std::setvbuf(stdout]])
wrong("SIGPIPE ignored" program "Demo/Run.*/PipeReaderGone_*"
  [[#include <cstdio>]] [[#include <csignal>
#include <cstdio>]]
  [[    std::setvbuf(stdout]] [[    std::signal(SIGPIPE, SIG_IGN);
    std::setvbuf(stdout]])
wrong("a buffer allocated at run time" program "Stdout/Writes.AreOneEvenWhenMemoryIsShort/*"
  [[std::setvbuf(stdout, stdout_buffer,]] [[std::setvbuf(stdout, nullptr,]])
wrong("a line at a time" program "Stdout/Writes.AreOneForTheWholeTranscript/*"
  [[_IOFBF]] [[_IOLBF]])
wrong("the C++ runtime loaded" program "Footprint.LoadsNothingButTheCLibrary"
  [[#include <cstdio>]] [[#include <cstdio>
#include <iostream>]]
  [[    std::setvbuf(stdout]] [[    std::cout << std::flush;
    std::setvbuf(stdout]])
wrong("a name bound beyond writing" program "Footprint.BindsOnlyWhatWritingTheTranscriptNeeds"
  [[#include <cstdio>]] [[#include <cstdio>
#include <cstdlib>]]
  [[    std::setvbuf(stdout]] [[    if (std::getenv("STACK_DEMO_QUIET") != nullptr) {
        return 0;
    }
    std::setvbuf(stdout]])

# On Windows, under Wine
wrong("Windows' text mode turned off" windows [[^Arguments/Transcript\.]]
  [[#include <type_traits>]] [[#include <type_traits>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif]]
  [[    std::setvbuf(stdout]] [[#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::setvbuf(stdout]])
wrong("a hole after a failed write on Windows" windows "WindowsFile_Write"
  [[    if (std::ferror(stdout) == 0) {
        std::puts(text);
    }]] [[    std::puts(text);]]
  [[    if (std::ferror(stdout) == 0) {
        std::printf(" %d\n", value);
    }]] [[    std::printf(" %d\n", value);]])

