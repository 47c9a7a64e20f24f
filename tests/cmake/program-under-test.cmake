# For the tests run as CMake scripts: the program under test is `program`,
# the one the build made, unless STACK_DEMO_UNDER_TEST names another, as it
# does for the tests of the test program (tests/transcript.h).
if(NOT "$ENV{STACK_DEMO_UNDER_TEST}" STREQUAL "")
  set(program "$ENV{STACK_DEMO_UNDER_TEST}")
endif()
