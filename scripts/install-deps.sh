#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev fonts-liberation
  # Qt Charts for the annealing plot; Debian's package leaves out the OpenGL module files that
  # its CMake package needs.
  qt6-charts-dev libqt6opengl6-dev
  libgtest-dev libgmock-dev libbenchmark-dev libhwy-dev libpng-dev
  xvfb xauth
  clang-14 libclang-rt-14-dev
  time
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  at-spi2-core dbus-daemon python3-gi gir1.2-atspi-2.0 xdotool
  # Installing as a desktop application: the icon rendered from its SVG, the manual pages from
  # --help, the checks of the installed files, and the Debian package with its library
  # dependencies.
  librsvg2-bin help2man desktop-file-utils appstream shared-mime-info man-db dpkg-dev file
  # The Python module and its tests.
  pybind11-dev python3-dev python3-numpy python3-pytest
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
    || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
