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
    // gridSide x gridSide cells, x-major.
    const float* grid = nullptr;
    // The side of `grid` and of `arrowPotential`: 202, or a finer grid's, which fills the same
    // picture with finer cells.
    int gridSide = 202;
    int palette = 0;
    // The picture is 202 * scale pixels a side (at 202 cells every cell is a scale x scale
    // block); the legend, the lines' widths and the labels are drawn at the same scale.
    int scale = 1;
    bool legend = false;
    // The value the right end of the legend stands for.
    double legendMaximum = 1.0;
    // What the legend shows and in which units, above it (UTF-8); empty for none.
    std::string legendTitle;
    // Equipotential lines of the grid at this many levels; 0 for none.
    int contourLevels = 0;
    // Field arrows of the field of this potential (gridSide x gridSide, x-major); null for none.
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
