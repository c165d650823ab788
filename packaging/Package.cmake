# The Debian package, built by CPack from the install rules: the folder in
# /opt/velquora, the links in /usr/bin, the manual pages and Debian's own
# files. Nothing Debian ships is bundled: Qt 6 and the fonts are
# dependencies by name.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velquora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velquora developers")
set(CPACK_PACKAGE_CONTACT "${VELQUORA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "timed multiple-choice tests with a Japanese interface")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Velquora shows one question at a time with three answers and a countdown,
scores every answer in up to three categories and ends on an evaluation
screen with a percentage, a gauge and a comment. A test is three tables
(CSV or Paradox) in the program's folder, /opt/velquora, where a sample
test is installed. velquora-check checks a test before anyone sits it;
velquora-results gathers a test centre's sittings in PostgreSQL.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link (Qt 6 among them) come from the programs'
# own needs; the fonts they draw with are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)

# The folder's files go below the prefix, the rest to their absolute places.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /opt/velquora)
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};Velquora;folder;/"
  "${CMAKE_BINARY_DIR};Velquora;system;/"
  "${CMAKE_BINARY_DIR};Velquora;deb;/")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)

include(CPack)
