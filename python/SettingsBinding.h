// SPDX-License-Identifier: GPL-3.0-or-later
// kestrum.Settings: the Settings dialog's values, checked against the ranges kestrum-cli
// accepts, with the same words when a value is refused.
#pragma once

#include <pybind11/pybind11.h>

void BindSettings(pybind11::module_& module);
