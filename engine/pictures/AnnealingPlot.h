// SPDX-License-Identifier: GPL-3.0-or-later
// The annealing plot as a picture: the energy (left axis) and the temperature
// (right axis, on a log scale) against the annealing level, on white with
// ticks, values and the names of the axes. The command-line tool's --plot and
// the desktop program's Export Plot and Copy Plot are all made here, so a
// scripted plot and an exported one are the same pixel for pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AnnealingSeries.h"
#include "PictureComposer.h"

namespace kestrum {

// The plot's size at scale 1; an enlarged plot is the same drawing with bigger pixels.
constexpr int AnnealingPlotWidth = 480;
constexpr int AnnealingPlotHeight = 300;

constexpr std::uint32_t PlotEnergyColour = 0xff1f4e9eu;
constexpr std::uint32_t PlotTemperatureColour = 0xffc0392bu;

// A linear axis: its ends and the values that carry a tick.
struct PlotAxis {
    double low = 0.0;
    double high = 1.0;
    std::vector<double> ticks;
};

// An axis over values from `lowest` to `highest`, widened a little so the line does not run
// along the frame, with at most about `maxTicks` ticks at round steps (1, 2 or 5 times a power
// of ten).
PlotAxis LinearPlotAxis(double lowest, double highest, int maxTicks);
// The level axis: from the first level to the last (at least one level wide), ticks at whole
// levels.
PlotAxis LevelPlotAxis(int firstLevel, int lastLevel, int maxTicks);
// A log axis in powers of ten, from the power at or below `lowest` to the one at or above
// `highest` (at least one decade); low, high and ticks are the powers' exponents.
PlotAxis LogPlotAxis(double lowest, double highest, int maxTicks);

// A tick's value as the plot prints it: with as many decimals as the step between ticks
// needs ("1750", "0.25"), a point as the decimal sign whatever the locale.
std::string PlotTickLabel(double value, double step);

// Every level of `series` as a plot `AnnealingPlotWidth * scale` pixels wide and
// `AnnealingPlotHeight * scale` high; a scale below 1 is taken as 1. A series with no level
// gives the axes' frame with "no annealing levels" in it.
ComposedPicture ComposeAnnealingPlot(const AnnealingSeries& series, int scale);

}  // namespace kestrum
