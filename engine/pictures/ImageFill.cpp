// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageFill.h"

#include <algorithm>
#include <array>

#include "Simulation.h"

namespace kestrum {

void FillPaletteImage(const float* grid, const Palette& palette, std::uint32_t* pixels,
                      int pixelsPerRow) {
    FillPaletteImage(grid, FineGridSize, palette, pixels, pixelsPerRow);
}

void FillPaletteImage(const float* grid, int gridSide, const Palette& palette,
                      std::uint32_t* pixels, int pixelsPerRow) {
    const int n = gridSide;
    // The ramp converted to image words once, not once per pixel.
    std::array<std::uint32_t, MaxPaletteSize> words{};
    for (int k = 0; k < MaxPaletteSize; ++k) words[k] = ToRgb32(palette.colors[k]);
    const int last = palette.size - 1;
    const double size = palette.size;
    // Row by row, so the image is written in order; the grid is x-major, so
    // the reads stride down a column instead, which costs less than strided writes.
    for (int y = 0; y < n; ++y) {
        std::uint32_t* row = pixels + static_cast<long long>(y) * pixelsPerRow;
        for (int x = 0; x < n; ++x) {
            // Palette::ColorOf: bucket floor(size * value), clamped; NaN gives bucket 0.
            const double scaled = size * static_cast<double>(grid[x * n + y]);
            int bucket;
            if (!(scaled >= 1.0)) {
                bucket = 0;
            } else if (scaled >= size) {
                bucket = last;
            } else {
                bucket = static_cast<int>(scaled);
            }
            row[x] = words[bucket];
        }
    }
}

namespace {

// Bucket of one value, exactly as Palette::ColorOf picks it.
inline int BucketOf(double size, int last, float value) {
    const double scaled = size * static_cast<double>(value);
    if (!(scaled >= 1.0)) return 0;
    if (scaled >= size) return last;
    return static_cast<int>(scaled);
}

}  // namespace

void FillScaledPaletteImage(const float* grid, const Palette& palette, int side,
                            std::uint32_t* pixels, int pixelsPerRow) {
    FillScaledPaletteImage(grid, FineGridSize, palette, side, pixels, pixelsPerRow);
}

void FillScaledPaletteImage(const float* grid, int gridSide, const Palette& palette, int side,
                            std::uint32_t* pixels, int pixelsPerRow) {
    if (side <= 0 || gridSide <= 2) return;
    const int n = gridSide;
    std::array<std::uint32_t, MaxPaletteSize> words{};
    for (int k = 0; k < MaxPaletteSize; ++k) words[k] = ToRgb32(palette.colors[k]);
    const int last = palette.size - 1;
    const double size = palette.size;
    // Pixel p of the picture lies at box pixel p * 202 / side, which is fine cell
    // p * 202 * (n - 2) / (side * 200) (BoxCells.h): the ratio below, exact in integers. On the
    // 202 x 202 grid it is p * 202 / side.
    const long long cellsAcross = static_cast<long long>(FineGridSize) * (n - 2);
    const long long pixelsAcross = static_cast<long long>(side) * 200;
    const auto cellOf = [&](int pixel) {
        return static_cast<int>(std::min<long long>(pixel * cellsAcross / pixelsAcross, n - 1));
    };
    int previousCellY = -1;
    for (int py = 0; py < side; ++py) {
        std::uint32_t* row = pixels + static_cast<long long>(py) * pixelsPerRow;
        const int cellY = cellOf(py);
        // Rows that show the same line of cells are copies of the first of them.
        if (cellY == previousCellY) {
            std::copy(row - pixelsPerRow, row - pixelsPerRow + side, row);
            continue;
        }
        previousCellY = cellY;
        // Each cell's colour is worked out once and written over the run of pixels that shows
        // it: from the first pixel whose cell it is up to the next cell's first; the last cell
        // takes the rest of the row.
        int runStart = 0;
        for (int cellX = 0; cellX < n; ++cellX) {
            const int runEnd =
                cellX == n - 1
                    ? side
                    : static_cast<int>(std::min<long long>(
                          ((cellX + 1) * pixelsAcross + cellsAcross - 1) / cellsAcross, side));
            if (runEnd > runStart) {
                const std::uint32_t word = words[BucketOf(size, last, grid[cellX * n + cellY])];
                std::fill(row + runStart, row + runEnd, word);
                runStart = runEnd;
            }
        }
    }
}

}  // namespace kestrum
