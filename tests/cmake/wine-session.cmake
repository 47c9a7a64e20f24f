# Starts the Wine session that the tests' programs then join: its server, kept
# until 30 seconds after its last program, and its boot (wineboot, which starts
# services.exe, winedevice.exe and the rest), each writing to a log of its own,
# -Dlog and -Dlog.boot. Whatever session this prefix had is ended first.
# -Dwineserver, -Dprefix, -Dwine (its words, joined by |), -Dlog.
string(REPLACE "|" ";" wine "${wine}")
execute_process(COMMAND env "WINEPREFIX=${prefix}" "${wineserver}" -k
  OUTPUT_QUIET ERROR_QUIET)
# The server goes into the background once it listens; it keeps the files it
# is given, never the pipes of a test that ctest would wait on.
execute_process(COMMAND env "WINEPREFIX=${prefix}" "${wineserver}" -p30
  INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE "${log}" RESULT_VARIABLE failed)
if(NOT failed)
  execute_process(COMMAND ${wine} wineboot
    INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE "${log}.boot" RESULT_VARIABLE failed)
endif()
if(failed)
  file(READ "${log}" said)
  message(FATAL_ERROR "Wine's session for the tests did not start (${failed}):\n${said}")
endif()
