# Installing the game like any other, and its Debian package (cpack -G DEB): the executable in
# games/, the menu entry, the icons, the AppStream metadata, the manual page and the licences.
include(GNUInstallDirs)
# Installing builds only what is installed (the package script builds those targets first), not the
# whole tree of tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(QOR_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(QOR_GENERATED_DOCS ${CMAKE_BINARY_DIR}/generated/docs)
# The manual page, the changelog and the AppStream metadata carry the version the build wrote
# (cmake/version.cmake); the manual page and the changelog are compressed as Debian's policy asks
# (gzip -9n: no name or time stamp, so the package builds the same each time).
set(QOR_DOC_SOURCES qor.6 changelog qor.metainfo.xml)
set(QOR_DOC_NAMES qor.6 changelog net.qorgame.qor.metainfo.xml)
foreach(source name IN ZIP_LISTS QOR_DOC_SOURCES QOR_DOC_NAMES)
  add_custom_command(
    OUTPUT ${QOR_GENERATED_DOCS}/${name}
    COMMAND ${CMAKE_COMMAND} -DVERSION_FILE=${QOR_VERSION_FILE}
            -DSOURCE=${QOR_PACKAGING_DIR}/${source} -DOUTPUT=${QOR_GENERATED_DOCS}/${name}
            -P ${CMAKE_SOURCE_DIR}/cmake/package_docs.cmake
    DEPENDS ${QOR_VERSION_FILE} ${QOR_PACKAGING_DIR}/${source}
            ${CMAKE_SOURCE_DIR}/cmake/package_docs.cmake
    VERBATIM)
endforeach()
add_custom_command(
  OUTPUT ${QOR_GENERATED_DOCS}/qor.6.gz ${QOR_GENERATED_DOCS}/changelog.gz
  COMMAND gzip -9nkf qor.6 changelog
  WORKING_DIRECTORY ${QOR_GENERATED_DOCS}
  DEPENDS ${QOR_GENERATED_DOCS}/qor.6 ${QOR_GENERATED_DOCS}/changelog
  COMMENT "Compressing the manual page and the changelog"
  VERBATIM)
add_custom_target(qor_docs ALL
                  DEPENDS ${QOR_GENERATED_DOCS}/qor.6.gz ${QOR_GENERATED_DOCS}/changelog.gz
                          ${QOR_GENERATED_DOCS}/net.qorgame.qor.metainfo.xml)
add_dependencies(qor_docs qor_version)

install(TARGETS qor RUNTIME DESTINATION games)
install(FILES ${CMAKE_SOURCE_DIR}/assets/qor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/qor-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME qor.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/qor.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${QOR_GENERATED_DOCS}/net.qorgame.qor.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QOR_GENERATED_DOCS}/qor.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${QOR_PACKAGING_DIR}/copyright ${QOR_GENERATED_DOCS}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qor)
# The version is the one the build wrote, read as cpack packs.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/package_version.cmake)
set(CPACK_QOR_VERSION_FILE ${QOR_VERSION_FILE})
set(CPACK_PACKAGE_VENDOR "QOR III developers")
set(CPACK_PACKAGE_CONTACT "QOR III developers <developers@qorgame.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small first-person shooter in two levels")
# The extended description under the summary line; CPack indents each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "One player, keyboard and mouse. On level 1 you face Z19, a chainsaw
stalker in a dark machine room, with a flashlight and a pump gun; on
level 2 you crouch behind a barricade facing VOK, a gunman who aims for
three seconds before he fires. All texts are in Simplified Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time dependencies are read off the linked libraries, so they cannot drift.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_SOURCE_DIR}/build/deb)
include(CPack)
