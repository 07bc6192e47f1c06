// SPDX-License-Identifier: GPL-3.0-or-later
// The energy as annealing evaluates it: the pair sum and the wall potentials
// vectorised, with the instruction set (baseline x86-64 to AVX-512) picked at
// run time. It agrees with ReferenceEnergy to within one float ulp: the pair
// sum is reordered in double (and under AVX-512 its terms come from a refined
// reciprocal square root estimate), each wall's two logarithms become one
// (ln a + ln b = ln ab), and the float roundings stay where they were.
#pragma once

#include <string>
#include <vector>

#include "EnergyReference.h"

namespace kestrum {

float FastEnergy(const float* x, const float* y, int n, const WallCharges& walls);

// Sum over pairs i < j of 1/r, in double, from the dispatched kernel.
double FastPairSum(const float* x, const float* y, int n);

// Name of the instruction set the dispatcher picked on this machine ("AVX3"
// is AVX-512; "SCALAR" or "EMU128" the portable baseline).
const char* EnergyKernelTarget();

// For tests and benchmarks: the instruction sets compiled into this build that
// the processor supports, best first.
std::vector<std::string> AvailableEnergyTargets();
// Limits the dispatcher to one of them, for every dispatched kernel (the grid
// kernels too); an empty name lifts the limit. Returns false, and lifts any
// earlier limit, for a name that is not available.
bool ForceEnergyTarget(const std::string& name);

}  // namespace kestrum
