/*
 * Colours each cell of a FineGridSize-square grid through the palette into one 32-bit pixel of a
 * row-strided image.
 */
#include "ImageFill.h"

#include "Simulation.h"

void FillPaletteImage(const float* grid, const Palette& palette, std::uint32_t* pixels,
                      int pixelsPerRow) {
    for (int x = 0; x < FineGridSize; ++x) {
        for (int y = 0; y < FineGridSize; ++y) {
            // The grid is x-major (cell x, y at x * FineGridSize + y), while the image is
            // row-major with pixelsPerRow pixels a row.
            pixels[y * pixelsPerRow + x] = ToRgb32(palette.ColorOf(grid[x * FineGridSize + y]));
        }
    }
}
