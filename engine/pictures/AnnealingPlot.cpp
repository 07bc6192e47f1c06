// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnnealingPlot.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "ColourLegend.h"
#include "PixelCanvas.h"
#include "PixelFont.h"

namespace kestrum {

namespace {

// Where the frame of the plotting area lies in the picture at scale 1.
constexpr int kAreaLeft = 58;
// The frame lies from x 58 to 428 and y 22 to 266 at scale 1, so the area inside it is 369 pixels
// wide (59 to 427) and 243 high (23 to 265).
constexpr int kAreaRight = AnnealingPlotWidth - 52;
constexpr int kAreaTop = 22;
constexpr int kAreaBottom = AnnealingPlotHeight - 34;
constexpr int kTickLength = 3;
constexpr int kLabelGap = 5;
// Each is passed to an axis as `maxTicks`, which divides the range into `maxTicks - 1` rough steps
// before rounding.
constexpr int kMaxValueTicks = 7;
constexpr int kMaxLevelTicks = 8;
// A share of the values' range left free above and below the line.
constexpr double kValueMargin = 0.05;

constexpr std::uint32_t kBackground = 0xffffffffu;
constexpr std::uint32_t kInk = 0xff000000u;
constexpr std::uint32_t kGridLine = 0xffe3e3e3u;

// 1, 2 or 5 times a power of ten, at least `rough`.
double RoundStep(double rough) {
    // The negated test also catches NaN, so zero, negative, NaN and infinite input all give a step
    // of 1. Example: 0.37 has power 0.1, and factors 1 and 2 fall short, so 0.5 is returned.
    if (!(rough > 0.0) || !std::isfinite(rough)) return 1.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        // The tiny slack keeps a `rough` that is a round step up to rounding error, such as
        // 0.2000000000001, at 0.2 instead of jumping to 0.5.
        if (factor * power >= rough * (1.0 - 1e-12)) return factor * power;
    }
    return 10.0 * power;
}

std::vector<double> TicksEvery(double step, double low, double high) {
    std::vector<double> ticks;
    if (!(step > 0.0)) return ticks;
    // The smallest multiple of `step` at or above `low`, with slack so a `low` that is a multiple
    // up to rounding still gets its tick. Example: step 2, low 9.5 gives k = 5, then 10, 12 … 20,
    // stopping before 22 > 20.5. The cap of 64 bounds the loop; a -0.0 product is stored as 0.0.
    const double first = std::ceil(low / step - 1e-9);
    for (double k = first; k * step <= high + step * 1e-9 && ticks.size() < 64; k += 1.0)
        ticks.push_back(k * step == 0.0 ? 0.0 : k * step);
    return ticks;
}

// The plotting area: pixels inside the frame, and where values lie in it.
struct Area {
    PixelCanvas canvas;
    PlotAxis levels;

    // Maps the axis's low to column 0 and its high to the last column. LevelPlotAxis keeps `high`
    // at least one above `low`, so the division is never by zero.
    double X(double level) const {
        return (level - levels.low) / (levels.high - levels.low) * (canvas.width - 1);
    }
    // Rows grow downward, so fraction 0 is the bottom row and 1 the top. With height 243, fraction
    // 0.5 gives row 121.
    static double Y(double fraction, int height) { return (1.0 - fraction) * (height - 1); }
};

void DrawTextAt(const PixelCanvas& canvas, const std::string& text, int left, int top,
                std::uint32_t colour) {
    DrawText(text, left, top, 1, colour, canvas.pixels, canvas.pixelsPerRow, canvas.width,
             canvas.height);
}

// One quantity's line: each bucket from its first value over its lowest and highest to its
// last, joined to the next bucket that has a value.
template <class ValueOf, class FractionOf>
void DrawSeriesLine(const Area& area, const AnnealingSeries& series, ValueOf spanOf,
                    FractionOf fractionOf, std::uint32_t colour) {
    const PixelCanvas& canvas = area.canvas;
    const auto at = [&](double level, float value) {
        return PixelPoint{area.X(level), Area::Y(fractionOf(value), canvas.height)};
    };
    // Set only after a bucket with a value, so a bucket without one breaks the line instead of
    // bridging the gap.
    bool joined = false;
    PixelPoint previous;
    for (const AnnealingSeries::Bucket& bucket : series.Buckets()) {
        const AnnealingSeries::Span& span = spanOf(bucket);
        if (!span.any) {
            joined = false;
            continue;
        }
        const PixelPoint start = at(bucket.firstLevel, span.first);
        if (joined) StrokeUpTo(canvas, previous, start, 1, colour);
        // A bucket covering several levels gets a vertical stroke at its middle level from lowest
        // to highest, entered from its first value and left at its last. A one-level bucket is a
        // single point.
        if (bucket.lastLevel > bucket.firstLevel) {
            const double middle = (bucket.firstLevel + bucket.lastLevel) / 2.0;
            const PixelPoint low = at(middle, span.lowest);
            const PixelPoint high = at(middle, span.highest);
            StrokeUpTo(canvas, start, low, 1, colour);
            StrokeUpTo(canvas, low, high, 1, colour);
            previous = at(bucket.lastLevel, span.last);
            StrokeUpTo(canvas, high, previous, 1, colour);
        } else {
            previous = start;
        }
        StampPen(canvas, previous, 1, colour);
        joined = true;
    }
}

void DrawPlotAtScaleOne(const AnnealingSeries& series, const PixelCanvas& picture) {
    FillRectangle(picture, 0, 0, picture.width, picture.height, kBackground);
    const int innerLeft = kAreaLeft + 1;
    const int innerTop = kAreaTop + 1;
    Area area;
    // The inner canvas starts one pixel inside the frame's top left corner and shares the
    // picture's row length, so it addresses the same pixels; lines drawn in it cannot cover the
    // frame.
    area.canvas = {picture.pixels + innerTop * picture.pixelsPerRow + innerLeft,
                   picture.pixelsPerRow, kAreaRight - innerLeft, kAreaBottom - innerTop};
    const int width = area.canvas.width;
    const int height = area.canvas.height;

    const std::string levelTitle = "annealing level";
    DrawTextAt(picture, levelTitle,
               kAreaLeft + (kAreaRight - kAreaLeft - TextWidth(levelTitle, 1)) / 2,
               AnnealingPlotHeight - GlyphHeight - 4, kInk);
    DrawTextAt(picture, "energy", kAreaLeft, kAreaTop - GlyphHeight - 6, PlotEnergyColour);
    const std::string temperatureTitle = "temperature (log)";
    DrawTextAt(picture, temperatureTitle, kAreaRight - TextWidth(temperatureTitle, 1) + 1,
               kAreaTop - GlyphHeight - 6, PlotTemperatureColour);

    // With no levels the axis runs from level 1 to 2, so the frame still gets level ticks.
    if (series.IsEmpty()) {
        area.levels = LevelPlotAxis(1, 1, kMaxLevelTicks);
    } else {
        area.levels = LevelPlotAxis(series.FirstLevel(), series.LastLevel(), kMaxLevelTicks);
    }
    // The tick spacing sets the labels' decimals. LevelPlotAxis keeps it at least 1, so level
    // labels are whole numbers.
    const double levelStep =
        area.levels.ticks.size() > 1 ? area.levels.ticks[1] - area.levels.ticks[0] : 1.0;
    for (const double level : area.levels.ticks) {
        // Area.X is relative to the inner canvas; adding `innerLeft` places the grid line and tick
        // in picture columns.
        const int x = innerLeft + static_cast<int>(std::lround(area.X(level)));
        FillRectangle(picture, x, innerTop, 1, height, kGridLine);
        FillRectangle(picture, x, kAreaBottom + 1, 1, kTickLength, kInk);
        const std::string text = PlotTickLabel(level, levelStep);
        DrawTextAt(picture, text, x - TextWidth(text, 1) / 2, kAreaBottom + kTickLength + 3, kInk);
    }

    const AnnealingSeries::Span& energy = series.Energy();
    const AnnealingSeries::Span& temperature = series.Temperature();
    // Only the energy axis draws horizontal grid lines; the temperature axis gets ticks and labels
    // on the right edge alone.
    if (energy.any) {
        const PlotAxis axis = LinearPlotAxis(energy.lowest, energy.highest, kMaxValueTicks);
        const double step = axis.ticks.size() > 1 ? axis.ticks[1] - axis.ticks[0] : 1.0;
        for (const double value : axis.ticks) {
            const double fraction = (value - axis.low) / (axis.high - axis.low);
            const int y = innerTop + static_cast<int>(std::lround(Area::Y(fraction, height)));
            FillRectangle(picture, innerLeft, y, width, 1, kGridLine);
            FillRectangle(picture, kAreaLeft - kTickLength, y, kTickLength, 1, PlotEnergyColour);
            const std::string text = PlotTickLabel(value, step);
            // The label is right-aligned 2 pixels left of its tick and centred on its row.
            DrawTextAt(picture, text, kAreaLeft - kTickLength - 2 - TextWidth(text, 1),
                       y - GlyphHeight / 2, PlotEnergyColour);
        }
        DrawSeriesLine(
            area, series, [](const AnnealingSeries::Bucket& b) -> const auto& { return b.energy; },
            [&axis](float value) { return (value - axis.low) / (axis.high - axis.low); },
            PlotEnergyColour);
    }
    if (temperature.any) {
        // This axis's ticks are exponents, so each label is printed as the power of ten, e.g.
        // exponent -2 as 0.01 in LegendLabel's form.
        const PlotAxis axis = LogPlotAxis(temperature.lowest, temperature.highest, kMaxValueTicks);
        for (const double exponent : axis.ticks) {
            const double fraction = (exponent - axis.low) / (axis.high - axis.low);
            const int y = innerTop + static_cast<int>(std::lround(Area::Y(fraction, height)));
            FillRectangle(picture, kAreaRight + 1, y, kTickLength, 1, PlotTemperatureColour);
            DrawTextAt(picture, LegendLabel(std::pow(10.0, exponent)),
                       kAreaRight + kTickLength + kLabelGap - 2, y - GlyphHeight / 2,
                       PlotTemperatureColour);
        }
        DrawSeriesLine(
            area, series,
            [](const AnnealingSeries::Bucket& b) -> const auto& { return b.temperature; },
            [&axis](float value) {
                // A temperature is placed by its exponent, the same measure the axis's low, high
                // and ticks use.
                return (std::log10(static_cast<double>(value)) - axis.low) / (axis.high - axis.low);
            },
            PlotTemperatureColour);
    }
    if (series.IsEmpty()) {
        const std::string text = "no annealing levels";
        DrawTextAt(picture, text, kAreaLeft + (kAreaRight - kAreaLeft - TextWidth(text, 1)) / 2,
                   kAreaTop + (kAreaBottom - kAreaTop - GlyphHeight) / 2, kInk);
    }

    // The frame last, over the ends of the lines.
    FillRectangle(picture, kAreaLeft, kAreaTop, kAreaRight - kAreaLeft + 1, 1, kInk);
    FillRectangle(picture, kAreaLeft, kAreaBottom, kAreaRight - kAreaLeft + 1, 1, kInk);
    FillRectangle(picture, kAreaLeft, kAreaTop, 1, kAreaBottom - kAreaTop + 1, kInk);
    FillRectangle(picture, kAreaRight, kAreaTop, 1, kAreaBottom - kAreaTop + 1, kInk);
}

}  // namespace

// Non-finite or reversed input falls back to the range 0 to 1.
PlotAxis LinearPlotAxis(double lowest, double highest, int maxTicks) {
    PlotAxis axis;
    if (!std::isfinite(lowest) || !std::isfinite(highest) || highest < lowest) {
        lowest = 0.0;
        highest = 1.0;
    }
    double margin = (highest - lowest) * kValueMargin;
    // A flat series has no range, so the margin becomes 5% of the value, and at least 0.5.
    // Example: 100 to 100 gives 95 to 105; 0 to 0 gives -0.5 to 0.5.
    if (!(margin > 0.0)) margin = std::max(std::fabs(lowest) * kValueMargin, 0.5);
    axis.low = lowest - margin;
    axis.high = highest + margin;
    // Example: 10 to 20 with 7 ticks widens to 9.5 to 20.5. The rough step 11 / 6 ≈ 1.83 rounds to
    // 2, giving the six ticks 10 to 20.
    const double step = RoundStep((axis.high - axis.low) / std::max(1, maxTicks - 1));
    axis.ticks = TicksEvery(step, axis.low, axis.high);
    return axis;
}

PlotAxis LevelPlotAxis(int firstLevel, int lastLevel, int maxTicks) {
    PlotAxis axis;
    axis.low = firstLevel;
    axis.high = std::max<double>(lastLevel, firstLevel + 1.0);
    // The step never drops below 1, so ticks fall on whole levels. Example: levels 1 to 1 widen to
    // 1 to 2; the rough step 1/7 rounds to 0.2, is raised to 1, and gives ticks 1 and 2.
    const double step =
        std::max(1.0, RoundStep((axis.high - axis.low) / std::max(1, maxTicks - 1)));
    axis.ticks = TicksEvery(step, axis.low, axis.high);
    return axis;
}

PlotAxis LogPlotAxis(double lowest, double highest, int maxTicks) {
    PlotAxis axis;
    if (!(lowest > 0.0) || !(highest >= lowest) || !std::isfinite(highest)) {
        lowest = 1.0;
        highest = 10.0;
    }
    axis.low = std::floor(std::log10(lowest));
    // Example: 0.03 to 500 gives exponents -2 to 3; equal values a power of ten apart still span
    // at least one decade.
    axis.high = std::max(std::ceil(std::log10(highest)), axis.low + 1.0);
    const double decades = axis.high - axis.low;
    // Ticks step by whole decades. Example: 13 decades with 7 ticks step by 3, giving 0, 3, 6, 9
    // and 12 from a low of 0; the high end may then carry no tick.
    const double every = std::ceil(decades / std::max(1, maxTicks - 1));
    for (double exponent = axis.low; exponent <= axis.high; exponent += every)
        axis.ticks.push_back(exponent);
    return axis;
}

std::string PlotTickLabel(double value, double step) {
    // Zero is caught first because log10 of it would be meaningless, and it prints as a bare "0".
    if (value == 0.0) return "0";
    char text[48];
    std::to_chars_result result;
    // Values of 10 million or more, or a step that is not positive, use three significant digits.
    if (std::fabs(value) >= 1e7 || !(step > 0.0)) {
        result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 3);
    } else {
        const int decimals =
            std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 12);
        result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    }
    return std::string(text, result.ptr);
}

ComposedPicture ComposeAnnealingPlot(const AnnealingSeries& series, int scale) {
    // The drawing is made once at 480 x 300 into `plain` and then enlarged, so every scale shows
    // the same pixels.
    scale = std::max(1, scale);
    std::vector<std::uint32_t> plain(static_cast<std::size_t>(AnnealingPlotWidth) *
                                     AnnealingPlotHeight);
    DrawPlotAtScaleOne(series,
                       {plain.data(), AnnealingPlotWidth, AnnealingPlotWidth, AnnealingPlotHeight});
    ComposedPicture picture;
    picture.width = AnnealingPlotWidth * scale;
    picture.height = AnnealingPlotHeight * scale;
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* source = plain.data() + (y / scale) * AnnealingPlotWidth;
        std::uint32_t* row = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
        // Nearest-neighbour enlargement: output pixel (x, y) copies plain pixel (x / scale, y /
        // scale). Example: at scale 2, pixel (5, 3) comes from (2, 1).
        for (int x = 0; x < picture.width; ++x) row[x] = source[x / scale];
    }
    return picture;
}

}  // namespace kestrum
