# What makes a test skip: each fact, why it does, and the tests it skips (as
# ctest names them, * matching anything). This is the one place it is
# written. The test program is built with this table: it skips by it, fails a
# test that skips for a fact whose tests do not name it, and prints before the
# tests which facts hold here. The Windows build's tests run on the host read
# it as well. Whoever includes it defines skip_fact(NAME WHY TEST...).
skip_fact(sanitized
  "the sanitizers' runtime cannot run under strace, and loads and binds what it needs of its own"
  "Footprint.*" "Stdout/*")
skip_fact(emulated
  "the program runs under an emulator, whose own system calls strace would see"
  "Stdout/*")
skip_fact(linked-static
  "linked static, the program asks for no dynamic loader and binds nothing: the C library is inside it"
  "Footprint.BindsOnlyWhatWritingTheTranscriptNeeds")
skip_fact(keeps-unused
  "this linker cannot leave out unused libraries (configure found no --as-needed), so the program loads the C++ runtime as well"
  "Footprint.LoadsNothingButTheCLibrary")
skip_fact(no-strace
  "strace is missing or cannot trace here (Debian: strace)"
  "Stdout/*")
skip_fact(no-prlimit
  "prlimit is missing (Debian: util-linux)"
  "Stdout/Writes.AreOneEvenWhenMemoryIsShort/*")
skip_fact(no-readelf
  "readelf is missing (Debian: binutils)"
  "Footprint.*" "Build.IsStatic")
skip_fact(not-elf
  "the program is not an ELF file, the only kind readelf reads"
  "Footprint.*" "Build.IsStatic")
skip_fact(no-terminals
  "this system offers no pseudo-terminals (is /dev/pts mounted?)"
  "Demo/Run.*/StdinTerminal_*" "Demo/Run.*/Terminal_*" "Demo/Run.*/TerminalReaderGone_*"
  "Stdout/*/Terminal*")
skip_fact(no-dev-full
  "this system has no /dev/full"
  "Demo/Run.*/StdoutFull_*" "Samples/Docs.ShowTheErrorLineAsTheProgramWritesIt/*"
  "*.ListsTheExitStatusesTheProgramGives")
