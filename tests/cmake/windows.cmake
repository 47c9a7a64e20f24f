# The Windows build's tests: what the program imports, and under Wine the
# tests' own Wine prefix, and the fault table and what the documents say of
# Wine, run on the host.

# MinGW's C++ runtime DLLs are on no Windows machine's path, Wine's included:
# link them into the test program. The program itself needs none of them.
if(MINGW)
  target_link_options(stack-demo-tests PRIVATE -static)
endif()

# What a Windows user must have to run the program: only the system and the C
# runtime, and of them only what writing the transcript needs. objdump runs
# here, so this holds with or without an emulator.
if(CMAKE_OBJDUMP)
  add_test(NAME Footprint.ImportsOnlyTheSystemAndTheCRuntime
    COMMAND "${CMAKE_COMMAND}" "-Dobjdump=${CMAKE_OBJDUMP}" "-Dprogram=$<TARGET_FILE:stack-demo>"
      "-Dlist=${CMAKE_CURRENT_SOURCE_DIR}/what-writing-needs.txt"
      -P "${CMAKE_CURRENT_LIST_DIR}/imports.cmake")
  set_tests_properties(Footprint.ImportsOnlyTheSystemAndTheCRuntime PROPERTIES TIMEOUT 60)
endif()

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  return()
endif()
list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 wine)
get_filename_component(emulator "${wine}" NAME)
if(NOT emulator MATCHES "^wine")
  return()
endif()

# Wine keeps its state in a prefix: this build's own, never the user's ~/.wine.
# Nor may it add menu entries and file types to the user's desktop, or fill the
# tests' output with its diagnostics. The build makes the prefix, so that the
# tests never meet Wine's first-use messages.
set(prefix "${CMAKE_BINARY_DIR}/wine")
set(wine env "WINEPREFIX=${prefix}" WINEDLLOVERRIDES=winemenubuilder.exe=d WINEDEBUG=-all)
# Wine maps the system's shared data at a fixed address. Without its preloader,
# which Debian does not ship, one start in some thousands finds that address
# taken by what the kernel placed at random, and Wine exits 1, saying nothing
# under WINEDEBUG=-all. Without the randomisation, every start finds the same
# address space, in which the address is free.
find_program(STACK_DEMO_SETARCH setarch)
if(STACK_DEMO_SETARCH)
  list(APPEND wine "${STACK_DEMO_SETARCH}" -R)
endif()
list(APPEND wine ${CMAKE_CROSSCOMPILING_EMULATOR})
set_property(TARGET stack-demo-tests PROPERTY CROSSCOMPILING_EMULATOR ${wine})
add_custom_command(OUTPUT "${prefix}.made"
  COMMAND "${CMAKE_COMMAND}" "-Dwine=${wine}" "-Dprefix=${prefix}" "-Dstamp=${prefix}.made"
    -P "${CMAKE_CURRENT_LIST_DIR}/wine-prefix.cmake"
  COMMENT "Making the tests' Wine prefix in ${prefix}"
  VERBATIM)
add_custom_target(wine-prefix ALL DEPENDS "${prefix}.made")

# A Wine session (its server, and the programs that booting it starts) begins
# with the first program run when none is left, and is handed that program's
# standard error, which it keeps; Debian's wineserver script ends a session
# as soon as its last program has (-p0). So between two tests a session would
# end, the next test's program would start and boot another, to which that
# test's output is handed, and a session's failures under load (as it is shut
# down, or its boot outlasts the test) would fail a test that did nothing
# wrong. One session is started for the tests before they run, writing to logs
# in the build folder, and lasts until 30 seconds past the last program.
list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 loader)
get_filename_component(wine_folder "${loader}" DIRECTORY)
find_program(STACK_DEMO_WINESERVER wineserver HINTS "${wine_folder}" REQUIRED)
string(REPLACE ";" "|" wine_words "${wine}")
add_test(NAME Wine.StartsOneSessionForTheTests
  COMMAND "${CMAKE_COMMAND}" "-Dwineserver=${STACK_DEMO_WINESERVER}" "-Dprefix=${prefix}"
    "-Dwine=${wine_words}" "-Dlog=${CMAKE_BINARY_DIR}/wine-session.log"
    -P "${CMAKE_CURRENT_LIST_DIR}/wine-session.cmake")
set_tests_properties(Wine.StartsOneSessionForTheTests PROPERTIES FIXTURES_SETUP wine-session
  TIMEOUT 120)
set(wine_session FIXTURES_REQUIRED wine-session)

# The fault table, run here on the host, where strace can fail Wine's writes
# for the program; ctest says first if strace cannot. It fails each of the
# first `last` writes to the output file; the case that fails the last of them
# fails as well where a run without a fault makes more writes than that.
set(last 6)
foreach(error IN ITEMS ENOSPC EIO)
  foreach(nth RANGE 1 ${last})
    set(case "WindowsFile_Write${error}At${nth}")
    set(name "Stdout/Faults.LeaveAllOrAPrefixAndNeverPassForSuccess/${case}")
    add_test(NAME "${name}"
      COMMAND "${CMAKE_COMMAND}" "-Dprogram=$<TARGET_FILE:stack-demo>" "-Dwine=${wine_words}"
        -Dnth=${nth} -Dlast=${last} -Derror=${error}
        "-Dwork=${CMAKE_CURRENT_BINARY_DIR}/faults/${case}"
        -P "${CMAKE_CURRENT_LIST_DIR}/windows-faults.cmake")
    set_tests_properties("${name}" PROPERTIES SKIP_REGULAR_EXPRESSION "This test skips: "
      TIMEOUT 60 ${wine_session})
  endforeach()
endforeach()
# What the documents say Wine never reports, each brought about under Wine.
foreach(document IN ITEMS Readme Manual)
  set(path "${PROJECT_SOURCE_DIR}/README.md")
  if(document STREQUAL "Manual")
    set(path "${PROJECT_SOURCE_DIR}/man/stack-demo.1")
  endif()
  set(name "Samples/Docs.SayWhatWineNeverReports/${document}")
  add_test(NAME "${name}"
    COMMAND "${CMAKE_COMMAND}" "-Dprogram=$<TARGET_FILE:stack-demo>" "-Dwine=${wine_words}"
      "-Ddocument=${path}" "-Dwork=${CMAKE_CURRENT_BINARY_DIR}/wine-docs/${document}"
      -P "${CMAKE_CURRENT_LIST_DIR}/wine-docs.cmake")
  set_tests_properties("${name}" PROPERTIES SKIP_REGULAR_EXPRESSION "This test skips: "
    TIMEOUT 60 ${wine_session})
endforeach()
configure_file("${CMAKE_CURRENT_LIST_DIR}/host-notes.cmake.in" host-notes.cmake @ONLY)
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
  "${CMAKE_CURRENT_BINARY_DIR}/host-notes.cmake")
