// SPDX-License-Identifier: GPL-3.0-or-later
// The plain grid code kept as a yardstick for the optimised relaxation,
// interpolation, field and image fill (see GridReference.cpp).
#pragma once

#include <cstdint>

#include "ImageFill.h"
#include "Simulation.h"

namespace kestrum {

void ReferenceRelaxStep(Simulation& s);
float ReferenceChangeMeasure(const CoarseGrid& sweep, const CoarseGrid& half);
void ReferenceInterpolateFine(const float* source, float* target);
void ReferenceComputeField(const float* source, float* target);
void ReferenceNormaliseField(float* values);
// The same on a grid of `side` cells a side (onto one of 2 side) and on a fine grid of
// `fineSide` cells a side.
void ReferenceInterpolateFineOfSide(const float* source, float* target, int side);
void ReferenceComputeFieldOfSide(const float* source, float* target, int fineSide);
void ReferenceNormaliseFieldValues(float* values, int count);
void ReferenceFillPaletteImage(const float* grid, const Palette& palette, std::uint32_t* pixels,
                               int pixelsPerRow);

}  // namespace kestrum
