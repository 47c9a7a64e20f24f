# The calls that .ci/CMakeLists.txt is the list of (steps, checks and trials)
# and .ci/mutants.cmake the table of (wrong inputs); HACKING.md's Checks say
# what each is for.

# step(NAME GUARDS TEXT [DEBIAN PACKAGE...]): the checks and trials that follow
# are its own, up to the next step.
function(step name)
  cmake_parse_arguments(PARSE_ARGV 1 s "" "GUARDS" "DEBIAN")
  set(step "${name}" PARENT_SCOPE)
  string(REPLACE ";" " " s_DEBIAN "${s_DEBIAN}")
  file(APPEND "${CMAKE_BINARY_DIR}/steps.txt" "${name}\t${packages} ${s_DEBIAN}\t${s_GUARDS}\n")
endfunction()

# check(NAME [KEYWORD...] COMMAND...): a check of the step, run once its step's
# trials have passed. trial(NAME [KEYWORD...] COMMAND...): a trial, run first.
#   FACTS "FACT..."   the facts of tests/skips.cmake that must hold where it runs
#   PASS/FAIL REGEX   ctest's verdict on its output; WILL_FAIL: it must fail
#   SETS/NEEDS/AFTER  the fixture it sets up, those it needs, the tests it follows
#   BUILD FOLDER      a build folder it needs made and holds alone (build/default)
#   LOCK, ENV, PATH   what it holds alone, its environment, folders put first on PATH
#   COST, PROCESSORS  as ctest takes them
# A trial of .ci/steps is STEPS FUNCTION ARGS... in place of COMMAND, with
# REFUSES WORDS where the function must refuse, saying them; a trial of one of
# ctest's verdicts is OUTPUT TEXT, which the verdict given (PASS or FAIL) refuses.
function(check name)
  test_of_step("${name}" ${ARGN} NEEDS trials/runner trials/${step})
endfunction()
function(trial name)
  test_of_step("trials/${name}" ${ARGN} SETS trials/${step})
endfunction()
function(test_of_step name)
  cmake_parse_arguments(PARSE_ARGV 1 t "WILL_FAIL"
    "FACTS;PASS;FAIL;BUILD;COST;PROCESSORS;REFUSES;OUTPUT"
    "SETS;NEEDS;AFTER;LOCK;ENV;PATH;STEPS;COMMAND")
  set(env "LLVM=${LLVM}" ${t_ENV})
  if(DEFINED t_FACTS OR "FACTS" IN_LIST t_KEYWORDS_MISSING_VALUES) # FACTS "": none holds
    string(REGEX MATCHALL "[^ ]+" facts "${t_FACTS}")
    string(REPLACE ";" "," facts "${facts}")
    list(APPEND env "STACK_DEMO_FACTS=${facts}")
    list(APPEND t_NEEDS skip-check)
  endif()
  if(t_STEPS)
    list(GET t_STEPS 0 function)
    set(t_COMMAND ${steps} ${t_STEPS})
    if(DEFINED t_REFUSES)
      set(t_PASS "${t_REFUSES}.*${function}: failed with status [1-9]")
    endif()
  elseif(DEFINED t_OUTPUT)
    string(REGEX REPLACE "^trials/" "" file "${name}")
    string(MAKE_C_IDENTIFIER "${file}" file)
    file(WRITE "${work}/outputs/${file}" "${t_OUTPUT}")
    set(t_WILL_FAIL TRUE)
    set(t_COMMAND "${CMAKE_COMMAND}" -E cat "${work}/outputs/${file}")
  endif()
  if(t_BUILD)
    list(APPEND t_NEEDS ${t_BUILD})
    list(APPEND t_LOCK ${t_BUILD})
  endif()
  add_test(NAME "${name}" COMMAND ${t_COMMAND} WORKING_DIRECTORY "${root}")
  set_property(TEST "${name}" PROPERTY LABELS "${step}")
  set_property(TEST "${name}" PROPERTY ENVIRONMENT ${env})
  foreach(pair IN ITEMS PASS:PASS_REGULAR_EXPRESSION FAIL:FAIL_REGULAR_EXPRESSION
      WILL_FAIL:WILL_FAIL SETS:FIXTURES_SETUP NEEDS:FIXTURES_REQUIRED AFTER:DEPENDS
      LOCK:RESOURCE_LOCK COST:COST PROCESSORS:PROCESSORS)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 keyword)
    list(GET pair 1 property)
    if(DEFINED t_${keyword} AND NOT "${t_${keyword}}" STREQUAL "FALSE")
      set_property(TEST "${name}" PROPERTY ${property} ${t_${keyword}})
    endif()
  endforeach()
  if(t_PATH)
    list(TRANSFORM t_PATH PREPEND "PATH=path_list_prepend:")
    set_property(TEST "${name}" PROPERTY ENVIRONMENT_MODIFICATION ${t_PATH})
  endif()
endfunction()

# lifted(FACT FOLDER [KEYWORD...] [COMMAND PREFIX...]): where FACT holds, the
# tests it skips, run by ctest in FOLDER with the skip lifted, fail, or skip
# for another fact.
set(lifted_passed "Passed +[0-9.]+ sec|\\*\\*\\*Not Run")
set(lifted_failed "[1-9][0-9]* tests failed out of")
function(lifted fact folder)
  set(tests "")
  foreach(pattern IN LISTS skip_${fact}_tests)
    string(REPLACE "." "\\." pattern "${pattern}")
    string(REPLACE "*" ".*" pattern "${pattern}")
    list(APPEND tests "${pattern}")
  endforeach()
  list(JOIN tests "|" tests)
  cmake_parse_arguments(PARSE_ARGV 2 l "" "" "ENV;COMMAND")
  check(${step}/needed/${fact} ${l_UNPARSED_ARGUMENTS} ENV ${l_ENV} STACK_DEMO_UNSKIP=${fact}
    FAIL "${lifted_passed}" PASS "${lifted_failed}"
    COMMAND ${l_COMMAND} ctest --test-dir ${folder} -R "^(${tests})$" -j 4)
endfunction()

# wrong(NAME WHERE TESTS [FILE PATH] [FROM TEXT TO TEXT]... [SAMPLE NAME LINE N]
#   [MATCH REGEX BECOMES REPLACEMENT] [CONFIGURE -DNAME=VALUE...]): a row of
# .ci/mutants.cmake, a check that the tree of group WHERE, with PATH changed
# so, builds and is rejected by TESTS alone (mutant, in .ci/steps). Each FROM
# is text PATH holds exactly once; MATCH matches exactly once in PATH, or in
# the Nth line of the sample NAME of a document (its fenced or .nf block after
# the marker "sample: NAME"), and what it matches becomes REPLACEMENT.
function(wrong name where tests)
  cmake_parse_arguments(PARSE_ARGV 3 w "" "FILE;SAMPLE;LINE;MATCH;BECOMES" "FROM;TO;CONFIGURE")
  if(NOT w_FILE)
    set(w_FILE src/main.cpp)
  endif()
  file(READ "${root}/${w_FILE}" text)
  foreach(from to IN ZIP_LISTS w_FROM w_TO)
    string(FIND "${text}" "${from}" first)
    string(FIND "${text}" "${from}" again REVERSE)
    if(first EQUAL -1 OR NOT first EQUAL again)
      message(FATAL_ERROR ".ci/mutants.cmake: \"${name}\" names text that ${w_FILE} does not "
        "hold exactly once:\n${from}")
    endif()
    string(REPLACE "${from}" "${to}" text "${text}")
  endforeach()
  if(DEFINED w_MATCH)
    set(start 0)
    if(w_SAMPLE) # from the fence after the marker, or from the Nth line after it
      set(fence "\n```\n")
      if(w_FILE MATCHES "\\.[1-9]$")
        set(fence "\n.nf\n")
      endif()
      string(FIND "${text}" "sample: ${w_SAMPLE}" start)
      string(SUBSTRING "${text}" ${start} -1 rest)
      string(FIND "${rest}" "${fence}" at)
      string(LENGTH "${fence}" skip)
      math(EXPR start "${start} + ${at} + ${skip} - 1")
      foreach(line RANGE 1 ${w_LINE}) # each time, past one more line end
        string(SUBSTRING "${text}" ${start} -1 rest)
        string(FIND "${rest}" "\n" at)
        math(EXPR start "${start} + ${at} + 1")
      endforeach()
    endif()
    string(SUBSTRING "${text}" ${start} -1 part)
    string(FIND "${part}" "\n" end)
    if(NOT w_LINE OR end EQUAL -1)
      string(LENGTH "${part}" end)
    endif()
    string(SUBSTRING "${part}" 0 ${end} part)
    string(REGEX MATCHALL "${w_MATCH}" found "${part}")
    list(LENGTH found times)
    if(NOT times EQUAL 1)
      message(FATAL_ERROR ".ci/mutants.cmake: \"${name}\" matches ${times} times, not once, in "
        "${w_FILE} ${w_SAMPLE} ${w_LINE}: ${w_MATCH}")
    endif()
    string(REGEX REPLACE "${w_MATCH}" "${w_BECOMES}" changed "${part}")
    string(SUBSTRING "${text}" 0 ${start} head)
    math(EXPR start "${start} + ${end}")
    string(SUBSTRING "${text}" ${start} -1 tail)
    set(text "${head}${changed}${tail}")
  endif()
  string(MAKE_C_IDENTIFIER "${name}" file)
  file(WRITE "${work}/mutants/${file}" "${text}")
  string(REPLACE "builds" "program" tree "${where}")
  check("mutants/${name}" NEEDS mutants/${tree} LOCK mutants/${tree}
    ${after_${where}} COST 45
    COMMAND ${steps} mutant ${where} "${tests}" ${w_FILE} "${work}/mutants/${file}" ${w_CONFIGURE})
endfunction()
