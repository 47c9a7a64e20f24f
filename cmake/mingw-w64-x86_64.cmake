# Windows x86-64 programs built on Linux with MinGW-w64 (Debian:
# g++-mingw-w64-x86-64-posix), their tests run under Wine (Debian: wine64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triplet x86_64-w64-mingw32)
# Found here, so that a missing one is named with the package that brings it.
find_program(STACK_DEMO_C_COMPILER ${triplet}-gcc-posix)
find_program(STACK_DEMO_CXX_COMPILER ${triplet}-g++-posix)
if(NOT STACK_DEMO_C_COMPILER OR NOT STACK_DEMO_CXX_COMPILER)
  message(FATAL_ERROR "${triplet}-gcc-posix and ${triplet}-g++-posix were not both found. "
    "Install the cross compilers (Debian: g++-mingw-w64-x86-64-posix), then configure again. "
    "The errors CMake reports after this one follow from it.")
endif()
set(CMAKE_C_COMPILER "${STACK_DEMO_C_COMPILER}")
set(CMAKE_CXX_COMPILER "${STACK_DEMO_CXX_COMPILER}")
set(CMAKE_RC_COMPILER ${triplet}-windres)

# Libraries and headers for the target only; programs to run come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(STACK_DEMO_EMULATOR_NEEDED "Wine (Debian: wine64, which puts it at /usr/lib/wine/wine64)")
find_program(STACK_DEMO_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(STACK_DEMO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${STACK_DEMO_WINE}")
endif()
