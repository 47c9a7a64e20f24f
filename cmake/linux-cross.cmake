# Linux programs for another processor, built on Linux with Debian's cross
# compiler for the target's triplet, STACK_DEMO_TRIPLET (aarch64-linux-gnu,
# powerpc64le-linux-gnu, ...), which the preset gives. Debian's package for the
# compilers is g++-<triplet>. The tests run through the target's own loader
# where this kernel runs its programs (i686 on x86-64), else under qemu-user.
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
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${triplet}")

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

# The target's own dynamic loader and libraries are Debian's cross ones. Where
# the kernel runs the loader, it runs the programs, fork and all; an emulator
# may not (qemu-i386 never ends a fork). Elsewhere qemu runs them, named as qemu
# names the processor, its -L saying what QEMU_LD_PREFIX would, but whatever
# the environment a test gives the program.
file(GLOB loader "${CMAKE_FIND_ROOT_PATH}/lib/ld*.so*")
list(FILTER loader EXCLUDE REGEX "\\.so$") # the loader, not the link-time name of a library
if(loader)
  list(GET loader 0 loader)
  execute_process(COMMAND "${loader}" --version RESULT_VARIABLE ran OUTPUT_QUIET ERROR_QUIET)
endif()
set(qemu_names powerpc64le=ppc64le powerpc=ppc i686=i386) # where the triplet's word is not qemu's
set(qemu "${CMAKE_SYSTEM_PROCESSOR}")
foreach(name IN LISTS qemu_names)
  string(REGEX REPLACE "^${CMAKE_SYSTEM_PROCESSOR}=" "" name "${name}")
  if(NOT name MATCHES "=")
    set(qemu "${name}")
  endif()
endforeach()
set(STACK_DEMO_EMULATOR_NEEDED "qemu-${qemu}, which Debian's qemu-user brings,")
find_program(STACK_DEMO_QEMU NAMES qemu-${qemu} qemu-${qemu}-static)
if(loader AND ran EQUAL 0)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${loader};--library-path;${CMAKE_FIND_ROOT_PATH}/lib")
elseif(STACK_DEMO_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${STACK_DEMO_QEMU};-L;${CMAKE_FIND_ROOT_PATH}")
endif()
