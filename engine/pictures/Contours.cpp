// SPDX-License-Identifier: GPL-3.0-or-later
#include "Contours.h"

#include <algorithm>
#include <cmath>

#include "Simulation.h"

namespace kestrum {

namespace {

// Edges between neighbouring grid points. Edge (x, y) across runs from point (x, y) to
// (x + 1, y); edge (x, y) down from (x, y) to (x, y + 1).
// On a grid of n x n points there are (n - 1) * n edges of each kind, the across edges first.
constexpr int AcrossEdgeCount(int n) {
    return (n - 1) * n;
}

constexpr int AcrossEdge(int n, int x, int y) {
    return x * n + y;
}
constexpr int DownEdge(int n, int x, int y) {
    return AcrossEdgeCount(n) + x * (n - 1) + y;
}

// The corners of cell (x, y) in turn round it: (x, y), (x + 1, y), (x + 1, y + 1), (x, y + 1);
// side k runs from corner k to corner k + 1. A case is the sum of 1 << k over the corners at
// or above the level. Each segment is a pair of sides, from the side where it enters to the
// side where it leaves, with the corners at or above the level on its right.
struct CaseSegments {
    int count;
    int sides[2][2];
};

// clang-format off
constexpr CaseSegments kCases[16] = {
    {0, {}},                 {1, {{0, 3}}},           {1, {{1, 0}}},  {1, {{1, 3}}},
    {1, {{2, 1}}},           {2, {{0, 3}, {2, 1}}},   {1, {{2, 0}}},  {1, {{2, 3}}},
    {1, {{3, 2}}},           {1, {{0, 2}}},           {2, {{1, 0}, {3, 2}}}, {1, {{1, 2}}},
    {1, {{3, 1}}},           {1, {{0, 1}}},           {1, {{3, 0}}},  {0, {}},
};
// The two diagonal cases when the mean of the corners is at or above the level: the high
// corners are joined through the middle of the cell, so the low corners are cut off instead.
constexpr CaseSegments kJoinedSaddle5 = {2, {{0, 1}, {2, 3}}};
constexpr CaseSegments kJoinedSaddle10 = {2, {{3, 0}, {1, 2}}};
// clang-format on

int SideEdge(int n, int x, int y, int side) {
    switch (side) {
        case 0:
            return AcrossEdge(n, x, y);
        case 1:
            return DownEdge(n, x + 1, y);
        case 2:
            return AcrossEdge(n, x, y + 1);
        default:
            return DownEdge(n, x, y);
    }
}

// `value` / `divisor` rounded down, for a non-negative value, by a multiplication with
// `inverse` (1.0 / divisor) put right by at most one either way: a division costs as much as
// the rest of a crossing point.
inline int QuotientOf(int value, int divisor, double inverse) {
    int quotient = static_cast<int>(value * inverse);
    if (quotient * divisor > value) --quotient;
    if ((quotient + 1) * divisor <= value) ++quotient;
    return quotient;
}

// The point where `level` crosses an edge, by linear interpolation of the values at its ends.
// `inverseN` and `inverseNMinus1` are 1.0 / n and 1.0 / (n - 1).
ContourPoint CrossingPoint(const float* grid, int n, int edge, double level, double inverseN,
                           double inverseNMinus1) {
    int x;
    int y;
    int stepX = 0;
    int stepY = 0;
    const int acrossEdges = AcrossEdgeCount(n);
    if (edge < acrossEdges) {
        x = QuotientOf(edge, n, inverseN);
        y = edge - x * n;
        stepX = 1;
    } else {
        x = QuotientOf(edge - acrossEdges, n - 1, inverseNMinus1);
        y = edge - acrossEdges - x * (n - 1);
        stepY = 1;
    }
    const double from = grid[x * n + y];
    const double to = grid[(x + stepX) * n + y + stepY];
    const double t = (level - from) / (to - from);
    return {x + t * stepX, y + t * stepY};
}

void FillLevelValues(double lowest, double highest, int count, std::vector<double>& levels) {
    levels.clear();
    if (count < 1 || !(highest > lowest) || !std::isfinite(highest - lowest)) return;
    for (int k = 1; k <= count; ++k)
        levels.push_back(lowest + (highest - lowest) * k / (count + 1));
}

// How many of the levels lie at or below `value`: a guess from the even spacing, then put
// right against the levels themselves.
int BandOf(double value, const std::vector<double>& levels, double perSpacing) {
    const int count = static_cast<int>(levels.size());
    int band = static_cast<int>(
        std::clamp((value - levels.front()) * perSpacing + 1.0, 0.0, static_cast<double>(count)));
    while (band < count && levels[band] <= value) ++band;
    while (band > 0 && levels[band - 1] > value) --band;
    return band;
}

}  // namespace

std::vector<double> ContourLevelValues(double lowest, double highest, int count) {
    std::vector<double> levels;
    FillLevelValues(lowest, highest, count, levels);
    return levels;
}

void TraceContours(const float* grid, int levelCount, ContourSet& contours) {
    TraceContours(grid, FineGridSize, levelCount, contours);
}

void TraceContours(const float* grid, int gridSide, int levelCount, ContourSet& contours) {
    const int n = gridSide;
    const int cellCount = n * n;
    const int edgeCount = 2 * AcrossEdgeCount(n);
    contours.gridSide = n;
    contours.points.clear();
    contours.lines.clear();
    contours.m_segments.clear();

    float lowest = 0.0f;
    float highest = 0.0f;
    bool any = false;
    for (int k = 0; k < cellCount; ++k) {
        const float value = grid[k];
        if (!std::isfinite(value)) continue;
        if (!any || value < lowest) lowest = value;
        if (!any || value > highest) highest = value;
        any = true;
    }
    FillLevelValues(lowest, highest, any ? std::min(levelCount, MaxContourLevels) : 0,
                    contours.levels);
    const std::vector<double>& levels = contours.levels;
    const int count = static_cast<int>(levels.size());
    if (count == 0) return;

    // Each grid point's band: how many levels lie at or below its value, or -1 when it is not
    // a finite number. A corner is at or above level k exactly when its band is above k, so a
    // cell is crossed by the levels from its lowest corner's band up to below its highest's,
    // and most cells, whose corners share a band, are passed over at once.
    const double perSpacing = count > 1 ? 1.0 / (levels[1] - levels[0]) : 1.0;
    auto& bands = contours.m_bands;
    bands.resize(static_cast<std::size_t>(cellCount));
    // Neighbouring points mostly share a band: the last band found is tried first, by the two
    // levels that bound it, before the search.
    int lastBand = 0;
    for (int k = 0; k < cellCount; ++k) {
        const float value = grid[k];
        if (!std::isfinite(value)) {
            bands[k] = static_cast<std::int8_t>(-1);
            continue;
        }
        const double v = value;
        if (!((lastBand == 0 || levels[lastBand - 1] <= v) &&
              (lastBand == count || levels[lastBand] > v)))
            lastBand = BandOf(v, levels, perSpacing);
        bands[k] = static_cast<std::int8_t>(lastBand);
    }
    for (int x = 0; x + 1 < n; ++x) {
        const std::int8_t* column = bands.data() + x * n;
        const std::int8_t* next = column + n;
        for (int y = 0; y + 1 < n; ++y) {
            // Most cells lie within one band: passed over before anything is gathered.
            if (column[y] == column[y + 1] && next[y] == next[y + 1] && column[y] == next[y])
                continue;
            const int corners[4] = {column[y], next[y], next[y + 1], column[y + 1]};
            const int low = std::min({corners[0], corners[1], corners[2], corners[3]});
            const int high = std::max({corners[0], corners[1], corners[2], corners[3]});
            if (low == high || low < 0) continue;
            for (int k = low; k < high; ++k) {
                int caseIndex = 0;
                for (int corner = 0; corner < 4; ++corner) {
                    if (corners[corner] > k) caseIndex |= 1 << corner;
                }
                const CaseSegments* segments = &kCases[caseIndex];
                if (caseIndex == 5 || caseIndex == 10) {
                    const double mean =
                        (static_cast<double>(grid[x * n + y]) + grid[(x + 1) * n + y] +
                         grid[(x + 1) * n + y + 1] + grid[x * n + y + 1]) *
                        0.25;
                    if (mean >= levels[k])
                        segments = caseIndex == 5 ? &kJoinedSaddle5 : &kJoinedSaddle10;
                }
                for (int s = 0; s < segments->count; ++s) {
                    contours.m_segments.push_back({SideEdge(n, x, y, segments->sides[s][0]),
                                                   SideEdge(n, x, y, segments->sides[s][1]), k});
                }
            }
        }
    }

    // The segments level by level, in the order they were found.
    std::vector<int>& levelStart = contours.m_levelStart;
    levelStart.assign(static_cast<std::size_t>(count) + 1, 0);
    for (const auto& segment : contours.m_segments) ++levelStart[segment.level + 1];
    for (int k = 0; k < count; ++k) levelStart[k + 1] += levelStart[k];
    auto& byLevel = contours.m_byLevel;
    byLevel.resize(contours.m_segments.size());
    std::vector<int>& fill = contours.m_levelFill;
    fill.assign(levelStart.begin(), levelStart.end());
    for (const auto& segment : contours.m_segments) byLevel[fill[segment.level]++] = segment;

    // Segments join where one leaves an edge that another enters. The edge tables are marked
    // with a number that changes for every level, so they are never cleared.
    auto& startingAt = contours.m_startingAt;
    auto& startStamp = contours.m_startStamp;
    auto& endStamp = contours.m_endStamp;
    if (startStamp.size() != static_cast<std::size_t>(edgeCount)) {
        startStamp.assign(static_cast<std::size_t>(edgeCount), 0u);
        endStamp.assign(static_cast<std::size_t>(edgeCount), 0u);
        contours.m_stamp = 0;
    }
    startingAt.resize(static_cast<std::size_t>(edgeCount));
    auto& used = contours.m_used;
    used.assign(byLevel.size(), 0);
    const double inverseN = 1.0 / n;
    const double inverseNMinus1 = 1.0 / (n - 1);

    for (int k = 0; k < count; ++k) {
        if (++contours.m_stamp == 0) {
            std::fill(startStamp.begin(), startStamp.end(), 0u);
            std::fill(endStamp.begin(), endStamp.end(), 0u);
            contours.m_stamp = 1;
        }
        const unsigned stamp = contours.m_stamp;
        const int begin = levelStart[k];
        const int end = levelStart[k + 1];
        for (int s = begin; s < end; ++s) {
            startingAt[byLevel[s].fromEdge] = s;
            startStamp[byLevel[s].fromEdge] = stamp;
            endStamp[byLevel[s].toEdge] = stamp;
        }
        const auto traceFrom = [&](int first) {
            ContourLine line;
            line.level = k;
            line.firstPoint = static_cast<int>(contours.points.size());
            contours.points.push_back(CrossingPoint(grid, n, byLevel[first].fromEdge, levels[k],
                                                    inverseN, inverseNMinus1));
            int current = first;
            for (;;) {
                used[current] = 1;
                const int edge = byLevel[current].toEdge;
                if (edge == byLevel[first].fromEdge) {
                    line.closed = true;
                    break;
                }
                contours.points.push_back(
                    CrossingPoint(grid, n, edge, levels[k], inverseN, inverseNMinus1));
                if (startStamp[edge] != stamp || used[startingAt[edge]]) break;
                current = startingAt[edge];
            }
            line.pointCount = static_cast<int>(contours.points.size()) - line.firstPoint;
            contours.lines.push_back(line);
        };
        // Lines that end at the border first, from the end no segment leads into; what is left
        // are closed loops.
        for (int s = begin; s < end; ++s) {
            if (!used[s] && endStamp[byLevel[s].fromEdge] != stamp) traceFrom(s);
        }
        for (int s = begin; s < end; ++s) {
            if (!used[s]) traceFrom(s);
        }
    }
}

}  // namespace kestrum
