#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of Kestrum in build-package/ (the programs alone, optimised, without
# the tests) and prints its path. Install it with: sudo apt-get install ./build-package/kestrum_*.deb
# Arguments are passed on to CMake's configuration (-DKESTRUM_WERROR=ON, for one).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DKESTRUM_BUILD_TESTS=OFF \
  -DKESTRUM_BUILD_BENCH=OFF "$@"
cmake --build build-package -j "$(nproc)"
(cd build-package && cpack -G DEB)
ls "$PWD"/build-package/kestrum_*.deb
