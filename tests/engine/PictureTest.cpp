// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures as images: the nearest-neighbour scaled fill, the colour legend
// with its bands, ticks and labels, the composed export picture, and the field
// read back from the potential it was computed from.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ColourLegend.h"
#include "FieldProbe.h"
#include "ImageFill.h"
#include "Palette.h"
#include "PictureComposer.h"
#include "PixelFont.h"
#include "TestSimulation.h"

using namespace kestrum;

namespace {

// Values spread over every bucket, with the awkward ones among them: below 0,
// above 1, bucket edges, infinities and not-a-number.
std::vector<float> AwkwardGrid() {
    std::vector<float> grid(FineCells);
    std::mt19937 generator(11);
    std::uniform_real_distribution<float> values(-0.2f, 1.2f);
    for (float& value : grid) value = values(generator);
    grid[0] = std::nanf("");
    grid[1] = std::numeric_limits<float>::infinity();
    grid[2] = -std::numeric_limits<float>::infinity();
    grid[3] = 1.0f / 12.0f;
    grid[FineCells - 1] = 1.0f;
    return grid;
}

std::uint32_t Expected(const std::vector<float>& grid, const Palette& palette, int cellX,
                       int cellY) {
    return ToRgb32(palette.ColorOf(grid[cellX * FineGridSize + cellY]));
}

// Where a glyph's inked pixels differ from the font's pattern, at text scale 1.
int GlyphMismatches(const std::vector<std::uint32_t>& pixels, int pixelsPerRow, int left, int top,
                    char character) {
    std::vector<std::uint32_t> drawn(GlyphWidth * GlyphHeight, LegendBackground);
    DrawText(std::string(1, character), 0, 0, 1, LegendInk, drawn.data(), GlyphWidth, GlyphWidth,
             GlyphHeight);
    int mismatches = 0;
    for (int row = 0; row < GlyphHeight; ++row) {
        for (int column = 0; column < GlyphWidth; ++column) {
            if (pixels[(top + row) * pixelsPerRow + left + column] !=
                drawn[row * GlyphWidth + column])
                ++mismatches;
        }
    }
    return mismatches;
}

}  // namespace

TEST(ScaledFill, EveryPixelShowsTheCellUnderItAtAnySize) {
    const std::vector<float> grid = AwkwardGrid();
    // Whole multiples, sizes between them, a reduction, and a single pixel.
    const int sides[] = {202, 404, 606, 808, 1000, 303, 150, 1};
    for (const int palette : {GrayScale, Spectrum, Desert}) {
        const Palette colours(palette);
        for (const int side : sides) {
            const int stride = side + 3;
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(stride) * side, 0u);
            FillScaledPaletteImage(grid.data(), colours, side, pixels.data(), stride);
            int wrong = 0;
            for (int py = 0; py < side; ++py) {
                for (int px = 0; px < side; ++px) {
                    const int cellX = static_cast<int>(px * 202LL / side);
                    const int cellY = static_cast<int>(py * 202LL / side);
                    if (pixels[py * stride + px] != Expected(grid, colours, cellX, cellY)) ++wrong;
                }
                // The padding past the picture's width is left alone.
                if (pixels[py * stride + side] != 0u) ++wrong;
            }
            EXPECT_EQ(wrong, 0) << "palette " << palette << ", side " << side;
        }
    }
}

TEST(ScaledFill, AtOneToOneItIsThePlainFill) {
    const std::vector<float> grid = AwkwardGrid();
    std::vector<std::uint32_t> plain(FineCells), scaled(FineCells);
    FillPaletteImage(grid.data(), Palette(Earth), plain.data(), FineGridSize);
    FillScaledPaletteImage(grid.data(), Palette(Earth), FineGridSize, scaled.data(), FineGridSize);
    EXPECT_EQ(plain, scaled);
}

TEST(ColourLegend, BandEdgesFallWhereTheValuesChangeBucket) {
    // Desert's five bands share the 200 columns inside the outline evenly.
    const int width = 202;
    std::vector<std::uint32_t> pixels(width * LegendHeight);
    const Palette desert(Desert);
    DrawColourLegend(desert, 1.0, width, 1, pixels.data(), width);
    const std::uint32_t* row = pixels.data() + (LegendBandTop + 5) * width;
    EXPECT_EQ(row[0], LegendInk);
    EXPECT_EQ(row[width - 1], LegendInk);
    for (int band = 0; band < 5; ++band) {
        const std::uint32_t colour = ToRgb32(desert.colors[band]);
        EXPECT_EQ(row[1 + 40 * band], colour) << band;
        EXPECT_EQ(row[40 + 40 * band], colour) << band;
    }

    // Every palette at every scale: each column inside the outline shows the band its place
    // along the strip falls in.
    for (int palette = 0; palette < PaletteCount; ++palette) {
        const Palette colours(palette);
        for (const int scale : PictureScales) {
            const int w = FineGridSize * scale;
            const int inner = w - 2 * scale;
            std::vector<std::uint32_t> legend(static_cast<std::size_t>(w) * LegendHeight * scale);
            DrawColourLegend(colours, 1.0, w, scale, legend.data(), w);
            for (int bandRow = LegendBandTop * scale;
                 bandRow < (LegendBandTop + LegendBandRows) * scale; bandRow += scale) {
                const std::uint32_t* line = legend.data() + bandRow * w;
                int wrong = 0;
                for (int column = scale; column < w - scale; ++column) {
                    const int band = LegendBandAt(colours.size, w, scale, column);
                    // The column's place along 0..1 lies within its band's values.
                    const double place = static_cast<double>(column - scale) / inner;
                    if (place < static_cast<double>(band) / colours.size - 1e-12 ||
                        place >= static_cast<double>(band + 1) / colours.size)
                        ++wrong;
                    if (line[column] != ToRgb32(colours.colors[band])) ++wrong;
                }
                EXPECT_EQ(wrong, 0) << "palette " << palette << ", scale " << scale;
            }
        }
    }
}

TEST(ColourLegend, BandsCoverTheirShareOfTheMaximum) {
    EXPECT_DOUBLE_EQ(LegendBandRange(12, 1.0, 0).low, 0.0);
    EXPECT_DOUBLE_EQ(LegendBandRange(12, 1.0, 2).low, 2.0 / 12);
    EXPECT_DOUBLE_EQ(LegendBandRange(12, 1.0, 2).high, 3.0 / 12);
    EXPECT_DOUBLE_EQ(LegendBandRange(12, 1.0, 11).high, 1.0);
    // The field's legend spans its actual strength.
    EXPECT_DOUBLE_EQ(LegendBandRange(5, 0.05, 4).low, 0.04);
    EXPECT_DOUBLE_EQ(LegendBandRange(5, 0.05, 4).high, 0.05);
}

TEST(ColourLegend, LabelsAreShortAndLocaleFree) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {1.0, "1"},
        {0.25, "0.25"},
        {1.0 / 12, "0.0833"},
        {2.0 / 3, "0.667"},
        {12345.0, "1.23e+04"},
        {0.0000123, "1.23e-05"},
        {std::nan(""), "nan"},
    };
    for (const Case& c : cases) EXPECT_EQ(LegendLabel(c.value), c.text) << c.value;
}

TEST(ColourLegend, LabelsTakeRoundEdgesAndNeverCrowd) {
    struct Case {
        int palette;
        std::vector<int> edges;
    };
    const Case cases[] = {
        {GrayScale, {0, 3, 6, 9, 12}},
        {Desert, {0, 1, 2, 3, 4, 5}},
        {Cosmic, {0, 3, 6, 9}},
        {Earth, {0, 4, 8, 12, 16}},
        {Spectrum, {0, 4, 8, 12, 16, 20}},
        {Radioactive, {0, 2, 4, 6, 7}},
    };
    for (const Case& c : cases) {
        const int size = PaletteSize(c.palette);
        for (const int scale : PictureScales) {
            EXPECT_EQ(LegendLabelledEdges(size, 1.0, FineGridSize * scale, scale), c.edges)
                << "palette " << c.palette << ", scale " << scale;
        }
    }
    // Long labels of a field's maximum leave fewer edges, but always both ends.
    const std::vector<int> field = LegendLabelledEdges(12, 0.0123456, FineGridSize, 1);
    ASSERT_GE(field.size(), 2u);
    EXPECT_EQ(field.front(), 0);
    EXPECT_EQ(field.back(), 12);
}

TEST(ColourLegend, EndLabelsSitAtTheEndsUnderTheirTicks) {
    const int width = FineGridSize;
    std::vector<std::uint32_t> pixels(width * LegendHeight);
    DrawColourLegend(Palette(GrayScale), 1.0, width, 1, pixels.data(), width);
    // "0" starts at the left edge, "1" ends at the right edge.
    EXPECT_EQ(GlyphMismatches(pixels, width, 0, LegendTextTop, '0'), 0);
    EXPECT_EQ(GlyphMismatches(pixels, width, width - GlyphWidth, LegendTextTop, '1'), 0);
    // Ticks under both ends and under the middle edge (6 of 12, column 1 + 100).
    const std::uint32_t* tickRow = pixels.data() + LegendTickTop * width;
    EXPECT_EQ(tickRow[0], LegendInk);
    EXPECT_EQ(tickRow[width - 1], LegendInk);
    EXPECT_EQ(tickRow[101], LegendInk);
    EXPECT_EQ(tickRow[50], LegendBackground);
    // Above the outline and below the text the strip is background.
    for (int column = 0; column < width; ++column) {
        EXPECT_EQ(pixels[column], LegendBackground);
        EXPECT_EQ(pixels[(LegendHeight - 1) * width + column], LegendBackground);
    }
}

// A window shown in German draws "0,25" where files and exported pictures draw "0.25": the same
// strip but for the marks, at the same places.
TEST(ColourLegend, DecimalMarkChangesOnlyTheMarks) {
    const int width = FineGridSize;
    std::vector<std::uint32_t> point(width * LegendHeight);
    std::vector<std::uint32_t> comma(width * LegendHeight);
    DrawColourLegend(Palette(GrayScale), 1.0, width, 1, point.data(), width);
    DrawColourLegend(Palette(GrayScale), 1.0, width, 1, comma.data(), width, ',');
    int differing = 0;
    for (std::size_t k = 0; k < point.size(); ++k) {
        if (point[k] == comma[k]) continue;
        ++differing;
        EXPECT_GE(static_cast<int>(k) / width, LegendTextTop);
    }
    EXPECT_GT(differing, 0);
    // The label "0.25" at edge 3 of 12 carries a comma where the point stood.
    const int edges[] = {3, 6, 9};
    for (const int edge : edges) {
        const int centre = LegendTickColumn(12, width, 1, edge);
        const std::string label = LegendLabel(edge / 12.0);
        const int left = centre - TextWidth(label, 1) / 2;
        const int mark = static_cast<int>(label.find('.'));
        ASSERT_GE(mark, 0);
        EXPECT_EQ(GlyphMismatches(comma, width, left + mark * GlyphAdvance, LegendTextTop, ','), 0)
            << label;
        EXPECT_EQ(GlyphMismatches(point, width, left + mark * GlyphAdvance, LegendTextTop, '.'), 0)
            << label;
    }
}

TEST(ComposedPicture, SizesAndPixelsAtEveryScale) {
    const std::vector<float> grid = AwkwardGrid();
    const Palette colours(Cosmic);
    for (const int scale : PictureScales) {
        for (const bool legend : {false, true}) {
            PictureRequest request;
            request.grid = grid.data();
            request.palette = Cosmic;
            request.scale = scale;
            request.legend = legend;
            const ComposedPicture picture = ComposePicture(request);
            const int side = 202 * scale;
            ASSERT_EQ(picture.width, side);
            ASSERT_EQ(picture.height, side + (legend ? 28 * scale : 0));
            int wrong = 0;
            for (int py = 0; py < side; ++py) {
                for (int px = 0; px < side; ++px) {
                    if (picture.pixels[py * side + px] !=
                        Expected(grid, colours, px / scale, py / scale))
                        ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0) << "scale " << scale;
            if (!legend) continue;
            // The legend under it is the legend drawn at the same scale.
            std::vector<std::uint32_t> strip(static_cast<std::size_t>(side) * 28 * scale);
            DrawColourLegend(colours, 1.0, side, scale, strip.data(), side);
            EXPECT_TRUE(std::equal(strip.begin(), strip.end(),
                                   picture.pixels.begin() + static_cast<long>(side) * side));
        }
    }
}

TEST(FieldProbe, RampsGiveTheirStrengthAndDirection) {
    // A potential rising by `step` per pixel along one axis (box y grows downward), as in a
    // parallel-plate field: the field points down the slope.
    struct Case {
        double perX;
        double perY;
        int degrees;
    };
    const Case cases[] = {
        {0.001, 0.0, 180},                     // rises to the right: points left
        {-0.001, 0.0, 0},   {0.0, 0.001, 90},  // rises downward: points up
        {0.0, -0.001, 270}, {-0.001, -0.001, 315},
    };
    for (const Case& c : cases) {
        std::vector<float> potential(FineCells);
        for (int x = 0; x < FineGridSize; ++x) {
            for (int y = 0; y < FineGridSize; ++y)
                potential[x * FineGridSize + y] = static_cast<float>(0.5 + c.perX * x + c.perY * y);
        }
        const FieldVector field = FieldAt(potential.data(), 100, 60);
        EXPECT_EQ(FieldDirectionDegrees(field), c.degrees) << c.perX << ", " << c.perY;
        EXPECT_NEAR(std::hypot(field.x, field.y), 2.0 * std::hypot(c.perX, c.perY), 1e-6);
        EXPECT_NEAR(FieldMaximum(potential.data()), 2.0 * std::hypot(c.perX, c.perY), 1e-6);
        // The outer ring has no field, as the picture shows it.
        EXPECT_EQ(FieldDirectionDegrees(FieldAt(potential.data(), 0, 60)), -1);
        EXPECT_EQ(FieldDirectionDegrees(FieldAt(potential.data(), 100, 201)), -1);
    }
    std::vector<float> flat(FineCells, 0.3f);
    EXPECT_EQ(FieldMaximum(flat.data()), 0.0f);
    EXPECT_EQ(FieldDirectionDegrees(FieldAt(flat.data(), 50, 50)), -1);
}

TEST(FieldProbe, MaximumIsWhatTheFieldWasScaledBy) {
    auto sim = MakeSimulation(9);
    for (int step = 0; step < 40; ++step) sim->RelaxStep();
    sim->UpdateField();
    const float maximum = FieldMaximum(sim->FinePotential.data());
    ASSERT_GT(maximum, 0.0f);
    // Strength times the maximum is the field's magnitude at every interior cell.
    double worst = 0.0;
    for (int x = 1; x < FineGridSize - 1; ++x) {
        for (int y = 1; y < FineGridSize - 1; ++y) {
            const FieldVector field = FieldAt(sim->FinePotential.data(), x, y);
            const double strength = sim->FieldStrength[x * FineGridSize + y];
            worst = std::max(worst, std::abs(strength * maximum - std::hypot(field.x, field.y)));
        }
    }
    EXPECT_LT(worst, 1e-6 * maximum);
    // Its brightest cell is exactly 1.
    EXPECT_EQ(*std::max_element(sim->FieldStrength.begin(), sim->FieldStrength.end()), 1.0f);
}
