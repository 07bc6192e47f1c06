# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack -G DEB` in a build folder makes kestrum_<version>_<arch>.deb of what `cmake --install`
# installs. Its library dependencies come from dpkg-shlibdeps, so they name the packages of the
# libraries the programs were linked with on the building machine.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrum)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kestrum developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop learning tool for electrostatics")
set(CPACK_PACKAGE_DESCRIPTION
    "Up to 128 equal point charges sit in a square box whose four walls carry adjustable charges.
Simulated annealing settles them toward their arrangement of lowest energy; relaxation on a
grid then computes the electric potential over the box, and its gradient gives the field, both
drawn as false-colour pictures. The package holds the desktop program kestrum, the
command-line tool kestrum-cli, which runs the same simulation without a display, and the
Python module kestrum, whose grids are NumPy arrays.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CONTACT "The Kestrum developers <kestrum@users.noreply.github.com>"
    CACHE STRING "The package's maintainer, as a name and an address")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KESTRUM_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's German texts for the file dialogs and message boxes, where the program speaks German;
# NumPy, which the Python module hands its grids in (the programs do without it).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, python3-numpy")
set(CPACK_STRIP_FILES ON)
include(CPack)
