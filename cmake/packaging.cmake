# The Linux form of the program's bundle: what `cmake --install` puts in
# place, and the Debian package CPack makes of it (`cpack -G DEB` in the
# build folder gives quorvane_0.1.0-1_amd64.deb).
#
# The names and numbers below are the program's settings (identifier,
# product name, version, Linux package release); tests/settings checks the
# settings and tests/package the package built from these lines.

set(QUORVANE_IDENTIFIER "com.zintrova")
set(QUORVANE_PRODUCT_NAME "Quorvane")
set(QUORVANE_PACKAGE_NAME "quorvane")
set(QUORVANE_PACKAGE_VERSION "${PROJECT_VERSION}")
set(QUORVANE_PACKAGE_RELEASE "1")
set(QUORVANE_MAINTAINER "zintrova <packages@quorvane.app>")

set(quorvane_linux_dir ${CMAKE_SOURCE_DIR}/desktop/linux)
set(quorvane_doc_dir share/doc/${QUORVANE_PACKAGE_NAME})

# ---- What is installed ----------------------------------------------------
# The program itself: install(TARGETS quorvane) in desktop/CMakeLists.txt.
# The engine module installs itself to lib/quorvane (platform/src/engine);
# the program finds it there from its own location (../lib/quorvane).
# The web-process extension goes beside it, in the folder the engine names
# to WebKit.
if(TARGET vitrine_web_extension)
  install(TARGETS vitrine_web_extension LIBRARY DESTINATION lib/quorvane/web-process-extensions)
endif()

# Desktops find the program by its identifier: the entry's file name is the
# application id, and its icon is the hicolor icon of the same name.
install(FILES ${quorvane_linux_dir}/${QUORVANE_IDENTIFIER}.desktop DESTINATION share/applications)
foreach(icon IN ITEMS "32x32:32x32.png" "128x128:128x128.png" "256x256:128x128@2x.png")
  string(REPLACE ":" ";" icon "${icon}")
  list(GET icon 0 theme_size)
  list(GET icon 1 file)
  install(FILES ${CMAKE_SOURCE_DIR}/desktop/icons/${file}
          DESTINATION share/icons/hicolor/${theme_size}/apps
          RENAME ${QUORVANE_IDENTIFIER}.png)
endforeach()

# Debian wants the changelog and the manual page compressed, reproducibly
# (gzip -n: no name or time stamp in the header).
find_program(QUORVANE_GZIP gzip REQUIRED)
set(quorvane_packaging_out ${CMAKE_BINARY_DIR}/packaging)
add_custom_command(
  OUTPUT ${quorvane_packaging_out}/changelog.Debian.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${quorvane_packaging_out}
  COMMAND ${QUORVANE_GZIP} -9 -n -c ${quorvane_linux_dir}/changelog.Debian > ${quorvane_packaging_out}/changelog.Debian.gz
  DEPENDS ${quorvane_linux_dir}/changelog.Debian
  VERBATIM)
add_custom_command(
  OUTPUT ${quorvane_packaging_out}/quorvane.1.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${quorvane_packaging_out}
  COMMAND ${QUORVANE_GZIP} -9 -n -c ${quorvane_linux_dir}/quorvane.1 > ${quorvane_packaging_out}/quorvane.1.gz
  DEPENDS ${quorvane_linux_dir}/quorvane.1
  VERBATIM)
add_custom_target(quorvane_packaging_files ALL
  DEPENDS ${quorvane_packaging_out}/changelog.Debian.gz ${quorvane_packaging_out}/quorvane.1.gz)
install(FILES ${quorvane_linux_dir}/copyright ${quorvane_packaging_out}/changelog.Debian.gz
        DESTINATION ${quorvane_doc_dir})
install(FILES ${quorvane_packaging_out}/quorvane.1.gz DESTINATION share/man/man1)
# What lintian reports and why it stands (see the file).
install(FILES ${quorvane_linux_dir}/lintian-overrides DESTINATION share/lintian/overrides
        RENAME ${QUORVANE_PACKAGE_NAME})

# ---- The Debian package ---------------------------------------------------
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "${QUORVANE_PACKAGE_NAME}")
set(CPACK_PACKAGE_VERSION "${QUORVANE_PACKAGE_VERSION}")
set(CPACK_PACKAGE_VENDOR "zintrova")
set(CPACK_PACKAGE_CONTACT "${QUORVANE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop app for the ${QUORVANE_PRODUCT_NAME} web application")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://quorvane.app/")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")  # name_version-release_architecture.deb
set(CPACK_DEBIAN_PACKAGE_RELEASE "${QUORVANE_PACKAGE_RELEASE}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORVANE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "net")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The extended description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quorvane shows the Quorvane web application from https://quorvane.app/ in\n"
    "a window of its own, on the system's WebKitGTK web engine. Links that\n"
    "leave the site are not followed.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
# The web engine and GTK 4 by name (the program itself does not link the
# engine; its module does); the library scan adds the rest.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libwebkitgtk-6.0-4, libgtk-4-1")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE "xz")

include(CPack)
