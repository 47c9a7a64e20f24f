# GoogleTest for the target: installed, or else built here from its sources
# (Debian's googletest package puts them in /usr/src/googletest) with the same
# toolchain and configuration. This is how a cross build gets one. Where
# neither is found, the tests cannot be built, and a test that says so fails.
set(STACK_DEMO_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH
  "GoogleTest's sources, built with the tests when no installed GoogleTest is found")
find_package(GTest)
if(NOT GTest_FOUND AND EXISTS "${STACK_DEMO_GOOGLETEST_SOURCE}/CMakeLists.txt")
  message(STATUS "GoogleTest: built with the tests from ${STACK_DEMO_GOOGLETEST_SOURCE}")
  set(BUILD_GMOCK OFF CACHE BOOL "Build GoogleMock with GoogleTest")
  set(INSTALL_GTEST OFF CACHE BOOL "Install GoogleTest with stack-demo")
  set(gtest_force_shared_crt ON CACHE BOOL "GoogleTest on the C runtime DLL, as our targets are")
  add_subdirectory("${STACK_DEMO_GOOGLETEST_SOURCE}" googletest EXCLUDE_FROM_ALL)
  # Its warnings are its own to mend: a strict build of ours must not fail on them.
  set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
  set(GTest_FOUND TRUE)
endif()
if(NOT GTest_FOUND)
  cannot_test("GoogleTest was not found, so the tests are not built: none is installed, "
    "and ${STACK_DEMO_GOOGLETEST_SOURCE} holds no sources of it. Install it (Debian: "
    "libgtest-dev, macOS: Homebrew's googletest, Windows: vcpkg's gtest), or set "
    "STACK_DEMO_GOOGLETEST_SOURCE to the folder that holds its sources.")
  return()
endif()
include(GoogleTest)
