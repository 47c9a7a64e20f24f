# Wrong programs, documents, builds, presets and installs, and what must reject
# each; each row guards a check that no other row needs. HACKING.md's Checks
# give a row's form, wrong(NAME WHERE TESTS [FILE PATH] [FROM TO]... [CONFIGURE
# -DNAME=VALUE...]), and its groups.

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
wrong("slots filled from the far end" stack Stack.*
  [[stack[top] = val;]] [[stack[capacity - 1 - top] = val;]]
  [[std::int32_t p = stack[top - 1];]] [[std::int32_t p = stack[capacity - top];]]
  [[return stack[top];]] [[return stack[capacity - 1 - top];]])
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

# The documents, held to the program
set(docs Samples/Docs)
wrong("the README's output with other spacing" program ${docs}.ShowTheOutput*/Readme FILE README.md
  [[Hello world!
 6525252]] [[Hello world!
  6525252]])
wrong("a step that leaves another stack" program ${docs}.ShowSteps*/Readme FILE README.md
  [[pop, print 5                   stack: 11 2 444
]] [[pop, print 5                   stack: 11 2 44
]])
wrong("a step that prints another value" program ${docs}.ShowSteps*/Manual FILE man/stack-demo.1
  [[pop, print 444 ]] [[pop, print 445 ]])
wrong("a capacity named wrongly at a later mention" program ${docs}.NameTheStacksCapacity/Manual
  FILE man/stack-demo.1 [[most ten signed]] [[most twelve signed]])
wrong("another error line shown" program ${docs}.ShowTheErrorLine*/Readme FILE README.md
  [[stack-demo: write error: No space]] [[stack-demo: write error: no space]])
set(page FILE man/stack-demo.1)
wrong("a signal listed as a status" program ${docs}.ListTheExitStatuses*/Manual ${page}
  [[.B SIGPIPE
It wrote]] [[.B 1
It wrote]])
wrong("an ending left out" program ${docs}.ListTheExitStatuses*/Readme FILE README.md
  [[1        it wrote past the file size limit, with SIGXFSZ ignored
]] "")
wrong("a status claimed outside the list" program ${docs}.ClaimNoStatus*/Manual ${page}
  [[A signal ends it]] [[A pipe whose reader has gone makes it exit with status 1.
A signal ends it]])
wrong("an example that prints otherwise" program Manual.ExamplesPrintWhatTheyShow
  FILE man/stack-demo.1 [[1
 2
.fi]] [[1
 3
.fi]])

# Builds that promise what they are not (tests/cmake/promises.cmake)
wrong("promised optimised, built for debugging" builds Build.IsOptimised
  CONFIGURE -DSTACK_DEMO_PROMISES=optimised)
wrong("promised Release, built as Debug" builds Build.IsRelease
  CONFIGURE -DSTACK_DEMO_PROMISES=release)
wrong("promised clang, built by g++" builds Build.IsClang CONFIGURE -DSTACK_DEMO_PROMISES=clang)
wrong("promised strict, warnings not errors" builds Build.StopsOnAWarning
  CONFIGURE -DSTACK_DEMO_PROMISES=warnings-are-errors)
wrong("promised sanitizers, undefined behaviour unstopped" builds Build.StopsOnUndefinedBehaviour
  CONFIGURE -DSTACK_DEMO_PROMISES=sanitizers)
wrong("promised sanitizers, bad accesses unstopped" builds Build.StopsOnABadMemoryAccess
  CONFIGURE -DSTACK_DEMO_PROMISES=sanitizers)
wrong("asked static, linked dynamic" builds Build.IsStatic FILE CMakeLists.txt
  [[target_link_options(stack-demo PRIVATE -static)]] "" CONFIGURE -DSTACK_DEMO_STATIC=ON)

# Presets whose builds are not what HACKING.md's Presets promise
wrong("strict-clang built by c++, its clang promise dropped with it" presets strict-clang
  FILE CMakePresets.json [["clang++",
        "STACK_DEMO_PROMISES": "optimised;release;warnings-are-errors;clang"]] [["c++",
        "STACK_DEMO_PROMISES": "optimised;release;warnings-are-errors"]])
wrong("strict-clang built by c++" presets strict-clang FILE CMakePresets.json
  [["CMAKE_CXX_COMPILER": "clang++"]] [["CMAKE_CXX_COMPILER": "c++"]])
wrong("strict-gcc, warnings not errors" presets strict-gcc FILE CMakePresets.json
  [["CMAKE_COMPILE_WARNING_AS_ERROR": true]] [["CMAKE_COMPILE_WARNING_AS_ERROR": false]])
wrong("default built as MinSizeRel" presets default FILE CMakePresets.json
  [["CMAKE_BUILD_TYPE": "Release"]] [["CMAKE_BUILD_TYPE": "MinSizeRel"]])
wrong("default's Release not optimised" presets default FILE CMakePresets.json
  [["CMAKE_BUILD_TYPE": "Release",]]
  [["CMAKE_BUILD_TYPE": "Release", "CMAKE_CXX_FLAGS_RELEASE": "",]])
wrong("sanitize without AddressSanitizer" presets sanitize FILE CMakePresets.json
  [[-fsanitize=address,undefined -fno]] [[-fsanitize=undefined -fno]])
wrong("sanitize without UndefinedBehaviorSanitizer" presets sanitize FILE CMakePresets.json
  [[-fsanitize=address,undefined -fno]] [[-fsanitize=address -fno]])

# Installs other than the README says (TESTS: what the installs check says)
wrong("the program installed for its owner alone" installs "other modes" FILE CMakeLists.txt
  [[install(TARGETS stack-demo)]] [[install(TARGETS stack-demo PERMISSIONS OWNER_READ OWNER_WRITE
  OWNER_EXECUTE)]])
wrong("no page installed" installs "No manual entry for stack-demo" FILE CMakeLists.txt
  [[install(FILES man/stack-demo.1 DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")]] "")
wrong("the README installed as well" installs "wrote other files" FILE CMakeLists.txt
  [[install(FILES man/]] [[install(FILES README.md DESTINATION share/doc/stack-demo)
install(FILES man/]])
wrong("a symlink to nothing left" installs "uninstall left files" FILE cmake/uninstall.cmake
  [[if(NOT EXISTS "${file}" AND NOT IS_SYMLINK "${file}")]] [[if(NOT EXISTS "${file}")]])
wrong("the install's list left" installs "left the install's list" FILE cmake/uninstall.cmake
  [[file(REMOVE "${manifest}")]] "")
