# What the tests run as scripts on the host around Wine start with: the program
# under test, a skip where strace cannot trace, Wine's words (-Dwine, joined by
# |) as a list, and an empty folder of the test's own (-Dwork).
include("${CMAKE_CURRENT_LIST_DIR}/program-under-test.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/host-strace.cmake")
skip_where_strace_cannot()
string(REPLACE "|" ";" wine "${wine}")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
