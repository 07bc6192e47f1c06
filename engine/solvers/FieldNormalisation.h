// SPDX-License-Identifier: GPL-3.0-or-later
// The field's scaling to 0..1 for the picture, on a fine grid of any size.
#pragma once

namespace kestrum {

// Shifts the smallest of `count` values to 0 and scales the largest to 1, in place, as the
// Energy Field picture's normalisation does. A field that is 0 everywhere divides 0 by 0
// and becomes not-a-number, drawn in the first colour.
void NormaliseFieldValues(float* values, int count);

}  // namespace kestrum
