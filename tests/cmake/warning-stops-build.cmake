# Builds the warning probe and fails unless its one warning stopped the build:
# a strict build whose warning options fell off its configuration would
# otherwise pass with no warning at all.
execute_process(
  COMMAND "${CMAKE_COMMAND}" --build "${build_dir}" --config "${config}" --target warning-probe
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE failed)
if(NOT failed)
  message(FATAL_ERROR "A value converted to a narrower type did not stop this strict build: "
    "the project's warning options, or warnings as errors, did not reach it.\n${output}")
endif()
# g++, clang++ and MSVC all name it a conversion (MSVC: C4244).
if(NOT output MATCHES "conversion|C4244")
  message(FATAL_ERROR "The warning probe failed to build, but not on its warning:\n${output}")
endif()
message(STATUS "The warning stopped the strict build, as it should.")
