// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures, lines, arrows and probes of grids finer than 202 x 202: the same box, the same
// picture sizes, finer cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BoxCells.h"
#include "Contours.h"
#include "DifferenceFromExact.h"
#include "FieldArrows.h"
#include "FieldProbe.h"
#include "FinerPotential.h"
#include "ImageFill.h"
#include "Palette.h"
#include "PictureComposer.h"
#include "PictureOverlays.h"
#include "PixelFont.h"
#include "ProbeSet.h"
#include "Simulation.h"
#include "TestSimulation.h"

using namespace kestrum;

namespace {

constexpr int F = FineGridSize;
// The fine grids' sides of the three grid resolutions.
constexpr int kSides[] = {202, 402, 802};

// Fine cells a box pixel on each fine grid: the finer grids' cells are 0.5 and 0.25 box pixels
// apart.
int CellsPerBoxPixel(int side) {
    return side == 202 ? 1 : side == 402 ? 2 : 4;
}

// Where cell `cell` of a fine grid of `side` cells lies in the box, in box pixels.
double BoxOf(int cell, int side) {
    return static_cast<double>(cell) / CellsPerBoxPixel(side);
}

// A smooth potential with hills, a valley and saddles between them, sampled at the middles of
// the cells of a grid of `side` cells over the box, so every side shows the same function.
double Hills(double x, double y) {
    const auto hill = [x, y](double cx, double cy, double width) {
        const double dx = x - cx;
        const double dy = y - cy;
        return std::exp(-(dx * dx + dy * dy) / (width * width));
    };
    return 0.2 + 0.6 * hill(60, 70, 30) + 0.5 * hill(140, 130, 25) + 0.4 * hill(150, 40, 20) +
           0.001 * x;
}

// A slope whose direction turns slowly over the box, so that moving a point by less than a box
// pixel hardly turns its field.
double Slope(double x, double y) {
    return 0.3 + 0.002 * x + 0.001 * y + 2e-6 * (x - 100) * (x - 100) - 1e-6 * (y - 50) * (y - 50);
}

std::vector<float> SampledOfSide(int side, double (*function)(double, double)) {
    std::vector<float> grid(static_cast<std::size_t>(side) * side);
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y)
            grid[static_cast<std::size_t>(x) * side + y] =
                static_cast<float>(function(BoxOf(x, side), BoxOf(y, side)));
    }
    return grid;
}

std::vector<float> HillsOfSide(int side) {
    return SampledOfSide(side, Hills);
}

// The standard grid's last line of cells repeats the one before it, as the doubled wall cells
// of every potential do; the finer grids end at the walls' cells.
std::vector<float> WithDoubledWalls(std::vector<float> grid) {
    for (int k = 0; k < F; ++k) {
        grid[static_cast<std::size_t>(F - 1) * F + k] =
            grid[static_cast<std::size_t>(F - 2) * F + k];
        grid[static_cast<std::size_t>(k) * F + F - 1] =
            grid[static_cast<std::size_t>(k) * F + F - 2];
    }
    return grid;
}

// The 202 x 202 grid with every cell repeated as a block of `factor` x `factor` cells, on a fine
// grid of `side` cells.
std::vector<float> Repeated(const std::vector<float>& grid, int factor, int side) {
    std::vector<float> fine(static_cast<std::size_t>(side) * side);
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y)
            fine[static_cast<std::size_t>(x) * side + y] = grid[(x / factor) * F + y / factor];
    }
    return fine;
}

ComposedPicture Compose(const std::vector<float>& grid, int gridSide, int scale, int levels,
                        bool arrows) {
    PictureRequest request;
    request.grid = grid.data();
    request.gridSide = gridSide;
    request.palette = Earth;
    request.scale = scale;
    request.contourLevels = levels;
    request.arrowPotential = arrows ? grid.data() : nullptr;
    return ComposePicture(request);
}

}  // namespace

// A finer grid that only repeats the 202 x 202 cells must give the 202 x 202 picture pixel for
// pixel: each picture pixel reads the finer cell under it, x across and y down.
TEST(FinerPictures, AGridOfRepeatedCellsGivesTheStandardPicture) {
    const std::vector<float> standard = WithDoubledWalls(HillsOfSide(F));
    for (const int side : {402, 802}) {
        SCOPED_TRACE(side);
        const std::vector<float> fine = Repeated(standard, CellsPerBoxPixel(side), side);
        for (const int scale : PictureScales) {
            SCOPED_TRACE(scale);
            const ComposedPicture expected = Compose(standard, F, scale, 0, false);
            const ComposedPicture got = Compose(fine, side, scale, 0, false);
            ASSERT_EQ(got.width, F * scale);
            ASSERT_EQ(got.height, F * scale);
            EXPECT_EQ(got.pixels, expected.pixels);
        }
    }
}

// At every size and grid the picture keeps its documented size, and where it has at least as
// many pixels as the grid has cells every cell shows: at 4x on the finest grid nearly one cell a
// pixel.
TEST(FinerPictures, PicturesKeepTheirSizesAndShowEveryFinerCell) {
    for (const int side : kSides) {
        SCOPED_TRACE(side);
        // Columns of cells alternately low and high, so every cell boundary is a change of colour.
        std::vector<float> stripes(static_cast<std::size_t>(side) * side);
        for (int x = 0; x < side; ++x) {
            for (int y = 0; y < side; ++y)
                stripes[static_cast<std::size_t>(x) * side + y] = (x % 2) ? 0.95f : 0.05f;
        }
        for (const int scale : PictureScales) {
            SCOPED_TRACE(scale);
            const ComposedPicture picture = Compose(stripes, side, scale, 0, false);
            const int width = F * scale;
            ASSERT_EQ(picture.width, width);
            ASSERT_EQ(picture.height, width);
            if (width < side) continue;
            for (const int row : {0, width / 2, width - 1}) {
                const std::uint32_t* pixels =
                    picture.pixels.data() + static_cast<std::size_t>(row) * width;
                int changes = 0;
                for (int px = 1; px < width; ++px) changes += pixels[px] != pixels[px - 1];
                EXPECT_EQ(changes, side - 1);
            }
        }
    }
}

// Lines traced on a finer grid lie where the function reaches their level, in cells of that
// grid, and each is drawn where the same function's line on the 202 x 202 grid is drawn.
TEST(FinerPictures, LinesOfAFinerGridFollowTheSameLevelsInTheBox) {
    ContourSet standard;
    const std::vector<float> standardGrid = HillsOfSide(F);
    TraceContours(standardGrid.data(), 10, standard);
    ASSERT_FALSE(standard.lines.empty());
    EXPECT_EQ(standard.gridSide, F);
    for (const int side : {402, 802}) {
        SCOPED_TRACE(side);
        const std::vector<float> grid = HillsOfSide(side);
        ContourSet fine;
        TraceContours(grid.data(), side, 10, fine);
        EXPECT_EQ(fine.gridSide, side);
        ASSERT_EQ(fine.levels.size(), standard.levels.size());
        for (const ContourLine& line : fine.lines) {
            const double level = fine.levels[line.level];
            const ContourPoint* points = fine.PointsOf(line);
            for (int k = 0; k < line.pointCount; ++k) {
                // The function at the point, in box pixels, is the level up to the
                // interpolation's error over one finer cell.
                const double x = points[k].x / CellsPerBoxPixel(side);
                const double y = points[k].y / CellsPerBoxPixel(side);
                ASSERT_NEAR(Hills(x, y), level, 2e-4);
                ASSERT_GE(points[k].x, 0.0);
                ASSERT_LE(points[k].x, side - 1.0);
            }
        }
        // Labels: the same font and pen for the same picture size at every grid side.
        for (const int scale : PictureScales) {
            const int pixels = F * scale;
            std::vector<std::uint32_t> canvas(static_cast<std::size_t>(pixels) * pixels, 0u);
            PictureOverlayWork standardWork;
            PictureOverlayWork fineWork;
            standardWork.DrawContours(standardGrid.data(), 10, {canvas.data(), pixels, pixels});
            fineWork.DrawContours(grid.data(), side, 10, {canvas.data(), pixels, pixels});
            ASSERT_FALSE(fineWork.Labels().empty());
            for (const ContourLabel& label : fineWork.Labels()) {
                EXPECT_EQ(label.boxHeight, standardWork.Labels().front().boxHeight);
                EXPECT_EQ(label.boxWidth, TextWidth(label.text, scale) + 2 * scale);
            }
        }
    }
}

// Arrows stand on the same box pixels at every grid side, point the same way and are as long in
// box pixels, and they are drawn from the middles of their finer cells.
TEST(FinerPictures, ArrowsStandOnTheSameBoxPixelsAtEverySide) {
    const std::vector<float> standardGrid = SampledOfSide(F, Slope);
    std::vector<FieldArrow> standard;
    FieldArrowsOf(standardGrid.data(), FieldMaximum(standardGrid.data()), standard);
    ASSERT_GT(standard.size(), 50u);
    for (const int side : {402, 802}) {
        SCOPED_TRACE(side);
        const std::vector<float> grid = SampledOfSide(side, Slope);
        std::vector<FieldArrow> arrows;
        FieldArrowsOf(grid.data(), side, FieldMaximum(grid.data(), side), arrows);
        // Each arrow's cell is the one under a box pixel of the standard arrows' lattice.
        int matched = 0;
        for (const FieldArrow& arrow : arrows) {
            const FieldArrow* same = nullptr;
            for (const FieldArrow& other : standard) {
                if (FineCellOfBoxPixel(other.cellX, side) == arrow.cellX &&
                    FineCellOfBoxPixel(other.cellY, side) == arrow.cellY)
                    same = &other;
            }
            if (!same) continue;
            ++matched;
            EXPECT_NEAR(arrow.directionX, same->directionX, 0.01);
            EXPECT_NEAR(arrow.directionY, same->directionY, 0.01);
            EXPECT_NEAR(arrow.length / CellsPerBoxPixel(side), same->length, 0.02 * same->length);
        }
        // Arrows near the cut-off length may come and go; nearly all are the same.
        EXPECT_GE(matched, static_cast<int>(standard.size()) - 3);
        EXPECT_LE(arrows.size(), standard.size() + 3);

        // Drawn: the tail in the middle of its finer cell shows the light core.
        for (const int scale : PictureScales) {
            const int pixels = F * scale;
            const ComposedPicture picture = Compose(grid, side, scale, 0, true);
            for (const FieldArrow& arrow : arrows) {
                const double perCell = static_cast<double>(scale) / CellsPerBoxPixel(side);
                const int px = static_cast<int>(std::floor((arrow.cellX + 0.5) * perCell));
                const int py = static_cast<int>(std::floor((arrow.cellY + 0.5) * perCell));
                ASSERT_EQ(picture.pixels[static_cast<std::size_t>(py) * pixels + px], OverlayLight);
            }
        }
    }
}

// A probe keeps its box pixel and reads the cell of the finer grid that pixel lies in; its field
// spans that cell's neighbours. A table of places, the walls' pixels among them.
TEST(FinerPictures, ProbesReadTheCellUnderTheirBoxPixel) {
    struct Place {
        int x;
        int y;
    };
    const Place places[] = {{0, 0}, {1, 1}, {101, 37}, {200, 201}, {201, 201}, {57, 150}};
    for (const int side : kSides) {
        SCOPED_TRACE(side);
        // Every cell a value of its own, with a gradient that differs across and down.
        std::vector<float> grid(static_cast<std::size_t>(side) * side);
        for (int x = 0; x < side; ++x) {
            for (int y = 0; y < side; ++y)
                grid[static_cast<std::size_t>(x) * side + y] =
                    static_cast<float>(x * 3 + y * 0.25 + 0.001 * ((x * 7 + y) % 5));
        }
        for (const Place& place : places) {
            SCOPED_TRACE(place.x * 1000 + place.y);
            const Probe probe{1, place.x, place.y};
            const ProbeReading reading = ReadProbe(grid.data(), side, probe);
            // The last box pixel lies past a finer grid's last cell, the walls', and shows it.
            const int cx = std::min(place.x * CellsPerBoxPixel(side), side - 1);
            const int cy = std::min(place.y * CellsPerBoxPixel(side), side - 1);
            ASSERT_LT(cx, side);
            EXPECT_EQ(reading.potential,
                      static_cast<double>(grid[static_cast<std::size_t>(cx) * side + cy]));
            const bool edge = cx < 1 || cy < 1 || cx > side - 2 || cy > side - 2;
            if (edge) {
                EXPECT_EQ(reading.strength, 0.0);
            } else {
                const auto at = [&](int x, int y) {
                    return static_cast<double>(grid[static_cast<std::size_t>(x) * side + y]);
                };
                EXPECT_EQ(reading.field.x, -(at(cx + 1, cy) - at(cx - 1, cy)));
                EXPECT_EQ(reading.field.y, at(cx, cy + 1) - at(cx, cy - 1));
            }
        }
        const Probe a{1, 20, 30};
        const Probe b{2, 150, 90};
        EXPECT_EQ(
            PotentialDifference(grid.data(), side, a, b),
            ReadProbe(grid.data(), side, a).potential - ReadProbe(grid.data(), side, b).potential);
    }
}

// The largest strength at a finer side is the largest central-difference strength over its
// interior, as the read-out forms it, and the differences between two grids see every cell.
TEST(FinerPictures, FieldMaximumAndDifferencesCoverTheWholeFinerGrid) {
    for (const int side : kSides) {
        SCOPED_TRACE(side);
        const std::vector<float> grid = HillsOfSide(side);
        double largest = 0.0;
        for (int x = 1; x < side - 1; ++x) {
            for (int y = 1; y < side - 1; ++y) {
                const FieldVector field = FieldAtOfSide(grid.data(), side, x, y);
                largest = std::max(largest, std::hypot(field.x, field.y));
            }
        }
        EXPECT_EQ(FieldMaximum(grid.data(), side), static_cast<float>(largest));

        // A change in the last cell, far from the first 202 x 202 cells.
        std::vector<float> other = grid;
        other.back() += 0.5f;
        other[static_cast<std::size_t>(side - 2) * side + side - 2] += 0.25f;
        EXPECT_NEAR(LargestPotentialDifference(other.data(), grid.data(), side), 0.5, 1e-6);
        EXPECT_GT(LargestStrengthDifference(other.data(), grid.data(), side), 0.2);
    }
}

// The arrows and the legend of a finer field are scaled by the largest strength its own field
// was scaled by, to the bit.
TEST(FinerPictures, FieldMaximumIsTheFinerFieldsOwn) {
    auto sim = MakeSimulation(12);
    for (const int gridSide : {201, 401}) {
        SCOPED_TRACE(gridSide);
        FinerPotential finer(gridSide);
        finer.Solve(*sim);
        finer.ComputeField();
        EXPECT_EQ(FieldMaximum(finer.Potential(), finer.FineSide()), finer.FieldMaximum());
        EXPECT_GT(finer.FieldMaximum(), 0.0f);
    }
}
