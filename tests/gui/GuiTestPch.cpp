// SPDX-License-Identifier: GPL-3.0-or-later
// Compiles the precompiled header the window and dialog tests share.
