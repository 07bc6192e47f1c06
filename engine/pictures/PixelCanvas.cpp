// SPDX-License-Identifier: GPL-3.0-or-later
#include "PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace kestrum {

void FillRectangle(const PixelCanvas& canvas, int left, int top, int width, int height,
                   std::uint32_t colour) {
    const int x0 = std::max(left, 0);
    const int x1 = std::min(left + width, canvas.width);
    const int y0 = std::max(top, 0);
    const int y1 = std::min(top + height, canvas.height);
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* row = canvas.pixels + static_cast<long long>(y) * canvas.pixelsPerRow;
        for (int x = x0; x < x1; ++x) row[x] = colour;
    }
}

namespace {

// The pen pressed once; inline, as a stroke presses it once for every pixel it walks.
inline void Stamp(const PixelCanvas& canvas, PixelPoint point, int penWidth, std::uint32_t colour) {
    // For an odd width the pixel under the point is the middle one; for an even width the
    // pen leans toward the half of that pixel the point lies in.
    const double offset = penWidth / 2.0 - 0.5;
    const int left = static_cast<int>(std::floor(point.x - offset));
    const int top = static_cast<int>(std::floor(point.y - offset));
    if (left >= 0 && top >= 0 && left + penWidth <= canvas.width &&
        top + penWidth <= canvas.height) {
        // Wholly inside: no clipping.
        std::uint32_t* row =
            canvas.pixels + static_cast<long long>(top) * canvas.pixelsPerRow + left;
        for (int y = 0; y < penWidth; ++y, row += canvas.pixelsPerRow) {
            for (int x = 0; x < penWidth; ++x) row[x] = colour;
        }
        return;
    }
    FillRectangle(canvas, left, top, penWidth, penWidth, colour);
}

}  // namespace

void StampPen(const PixelCanvas& canvas, PixelPoint point, int penWidth, std::uint32_t colour) {
    Stamp(canvas, point, penWidth, colour);
}

void StrokeUpTo(const PixelCanvas& canvas, PixelPoint from, PixelPoint to, int penWidth,
                std::uint32_t colour) {
    PenPresses presses(canvas, penWidth, colour);
    presses.StrokeUpTo(from, to);
}

void PenPresses::StrokeUpTo(PixelPoint from, PixelPoint to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double longer = std::max(std::fabs(dx), std::fabs(dy));
    // A line that leaves the canvas by far (a value off the scale) is not walked pixel by pixel.
    if (!(longer < 1.0e6)) return;
    const int steps = std::max(1, static_cast<int>(std::ceil(longer)));
    const double stepX = dx / steps;
    const double stepY = dy / steps;
    for (int k = 0; k < steps; ++k) Press({from.x + stepX * k, from.y + stepY * k});
}

void PenPresses::Press(PixelPoint point) {
    // Placed as Stamp places the pen.
    const double offset = m_nPen / 2.0 - 0.5;
    const int left = static_cast<int>(std::floor(point.x - offset));
    const int top = static_cast<int>(std::floor(point.y - offset));
    if (m_bRun) {
        if (m_run.Join(left, top)) return;
        Flush();
    }
    m_bRun = true;
    m_run = {left, top, left, top};
}

void PenPresses::Flush() {
    if (!m_bRun) return;
    m_bRun = false;
    FillRectangle(m_canvas, m_run.left, m_run.top, m_run.right - m_run.left + m_nPen,
                  m_run.bottom - m_run.top + m_nPen, m_colour);
}

void StrokeLine(const PixelCanvas& canvas, PixelPoint from, PixelPoint to, int penWidth,
                std::uint32_t colour) {
    StrokeUpTo(canvas, from, to, penWidth, colour);
    StampPen(canvas, to, penWidth, colour);
}

}  // namespace kestrum
