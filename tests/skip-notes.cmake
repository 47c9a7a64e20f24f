# Read by ctest before it runs the tests: where tests will skip, say so and why
# in ctest's own output, as a skipped test's output is shown only with -V. The
# build sets what it knows: emulated, sanitized, linked_static, drops_unused.
set(notes "")
macro(note text)
  string(APPEND notes "  - ${text}\n")
endmacro()

set(traced "Stdout/Writes.* and Stdout/Faults.*")
if(emulated)
  note("${traced}: the program runs under an emulator, whose own system calls strace would see")
elseif(sanitized)
  note("${traced} and Footprint.*: the sanitizers' runtime cannot run under strace and binds calls of its own")
else()
  execute_process(COMMAND strace -qq -o /dev/null true
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    note("${traced}: strace is missing or cannot trace here (Debian: strace)")
  endif()
endif()
if(NOT sanitized)
  execute_process(COMMAND readelf --version RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    note("Footprint.*: readelf is missing (Debian: binutils)")
  elseif(linked_static)
    note("Footprint.BindsOnlyWhatWritingTheTranscriptNeeds: linked static, the program imports nothing")
  elseif(NOT drops_unused)
    note("Footprint.LoadsNothingButTheCLibrary: this linker cannot leave out unused libraries")
  endif()
endif()
# Linux serves pseudo-terminals from /dev/pts, which a chroot may lack; other
# systems have no /dev/pts, only /dev/ptmx.
if(NOT EXISTS /dev/ptmx OR (IS_DIRECTORY /dev/pts AND NOT EXISTS /dev/pts/ptmx))
  note("the terminal cases: this system offers no pseudo-terminals (is /dev/pts mounted?)")
endif()
if(NOT EXISTS /dev/full)
  note("Demo/Run.*StdoutFull*: this system has no /dev/full")
endif()

if(notes)
  message(NOTICE "Some tests will skip here:\n${notes}")
endif()
