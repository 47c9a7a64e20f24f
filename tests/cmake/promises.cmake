# What this build promises, each held to by a test of its own: optimised
# (Build.IsOptimised), warnings-are-errors (Build.StopsOnAWarning), clang
# (Build.IsClang), sanitizers (Build.StopsOnUndefinedBehaviour and
# Build.StopsOnABadMemoryAccess). Each preset names its own promises, apart
# from the options that keep them, so that an option that falls off fails a
# test rather than taking the test with it. A build that names none promises
# to be optimised unless it was asked for Debug. The probes are the sources
# in tests/probes, each with its fault on purpose. STACK_DEMO_PROMISES is
# declared with the project's other options.
function(promised promise result)
  set(${result} OFF PARENT_SCOPE)
  if("${promise}" IN_LIST STACK_DEMO_PROMISES)
    set(${result} ON PARENT_SCOPE)
  endif()
endfunction()
promised(warnings-are-errors promised_strict)
promised(clang promised_clang)
promised(sanitizers promised_sanitizers)
if(STACK_DEMO_PROMISES)
  promised(optimised promised_optimised)
else()
  set(promised_optimised "$<NOT:$<CONFIG:Debug>>")
endif()

target_sources(stack-demo-tests PRIVATE build_test.cpp)
target_compile_definitions(stack-demo-tests PRIVATE
  $<$<BOOL:${promised_optimised}>:STACK_DEMO_PROMISED_OPTIMISED>
  $<$<BOOL:${promised_clang}>:STACK_DEMO_PROMISED_CLANG>
  $<$<BOOL:${STACK_DEMO_STATIC}>:STACK_DEMO_ASKED_STATIC>)

# Where every warning is an error, a source with one plain warning must not build.
if(CMAKE_COMPILE_WARNING_AS_ERROR OR promised_strict)
  add_library(warning-probe OBJECT EXCLUDE_FROM_ALL probes/narrowing.cpp)
  target_link_libraries(warning-probe PRIVATE warnings)
  add_test(NAME Build.StopsOnAWarning
    COMMAND "${CMAKE_COMMAND}" "-Dbuild_dir=${CMAKE_BINARY_DIR}" "-Dconfig=$<CONFIG>"
    -P "${CMAKE_CURRENT_LIST_DIR}/warning-stops-build.cmake")
endif()

# Built with the build's own flags, each must stop with the sanitizer's report.
if(promised_sanitizers)
  add_executable(undefined-probe probes/undefined.cpp)
  add_executable(bad-access-probe probes/bad-access.cpp)
  add_dependencies(stack-demo-tests undefined-probe bad-access-probe)
  target_compile_definitions(stack-demo-tests PRIVATE STACK_DEMO_PROMISED_SANITIZERS
    "STACK_DEMO_UNDEFINED_PROBE=R\"path($<TARGET_FILE:undefined-probe>)path\""
    "STACK_DEMO_BAD_ACCESS_PROBE=R\"path($<TARGET_FILE:bad-access-probe>)path\"")
endif()
