// SPDX-License-Identifier: GPL-3.0-or-later
// Turns a 202 x 202 grid into a false-colour picture, shared by the image
// windows and the command-line tool so both draw the same pixels.
#pragma once

#include <cstdint>

#include "Palette.h"

namespace kestrum {

// Converts a 0x00BBGGRR colour to the 0xFFRRGGBB word of a 32-bit RGB image.
constexpr std::uint32_t ToRgb32(ColorRef c) {
    return 0xff000000u | (static_cast<std::uint32_t>(RedOf(c)) << 16) |
           (static_cast<std::uint32_t>(GreenOf(c)) << 8) | static_cast<std::uint32_t>(BlueOf(c));
}

// Pixel (x, y) shows grid cell (x, y) (the grid is x-major: cell x * 202 + y).
// `pixels` is row-major with `pixelsPerRow` words a row (at least 202) and
// receives 0xFFRRGGBB words, the layout of QImage::Format_RGB32.
void FillPaletteImage(const float* grid, const Palette& palette, std::uint32_t* pixels,
                      int pixelsPerRow);
// The same for a grid of `gridSide` x `gridSide` cells (x-major: cell x * gridSide + y), one
// pixel a cell.
void FillPaletteImage(const float* grid, int gridSide, const Palette& palette,
                      std::uint32_t* pixels, int pixelsPerRow);

// The same picture enlarged or reduced to `side` x `side` pixels by nearest
// neighbour: pixel (px, py) shows cell (px * 202 / side, py * 202 / side),
// rounded down, so at a whole multiple of 202 every cell is a square block and
// the bands stay sharp at any size. Same layout of `pixels` as above, with
// `pixelsPerRow` at least `side`.
void FillScaledPaletteImage(const float* grid, const Palette& palette, int side,
                            std::uint32_t* pixels, int pixelsPerRow);
// The same for a fine grid of `gridSide` x `gridSide` cells over the box (BoxCells.h): pixel
// (px, py) shows the cell at box pixel (px * 202 / side, py * 202 / side), so a finer grid fills
// a picture of the same size with finer cells (the 802 x 802 grid at 808 pixels is one cell a
// pixel). On the 202 x 202 grid this is the picture above.
void FillScaledPaletteImage(const float* grid, int gridSide, const Palette& palette, int side,
                            std::uint32_t* pixels, int pixelsPerRow);

}  // namespace kestrum
