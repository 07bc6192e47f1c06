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
void ReferenceFillPaletteImage(const float* grid, const Palette& palette, std::uint32_t* pixels,
                               int pixelsPerRow);

}  // namespace kestrum
