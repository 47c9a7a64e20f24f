# The fault table for the Windows program, run on the host around Wine: the
# nth write to its output file fails with `error`, as a full disk or a failed
# device would make it. As on Linux, the run is all or nothing: status 0 with
# the whole transcript, or status 1, the one error line and at most the start
# of the transcript (what a run without a fault writes), never one with a hole.
#
# -Dprogram, -Dwine (its words, joined by |: env, which strace follows as it
# execs Wine), -Dnth, -Derror, -Dlast (the last write the table fails: its case
# fails too where a run without a fault makes more), and -Dwork, a folder of the
# test's own.
include("${CMAKE_CURRENT_LIST_DIR}/wine-on-host.cmake")

execute_process(
  COMMAND strace -qq -o "${work}/plain-trace" -P "${work}/transcript" -e trace=write
    ${wine} "${program}"
  INPUT_FILE /dev/null OUTPUT_FILE "${work}/transcript" ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "A run without a fault gave status ${status} and wrote this on "
    "standard error:\n${err}")
endif()
file(READ "${work}/transcript" transcript HEX)
file(STRINGS "${work}/plain-trace" writes REGEX "^write\\(")
list(LENGTH writes writes)
if(writes EQUAL 0)
  message(FATAL_ERROR "strace saw no write to the output file in a run without a fault")
endif()
if(nth EQUAL last AND writes GREATER last)
  message(FATAL_ERROR "A run without a fault makes ${writes} writes to its file, and the "
    "table fails only the first ${last}: raise `last` in tests/cmake/windows.cmake to ${writes}.")
endif()

# Only the program's writes to its output file count; strace marks those it
# failed "(INJECTED)".
execute_process(
  COMMAND strace -qq -o "${work}/trace" -P "${work}/out" -e trace=write
    -e "inject=write:error=${error}:when=${nth}" ${wine} "${program}"
  INPUT_FILE /dev/null OUTPUT_FILE "${work}/out" ERROR_FILE "${work}/err" RESULT_VARIABLE status)
# As text, CMake drops each \r: bytes are compared in hexadecimal.
file(READ "${work}/out" out HEX)
file(READ "${work}/err" err_bytes HEX)
file(READ "${work}/err" err)
file(READ "${work}/trace" trace)
file(READ "${work}/out" shown)
set(context "what arrived:\n${shown}\nthe trace:\n${trace}")

set(expected_status 0)
if(trace MATCHES "\\(INJECTED\\)")
  set(expected_status 1)
endif()
if(NOT status EQUAL expected_status)
  message(FATAL_ERROR "status ${status}, not ${expected_status}\n${context}")
endif()
if(status EQUAL 0)
  if(NOT out STREQUAL transcript OR NOT err_bytes STREQUAL "")
    message(FATAL_ERROR "status 0 without the whole transcript\n${context}")
  endif()
else()
  string(FIND "${transcript}" "${out}" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "a hole in the transcript\n${context}")
  endif()
  if(NOT err MATCHES "^stack-demo: write error: [^\n]+\n$" OR NOT err_bytes MATCHES "0d0a$")
    message(FATAL_ERROR "standard error is not the one error line:\n${err}")
  endif()
endif()
message(STATUS "${error} at write ${nth}: status ${status}, and what arrived is the "
  "transcript's start")
