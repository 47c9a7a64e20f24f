# Builds each warning probe (-Dprobes, written from cmake/warnings.txt)
# and fails unless each stopped the build with its own warning: a strict
# build whose warning options, or warnings as errors, fell off its
# configuration would otherwise pass with no warning at all.
set(warning_probes "")
include("${probes}")
if(NOT warning_probes)
  message(FATAL_ERROR "cmake/warnings.txt has no probe for this compiler")
endif()
set(failures "")
foreach(probe IN LISTS warning_probes)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" --build "${build_dir}" --config "${config}" --target ${probe}
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE failed)
  if(NOT failed)
    string(APPEND failures "${${probe}_warning}: its probe built, so this strict build does not "
      "stop on it: the project's warning options, or warnings as errors, did not reach it.\n")
  elseif(NOT output MATCHES "${${probe}_says}")
    string(APPEND failures "${${probe}_warning}: its probe failed to build, but not with "
      "what the compiler says for it (${${probe}_says}):\n${output}\n")
  else()
    message(STATUS "${${probe}_warning} stopped the strict build, as it should.")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
