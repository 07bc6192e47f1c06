// SPDX-License-Identifier: GPL-3.0-or-later
// Plain drawing on a block of 0xFFRRGGBB pixels: filled rectangles and lines
// drawn with a square pen. The overlays and the annealing plot draw with it, in
// the program and in the command-line tool alike, so both give the same pixels.
#pragma once

#include <cstdint>

namespace kestrum {

// `width` x `height` pixels from `pixels`, row-major with `pixelsPerRow` words a row. Nothing
// outside them is touched.
struct PixelCanvas {
    std::uint32_t* pixels = nullptr;
    int pixelsPerRow = 0;
    int width = 0;
    int height = 0;
};

struct PixelPoint {
    double x = 0.0;
    double y = 0.0;
};

void FillRectangle(const PixelCanvas& canvas, int left, int top, int width, int height,
                   std::uint32_t colour);

// A square pen `penWidth` pixels wide pressed once, centred on the pixel under the point.
void StampPen(const PixelCanvas& canvas, PixelPoint point, int penWidth, std::uint32_t colour);

// The pen pressed at most a pixel apart along the line from `from` up to, but not including,
// `to`; a path of several lines is drawn line by line and its last point pressed once more.
void StrokeUpTo(const PixelCanvas& canvas, PixelPoint from, PixelPoint to, int penWidth,
                std::uint32_t colour);

// The whole line, both ends included.
void StrokeLine(const PixelCanvas& canvas, PixelPoint from, PixelPoint to, int penWidth,
                std::uint32_t colour);

}  // namespace kestrum
