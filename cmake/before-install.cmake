# Run first by every install from a build folder. CMake writes the list of
# what it installed (`manifest`), which the uninstall reads, only once it has
# copied everything: where it could not write it then, the files would be
# installed with no uninstall that knows them. So stop before any is copied.
if(EXISTS "${manifest}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E touch_nocreate "${manifest}"
    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
else()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E touch "${manifest}"
    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  file(REMOVE "${manifest}")
endif()
if(failed)
  cmake_path(GET manifest PARENT_PATH build_folder)
  set(why "Nothing was installed: this install could not write its list of files, "
    "${manifest}, so no uninstall would know them.")
  if(EXISTS "${manifest}")
    message(FATAL_ERROR ${why} " The last install from this folder ran with other rights, "
      "with sudo if this one did not, and the list is still that install's. Run the "
      "uninstall with the rights that install had, for example\n"
      "  sudo cmake -P ${build_folder}/uninstall.cmake\n"
      "then install again; or install from another build folder.")
  endif()
  message(FATAL_ERROR ${why} " This user cannot write into the build folder: install from "
    "a build folder of your own, or with the rights of the one that made it.")
endif()
