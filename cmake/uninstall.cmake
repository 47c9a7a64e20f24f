# Removes every file that the last install from a build folder wrote, as
# CMake listed them in its install_manifest.txt (`manifest`), then the list
# itself: written by an install with sudo, it is root's, and would stop the
# next install without sudo from writing its own. A file it cannot remove
# makes it fail, so that an uninstall run without the install's rights never
# passes for done. Folders stay, as other programs may share them.
if(NOT EXISTS "${manifest}")
  message(FATAL_ERROR "Nothing to uninstall: ${manifest} is missing, so nothing has been "
    "installed from this build since the last uninstall, or the list was removed.")
endif()
file(STRINGS "${manifest}" files)
set(kept "")
foreach(file IN LISTS files)
  if(NOT EXISTS "${file}" AND NOT IS_SYMLINK "${file}")
    message(STATUS "Already gone: ${file}")
    continue()
  endif()
  file(REMOVE "${file}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    list(APPEND kept "${file}")
  else()
    message(STATUS "Removed: ${file}")
  endif()
endforeach()
if(kept)
  list(JOIN kept "\n  " kept)
  message(FATAL_ERROR "Could not remove:\n  ${kept}\n"
    "Run the uninstall with the rights the install had: with sudo, if the install needed it.")
endif()
file(REMOVE "${manifest}")
