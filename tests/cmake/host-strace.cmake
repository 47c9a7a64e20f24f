# Whether strace can trace here, on the host, for the tests that fail a
# cross-built program's writes around its emulator: the no-strace fact of
# tests/skips.cmake, found out by its own command. Sets strace_why to its
# reason where it holds, or to nothing, and strace_tests to the tests it skips;
# a test run as a script calls skip_where_strace_cannot() to skip there.
cmake_policy(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/skip-table.cmake")
if(NOT "no-strace" IN_LIST skip_facts)
  message(FATAL_ERROR "tests/skips.cmake names no fact no-strace, which the tests run on the host skip by")
endif()
set(strace_why "")
set(strace_tests ${skip_no-strace_tests})
execute_process(COMMAND ${skip_no-strace_unless_runs}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET TIMEOUT 60)
if(NOT status EQUAL 0)
  set(strace_why "${skip_no-strace_why}")
endif()

# Where CI lists the facts that must hold (STACK_DEMO_FACTS), as the test
# program holds its own skips: no-strace exactly where it is listed.
macro(skip_where_strace_cannot)
  string(REPLACE "," ";" facts "$ENV{STACK_DEMO_FACTS}")
  if(DEFINED ENV{STACK_DEMO_FACTS} AND strace_why AND NOT "no-strace" IN_LIST facts)
    message(FATAL_ERROR "no-strace holds here, where STACK_DEMO_FACTS does not list it: "
      "${strace_why}")
  elseif(DEFINED ENV{STACK_DEMO_FACTS} AND NOT strace_why AND "no-strace" IN_LIST facts)
    message(FATAL_ERROR "no-strace does not hold here, where STACK_DEMO_FACTS says it must")
  elseif(strace_why)
    message("This test skips: ${strace_why}")
    return()
  endif()
endmacro()
