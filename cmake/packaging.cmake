# Where `cmake --install` and the Debian package put the program, its modules and its desktop files.
include(GNUInstallDirs)
# `make package` builds the program and its modules only, not every test program first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# Not ${CMAKE_INSTALL_LIBDIR}: on Debian that is a multiarch folder, and the program looks for its modules
# in <its folder>/../lib/quarvex/ only.
set(QUARVEX_MODULE_DIR lib/quarvex)
set(QUARVEX_APP_ID org.quarvex.Quarvex)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS quarvex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS quarvex-window quarvex-xlsx LIBRARY DESTINATION ${QUARVEX_MODULE_DIR})
install(TARGETS quarvex-workbook-reader RUNTIME DESTINATION ${QUARVEX_MODULE_DIR})

configure_file(${packaging}/${QUARVEX_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/packaging/${QUARVEX_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${packaging}/${QUARVEX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${QUARVEX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Made by quarvex_docs from the option table, and compressed as Debian keeps man pages.
set(man_page_gz ${CMAKE_BINARY_DIR}/packaging/quarvex.1.gz)
add_custom_command(OUTPUT ${man_page_gz}
  COMMAND gzip -9nc ${QUARVEX_MAN_PAGE} > ${man_page_gz}
  DEPENDS ${QUARVEX_MAN_PAGE} quarvex_command_line_docs)
configure_file(${packaging}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
set(changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/packaging/changelog > ${changelog_gz}
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog)
add_custom_target(quarvex_package_docs DEPENDS ${man_page_gz} ${changelog_gz})
add_dependencies(quarvex quarvex_package_docs)
install(FILES ${man_page_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging}/quarvex.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 128 256)
  install(FILES ${packaging}/icons/quarvex-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME quarvex.png)
endforeach()
set(QUARVEX_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quarvex)
install(FILES ${PROJECT_SOURCE_DIR}/docs/json.md ${packaging}/copyright ${changelog_gz} DESTINATION ${QUARVEX_DOC_DIR})
# The manual the window shows, also readable in a browser.
install(FILES ${PROJECT_SOURCE_DIR}/docs/manual/index.html ${QUARVEX_COMMAND_LINE_PAGE} ${PROJECT_SOURCE_DIR}/docs/json.md
        DESTINATION ${QUARVEX_DOC_DIR}/manual)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/manual/figures DESTINATION ${QUARVEX_DOC_DIR}/manual)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarvex)
set(CPACK_PACKAGE_VENDOR "The Quarvex developers")
set(CPACK_PACKAGE_CONTACT "The Quarvex developers <contact@quarvex.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Analyses load-displacement curves of structural tests")
# One quoted text, its lines short as a package description's: two texts would make a list, which CPack
# joins with a semicolon.
set(CPACK_PACKAGE_DESCRIPTION "Reads a load-displacement curve, a test record or an analysis result, and\n\
derives its maximum load, ultimate displacement, initial stiffness, and the\n\
yield point and ductility by several methods and by five published\n\
definitions. A cyclic record also gives its envelope and a table of its\n\
cycles. A user manual is included.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
