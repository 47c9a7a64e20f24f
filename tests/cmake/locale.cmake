# Makes the German locale that the tests' crowded environment names, where the
# C library would translate its messages, with the host's localedef in the
# target's byte order, where CMake knows it (-Dlocaledef, -Dorder: big-endian or
# little-endian, -Dlocales: the folder, -Dstamp).
# Where it cannot, it leaves none, and the skip table's no-locale holds.
set(locale "${locales}/de_DE.UTF-8")
file(REMOVE_RECURSE "${locale}")
file(MAKE_DIRECTORY "${locales}")
if(order)
  set(order "--${order}")
endif()
execute_process(COMMAND "${localedef}" ${order} -i de_DE -f UTF-8 "${locale}"
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
# Status 1 is warnings, with the locale made all the same.
if(NOT status MATCHES "^[01]$" OR NOT EXISTS "${locale}/LC_MESSAGES")
  file(REMOVE_RECURSE "${locale}")
  message(STATUS "No German locale for the tests (Debian: locales): ${said}")
endif()
file(TOUCH "${stamp}")
