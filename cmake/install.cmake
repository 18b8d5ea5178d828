# What `cmake --install` puts where, and the Debian package that CPack makes of it
# (`cpack -G DEB` in the build folder): the programs in bin/, the data in share/soma/ (where
# the installed soma looks for it), a desktop entry and its icon.
include(GNUInstallDirs)

set(SOMA_PROGRAMS soma)
if(TARGET soma-window)
  list(APPEND SOMA_PROGRAMS soma-window)
endif()
# The programs need no run path: they link only libraries of the system folders
# (cmake/link_options.cmake).
install(TARGETS ${SOMA_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(folder scenes assets content config)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} DESTINATION ${CMAKE_INSTALL_DATADIR}/soma)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/soma.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/web/icon-512.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps
        RENAME soma.png)

set(CPACK_PACKAGE_NAME soma)
set(CPACK_PACKAGE_VENDOR "Soma")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Learn human anatomy one body system at a time")
set(CPACK_PACKAGE_INSTALL_DIRECTORY soma)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Soma developers <soma@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs link (SDL2, the C++ runtime, ...) from dpkg-shlibdeps; the JVM
# lives outside the library folders, so its package is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET JNI::JVM)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "openjdk-17-jre-headless | java-runtime-headless")
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
