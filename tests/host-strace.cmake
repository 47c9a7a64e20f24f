# Whether strace can trace here, on the host, for the tests that fail a
# cross-built program's writes around its emulator. Sets strace_why to the
# reason it cannot, as the table of what makes tests skip words it, or to
# nothing, and no_strace_tests to the tests that fact skips.
macro(skip_fact name why)
  if("${name}" STREQUAL "no-strace")
    set(no_strace_why "${why}")
    set(no_strace_tests ${ARGN})
  endif()
endmacro()
include("${CMAKE_CURRENT_LIST_DIR}/skips.cmake")
set(strace_why "")
execute_process(COMMAND strace -qq -o /dev/null true
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 0)
  set(strace_why "${no_strace_why}")
endif()
