// SPDX-License-Identifier: GPL-3.0-or-later
// The equipotential lines and the field arrows: exact crossing points on the
// grid, closed, nested and symmetric lines around one centred charge, arrows
// that point down the potential, and how both are drawn over a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "BoxCells.h"
#include "Contours.h"
#include "FieldArrows.h"
#include "FieldProbe.h"
#include "ImageFill.h"
#include "Palette.h"
#include "PictureComposer.h"
#include "PictureOverlays.h"
#include "PixelCanvas.h"
#include "PixelFont.h"
#include "TestSimulation.h"

using namespace kestrum;

namespace {

constexpr int F = FineGridSize;
// The middle of the fine grid: cell 100, where a charge at box (101, 101) is held.
constexpr int kMiddle = 100;

float ValueAt(const std::vector<float>& grid, int x, int y) {
    return grid[x * F + y];
}

// The potential of one charge in the middle of the box with all four walls at 10, relaxed by
// plain Jacobi sweeps, which treat every direction alike, until the relaxation converges.
std::vector<float> CentredChargePotential() {
    auto sim = MakeSimulation(1);
    PlaceCharges(*sim, {{101.0f, 101.0f}});
    sim->settings->SetWallCharges(10, 10, 10, 10);
    sim->settings->SetRelaxationParameters(RelaxDirectSor, 0, 1e-5f);
    sim->inPlaceSweep = 0;
    sim->overRelax = 0;
    sim->potentialValid = 0;
    RelaxToConvergence(*sim, 20000);
    EXPECT_EQ(sim->relaxStopped, 1);
    return std::vector<float>(sim->FinePotential.begin(), sim->FinePotential.end());
}

// A smooth potential with hills, a valley and saddles between them.
std::vector<float> HillsPotential() {
    std::vector<float> grid(FineCells);
    for (int x = 0; x < F; ++x) {
        for (int y = 0; y < F; ++y) {
            const auto hill = [x, y](double cx, double cy, double width) {
                const double dx = x - cx;
                const double dy = y - cy;
                return std::exp(-(dx * dx + dy * dy) / (width * width));
            };
            grid[x * F + y] =
                static_cast<float>(0.2 + 0.6 * hill(60, 70, 30) + 0.5 * hill(140, 130, 25) +
                                   0.4 * hill(150, 40, 20) + 0.001 * x);
        }
    }
    return grid;
}

// Whether a point lies inside a closed line (even-odd rule).
bool Inside(const ContourSet& set, const ContourLine& line, ContourPoint point) {
    const ContourPoint* points = set.PointsOf(line);
    bool inside = false;
    for (int k = 0, j = line.pointCount - 1; k < line.pointCount; j = k++) {
        const ContourPoint& a = points[k];
        const ContourPoint& b = points[j];
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Points of a level in millionths of a cell, so two sets can be compared whole; a mirrored point
// differs from its original by rounding far below that.
using PointKey = std::pair<long long, long long>;
PointKey KeyOf(double x, double y) {
    return {std::llround(x * 1e6), std::llround(y * 1e6)};
}

std::set<PointKey> PointsOfLevel(const ContourSet& set, int level,
                                 ContourPoint (*map)(ContourPoint)) {
    std::set<PointKey> keys;
    for (const ContourLine& line : set.lines) {
        if (line.level != level) continue;
        for (int k = 0; k < line.pointCount; ++k) {
            const ContourPoint p = map(set.PointsOf(line)[k]);
            keys.insert(KeyOf(p.x, p.y));
        }
    }
    return keys;
}

ContourPoint Unchanged(ContourPoint p) {
    return p;
}
ContourPoint MirrorAcross(ContourPoint p) {
    return {2.0 * kMiddle - p.x, p.y};
}
ContourPoint MirrorDown(ContourPoint p) {
    return {p.x, 2.0 * kMiddle - p.y};
}
ContourPoint MirrorDiagonal(ContourPoint p) {
    return {p.y, p.x};
}

// The value at a point of a cell edge by linear interpolation of its two ends; the check that
// the point lies on an edge is the caller's.
double InterpolatedAt(const std::vector<float>& grid, ContourPoint p) {
    const int x = static_cast<int>(std::floor(p.x));
    const int y = static_cast<int>(std::floor(p.y));
    if (p.x == x) {
        const double t = p.y - y;
        return ValueAt(grid, x, y) + t * (double(ValueAt(grid, x, y + 1)) - ValueAt(grid, x, y));
    }
    const double t = p.x - x;
    return ValueAt(grid, x, y) + t * (double(ValueAt(grid, x + 1, y)) - ValueAt(grid, x, y));
}

ComposedPicture PlainPicture(const std::vector<float>& grid, int scale) {
    PictureRequest request;
    request.grid = grid.data();
    request.palette = Earth;
    request.scale = scale;
    return ComposePicture(request);
}

}  // namespace

TEST(Contours, LevelsAreEvenlySpacedStrictlyBetweenTheExtremes) {
    const std::vector<double> five = ContourLevelValues(0.1, 1.0, 5);
    ASSERT_EQ(five.size(), 5u);
    for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(five[k], 0.1 + 0.15 * (k + 1));
    EXPECT_TRUE(ContourLevelValues(0.5, 0.5, 10).empty());
    EXPECT_TRUE(ContourLevelValues(0.0, 1.0, 0).empty());
    EXPECT_TRUE(ContourLevelValues(0.0, std::numeric_limits<double>::infinity(), 5).empty());

    // A grid that is all one value (the potential before any relaxation) has no lines.
    std::vector<float> flat(FineCells, 0.0f);
    ContourSet set;
    TraceContours(flat.data(), 10, set);
    EXPECT_TRUE(set.levels.empty());
    EXPECT_TRUE(set.lines.empty());

    // More levels than a tracing draws are cut to the most it draws, spread over the whole
    // range, each level still with its lines.
    const std::vector<float> hills = HillsPotential();
    TraceContours(hills.data(), 1000, set);
    ASSERT_EQ(static_cast<int>(set.levels.size()), MaxContourLevels);
    std::vector<bool> drawn(MaxContourLevels, false);
    for (const ContourLine& line : set.lines) drawn[line.level] = true;
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), true), MaxContourLevels);
}

TEST(Contours, EveryPointLiesOnACellEdgeWhereItsLevelInterpolatesExactly) {
    const std::vector<float> grid = HillsPotential();
    ContourSet set;
    for (const int levels : ContourLevelChoices) {
        TraceContours(grid.data(), levels, set);
        ASSERT_EQ(static_cast<int>(set.levels.size()), levels);
        int saddleLevels = 0;
        std::vector<int> linesOfLevel(levels, 0);
        for (const ContourLine& line : set.lines) {
            ++linesOfLevel[line.level];
            const double level = set.levels[line.level];
            const ContourPoint* points = set.PointsOf(line);
            ASSERT_GE(line.pointCount, 2);
            for (int k = 0; k < line.pointCount; ++k) {
                const ContourPoint p = points[k];
                // On an edge: one coordinate is a whole cell, the other within one cell step.
                ASSERT_TRUE(p.x == std::floor(p.x) || p.y == std::floor(p.y));
                ASSERT_NEAR(InterpolatedAt(grid, p), level, 1e-12);
                // Consecutive points share a cell.
                const ContourPoint q = points[(k + 1) % line.pointCount];
                if (k + 1 < line.pointCount || line.closed) {
                    ASSERT_LE(std::fabs(q.x - p.x), 1.0);
                    ASSERT_LE(std::fabs(q.y - p.y), 1.0);
                }
            }
            // An open line ends on the border of the grid.
            if (!line.closed) {
                for (const ContourPoint& end : {points[0], points[line.pointCount - 1]}) {
                    EXPECT_TRUE(end.x == 0 || end.y == 0 || end.x == F - 1 || end.y == F - 1)
                        << end.x << "," << end.y;
                }
            }
            // Higher values lie on the right of the line as drawn (y downward): the higher end
            // of the edge under a point lies to the right of the way the line goes on from it.
            for (int k = 0; k + 1 < line.pointCount; ++k) {
                const ContourPoint p = points[k];
                const bool alongY = p.x == std::floor(p.x);
                if (alongY && p.y == std::floor(p.y)) continue;
                const int x = static_cast<int>(std::floor(p.x));
                const int y = static_cast<int>(std::floor(p.y));
                const int endX = alongY ? x : x + 1;
                const int endY = alongY ? y + 1 : y;
                const bool firstEndHigher = ValueAt(grid, x, y) > ValueAt(grid, endX, endY);
                const double highX = firstEndHigher ? x : endX;
                const double highY = firstEndHigher ? y : endY;
                const double dx = points[k + 1].x - p.x;
                const double dy = points[k + 1].y - p.y;
                ASSERT_GT((highX - p.x) * -dy + (highY - p.y) * dx, 0.0);
                break;
            }
        }
        for (const int count : linesOfLevel) saddleLevels += count > 1 ? 1 : 0;
        // The hills give several separate lines at some levels.
        EXPECT_GT(saddleLevels, 0);
    }
}

TEST(Contours, CellsWithoutAFiniteValueAreLeftOut) {
    std::vector<float> grid(FineCells);
    for (int x = 0; x < F; ++x)
        for (int y = 0; y < F; ++y) grid[x * F + y] = static_cast<float>(x) / (F - 1);
    grid[100 * F + 100] = std::nanf("");
    grid[40 * F + 20] = std::numeric_limits<float>::infinity();
    ContourSet set;
    TraceContours(grid.data(), 5, set);
    ASSERT_EQ(set.levels.size(), 5u);
    EXPECT_DOUBLE_EQ(set.levels[0], 1.0 / 6.0);
    for (const ContourPoint& point : set.points) {
        EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
    }
    // The vertical lines of the ramp, except where the level 0.5 meets the missing value:
    // there its line breaks in two.
    EXPECT_EQ(set.lines.size(), 6u);
}

TEST(Contours, OneCentredChargeGivesClosedNestedSymmetricLines) {
    const std::vector<float> potential = CentredChargePotential();
    // Jacobi sweeps keep the potential symmetric to the bit.
    for (int x = 0; x <= 2 * kMiddle; ++x) {
        for (int y = 0; y <= 2 * kMiddle; ++y) {
            ASSERT_EQ(ValueAt(potential, x, y), ValueAt(potential, 2 * kMiddle - x, y));
            ASSERT_EQ(ValueAt(potential, x, y), ValueAt(potential, y, x));
        }
    }
    ContourSet set;
    for (const int levels : ContourLevelChoices) {
        TraceContours(potential.data(), levels, set);
        ASSERT_EQ(static_cast<int>(set.levels.size()), levels);
        // One closed loop a level, round the charge, each inside the one before.
        ASSERT_EQ(static_cast<int>(set.lines.size()), levels);
        for (int k = 0; k < levels; ++k) {
            const ContourLine& line = set.lines[k];
            EXPECT_EQ(line.level, k);
            EXPECT_TRUE(line.closed);
            EXPECT_TRUE(Inside(set, line, {kMiddle, kMiddle})) << "level " << k;
            if (k > 0) {
                for (int p = 0; p < line.pointCount; ++p)
                    ASSERT_TRUE(Inside(set, set.lines[k - 1], set.PointsOf(line)[p]));
            }
            // Each loop is its own mirror image across, down and along the diagonal.
            const std::set<PointKey> points = PointsOfLevel(set, k, Unchanged);
            EXPECT_EQ(PointsOfLevel(set, k, MirrorAcross), points);
            EXPECT_EQ(PointsOfLevel(set, k, MirrorDown), points);
            EXPECT_EQ(PointsOfLevel(set, k, MirrorDiagonal), points);
        }
    }
}

TEST(FieldArrows, OneCentredChargeSendsEveryArrowAwayFromItTowardTheWalls) {
    const std::vector<float> potential = CentredChargePotential();
    const float maximum = FieldMaximum(potential.data());
    std::vector<FieldArrow> arrows;
    FieldArrowsOf(potential.data(), maximum, arrows);
    ASSERT_GT(arrows.size(), 200u);
    std::set<std::pair<int, int>> cells;
    for (const FieldArrow& arrow : arrows) {
        cells.insert({arrow.cellX, arrow.cellY});
        EXPECT_EQ((arrow.cellX - ArrowFirstCell) % ArrowSpacing, 0);
        EXPECT_EQ((arrow.cellY - ArrowFirstCell) % ArrowSpacing, 0);
        EXPECT_NE(ValueAt(potential, arrow.cellX, arrow.cellY), 1.0f);
        EXPECT_NEAR(std::hypot(arrow.directionX, arrow.directionY), 1.0, 1e-12);
        EXPECT_GE(arrow.length, ArrowShortest);
        EXPECT_LE(arrow.length, ArrowLongest);
        // Away from the charge ...
        const double awayX = arrow.cellX - kMiddle;
        const double awayY = arrow.cellY - kMiddle;
        EXPECT_GT(arrow.directionX * awayX + arrow.directionY * awayY, 0.0)
            << arrow.cellX << "," << arrow.cellY;
        // ... toward the nearest wall, whose potential is the lowest ...
        if (std::fabs(awayX) > std::fabs(awayY) + ArrowSpacing) {
            EXPECT_GT(arrow.directionX * awayX, 0.0);
        }
        if (std::fabs(awayY) > std::fabs(awayX) + ArrowSpacing) {
            EXPECT_GT(arrow.directionY * awayY, 0.0);
        }
        // ... and down the potential.
        const int nextX = arrow.cellX + static_cast<int>(std::lround(2 * arrow.directionX));
        const int nextY = arrow.cellY + static_cast<int>(std::lround(2 * arrow.directionY));
        EXPECT_LT(ValueAt(potential, nextX, nextY), ValueAt(potential, arrow.cellX, arrow.cellY));
    }
    // None on the charge's held block; and the arrows are as symmetric as the potential.
    EXPECT_EQ(cells.count({kMiddle, kMiddle}), 0u);
    for (const FieldArrow& arrow : arrows) {
        EXPECT_EQ(cells.count({2 * kMiddle - arrow.cellX, arrow.cellY}), 1u);
        EXPECT_EQ(cells.count({arrow.cellY, arrow.cellX}), 1u);
    }
}

TEST(FieldArrows, LengthGrowsWithStrengthUpToTheCap) {
    // A potential falling to the right ever more steeply: the field grows from left to right.
    std::vector<float> potential(FineCells);
    for (int x = 0; x < F; ++x)
        for (int y = 0; y < F; ++y)
            potential[x * F + y] = static_cast<float>(0.9 - 0.00002 * x * x);
    std::vector<FieldArrow> arrows;
    FieldArrowsOf(potential.data(), FieldMaximum(potential.data()), arrows);
    ASSERT_FALSE(arrows.empty());
    double previous = 0.0;
    int previousX = -1;
    for (const FieldArrow& arrow : arrows) {
        if (arrow.cellY != ArrowFirstCell) continue;
        EXPECT_DOUBLE_EQ(arrow.directionX, 1.0);
        EXPECT_DOUBLE_EQ(arrow.directionY, 0.0);
        if (previousX >= 0) {
            EXPECT_GE(arrow.length, previous);
        }
        previous = arrow.length;
        previousX = arrow.cellX;
    }
    EXPECT_DOUBLE_EQ(previous, ArrowLongest);
    // The weakest field, near the left, is too weak for an arrow to show its direction.
    EXPECT_GT(arrows.front().cellX, ArrowFirstCell);

    // No field, or no field maximum, gives no arrows.
    std::vector<float> flat(FineCells, 0.5f);
    FieldArrowsOf(flat.data(), FieldMaximum(flat.data()), arrows);
    EXPECT_TRUE(arrows.empty());
    FieldArrowsOf(potential.data(), std::nanf(""), arrows);
    EXPECT_TRUE(arrows.empty());
}

TEST(PictureOverlays, LinesAndLabelsAreDrawnLightOnDarkAndLeaveTheRestAlone) {
    const std::vector<float> potential = HillsPotential();
    for (const int scale : {1, 2, 4}) {
        SCOPED_TRACE(scale);
        const ComposedPicture plain = PlainPicture(potential, scale);
        PictureRequest request;
        request.grid = potential.data();
        request.palette = Earth;
        request.scale = scale;
        request.contourLevels = 10;
        const ComposedPicture lined = ComposePicture(request);
        ASSERT_EQ(lined.pixels.size(), plain.pixels.size());
        int changed = 0;
        for (std::size_t k = 0; k < plain.pixels.size(); ++k) {
            if (lined.pixels[k] == plain.pixels[k]) continue;
            ++changed;
            ASSERT_TRUE(lined.pixels[k] == OverlayLight || lined.pixels[k] == OverlayDark);
        }
        EXPECT_GT(changed, 0);

        // The same lines and labels as the work the program's windows keep.
        PictureOverlayWork work;
        std::vector<std::uint32_t> again = plain.pixels;
        const int side = FineGridSize * scale;
        work.DrawContours(potential.data(), 10, {again.data(), side, side});
        EXPECT_EQ(again, lined.pixels);

        // Labels lie inside the picture, apart from each other, each with its level's text.
        const std::vector<ContourLabel>& labels = work.Labels();
        ASSERT_FALSE(labels.empty());
        for (std::size_t a = 0; a < labels.size(); ++a) {
            const ContourLabel& label = labels[a];
            EXPECT_GE(label.boxLeft, 0);
            EXPECT_GE(label.boxTop, 0);
            EXPECT_LE(label.boxLeft + label.boxWidth, side);
            EXPECT_LE(label.boxTop + label.boxHeight, side);
            EXPECT_EQ(
                label.text,
                ContourLabelText(work.Contours().levels[work.Contours().lines[label.line].level]));
            EXPECT_EQ(label.boxWidth, TextWidth(label.text, scale) + 2 * scale);
            for (std::size_t b = a + 1; b < labels.size(); ++b) {
                const ContourLabel& other = labels[b];
                const bool apart = label.boxLeft + label.boxWidth <= other.boxLeft ||
                                   other.boxLeft + other.boxWidth <= label.boxLeft ||
                                   label.boxTop + label.boxHeight <= other.boxTop ||
                                   other.boxTop + other.boxHeight <= label.boxTop;
                EXPECT_TRUE(apart);
            }
        }
        // Every point of a line shows the light core, except under a label, which cuts it.
        const auto underLabel = [&labels](int px, int py) {
            for (const ContourLabel& label : labels) {
                if (px >= label.boxLeft && px < label.boxLeft + label.boxWidth &&
                    py >= label.boxTop && py < label.boxTop + label.boxHeight)
                    return true;
            }
            return false;
        };
        for (const ContourPoint& point : work.Contours().points) {
            const int px = static_cast<int>(std::floor((point.x + 0.5) * scale));
            const int py = static_cast<int>(std::floor((point.y + 0.5) * scale));
            if (underLabel(px, py)) continue;
            ASSERT_EQ(lined.pixels[static_cast<std::size_t>(py) * side + px], OverlayLight);
        }
    }
}

// The lines without labels are every line's outline pressed along it, then every line's core,
// each line through one PenPresses: at the three grid sides, with pens of odd and even width,
// and hills in the corners so that lines run along the top and left edges, where the outline
// and the core pen are placed apart by rounding.
namespace {

// Draws `contours` without labels through DrawContourLines and, line by line through one
// PenPresses, every outline and then every core; the two must agree.
void ExpectLinesAreTheirPresses(const ContourSet& contours, int side) {
    const int stride = side + 5;
    std::vector<std::uint32_t> drawn(static_cast<std::size_t>(stride) * side, 0xff336699u);
    std::vector<std::uint32_t> pressed = drawn;
    ContourStrokeWork work;
    DrawContourLines(contours, {}, {drawn.data(), stride, side}, work);
    // Drawn twice with the same work: the same pixels.
    DrawContourLines(contours, {}, {drawn.data(), stride, side}, work);

    const PixelCanvas canvas{pressed.data(), stride, side, side};
    const double scale =
        static_cast<double>(side) / FineGridSize * BoxPixelsPerFineCell(contours.gridSide);
    const auto at = [scale](const ContourPoint& point) {
        return PixelPoint{(point.x + 0.5) * scale, (point.y + 0.5) * scale};
    };
    const int pen = OverlayPenWidth(side);
    for (const int width : {3 * pen, pen}) {
        for (const ContourLine& line : contours.lines) {
            const ContourPoint* points = contours.PointsOf(line);
            PenPresses presses(canvas, width, width == pen ? OverlayLight : OverlayDark);
            for (int k = 0; k + 1 < line.pointCount; ++k)
                presses.StrokeUpTo(at(points[k]), at(points[k + 1]));
            if (line.closed) {
                presses.StrokeUpTo(at(points[line.pointCount - 1]), at(points[0]));
            } else {
                presses.Press(at(points[line.pointCount - 1]));
            }
        }
    }
    ASSERT_EQ(drawn, pressed);
}

}  // namespace

// The lines without labels are every line's outline pressed along it, then every line's core,
// each line through one PenPresses: at the three grid sides, with pens of odd and even width,
// and hills in the corners so that lines run along the top and left edges.
TEST(PictureOverlays, LinesAreTheOutlinesAndThenTheCoresPressedAlongEveryLine) {
    struct Case {
        int gridSide;
        int side;
    };
    const Case cases[] = {{202, 150}, {202, 202}, {202, 607},  {402, 303},
                          {402, 870}, {802, 870}, {802, 1013}, {802, 1212}};
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.gridSide << " cells, " << test.side << " pixels");
        const int n = test.gridSide;
        std::vector<float> grid(static_cast<std::size_t>(n) * n);
        for (int x = 0; x < n; ++x) {
            for (int y = 0; y < n; ++y) {
                const double u = static_cast<double>(x) / (n - 1);
                const double v = static_cast<double>(y) / (n - 1);
                const auto hill = [u, v](double cx, double cy, double width) {
                    return std::exp(-((u - cx) * (u - cx) + (v - cy) * (v - cy)) / (width * width));
                };
                grid[static_cast<std::size_t>(x) * n + y] = static_cast<float>(
                    hill(0.0, 0.0, 0.3) + hill(0.0, 0.7, 0.15) + hill(0.6, 0.0, 0.2) +
                    0.8 * hill(0.5, 0.5, 0.1) + 0.05 * std::sin(37.0 * u + 23.0 * v));
            }
        }
        ContourSet contours;
        TraceContours(grid.data(), n, 20, contours);
        ASSERT_FALSE(contours.lines.empty());
        ExpectLinesAreTheirPresses(contours, test.side);
    }

    // A line of one point a hair left of a pixel's middle near the left edge: at 808 pixels
    // (pens of 4 and 12) it lies at 1.5 - 2^-52 pixels, where the core pen's place is -1 but
    // the outline's offset of 5.5 rounds the hair away and places it at -4, not -5.
    ContourSet edge;
    const double hair = std::ldexp(1.0, -54);
    edge.points = {{-0.125 - hair, 10.0}, {0.3, 10.2}, {0.2, 20.0}, {-0.125 - hair, 30.25}};
    edge.lines = {{0, 0, 1, false}, {0, 1, 3, true}};
    ExpectLinesAreTheirPresses(edge, 808);
}

// The labels of a window shown in German carry a decimal comma, in the same places.
TEST(PictureOverlays, LabelsTakeTheDecimalMarkInTheirPlaces) {
    const std::vector<float> potential = HillsPotential();
    const int side = FineGridSize;
    std::vector<std::uint32_t> pointPixels(std::size_t(side) * side, 0xff336699u);
    std::vector<std::uint32_t> commaPixels = pointPixels;
    PictureOverlayWork point;
    PictureOverlayWork comma;
    point.DrawContours(potential.data(), 10, {pointPixels.data(), side, side});
    comma.DrawContours(potential.data(), 10, {commaPixels.data(), side, side}, ',');
    ASSERT_EQ(point.Labels().size(), comma.Labels().size());
    ASSERT_FALSE(point.Labels().empty());
    for (std::size_t k = 0; k < point.Labels().size(); ++k) {
        std::string expected = point.Labels()[k].text;
        std::replace(expected.begin(), expected.end(), '.', ',');
        EXPECT_EQ(comma.Labels()[k].text, expected);
        EXPECT_EQ(comma.Labels()[k].boxLeft, point.Labels()[k].boxLeft);
        EXPECT_EQ(comma.Labels()[k].boxTop, point.Labels()[k].boxTop);
    }
    EXPECT_NE(commaPixels, pointPixels);
}

TEST(PictureOverlays, ArrowsAreDrawnFromTheirCellsAndScaleWithThePicture) {
    const std::vector<float> potential = CentredChargePotential();
    std::vector<FieldArrow> arrows;
    FieldArrowsOf(potential.data(), FieldMaximum(potential.data()), arrows);
    ASSERT_FALSE(arrows.empty());
    for (const int scale : {1, 2, 4}) {
        SCOPED_TRACE(scale);
        const int side = FineGridSize * scale;
        const ComposedPicture plain = PlainPicture(potential, scale);
        PictureRequest request;
        request.grid = potential.data();
        request.palette = Earth;
        request.scale = scale;
        request.arrowPotential = potential.data();
        const ComposedPicture withArrows = ComposePicture(request);
        for (const FieldArrow& arrow : arrows) {
            // The tail in the middle of its cell shows the light core, and so does the tip.
            const double tailX = (arrow.cellX + 0.5) * scale;
            const double tailY = (arrow.cellY + 0.5) * scale;
            const auto lightNear = [&](double x, double y, int reach) {
                for (int dy = -reach; dy <= reach; ++dy) {
                    for (int dx = -reach; dx <= reach; ++dx) {
                        const int px = static_cast<int>(std::floor(x)) + dx;
                        const int py = static_cast<int>(std::floor(y)) + dy;
                        if (px >= 0 && py >= 0 && px < side && py < side &&
                            withArrows.pixels[static_cast<std::size_t>(py) * side + px] ==
                                OverlayLight)
                            return true;
                    }
                }
                return false;
            };
            ASSERT_TRUE(lightNear(tailX, tailY, 0));
            ASSERT_TRUE(lightNear(tailX + arrow.length * arrow.directionX * scale,
                                  tailY + arrow.length * arrow.directionY * scale, 1));
        }
        // Nothing but the arrows' light cores and dark outlines changes the picture.
        for (std::size_t k = 0; k < plain.pixels.size(); ++k) {
            if (withArrows.pixels[k] != plain.pixels[k]) {
                ASSERT_TRUE(withArrows.pixels[k] == OverlayLight ||
                            withArrows.pixels[k] == OverlayDark);
            }
        }
    }
}

// A stroke fills rectangles of the pen's squares that share a row or a column of places; the
// pixels must be those of pressing the pen at every step, clipped at the canvas's edges.
TEST(PixelCanvas, StrokesAreTheUnionOfThePenPressedAtEveryStep) {
    constexpr int kSide = 60;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(-8.0, kSide + 8.0);
    for (int trial = 0; trial < 400; ++trial) {
        const int pen = 1 + trial % 13;
        const PixelPoint from{place(random), place(random)};
        // Short segments as a finer grid's lines have them, and long ones across the canvas.
        PixelPoint to{place(random), place(random)};
        if (trial % 2 == 0) to = {from.x + (to.x - from.x) / 20.0, from.y + (to.y - from.y) / 20.0};
        std::vector<std::uint32_t> stroked(kSide * kSide, 0u);
        std::vector<std::uint32_t> pressed(kSide * kSide, 0u);
        const PixelCanvas strokedCanvas{stroked.data(), kSide, kSide, kSide};
        StrokeUpTo(strokedCanvas, from, to, pen, 0xff123456u);
        // The pen pressed at every step, as the stroke's steps place it.
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        const int steps =
            std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy)))));
        const double offset = pen / 2.0 - 0.5;
        for (int k = 0; k < steps; ++k) {
            const int left = static_cast<int>(std::floor(from.x + dx / steps * k - offset));
            const int top = static_cast<int>(std::floor(from.y + dy / steps * k - offset));
            for (int y = std::max(top, 0); y < std::min(top + pen, kSide); ++y) {
                for (int x = std::max(left, 0); x < std::min(left + pen, kSide); ++x)
                    pressed[y * kSide + x] = 0xff123456u;
            }
        }
        ASSERT_EQ(stroked, pressed) << "trial " << trial;

        // A path of short segments through one PenPresses, as a line of a fine grid is drawn,
        // and its last point pressed: the same as pressing segment by segment.
        std::vector<std::uint32_t> path(kSide * kSide, 0u);
        std::vector<std::uint32_t> pathPressed(kSide * kSide, 0u);
        const PixelCanvas pathCanvas{path.data(), kSide, kSide, kSide};
        const PixelCanvas pressedCanvas{pathPressed.data(), kSide, kSide, kSide};
        PixelPoint point = from;
        {
            PenPresses presses(pathCanvas, pen, 0xff654321u);
            for (int k = 0; k < 12; ++k) {
                const PixelPoint next{point.x + std::sin(trial + k) * 1.3,
                                      point.y + std::cos(trial * 0.7 + k) * 1.1};
                presses.StrokeUpTo(point, next);
                StrokeUpTo(pressedCanvas, point, next, pen, 0xff654321u);
                point = next;
            }
            presses.Press(point);
        }
        StampPen(pressedCanvas, point, pen, 0xff654321u);
        ASSERT_EQ(path, pathPressed) << "trial " << trial;
    }
}
