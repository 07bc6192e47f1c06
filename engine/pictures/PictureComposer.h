// SPDX-License-Identifier: GPL-3.0-or-later
// A potential or field picture as a finished image: the grid enlarged by a
// whole factor, optionally with equipotential lines or field arrows over it and
// the colour legend under it. The desktop
// program's Export Picture and Copy Picture and the command-line tool's
// pictures are all made here, so a scripted picture and an exported one are
// the same pixel for pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ProbeSet.h"

namespace kestrum {

struct PictureRequest {
    // 202 x 202 cells, x-major.
    const float* grid = nullptr;
    int palette = 0;
    // Every cell becomes a scale x scale block; the legend is drawn at the same scale.
    int scale = 1;
    bool legend = false;
    // The value the right end of the legend stands for.
    double legendMaximum = 1.0;
    // What the legend shows and in which units, above it (UTF-8); empty for none.
    std::string legendTitle;
    // Equipotential lines of the grid at this many levels; 0 for none.
    int contourLevels = 0;
    // Field arrows of the field of this potential (202 x 202, x-major); null for none.
    const float* arrowPotential = nullptr;
    // Numbered probes drawn over everything else; null for none.
    const std::vector<Probe>* probes = nullptr;
};

// The enlargements offered for export, smallest first.
constexpr int PictureScales[] = {1, 2, 4};

struct ComposedPicture {
    int width = 0;
    int height = 0;
    // Row-major 0xFFRRGGBB words, `width` a row.
    std::vector<std::uint32_t> pixels;
};

// A scale below 1 is taken as 1.
ComposedPicture ComposePicture(const PictureRequest& request);

}  // namespace kestrum
