#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Kestrum and starts it. Arguments are passed on to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKESTRUM_BUILD_TESTS=OFF -DKESTRUM_BUILD_BENCH=OFF
cmake --build build -j "$(nproc)"

if [ -x build/bin/kestrum ]; then
  exec build/bin/kestrum "$@"
fi
echo "The desktop window is not built yet; the engine library is ready." >&2
