// SPDX-License-Identifier: GPL-3.0-or-later
// Equipotential lines of a 202 x 202 potential by marching squares: the lines
// at a number of evenly spaced levels, each a chain of points on the edges
// between neighbouring cells, placed by linear interpolation of the two cell
// values along that edge. Grid point (x, y) is cell (x, y) (x-major storage:
// element x * 202 + y); a point of a line lies on the segment between two
// neighbouring grid points.
#pragma once

#include <cstdint>
#include <vector>

namespace kestrum {

// The numbers of levels the program offers, fewest first, and the most a tracing draws.
constexpr int ContourLevelChoices[] = {5, 10, 20};
constexpr int MaxContourLevels = 100;

// The levels for `count` lines over values from `lowest` to `highest`: evenly
// spaced strictly between them, lowest + (highest - lowest) * k / (count + 1)
// for k = 1 to count, so neither the walls nor the held charges themselves are
// traced. None when the values are all equal (or `count` is below 1).
std::vector<double> ContourLevelValues(double lowest, double highest, int count);

struct ContourPoint {
    double x = 0.0;
    double y = 0.0;
};

struct ContourLine {
    // Index into ContourSet::levels.
    int level = 0;
    // The line's points are points[firstPoint] to points[firstPoint + pointCount - 1].
    int firstPoint = 0;
    int pointCount = 0;
    // A closed line returns from its last point to its first; an open one ends at the edge of
    // the grid (or beside a cell whose value is not a finite number).
    bool closed = false;
};

// The lines of one potential at one set of levels. The vectors keep their room from one
// tracing to the next, so a picture that is traced again for every frame allocates nothing
// once it has settled.
class ContourSet {
public:
    // The side of the grid the lines were traced on; their points are in its cells.
    int gridSide = 202;
    std::vector<double> levels;
    std::vector<ContourPoint> points;
    std::vector<ContourLine> lines;

    // The points of one line.
    const ContourPoint* PointsOf(const ContourLine& line) const {
        return points.data() + line.firstPoint;
    }

private:
    friend void TraceContours(const float* grid, int gridSide, int levelCount,
                              ContourSet& contours);

    // Working state of the tracing, kept for the next one.
    struct Segment {
        int fromEdge;
        int toEdge;
        int level;
    };
    std::vector<std::int8_t> m_bands;
    std::vector<Segment> m_segments;
    std::vector<Segment> m_byLevel;
    std::vector<int> m_levelStart;
    std::vector<int> m_levelFill;
    std::vector<int> m_startingAt;
    std::vector<unsigned> m_startStamp;
    std::vector<unsigned> m_endStamp;
    std::vector<unsigned char> m_used;
    unsigned m_stamp = 0;
};

// Traces the lines of `grid` (202 x 202, x-major) at `levelCount` levels (at most
// MaxContourLevels) spread over its smallest and largest finite values
// (ContourLevelValues). A grid point
// counts as inside a level's region when its value is at least the level; a cell
// whose four corners are split diagonally is joined through its centre when the
// mean of its corners is at least the level. Each line is oriented with the
// higher values on its right as the picture shows it (y downward). Cells with a
// corner that is not a finite number are left out.
void TraceContours(const float* grid, int levelCount, ContourSet& contours);
// The same for a grid of `gridSide` x `gridSide` cells (x-major: element x * gridSide + y); the
// points are in cells of that grid.
void TraceContours(const float* grid, int gridSide, int levelCount, ContourSet& contours);

}  // namespace kestrum
