// SPDX-License-Identifier: GPL-3.0-or-later
// Plain drawing on a block of 0xFFRRGGBB pixels: filled rectangles and lines
// drawn with a square pen. The overlays and the annealing plot draw with it, in
// the program and in the command-line tool alike, so both give the same pixels.
#pragma once

#include <cstdint>

namespace kestrum {

// `width` x `height` pixels from `pixels`, row-major with `pixelsPerRow` words a row. Nothing
// outside them is touched.
struct PixelCanvas {
    std::uint32_t* pixels = nullptr;
    int pixelsPerRow = 0;
    int width = 0;
    int height = 0;
};

struct PixelPoint {
    double x = 0.0;
    double y = 0.0;
};

void FillRectangle(const PixelCanvas& canvas, int left, int top, int width, int height,
                   std::uint32_t colour);

// A square pen `penWidth` pixels wide pressed once, centred on the pixel under the point.
void StampPen(const PixelCanvas& canvas, PixelPoint point, int penWidth, std::uint32_t colour);

// The pen pressed at most a pixel apart along the line from `from` up to, but not including,
// `to`; a path of several lines is drawn line by line and its last point pressed once more.
void StrokeUpTo(const PixelCanvas& canvas, PixelPoint from, PixelPoint to, int penWidth,
                std::uint32_t colour);

// The whole line, both ends included.
void StrokeLine(const PixelCanvas& canvas, PixelPoint from, PixelPoint to, int penWidth,
                std::uint32_t colour);

// A run of pen places (a place is the top-left corner of a press), all on one row or one column.
struct PressRun {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Takes in the place (x, y) when it lies on the run's row within or next to it, or likewise
    // on its column; false when it does not join.
    bool Join(int x, int y) {
        if (top == bottom && y == top && x >= left - 1 && x <= right + 1) {
            left = x < left ? x : left;
            right = x > right ? x : right;
            return true;
        }
        if (left == right && x == left && y >= top - 1 && y <= bottom + 1) {
            top = y < top ? y : top;
            bottom = y > bottom ? y : bottom;
            return true;
        }
        return false;
    }
};

// The presses of one pen in one colour, as StampPen presses it. Only their union shows, so
// presses a pixel apart along a row (or a column) of places are joined into one rectangle and
// filled once: a path of many short lines, as a fine grid's equipotential lines are, costs
// little more than its length. Everything pressed is drawn by Flush or the destructor.
class PenPresses {
public:
    PenPresses(const PixelCanvas& canvas, int penWidth, std::uint32_t colour)
        : m_canvas(canvas), m_nPen(penWidth), m_colour(colour) {}
    ~PenPresses() { Flush(); }
    PenPresses(const PenPresses&) = delete;
    PenPresses& operator=(const PenPresses&) = delete;

    void Press(PixelPoint point);
    // The presses of StrokeUpTo along the line from `from` up to, but not including, `to`.
    void StrokeUpTo(PixelPoint from, PixelPoint to);
    void Flush();

private:
    const PixelCanvas m_canvas;
    const int m_nPen;
    const std::uint32_t m_colour;
    // The run being gathered.
    bool m_bRun = false;
    PressRun m_run;
};

}  // namespace kestrum
