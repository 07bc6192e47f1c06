// SPDX-License-Identifier: GPL-3.0-or-later
// One annealing level driven by the plain scalar energy: the yardstick the
// annealing benchmark measures the shipped AnnealStep against.
#pragma once

#include "Simulation.h"

void ReferenceAnnealStep(kestrum::Simulation& s);
