#include "ImageFill.h"

#include <array>

#include "Simulation.h"

void FillPaletteImage(const float* grid, const Palette& palette, std::uint32_t* pixels,
                      int pixelsPerRow) {
    // The ramp converted to image words once, not once per pixel.
    std::array<std::uint32_t, MaxPaletteSize> words{};
    for (int k = 0; k < MaxPaletteSize; ++k) words[k] = ToRgb32(palette.colors[k]);
    const int last = palette.size - 1;
    const double size = palette.size;
    // Row by row, so the image is written in order; the grid is x-major, so
    // the reads stride down a column instead, which costs less than strided writes.
    for (int y = 0; y < FineGridSize; ++y) {
        std::uint32_t* row = pixels + y * pixelsPerRow;
        for (int x = 0; x < FineGridSize; ++x) {
            // Palette::ColorOf: bucket floor(size * value), clamped; NaN gives bucket 0.
            const double scaled = size * static_cast<double>(grid[x * FineGridSize + y]);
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
