// SPDX-License-Identifier: GPL-3.0-or-later
// The colour legend drawn under a potential or field picture: the palette's
// bands side by side in a black outline, with ticks and value labels at the
// band edges, black on white. The left end stands for 0 and the right end for
// `maximum` (1 for the potential, the field's largest strength for the field),
// so band k covers the values from k / size to (k + 1) / size of the maximum.
// Every length is given at text scale 1 and multiplied by the text scale, so
// the legend of an enlarged picture is the same drawing with bigger pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Palette.h"

namespace kestrum {

// Rows of the legend at text scale 1, and where its parts lie in them.
constexpr int LegendHeight = 28;
constexpr int LegendOutlineTop = 3;
constexpr int LegendBandTop = 4;
constexpr int LegendBandRows = 12;
constexpr int LegendTickTop = 17;
constexpr int LegendTickRows = 2;
constexpr int LegendTextTop = 20;

constexpr std::uint32_t LegendBackground = 0xffffffffu;
constexpr std::uint32_t LegendInk = 0xff000000u;

// Values of one band: from `low` up to, but not including, `high`. The first
// band also takes every value below 0 (and not-a-number), the last every value
// from the maximum up, as the palette's bucketing does.
struct LegendBand {
    double low;
    double high;
};

LegendBand LegendBandRange(int paletteSize, double maximum, int band);

// The band shown in `column` of a legend `width` pixels wide, or -1 for a
// column of the outline (or outside the legend).
int LegendBandAt(int paletteSize, int width, int textScale, int column);

// First column of the tick at band edge `edge` (0 to paletteSize).
int LegendTickColumn(int paletteSize, int width, int textScale, int edge);

// A value as the legend prints it: three significant digits, a point as the
// decimal sign whatever the locale, an exponent only for very small or large
// values ("0", "0.25", "0.0833", "1.23e+04").
std::string LegendLabel(double value);

// The band edges that carry a label, in increasing order: always both ends,
// and between them as many evenly spaced edges as fit without crowding,
// preferring spacings that divide the palette evenly.
std::vector<int> LegendLabelledEdges(int paletteSize, double maximum, int width, int textScale);

// Draws the whole legend into the `width` x LegendHeight * textScale pixels
// from `pixels` (row-major, `pixelsPerRow` words a row, 0xFFRRGGBB words). The
// labels carry `decimalMark` for their decimal point (',' in a window shown in
// German; files and exported pictures keep '.'); both marks are as wide.
void DrawColourLegend(const Palette& palette, double maximum, int width, int textScale,
                      std::uint32_t* pixels, int pixelsPerRow, char decimalMark = '.');

}  // namespace kestrum
