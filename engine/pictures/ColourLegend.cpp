// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColourLegend.h"

#include <algorithm>
#include <charconv>

#include "ImageFill.h"
#include "NumberText.h"
#include "PixelFont.h"

namespace kestrum {

namespace {

// Blank pixels kept between two labels, at text scale 1.
constexpr int kLabelGap = 6;

// The value at a band edge is edge / paletteSize of the maximum, so with 8 bands and maximum 1,
// edge 2 gives 0.25. Edges at or beyond either end give exactly 0 or the maximum, so rounding
// never moves the end labels.
double EdgeValue(int paletteSize, double maximum, int edge) {
    if (edge <= 0) return 0.0;
    if (edge >= paletteSize) return maximum;
    return maximum * edge / paletteSize;
}

struct LabelPlace {
    int left;
    int right;  // one past the last column
};

// The label is centred on the middle of its tick, then clamped to stay inside the legend. With
// width 200, text 30 wide and centre 195, left becomes 170; a label wider than the legend starts
// at 0.
LabelPlace PlaceOfLabel(int paletteSize, double maximum, int width, int textScale, int edge) {
    const int textWidth = TextWidth(LegendLabel(EdgeValue(paletteSize, maximum, edge)), textScale);
    const int centre = LegendTickColumn(paletteSize, width, textScale, edge) + textScale / 2;
    const int left = std::clamp(centre - textWidth / 2, 0, std::max(0, width - textWidth));
    return {left, left + textWidth};
}

// The edges must come in increasing order; each label has to start at least kLabelGap * textScale
// columns after the previous one ends.
bool LabelsFit(const std::vector<int>& edges, int paletteSize, double maximum, int width,
               int textScale) {
    int previousRight = 0;
    for (std::size_t index = 0; index < edges.size(); ++index) {
        const LabelPlace place = PlaceOfLabel(paletteSize, maximum, width, textScale, edges[index]);
        if (index > 0 && place.left < previousRight + kLabelGap * textScale) return false;
        previousRight = place.right;
    }
    return true;
}

// Edges 0, stride, 2 * stride, ... and the last one.
std::vector<int> EdgesEvery(int stride, int paletteSize) {
    std::vector<int> edges;
    for (int edge = 0; edge < paletteSize; edge += stride) edges.push_back(edge);
    // The right end is always appended, even when the stride does not reach it: stride 3 over 8
    // bands gives 0, 3, 6, 8.
    edges.push_back(paletteSize);
    return edges;
}

void FillRect(std::uint32_t* pixels, int pixelsPerRow, int left, int top, int width, int height,
              std::uint32_t color) {
    for (int y = top; y < top + height; ++y) {
        std::fill(pixels + y * pixelsPerRow + left, pixels + y * pixelsPerRow + left + width,
                  color);
    }
}

}  // namespace

LegendBand LegendBandRange(int paletteSize, double maximum, int band) {
    return {EdgeValue(paletteSize, maximum, band), EdgeValue(paletteSize, maximum, band + 1)};
}

// Columns between the two outline columns map linearly onto the bands. The product is taken in 64
// bits so it cannot overflow. For example, width 102, scale 1, 8 bands: inner is 100, column 51
// gives 50 * 8 / 100 = band 4.
int LegendBandAt(int paletteSize, int width, int textScale, int column) {
    const int inner = width - 2 * textScale;
    if (paletteSize <= 0 || inner <= 0) return -1;
    const int offset = column - textScale;
    if (offset < 0 || offset >= inner) return -1;
    return static_cast<int>(static_cast<long long>(offset) * paletteSize / inner);
}

int LegendTickColumn(int paletteSize, int width, int textScale, int edge) {
    // The end ticks sit on the outline; the others straddle the edge between two bands.
    if (edge <= 0) return 0;
    if (edge >= paletteSize) return std::max(0, width - textScale);
    const long long inner = width - 2 * textScale;
    // The rounded-up division finds the first column whose LegendBandAt is `edge`. With inner 100,
    // 8 bands and edge 3, that is 1 + ceil(300 / 8) = 39; column 38 still shows band 2.
    const int firstOfBand =
        textScale + static_cast<int>((edge * inner + paletteSize - 1) / paletteSize);
    return firstOfBand - textScale / 2;
}

std::string LegendLabel(double value) {
    // Both 0.0 and -0.0 compare equal here, so neither can print as "-0".
    if (value == 0.0) return "0";
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 3);
    return std::string(text, result.ptr);
}

std::vector<int> LegendLabelledEdges(int paletteSize, double maximum, int width, int textScale) {
    if (paletteSize <= 0) return {};
    // Spacings that divide the palette give round values (0.25, 0.5); others only
    // when no divisor leaves a label between the ends.
    for (int stride = 1; stride < paletteSize; ++stride) {
        if (paletteSize % stride != 0) continue;
        const std::vector<int> edges = EdgesEvery(stride, paletteSize);
        if (LabelsFit(edges, paletteSize, maximum, width, textScale)) return edges;
    }
    // Stride 1 always divides, so this search starts at 2.
    for (int stride = 2; stride < paletteSize; ++stride) {
        if (paletteSize % stride == 0) continue;
        std::vector<int> edges = EdgesEvery(stride, paletteSize);
        // The last multiple may crowd the right end's label; it gives way.
        if (!LabelsFit(edges, paletteSize, maximum, width, textScale) && edges.size() > 2)
            edges.erase(edges.end() - 2);
        if (edges.size() > 2 && LabelsFit(edges, paletteSize, maximum, width, textScale))
            return edges;
    }
    return {0, paletteSize};
}

void DrawColourLegend(const Palette& palette, double maximum, int width, int textScale,
                      std::uint32_t* pixels, int pixelsPerRow, char decimalMark) {
    const int t = std::max(1, textScale);
    const int height = LegendHeight * t;
    if (width <= 0) return;
    FillRect(pixels, pixelsPerRow, 0, 0, width, height, LegendBackground);
    // Too narrow for both outline columns: only the background is drawn.
    if (width < 2 * t) return;

    // The outline, then the bands inside it.
    FillRect(pixels, pixelsPerRow, 0, LegendOutlineTop * t, width, t, LegendInk);
    FillRect(pixels, pixelsPerRow, 0, (LegendBandTop + LegendBandRows) * t, width, t, LegendInk);
    FillRect(pixels, pixelsPerRow, 0, LegendBandTop * t, t, LegendBandRows * t, LegendInk);
    FillRect(pixels, pixelsPerRow, width - t, LegendBandTop * t, t, LegendBandRows * t, LegendInk);
    std::uint32_t* bandRow = pixels + LegendBandTop * t * pixelsPerRow;
    // Only the first band row is computed column by column; the rows below copy it. Every column
    // here lies inside the outline, so LegendBandAt never returns -1.
    for (int column = t; column < width - t; ++column) {
        const int band = LegendBandAt(palette.size, width, t, column);
        bandRow[column] = ToRgb32(palette.colors[band]);
    }
    for (int row = 1; row < LegendBandRows * t; ++row) {
        std::copy(bandRow + t, bandRow + width - t, bandRow + row * pixelsPerRow + t);
    }

    for (const int edge : LegendLabelledEdges(palette.size, maximum, width, t)) {
        const int tick = LegendTickColumn(palette.size, width, t, edge);
        // The clamp keeps the tick inside the legend's columns.
        FillRect(pixels, pixelsPerRow, std::clamp(tick, 0, width - t), LegendTickTop * t, t,
                 LegendTickRows * t, LegendInk);
        const LabelPlace place = PlaceOfLabel(palette.size, maximum, width, t, edge);
        // The place is measured on the label with a point. The header says both decimal marks are
        // equally wide, so the comma version lands on the same columns.
        DrawText(WithDecimalMark(LegendLabel(EdgeValue(palette.size, maximum, edge)), decimalMark),
                 place.left, LegendTextTop * t, t, LegendInk, pixels, pixelsPerRow, width, height);
    }
}

}  // namespace kestrum
