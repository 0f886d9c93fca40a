# What `cmake --install` puts where, and the Debian package made of it by
# `cpack -G DEB`. Destinations are relative, so --prefix, DESTDIR and the
# package all place them. The tests are not installed.
include(GNUInstallDirs)

install(TARGETS orvo orvocfg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripping install (`cmake --install --strip`, and so the package, which
# sets CPACK_STRIP_FILES) also drops the compilers' .comment notes, which
# strip leaves in place.
if(CMAKE_OBJCOPY)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      foreach(program orvo orvocfg)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
          COMMAND_ERROR_IS_FATAL ANY)
      endforeach()
    endif()")
endif()

# Manual pages go out compressed, as Debian keeps them.
set(ORVO_MANUALS orvo.1 orvocfg.1 orvo.cfg.5)
foreach(page IN LISTS ORVO_MANUALS)
  set(source ${PROJECT_SOURCE_DIR}/man/${page})
  set(compressed ${PROJECT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND gzip -9nc ${source} > ${compressed}
    DEPENDS ${source} VERBATIM)
  list(APPEND ORVO_COMPRESSED_MANUALS ${compressed})
  string(REGEX MATCH "[0-9]$" section ${page})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(manuals ALL DEPENDS ${ORVO_COMPRESSED_MANUALS})

install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Debian's copyright file, the changelog (compressed, as Debian keeps it) and
# the overrides of lintian's tags that do not apply.
set(ORVO_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${ORVO_CHANGELOG}
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/cmake/debian/changelog > ${ORVO_CHANGELOG}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/debian/changelog VERBATIM)
add_custom_target(changelog ALL DEPENDS ${ORVO_CHANGELOG})
install(FILES cmake/debian/copyright ${ORVO_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES cmake/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME orvo)
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples PATTERN *.in EXCLUDE)
# The scheduling recipes name the installed program and documentation, so
# they are written from their templates when installing (cmake/InstallRecipes.cmake).
install(CODE "
  set(ORVO_RECIPES crontab orvo.service orvo.timer orvo.path)
  set(ORVO_RECIPE_TEMPLATES \"${PROJECT_SOURCE_DIR}/examples/schedule\")
  set(ORVO_RECIPE_BUILD \"${PROJECT_BINARY_DIR}/schedule\")
  set(ORVO_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(ORVO_DOCDIR \"${CMAKE_INSTALL_DOCDIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/InstallRecipes.cmake\")")

set(CPACK_PACKAGE_NAME orvo)
set(CPACK_PACKAGE_VENDOR "ORVO developers")
set(CPACK_PACKAGE_CONTACT "ORVO developers <orvo@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "news bulletins for bulletin board systems")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "orvo turns the newest plain-text news items of a folder into framed code
page 437 bulletins, a colour (ANSI) file and a plain file, for a bulletin
board to show its callers, and deletes the items beyond a set count. It is
meant to run from cron, a systemd timer or the board's event system.

orvocfg is the full-screen editor of its settings file.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/orvo")
# dpkg-shlibdeps finds the libraries the programs link (ncursesw for orvocfg).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# orvo loads libansilove only to draw --also=png's picture.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libansilove1")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
