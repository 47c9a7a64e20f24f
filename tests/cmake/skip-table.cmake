# Reads the table of what makes tests skip, tests/skips.cmake, into
# skip_facts, the names in order, and for each NAME skip_<NAME>_why (the
# reason, naming the Debian package where there is one), skip_<NAME>_tests
# and skip_<NAME>_unless_runs. For the build and for CI alike.
set(skip_facts "")
function(skip_fact name)
  cmake_parse_arguments(PARSE_ARGV 1 fact "" "WHY;DEBIAN" "SKIPS;UNLESS_RUNS")
  if(NOT fact_WHY OR NOT fact_SKIPS OR fact_UNPARSED_ARGUMENTS
      OR (fact_UNLESS_RUNS AND NOT fact_DEBIAN) OR (fact_DEBIAN AND NOT fact_UNLESS_RUNS))
    message(FATAL_ERROR "tests/skips.cmake: skip_fact(${name} ...) needs a WHY and the tests it "
      "SKIPS, and takes nothing else but UNLESS_RUNS, a command, with DEBIAN, the package "
      "that brings it (${fact_UNPARSED_ARGUMENTS})")
  endif()
  set(why "${fact_WHY}")
  if(fact_DEBIAN)
    set(why "${fact_WHY} (Debian: ${fact_DEBIAN})")
  endif()
  set(skip_facts ${skip_facts} "${name}" PARENT_SCOPE)
  set(skip_${name}_why "${why}" PARENT_SCOPE)
  set(skip_${name}_tests "${fact_SKIPS}" PARENT_SCOPE)
  set(skip_${name}_unless_runs "${fact_UNLESS_RUNS}" PARENT_SCOPE)
endfunction()
include("${CMAKE_CURRENT_LIST_DIR}/../skips.cmake")
