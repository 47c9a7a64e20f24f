# Wrong programs, documents, builds, presets and installs, and what must reject
# each; each row guards a check that no other row needs. HACKING.md's Checks
# give a row's form, wrong(NAME WHERE TESTS [FILE PATH] [FROM TEXT TO TEXT]...
# [CONFIGURE -DNAME=VALUE...]), and its groups.

# The stack
wrong("the stack starts with an element" stack Program.*
  FROM [[int32_t top;]] TO [[int32_t top = 1;]])
wrong("a slot holds a value at start" stack Program.*
  FROM [[int32_t stack[capacity];]] TO [[int32_t stack[capacity] = {7};]])
wrong("the stack is full one element early" stack Scripts/*
  FROM [[if (top == capacity) {]] TO [[if (top == capacity - 1) {]])
wrong("a refused push overwrites the top" stack */PushOntoAFullStack
  FROM [[put_line("ERRor FULL stack!");]]
  TO [[put_line("ERRor FULL stack!"); stack[top - 1] = val;]])
wrong("a refused pop yields another value" stack */PopFromAnEmptyStack
  FROM [[put_line("ERRor empty stack!");]] TO [[put_line("ERRor empty stack!"); return -1;]])
wrong("pop2 on an empty stack goes below slot 0" stack */Pop2FromAnEmptyStack
  FROM [[    if (top == 0) {
        return 0;
    }
    --top;]] TO [[    --top;]])
wrong("a wrong value held" stack Stack.*
  FROM [[stack[top] = val;]] TO [[stack[top] = val % 65536;]])
wrong("slots filled from the far end" stack Stack.*
  FROM [[stack[top] = val;]] TO [[stack[capacity - 1 - top] = val;]]
  FROM [[std::int32_t p = stack[top - 1];]] TO [[std::int32_t p = stack[capacity - top];]]
  FROM [[return stack[top];]] TO [[return stack[capacity - 1 - top];]])
wrong("the full stack's line in other words" stack Scripts/*:Refusals/*
  FROM [["ERRor FULL stack!"]] TO [["ERRor: FULL stack!"]])

# What a run writes, and its status
wrong("a line without its first byte" program Arguments/*
  FROM [[puts(text);]] TO [[puts(text + 1);]])
wrong("another line end" program Arguments/* FROM [[" %d\n"]] TO [[" %d\r\n"]])
wrong("the values after two spaces" program Manual.Examples* FROM [[" %d\n"]] TO [["  %d\n"]])
wrong("an option answered" program Arguments/* FROM [[int main()]] TO [[int main(int argc, char**)]]
  FROM [[std::setvbuf(]] TO [[if (argc > 1) { put_line("usage"); } std::setvbuf(]])
wrong("success with another status" program Arguments/*
  FROM [[return close_stdout();]] TO [[return close_stdout() == 0 ? 3 : 1;]])
wrong("a failure that passes for success" program Output.* FROM [[return 1;]] TO [[return 0;]])
wrong("a failure with another status" program Output.* FROM [[return 1;]] TO [[return 2;]])
wrong("a crash on failure" program Output.* FROM [[return 1;]] TO [[__builtin_trap();]])
wrong("another error line" program Output.* FROM [[: write error"]] TO [[: cannot write"]])
wrong("the error line twice" program Stdout/Faults.*
  FROM [[std::perror("stack-demo: write error");]]
  TO [[std::perror("stack-demo: write error"); std::perror("stack-demo: write error");]])
wrong("a hole after a failed write" program Stdout/Faults.*
  FROM [[stdout_buffer[BUFSIZ];]] TO [[stdout_buffer[16];]]
  FROM [[ == 0) {
        std::puts]] TO [[ == 0 || true) {
        std::puts]]
  FROM [[ == 0) {
        std::printf]] TO [[ == 0 || true) {
        std::printf]])
wrong("standard output never closed" program *Faults.*Close*
  FROM [[std::fclose(stdout) != 0]] TO [[std::fflush(stdout) != 0]])

# What a run asks of the system
wrong("a read of the environment" program Demo/Run.*
  FROM [[#include <cstdio>]] TO [[#include <cstdio>
#include <cstdlib>]]
  FROM [[puts(text);]] TO [[puts(std::getenv("COLUMNS") == nullptr ? text : "");]])
wrong("the locale from the environment" program Demo/Run.*
  FROM [[#include <cstdio>]] TO [[#include <cstdio>
#include <clocale>]]
  FROM [[std::setvbuf(]] TO [[std::setlocale(LC_ALL, ""); std::setvbuf(]])
wrong("a wait on standard input" program */StdinNeverRead_*
  FROM [[std::setvbuf(]] TO [[std::getchar(); std::setvbuf(]])
wrong("SIGPIPE ignored" program */PipeReaderGone_*
  FROM [[#include <cstdio>]] TO [[#include <cstdio>
#include <csignal>]]
  FROM [[std::setvbuf(]] TO [[std::signal(SIGPIPE, SIG_IGN); std::setvbuf(]])
wrong("a buffer allocated at run time" program *WhenMemoryIsShort/*
  FROM [[setvbuf(stdout, stdout_buffer,]] TO [[setvbuf(stdout, nullptr,]])
wrong("a line at a time" program *AreOneForTheWholeTranscript/* FROM [[_IOFBF]] TO [[_IOLBF]])
wrong("the C++ runtime loaded" program *LoadsNothingButTheCLibrary FROM [[#include <cstdio>]]
  TO [[#include <cstdio>
#include <iostream>]] FROM [[std::setvbuf(]] TO [[std::cout << std::flush; std::setvbuf(]])
wrong("a name bound beyond writing" program *BindsOnlyWhatWritingTheTranscriptNeeds
  FROM [[#include <cstdio>]] TO [[#include <cstdio>
#include <cstdlib>]] FROM [[std::setvbuf(]]
  TO [[if (std::getenv("STACK_DEMO_QUIET") != nullptr) { return 0; } std::setvbuf(]])

# On Windows, under Wine
wrong("Windows' text mode turned off" windows [[^Arguments/Transcript\.]]
  FROM [[#include <type_traits>]] TO [[#include <type_traits>
#include <fcntl.h>
#include <io.h>]] FROM [[std::setvbuf(]] TO [[_setmode(_fileno(stdout), _O_BINARY); std::setvbuf(]])
wrong("a hole after a failed write on Windows" windows WindowsFile_Write FROM [[ == 0) {
        std::puts]] TO [[ == 0 || true) {
        std::puts]] FROM [[ == 0) {
        std::printf]] TO [[ == 0 || true) {
        std::printf]])

# The documents, held to the program: each found by its shape, a sample's line
# or the sentence that names the capacity, not by the values it shows.
set(docs Samples/Docs)
set(readme FILE README.md)
set(page FILE man/stack-demo.1)
wrong("the README's output with other spacing" program ${docs}.ShowTheOutput*/Readme ${readme}
  SAMPLE output LINE 2 MATCH "^ " BECOMES "  ")
wrong("a step that leaves another stack" program ${docs}.ShowSteps*/Readme ${readme}
  SAMPLE steps LINE 5 MATCH "[0-9]$" BECOMES "")
wrong("a step that prints another value" program ${docs}.ShowSteps*/Manual ${page}
  SAMPLE steps LINE 7 MATCH "print ([0-9]+)" BECOMES "print \\11")
wrong("a capacity named wrongly at a later mention" program ${docs}.NameTheStacksCapacity/Manual
  ${page} MATCH "(at[ \n]+most[ \n]+)[a-z0-9]+([ \n]+signed)" BECOMES "\\1many\\2")
wrong("another error line shown" program ${docs}.ShowTheErrorLine*/Readme ${readme}
  SAMPLE error LINE 1 MATCH "(.)$" BECOMES "\\1.")
wrong("a signal listed as a status" program ${docs}.ListTheExitStatuses*/Manual ${page}
  FROM [[.B SIGPIPE
It wrote]] TO [[.B 1
It wrote]])
wrong("an ending left out" program ${docs}.ListTheExitStatuses*/Readme ${readme}
  FROM [[1        it wrote past the file size limit, with SIGXFSZ ignored
]] TO "")
wrong("a status claimed outside the list" program ${docs}.ClaimNoStatus*/Manual ${page}
  FROM [[A signal ends it]] TO [[A pipe whose reader has gone makes it exit with status 1.
A signal ends it]])
wrong("an example that prints otherwise" program Manual.ExamplesPrintWhatTheyShow ${page}
  SAMPLE example LINE 2 MATCH "([0-9]+)$" BECOMES "\\1\\1")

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
  FROM [[target_link_options(stack-demo PRIVATE -static)]] TO "" CONFIGURE -DSTACK_DEMO_STATIC=ON)

# Presets whose builds are not what HACKING.md's Presets promise
wrong("strict-clang built by c++, its clang promise dropped with it" presets strict-clang
  FILE CMakePresets.json FROM [["clang++",
        "STACK_DEMO_PROMISES": "optimised;release;warnings-are-errors;clang"]] TO [["c++",
        "STACK_DEMO_PROMISES": "optimised;release;warnings-are-errors"]])
wrong("strict-clang built by c++" presets strict-clang FILE CMakePresets.json
  FROM [["CMAKE_CXX_COMPILER": "clang++"]] TO [["CMAKE_CXX_COMPILER": "c++"]])
wrong("strict-gcc, warnings not errors" presets strict-gcc FILE CMakePresets.json
  FROM [["CMAKE_COMPILE_WARNING_AS_ERROR": true]] TO [["CMAKE_COMPILE_WARNING_AS_ERROR": false]])
wrong("default built as MinSizeRel" presets default FILE CMakePresets.json
  FROM [["CMAKE_BUILD_TYPE": "Release"]] TO [["CMAKE_BUILD_TYPE": "MinSizeRel"]])
wrong("default's Release not optimised" presets default FILE CMakePresets.json
  FROM [["CMAKE_BUILD_TYPE": "Release",]]
  TO [["CMAKE_BUILD_TYPE": "Release", "CMAKE_CXX_FLAGS_RELEASE": "",]])
wrong("sanitize without AddressSanitizer" presets sanitize FILE CMakePresets.json
  FROM [[-fsanitize=address,undefined -fno]] TO [[-fsanitize=undefined -fno]])
wrong("sanitize without UndefinedBehaviorSanitizer" presets sanitize FILE CMakePresets.json
  FROM [[-fsanitize=address,undefined -fno]] TO [[-fsanitize=address -fno]])

# Installs other than the README says (TESTS: what the installs check says)
wrong("the program installed for its owner alone" installs "other modes" FILE CMakeLists.txt
  FROM [[install(TARGETS stack-demo)]]
  TO [[install(TARGETS stack-demo PERMISSIONS OWNER_READ OWNER_WRITE
  OWNER_EXECUTE)]])
wrong("no page installed" installs "No manual entry for stack-demo" FILE CMakeLists.txt
  FROM [[install(FILES man/stack-demo.1 DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")]] TO "")
wrong("the README installed as well" installs "wrote other files" FILE CMakeLists.txt
  FROM [[install(FILES man/]] TO [[install(FILES README.md DESTINATION share/doc/stack-demo)
install(FILES man/]])
wrong("a symlink to nothing left" installs "uninstall left files" FILE cmake/uninstall.cmake
  FROM [[if(NOT EXISTS "${file}" AND NOT IS_SYMLINK "${file}")]] TO [[if(NOT EXISTS "${file}")]])
wrong("the install's list left" installs "left the install's list" FILE cmake/uninstall.cmake
  FROM [[file(REMOVE "${manifest}")]] TO "")
wrong("a link it could not remove counted as removed" installs "did not fail naming what it"
  FILE cmake/uninstall.cmake
  FROM [[  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    list(APPEND kept]] TO [[  if(EXISTS "${file}")
    list(APPEND kept]])
wrong("no check before the first install" installs "its list did not stop before copying"
  FILE cmake/before-install.cmake FROM [[else()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E touch "${manifest}"
    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  file(REMOVE "${manifest}")
]] TO "")
