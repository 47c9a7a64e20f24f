# Prints the table of what makes tests skip for scripts, one fact a line:
#   NAME|DEBIAN|COMMAND|WHY|PATTERNS
# the command's words and the patterns each joined by a tab. Run with cmake -P.
cmake_policy(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/skip-table.cmake")
foreach(name IN LISTS skip_facts)
  list(JOIN skip_${name}_unless_runs "\t" command)
  list(JOIN skip_${name}_tests "\t" tests)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo
    "${name}|${skip_${name}_debian}|${command}|${skip_${name}_why}|${tests}")
endforeach()
