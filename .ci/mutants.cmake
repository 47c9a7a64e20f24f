# Wrong programs, each src/main.cpp with one small change, and the tests that
# must reject it; each row guards an assertion that no other row needs:
#   wrong(NAME stack|program|windows TESTS FROM TO [FROM TO]...)
# as HACKING.md's Checks say.

# The stack
wrong("the stack starts with an element" stack Program.* [[int32_t top;]] [[int32_t top = 1;]])
wrong("a slot holds a value at start" stack Program.*
  [[int32_t stack[capacity];]] [[int32_t stack[capacity] = {7};]])
wrong("the stack is full one element early" stack Scripts/*
  [[if (top == capacity) {]] [[if (top == capacity - 1) {]])
wrong("a refused push overwrites the top" stack */PushOntoAFullStack
  [[put_line("ERRor FULL stack!");]] [[put_line("ERRor FULL stack!"); stack[top - 1] = val;]])
wrong("a refused pop yields another value" stack */PopFromAnEmptyStack
  [[put_line("ERRor empty stack!");]] [[put_line("ERRor empty stack!"); return -1;]])
wrong("pop2 on an empty stack goes below slot 0" stack */Pop2FromAnEmptyStack [[    if (top == 0) {
        return 0;
    }
    --top;]] [[    --top;]])
wrong("a wrong value held" stack Stack.* [[stack[top] = val;]] [[stack[top] = val % 65536;]])
wrong("the full stack's line in other words" stack Scripts/*:Refusals/*
  [["ERRor FULL stack!"]] [["ERRor: FULL stack!"]])

# What a run writes, and its status
wrong("a line without its first byte" program Arguments/* [[puts(text);]] [[puts(text + 1);]])
wrong("another line end" program Arguments/* [[" %d\n"]] [[" %d\r\n"]])
wrong("the values after two spaces" program Manual.Examples* [[" %d\n"]] [["  %d\n"]])
wrong("an option answered" program Arguments/* [[int main()]] [[int main(int argc, char**)]]
  [[std::setvbuf(]] [[if (argc > 1) { put_line("usage"); } std::setvbuf(]])
wrong("success with another status" program Arguments/*
  [[return close_stdout();]] [[return close_stdout() == 0 ? 3 : 1;]])
wrong("a failure that passes for success" program Output.* [[return 1;]] [[return 0;]])
wrong("a failure with another status" program Output.* [[return 1;]] [[return 2;]])
wrong("a crash on failure" program Output.* [[return 1;]] [[__builtin_trap();]])
wrong("another error line" program Output.* [[: write error"]] [[: cannot write"]])
wrong("the error line twice" program Stdout/Faults.* [[std::perror("stack-demo: write error");]]
  [[std::perror("stack-demo: write error"); std::perror("stack-demo: write error");]])
wrong("a hole after a failed write" program Stdout/Faults.*
  [[stdout_buffer[BUFSIZ];]] [[stdout_buffer[16];]]
  [[ == 0) {
        std::puts]] [[ == 0 || true) {
        std::puts]] [[ == 0) {
        std::printf]] [[ == 0 || true) {
        std::printf]])
wrong("standard output never closed" program *Faults.*Close*
  [[std::fclose(stdout) != 0]] [[std::fflush(stdout) != 0]])

# What a run asks of the system
wrong("a read of the environment" program Demo/Run.* [[#include <cstdio>]] [[#include <cstdio>
#include <cstdlib>]] [[puts(text);]] [[puts(std::getenv("COLUMNS") == nullptr ? text : "");]])
wrong("the locale from the environment" program Demo/Run.* [[#include <cstdio>]] [[#include <cstdio>
#include <clocale>]] [[std::setvbuf(]] [[std::setlocale(LC_ALL, ""); std::setvbuf(]])
wrong("a wait on standard input" program */StdinNeverRead_*
  [[std::setvbuf(]] [[std::getchar(); std::setvbuf(]])
wrong("SIGPIPE ignored" program */PipeReaderGone_* [[#include <cstdio>]] [[#include <cstdio>
#include <csignal>]] [[std::setvbuf(]] [[std::signal(SIGPIPE, SIG_IGN); std::setvbuf(]])
wrong("a buffer allocated at run time" program *WhenMemoryIsShort/*
  [[setvbuf(stdout, stdout_buffer,]] [[setvbuf(stdout, nullptr,]])
wrong("a line at a time" program *AreOneForTheWholeTranscript/* [[_IOFBF]] [[_IOLBF]])
wrong("the C++ runtime loaded" program *LoadsNothingButTheCLibrary [[#include <cstdio>]]
  [[#include <cstdio>
#include <iostream>]] [[std::setvbuf(]] [[std::cout << std::flush; std::setvbuf(]])
wrong("a name bound beyond writing" program *BindsOnlyWhatWritingTheTranscriptNeeds
  [[#include <cstdio>]] [[#include <cstdio>
#include <cstdlib>]] [[std::setvbuf(]]
  [[if (std::getenv("STACK_DEMO_QUIET") != nullptr) { return 0; } std::setvbuf(]])

# On Windows, under Wine
wrong("Windows' text mode turned off" windows [[^Arguments/Transcript\.]]
  [[#include <type_traits>]] [[#include <type_traits>
#include <fcntl.h>
#include <io.h>]] [[std::setvbuf(]] [[_setmode(_fileno(stdout), _O_BINARY); std::setvbuf(]])
wrong("a hole after a failed write on Windows" windows WindowsFile_Write [[ == 0) {
        std::puts]] [[ == 0 || true) {
        std::puts]] [[ == 0) {
        std::printf]] [[ == 0 || true) {
        std::printf]])
