#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the screen-reader walkthrough of the real program: a private D-Bus
# session, a virtual display and the accessibility bus, then
# atspi_walkthrough.py. Exits 77 (a skip for ctest) where any of them cannot
# start, so a machine without them skips the test instead of failing it.
#
#   tests/atspi/run-atspi-test.sh path/to/kestrum
set -u
skip() {
  echo "SKIP: $*"
  exit 77
}

[ $# -eq 1 ] && [ -x "$1" ] || { echo "usage: $0 path/to/kestrum" >&2; exit 2; }
for tool in xvfb-run dbus-run-session xdotool; do
  command -v "$tool" >/dev/null || skip "$tool is missing"
done
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || skip "at-spi-bus-launcher is missing"
# Debian's own interpreter, which has the GObject bindings of the accessibility library.
python=/usr/bin/python3
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
  2>/dev/null || skip "the Python bindings of AT-SPI are missing (gir1.2-atspi-2.0, python3-gi)"

exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x960x24 -nolisten tcp" \
  "$python" "$(dirname "$0")/atspi_walkthrough.py" "$launcher" "$1"
