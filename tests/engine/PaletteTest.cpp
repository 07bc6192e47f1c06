// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ImageFill.h"
#include "Palette.h"
#include "Simulation.h"

using namespace kestrum;

// Sizes are listed by palette index, and the seven entries make index 7 the first past the end.
// Both size accessors must agree, and each name must map back to its own index. Index -1 or 7
// gives size 0 and a null name, and an unknown name gives -1.
TEST(Palette, SizesAndNames) {
    const int sizes[] = {12, 12, 7, 20, 16, 5, 9};
    for (int index = 0; index < PaletteCount; ++index) {
        EXPECT_EQ(PaletteSize(index), sizes[index]);
        EXPECT_EQ(Palette(index).size, sizes[index]);
        EXPECT_EQ(PaletteFromName(PaletteName(index)), index);
    }
    EXPECT_EQ(PaletteSize(-1), 0);
    EXPECT_EQ(PaletteSize(7), 0);
    EXPECT_EQ(PaletteName(7), nullptr);
    EXPECT_EQ(PaletteFromName("gray"), -1);
    EXPECT_STREQ(PaletteName(GrayScaleInverse), "gray-scale-inverse");
}

TEST(Palette, ColoursAreStoredAsBlueGreenRed) {
    // MakeColorRef puts red in the low byte, so (0x12, 0x34, 0x56) packs to 0x00563412. ToRgb32
    // turns it back into 0xff123456, red high with an opaque alpha.
    EXPECT_EQ(MakeColorRef(0x12, 0x34, 0x56), 0x00563412u);
    EXPECT_EQ(Palette(Radioactive).colors[0], MakeColorRef(96, 255, 91));
    EXPECT_EQ(ToRgb32(MakeColorRef(0x12, 0x34, 0x56)), 0xff123456u);
}

TEST(Palette, ValuesPickBucketsByTruncation) {
    struct Case {
        int palette;
        float value;
        int red, green, blue;
    };
    // ColorOf truncates value times size to a bucket, clamped to the ends. GrayScale has 12
    // colours, so 0.5 gives bucket 6. Exactly 1/12 reaches bucket 1, but 0.0833 is just under it
    // and truncates to 0. Values of 1 or more and +infinity take the last colour, and negatives
    // and -infinity take the first. For Earth, 0.3749 × 16 is 5.998, still bucket 5, while 0.375
    // reaches 6.
    const Case cases[] = {
        {GrayScale, 0.0f, 0, 0, 0},
        {GrayScale, 0.5f, 160, 150, 160},
        {GrayScale, 0.99f, 255, 255, 255},
        {GrayScale, 1.0f, 255, 255, 255},
        {GrayScale, 7.3f, 255, 255, 255},
        {GrayScale, -0.2f, 0, 0, 0},
        {GrayScale, 1.0f / 12, 20, 20, 20},
        {GrayScale, 0.0833f, 0, 0, 0},
        {Desert, 0.5f, 225, 190, 130},
        {Desert, 0.8f, 220, 175, 100},
        {Earth, 0.1875f, 53, 130, 255},
        {Earth, 0.3749f, 53, 130, 255},
        {Earth, 0.375f, 230, 208, 160},
        {Cosmic, 0.999f, 255, 255, 255},
        {Spectrum, 0.0f, 177, 32, 255},
        {Spectrum, 0.5f, 60, 255, 255},
        {GrayScaleInverse, 0.0f, 255, 255, 255},
        {GrayScale, std::numeric_limits<float>::infinity(), 255, 255, 255},
        {GrayScale, -std::numeric_limits<float>::infinity(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        const ColorRef color = Palette(c.palette).ColorOf(c.value);
        EXPECT_EQ(color, MakeColorRef(c.red, c.green, c.blue))
            << "palette " << c.palette << " value " << c.value;
    }
}

// Not-a-number fails every comparison, yet each palette must still give colours[0] for it.
TEST(Palette, NotANumberTakesTheFirstColourEverywhere) {
    for (int index = 0; index < PaletteCount; ++index) {
        const Palette palette(index);
        EXPECT_EQ(palette.ColorOf(std::nanf("")), palette.colors[0]) << index;
    }
}

TEST(Palette, InverseGreyIsGreyReversed) {
    const Palette grey(GrayScale);
    const Palette inverse(GrayScaleInverse);
    for (int k = 0; k < grey.size; ++k)
        EXPECT_EQ(inverse.colors[k], grey.colors[grey.size - 1 - k]);
    EXPECT_EQ(grey.colors[3], MakeColorRef(90, 80, 90));  // slightly tinted on purpose
}

// The grid is indexed x * FineGridSize + y, but pixels go row by row, so cell (150, 7) shows at
// row 7, column 150. Its transposed place stays black. The stride of 210 leaves padding after the
// 202 columns.
TEST(ImageFill, PixelXYShowsCellXY) {
    std::vector<float> grid(FineCells, 0.0f);
    grid[150 * FineGridSize + 7] = 1.0f;  // cell (150, 7)
    const int stride = 210;
    std::vector<std::uint32_t> pixels(stride * FineGridSize, 0u);
    FillPaletteImage(grid.data(), Palette(GrayScale), pixels.data(), stride);
    EXPECT_EQ(pixels[7 * stride + 150], 0xffffffffu);
    EXPECT_EQ(pixels[150 * stride + 7], 0xff000000u);
    EXPECT_EQ(pixels[0], 0xff000000u);
    EXPECT_EQ(pixels[205], 0u);  // beyond the picture's 202 columns nothing is written
}
