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

configure_file(${packaging}/${QUARVEX_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/packaging/${QUARVEX_APP_ID}.metainfo.xml
               @ONLY)
configure_file(${packaging}/quarvex.1 ${CMAKE_BINARY_DIR}/packaging/quarvex.1 @ONLY)
install(FILES ${packaging}/${QUARVEX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${QUARVEX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/packaging/quarvex.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging}/quarvex.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 128 256)
  install(FILES ${packaging}/icons/quarvex-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME quarvex.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/docs/json.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quarvex)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarvex)
set(CPACK_PACKAGE_VENDOR "The Quarvex developers")
set(CPACK_PACKAGE_CONTACT "The Quarvex developers <quarvex@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Analyses load-displacement curves of structural tests")
set(CPACK_PACKAGE_DESCRIPTION
    "Reads a load-displacement curve, a test record or an analysis result, and derives its maximum load, "
    "ultimate displacement, initial stiffness, and the yield point and ductility by several methods.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
