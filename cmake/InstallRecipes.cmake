# Run by `cmake --install` (and by cpack): writes the scheduling recipes
# from their templates in examples/schedule/ for the prefix of this install,
# which `--prefix` or the package may set only now, and installs them beside
# the example setup. Set by the install rule: ORVO_RECIPES (the names),
# ORVO_RECIPE_TEMPLATES (their folder), ORVO_RECIPE_BUILD (where the written
# ones go) and ORVO_BINDIR and ORVO_DOCDIR (GNUInstallDirs' folders).
foreach(folder BINDIR DOCDIR)
  if(IS_ABSOLUTE "${ORVO_${folder}}")
    set(CMAKE_INSTALL_FULL_${folder} "${ORVO_${folder}}")
  else()
    set(CMAKE_INSTALL_FULL_${folder} "${CMAKE_INSTALL_PREFIX}/${ORVO_${folder}}")
  endif()
endforeach()

set(written)
foreach(recipe IN LISTS ORVO_RECIPES)
  configure_file("${ORVO_RECIPE_TEMPLATES}/${recipe}.in" "${ORVO_RECIPE_BUILD}/${recipe}" @ONLY)
  list(APPEND written "${ORVO_RECIPE_BUILD}/${recipe}")
endforeach()
file(INSTALL ${written} DESTINATION "${CMAKE_INSTALL_FULL_DOCDIR}/examples/schedule"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
