# Linux programs for another processor, built on Linux with Debian's cross
# compiler for the target's triplet, STACK_DEMO_TRIPLET (aarch64-linux-gnu,
# powerpc64le-linux-gnu, ...), which the preset gives. Debian's package for the
# compilers is g++-<triplet>. The tests run under qemu-user (Debian: qemu-user).
set(CMAKE_SYSTEM_NAME Linux)
# CMake reads this file again for each of its checks, where only the
# variables it is told to pass on are set.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES STACK_DEMO_TRIPLET)
if(NOT STACK_DEMO_TRIPLET)
  message(FATAL_ERROR "cmake/linux-cross.cmake builds for the target that STACK_DEMO_TRIPLET "
    "names, and none was given: configure with -DSTACK_DEMO_TRIPLET=aarch64-linux-gnu, for "
    "example, or with a preset that sets it.")
endif()
set(triplet "${STACK_DEMO_TRIPLET}")
# As the kernel (uname -m) and qemu name it: the triplet's first word, but
# ppc64le for powerpc64le.
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${triplet}")
string(REGEX REPLACE "^powerpc64le$" "ppc64le" CMAKE_SYSTEM_PROCESSOR "${CMAKE_SYSTEM_PROCESSOR}")

# Found here, so that a missing one is named with the package that brings it.
find_program(STACK_DEMO_C_COMPILER ${triplet}-gcc)
find_program(STACK_DEMO_CXX_COMPILER ${triplet}-g++)
if(NOT STACK_DEMO_C_COMPILER OR NOT STACK_DEMO_CXX_COMPILER)
  message(FATAL_ERROR "${triplet}-gcc and ${triplet}-g++ were not both found. "
    "Install the cross compilers (Debian: g++-${triplet}), then configure again. "
    "The errors CMake reports after this one follow from it.")
endif()
set(CMAKE_C_COMPILER "${STACK_DEMO_C_COMPILER}")
set(CMAKE_CXX_COMPILER "${STACK_DEMO_CXX_COMPILER}")

# Libraries and headers for the target only; programs to run come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The target's own dynamic loader and libraries are Debian's cross ones. -L
# says so on qemu's command line, as QEMU_LD_PREFIX would, but whatever the
# environment a test gives the program.
set(STACK_DEMO_EMULATOR_NEEDED "qemu-${CMAKE_SYSTEM_PROCESSOR} (Debian: qemu-user)")
find_program(STACK_DEMO_QEMU NAMES qemu-${CMAKE_SYSTEM_PROCESSOR} qemu-${CMAKE_SYSTEM_PROCESSOR}-static)
if(STACK_DEMO_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${STACK_DEMO_QEMU};-L;${CMAKE_FIND_ROOT_PATH}")
endif()
