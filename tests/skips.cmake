# What makes a test skip, written here alone: each fact, why it makes tests
# skip, and which (as ctest names them, * matching anything). Before each test
# starts, the test program skips it with the reason of the first fact here that
# names it and holds.
#
#   skip_fact(NAME WHY "..." SKIPS PATTERN... [UNLESS_RUNS COMMAND... DEBIAN PACKAGE])
#
# A fact with UNLESS_RUNS holds where that command fails or is missing, and its
# reason names the Debian package that brings the command; any other is found
# out by the case of its name in tests/skips.cpp, without which the build stops.
skip_fact(sanitized
  WHY "the sanitizers' runtime cannot run under strace, and loads and binds what it needs of its own"
  SKIPS "Footprint.LoadsNothingButTheCLibrary" "Footprint.BindsOnlyWhatWritingTheTranscriptNeeds"
    "Stdout/*")
skip_fact(emulated
  WHY "under an emulator the data limit is the emulator's own, whose code buffer alone is over 128 MiB, and whose least need varies from run to run"
  SKIPS "Stdout/Writes.AreOneEvenWhenMemoryIsShort/*")
skip_fact(linked-static
  WHY "linked static, the program asks for no dynamic loader and binds nothing: the C library is inside it"
  SKIPS "Footprint.BindsOnlyWhatWritingTheTranscriptNeeds" "Footprint.NamesTheCLibraryToTheLoader")
skip_fact(keeps-unused
  WHY "this linker cannot leave out unused libraries (configure found no --as-needed), so the program loads the C++ runtime as well"
  SKIPS "Footprint.LoadsNothingButTheCLibrary")
skip_fact(no-locale
  WHY "no German locale could be made for the tests here, in which the C library would translate its messages (localedef, with Debian's locales)"
  SKIPS "Environment.CrowdedShowsATranslation")
skip_fact(no-strace
  WHY "strace is missing or cannot trace here"
  SKIPS "Stdout/*" "Samples/Docs.SayWhatWineNeverReports/*"
  UNLESS_RUNS strace -qq -o /dev/null true DEBIAN strace)
skip_fact(no-prlimit
  WHY "prlimit is missing"
  SKIPS "Stdout/Writes.AreOneEvenWhenMemoryIsShort/*"
  UNLESS_RUNS prlimit --version DEBIAN util-linux)
skip_fact(no-readelf
  WHY "readelf is missing"
  SKIPS "Footprint.*" "Build.IsStatic"
  UNLESS_RUNS readelf --version DEBIAN binutils)
skip_fact(not-elf
  WHY "the program is not an ELF file, the only kind readelf reads"
  SKIPS "Footprint.*" "Build.IsStatic")
skip_fact(no-terminals
  WHY "this system offers no pseudo-terminals (is /dev/pts mounted?)"
  SKIPS "Demo/Run.*/StdinTerminal_*" "Demo/Run.*/Terminal_*" "Demo/Run.*/TerminalReaderGone_*"
    "Stdout/*/Terminal*")
skip_fact(no-dev-full
  WHY "this system has no /dev/full"
  SKIPS "Demo/Run.*/StdoutFull_*" "Samples/Docs.ShowTheErrorLineAsTheProgramWritesIt/*"
    "Samples/Docs.ListTheExitStatusesTheProgramGives/*")
