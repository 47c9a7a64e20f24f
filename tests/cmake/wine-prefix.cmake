# Makes the tests' Wine prefix. Wine reports at length on making one, in
# messages that look like failures; they are shown only if it fails.
execute_process(
  COMMAND ${wine} wineboot --init
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Wine could not make its prefix in ${prefix}:\n${output}")
endif()
file(TOUCH "${stamp}")
