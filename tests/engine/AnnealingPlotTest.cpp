// SPDX-License-Identifier: GPL-3.0-or-later
// The annealing plot: its buckets agree with every level they hold however
// long the run, it reads a notebook log as the command-line tool feeds it level
// by level, and its axes, tick labels and picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "AnnealingPlot.h"
#include "AnnealingSeries.h"
#include "NotebookLog.h"

using namespace kestrum;

namespace {

// deltaX is fixed at 1; these tests only check the temperature and the energy.
NotebookRow Row(float temperature, float energy) {
    NotebookRow row;
    row.temperature = temperature;
    row.energy = energy;
    row.deltaX = 1.0f;
    return row;
}

// A cooling run: the temperature falls by a factor each level, the energy falls with noise.
std::vector<NotebookRow> CoolingRun(int levels, unsigned seed) {
    // A fixed seed makes each run reproducible. The temperature starts from 1.7 and is multiplied
    // by 0.999 before each level, so level 1 has 1.6983. The energy decays from about 430 toward
    // 400, with noise of up to 2 either way.
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> noise(-2.0f, 2.0f);
    std::vector<NotebookRow> rows;
    double temperature = 1.7;
    for (int level = 1; level <= levels; ++level) {
        temperature *= 0.999;
        rows.push_back(
            Row(static_cast<float>(temperature),
                static_cast<float>(400.0 + 30.0 * std::exp(-level / 300.0)) + noise(generator)));
    }
    return rows;
}

// Counts the pixels of exactly one colour; the tests use it to tell whether a line was drawn at
// all.
int Count(const ComposedPicture& picture, std::uint32_t colour) {
    return static_cast<int>(std::count(picture.pixels.begin(), picture.pixels.end(), colour));
}

}  // namespace

TEST(AnnealingSeries, BucketsHoldTheFirstLastLowestAndHighestOfTheirLevels) {
    // Short of the capacity every level has a bucket; past it the width doubles as often as
    // needed.
    const struct {
        int levels;
        int width;
    } cases[] = {{1, 1}, {1024, 1}, {1025, 2}, {2048, 2}, {2049, 4}, {10000, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        const std::vector<NotebookRow> rows = CoolingRun(c.levels, 3);
        AnnealingSeries series;
        // Levels are added from 1 with none skipped, as the series expects for one continuous run.
        for (int level = 1; level <= c.levels; ++level) series.Add(level, rows[level - 1]);
        EXPECT_EQ(series.LevelsPerBucket(), c.width);
        EXPECT_LE(series.Buckets().size(), std::size_t(AnnealingSeries::BucketCapacity));
        EXPECT_EQ(series.FirstLevel(), 1);
        EXPECT_EQ(series.LastLevel(), c.levels);
        int expectedFirst = 1;
        // Each bucket must start right after the previous one and span width levels. Only the last
        // may be shorter: with 1025 levels at width 2, the 513th bucket holds level 1025 alone.
        for (const AnnealingSeries::Bucket& bucket : series.Buckets()) {
            ASSERT_EQ(bucket.firstLevel, expectedFirst);
            ASSERT_EQ(bucket.lastLevel, std::min(c.levels, expectedFirst + c.width - 1));
            expectedFirst = bucket.lastLevel + 1;
            float lowest = rows[bucket.firstLevel - 1].energy;
            float highest = lowest;
            for (int level = bucket.firstLevel; level <= bucket.lastLevel; ++level) {
                lowest = std::min(lowest, rows[level - 1].energy);
                highest = std::max(highest, rows[level - 1].energy);
            }
            ASSERT_EQ(bucket.energy.first, rows[bucket.firstLevel - 1].energy);
            ASSERT_EQ(bucket.energy.last, rows[bucket.lastLevel - 1].energy);
            ASSERT_EQ(bucket.energy.lowest, lowest);
            ASSERT_EQ(bucket.energy.highest, highest);
            // The temperature only falls.
            ASSERT_EQ(bucket.temperature.highest, rows[bucket.firstLevel - 1].temperature);
            ASSERT_EQ(bucket.temperature.lowest, rows[bucket.lastLevel - 1].temperature);
        }
        // Having reached one past the last level shows that the buckets cover every level with no
        // gap.
        EXPECT_EQ(expectedFirst, c.levels + 1);
        EXPECT_EQ(series.Temperature().first, rows.front().temperature);
        EXPECT_EQ(series.Temperature().last, rows.back().temperature);
    }
}

TEST(AnnealingSeries, ValuesThatCannotBePlottedAreLeftOutAndAGapStartsAgain) {
    AnnealingSeries series;
    series.Add(1, Row(1.0f, 10.0f));
    // In these rows an infinite energy and temperatures of 0 and -1 are not plotted. Their buckets
    // still exist but hold nothing for that value, and the extremes come only from levels 1 and 4.
    series.Add(2, Row(0.0f, std::numeric_limits<float>::infinity()));
    series.Add(3, Row(-1.0f, std::nanf("")));
    series.Add(4, Row(0.5f, 8.0f));
    ASSERT_EQ(series.Buckets().size(), 4u);
    EXPECT_FALSE(series.Buckets()[1].energy.any);
    EXPECT_FALSE(series.Buckets()[1].temperature.any);
    EXPECT_FALSE(series.Buckets()[2].temperature.any);
    EXPECT_EQ(series.Energy().lowest, 8.0f);
    EXPECT_EQ(series.Energy().highest, 10.0f);
    EXPECT_EQ(series.Temperature().lowest, 0.5f);

    // A level that does not follow on starts the series again there; levels below 1 are not
    // recorded.
    series.Add(9, Row(0.25f, 7.0f));
    EXPECT_EQ(series.FirstLevel(), 9);
    EXPECT_EQ(series.Buckets().size(), 1u);
    series.Add(0, Row(0.25f, 7.0f));
    EXPECT_EQ(series.LastLevel(), 9);
}

TEST(AnnealingSeries, ANotebookLogGivesTheSameSeriesAsItsLevelsOneByOne) {
    // 3000 levels exceed the bucket capacity, so buckets merge. Identical plot pixels show that
    // Fill from a log reproduces the merged buckets of the one-by-one series.
    const std::vector<NotebookRow> rows = CoolingRun(3000, 8);
    NotebookLog log;
    AnnealingSeries oneByOne;
    for (int level = 1; level <= 3000; ++level) {
        log.Record(level, rows[level - 1]);
        oneByOne.Add(level, rows[level - 1]);
    }
    AnnealingSeries filled;
    filled.Fill(log);
    ASSERT_EQ(filled.Buckets().size(), oneByOne.Buckets().size());
    EXPECT_EQ(ComposeAnnealingPlot(filled, 1).pixels, ComposeAnnealingPlot(oneByOne, 1).pixels);
}

TEST(AnnealingPlot, AxesHaveRoundTicksWithinTheirRange) {
    // For data from 1768.02 to 1916.1 the step is 50. The axis ends lie outside the data and every
    // tick is a multiple of the step, such as 1800, 1850 and 1900.
    const PlotAxis energy = LinearPlotAxis(1768.02, 1916.1, 7);
    EXPECT_LT(energy.low, 1768.02);
    EXPECT_GT(energy.high, 1916.1);
    ASSERT_GE(energy.ticks.size(), 3u);
    const double step = energy.ticks[1] - energy.ticks[0];
    EXPECT_DOUBLE_EQ(step, 50.0);
    for (const double tick : energy.ticks) {
        EXPECT_GE(tick, energy.low);
        EXPECT_LE(tick, energy.high);
        EXPECT_DOUBLE_EQ(std::fmod(tick, step), 0.0);
    }
    // A single value still gets a range of its own.
    const PlotAxis flat = LinearPlotAxis(5.0, 5.0, 7);
    EXPECT_LT(flat.low, 5.0);
    EXPECT_GT(flat.high, 5.0);

    // The level axis keeps the exact first and last levels as its ends, with round ticks inside
    // only. A single level, 4, is given an end of 5.
    const PlotAxis levels = LevelPlotAxis(1, 38, 8);
    EXPECT_EQ(levels.low, 1.0);
    EXPECT_EQ(levels.high, 38.0);
    EXPECT_EQ(levels.ticks, (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(LevelPlotAxis(4, 4, 8).high, 5.0);

    // The log axis works in decade exponents: 0.00415862 lies above 1e-3, giving -3, and 1.7 lies
    // below 10, giving 1. Fifteen decades yield only six ticks, so not every decade gets one, and
    // a single value of 2 extends up to the decade at 10.
    const PlotAxis decades = LogPlotAxis(0.00415862, 1.7, 7);
    EXPECT_EQ(decades.low, -3.0);
    EXPECT_EQ(decades.high, 1.0);
    EXPECT_EQ(decades.ticks, (std::vector<double>{-3, -2, -1, 0, 1}));
    EXPECT_EQ(LogPlotAxis(1e-12, 1e3, 7).ticks.size(), 6u);
    EXPECT_EQ(LogPlotAxis(2.0, 2.0, 7).high, 1.0);
}

// The decimals follow the step: a step of 0.05 gives two and a step of 0.5 gives one. Negative
// zero prints as "0" and very large values switch to exponent form.
TEST(AnnealingPlot, TickLabelsShowTheDecimalsTheirStepNeeds) {
    const struct {
        double value;
        double step;
        const char* text;
    } cases[] = {
        {1750.0, 50.0, "1750"}, {0.25, 0.05, "0.25"},       {0.3, 0.1, "0.3"},
        {-0.0, 0.5, "0"},       {-2.5, 0.5, "-2.5"},        {150000000.0, 1e7, "1.5e+08"},
        {12.0, 2.0, "12"},      {0.0005, 0.0001, "0.0005"},
    };
    for (const auto& c : cases) EXPECT_EQ(PlotTickLabel(c.value, c.step), c.text) << c.value;
}

TEST(AnnealingPlot, ThePictureHasBothLinesAtEveryScaleAndAMessageWhenEmpty) {
    AnnealingSeries series;
    const std::vector<NotebookRow> rows = CoolingRun(40, 5);
    for (int level = 1; level <= 40; ++level) series.Add(level, rows[level - 1]);

    const ComposedPicture one = ComposeAnnealingPlot(series, 1);
    ASSERT_EQ(one.width, AnnealingPlotWidth);
    ASSERT_EQ(one.height, AnnealingPlotHeight);
    EXPECT_GT(Count(one, PlotEnergyColour), 100);
    EXPECT_GT(Count(one, PlotTemperatureColour), 100);
    // Larger plots are the same drawing with bigger pixels.
    for (const int scale : {2, 4}) {
        const ComposedPicture big = ComposeAnnealingPlot(series, scale);
        ASSERT_EQ(big.width, AnnealingPlotWidth * scale);
        ASSERT_EQ(big.height, AnnealingPlotHeight * scale);
        int wrong = 0;
        for (int y = 0; y < big.height; ++y) {
            for (int x = 0; x < big.width; ++x) {
                if (big.pixels[static_cast<std::size_t>(y) * big.width + x] !=
                    one.pixels[static_cast<std::size_t>(y / scale) * one.width + x / scale])
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    // The falling temperature's line runs from the upper left to the lower right of the area.
    const auto columnOf = [&one](int x) {
        int top = -1;
        for (int y = 0; y < one.height; ++y) {
            if (one.pixels[static_cast<std::size_t>(y) * one.width + x] == PlotTemperatureColour) {
                top = y;
                break;
            }
        }
        return top;
    };
    EXPECT_LT(columnOf(80), columnOf(400));

    // No levels: no lines, only the frame, the axes' names and the message.
    const ComposedPicture empty = ComposeAnnealingPlot(AnnealingSeries(), 1);
    // An empty plot may still use the energy colour for its axis name, but far less than a quarter
    // of what the drawn line uses.
    EXPECT_LT(Count(empty, PlotEnergyColour), Count(one, PlotEnergyColour) / 4);
    // Counts black pixels in a band near the middle of the plot. There the empty plot draws its
    // message, while a plot with data has no black at all.
    const auto inkInTheMiddle = [](const ComposedPicture& picture) {
        int ink = 0;
        for (int y = 130; y < 160; ++y) {
            for (int x = 100; x < 380; ++x)
                ink +=
                    picture.pixels[static_cast<std::size_t>(y) * picture.width + x] == 0xff000000u;
        }
        return ink;
    };
    EXPECT_GT(inkInTheMiddle(empty), 50);
    EXPECT_EQ(inkInTheMiddle(one), 0);
}
