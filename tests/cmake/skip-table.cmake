# Reads the table of what makes tests skip, tests/skips.cmake, into
# skip_facts, the names in order, and for each NAME skip_<NAME>_why,
# skip_<NAME>_tests and skip_<NAME>_unless_runs. For the build and for
# scripts alike.
set(skip_facts "")
function(skip_fact name)
  cmake_parse_arguments(PARSE_ARGV 1 fact "" "WHY" "SKIPS;UNLESS_RUNS")
  if(NOT fact_WHY OR NOT fact_SKIPS OR fact_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tests/skips.cmake: skip_fact(${name} ...) needs a WHY and the tests it "
      "SKIPS, and takes nothing else but UNLESS_RUNS and a command (${fact_UNPARSED_ARGUMENTS})")
  endif()
  set(skip_facts ${skip_facts} "${name}" PARENT_SCOPE)
  set(skip_${name}_why "${fact_WHY}" PARENT_SCOPE)
  set(skip_${name}_tests "${fact_SKIPS}" PARENT_SCOPE)
  set(skip_${name}_unless_runs "${fact_UNLESS_RUNS}" PARENT_SCOPE)
endfunction()
include("${CMAKE_CURRENT_LIST_DIR}/../skips.cmake")
