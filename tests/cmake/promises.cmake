# What this build promises (STACK_DEMO_PROMISES), each held to by a test of its
# own, as HACKING.md's Presets lists them. A build that names none promises to
# be optimised unless it was asked for Debug, and to be Release where it was
# given no build type. The probes are tests/probes, each with its fault on purpose.
foreach(promise IN ITEMS optimised release warnings-are-errors clang sanitizers)
  set(promised_${promise} OFF)
  if(promise IN_LIST STACK_DEMO_PROMISES)
    set(promised_${promise} ON)
  endif()
endforeach()
if(NOT STACK_DEMO_PROMISES)
  set(promised_optimised "$<NOT:$<CONFIG:Debug>>")
  if(NOT multi_config AND CMAKE_BUILD_TYPE STREQUAL "${STACK_DEMO_DEFAULT_BUILD_TYPE}")
    set(promised_release ON)
  endif()
endif()

target_sources(stack-demo-tests PRIVATE build_test.cpp)
set(defines SOURCE build_test.cpp APPEND PROPERTY COMPILE_DEFINITIONS) # so only it rebuilds
set_property(${defines}
  $<$<BOOL:${promised_optimised}>:STACK_DEMO_PROMISED_OPTIMISED>
  $<$<BOOL:${promised_release}>:STACK_DEMO_PROMISED_RELEASE>
  "STACK_DEMO_CONFIG=\"$<CONFIG>\""
  $<$<BOOL:${promised_clang}>:STACK_DEMO_PROMISED_CLANG>
  $<$<BOOL:${STACK_DEMO_STATIC}>:STACK_DEMO_ASKED_STATIC>)

# Where every warning is an error, each line of cmake/warnings.txt for this
# kind of compiler is a source that must not build.
if(CMAKE_COMPILE_WARNING_AS_ERROR OR promised_warnings-are-errors)
  set(probes "")
  file(STRINGS "${PROJECT_SOURCE_DIR}/cmake/warnings.txt" rows REGEX "^[^#]")
  foreach(row IN LISTS rows)
    string(REGEX MATCH "^([a-z]+) \\| ([^ ]+) \\| ([^ ]+) \\| (.+)$" matched "${row}")
    if(NOT matched)
      message(FATAL_ERROR "cmake/warnings.txt: not a row: ${row}")
    endif()
    if(NOT CMAKE_MATCH_1 STREQUAL STACK_DEMO_COMPILERS)
      continue()
    endif()
    set(warning "${CMAKE_MATCH_2}")
    set(says "${CMAKE_MATCH_3}")
    string(MAKE_C_IDENTIFIER "warning-probe${warning}" target)
    file(CONFIGURE OUTPUT "warning-probes/${target}.cpp" CONTENT "${CMAKE_MATCH_4}\n")
    add_library(${target} OBJECT EXCLUDE_FROM_ALL
      "${CMAKE_CURRENT_BINARY_DIR}/warning-probes/${target}.cpp")
    target_link_libraries(${target} PRIVATE warnings)
    string(APPEND probes "list(APPEND warning_probes [==[${target}]==])\n"
      "set(${target}_warning [==[${warning}]==])\nset(${target}_says [==[${says}]==])\n")
  endforeach()
  file(CONFIGURE OUTPUT warning-probes.cmake CONTENT "${probes}")
  add_test(NAME Build.StopsOnAWarning
    COMMAND "${CMAKE_COMMAND}" "-Dbuild_dir=${CMAKE_BINARY_DIR}" "-Dconfig=$<CONFIG>"
      "-Dprobes=${CMAKE_CURRENT_BINARY_DIR}/warning-probes.cmake"
      -P "${CMAKE_CURRENT_LIST_DIR}/warning-stops-build.cmake")
  set_tests_properties(Build.StopsOnAWarning PROPERTIES TIMEOUT 300)
endif()

# Built with the build's own flags, each must stop with the sanitizer's report.
if(promised_sanitizers)
  add_executable(undefined-probe probes/undefined.cpp)
  add_executable(bad-access-probe probes/bad-access.cpp)
  add_dependencies(stack-demo-tests undefined-probe bad-access-probe)
  set_property(${defines} STACK_DEMO_PROMISED_SANITIZERS
    "STACK_DEMO_UNDEFINED_PROBE=R\"path($<TARGET_FILE:undefined-probe>)path\""
    "STACK_DEMO_BAD_ACCESS_PROBE=R\"path($<TARGET_FILE:bad-access-probe>)path\"")
endif()
