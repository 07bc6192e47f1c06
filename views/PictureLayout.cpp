// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureLayout.h"

#include <QtMath>

#include <algorithm>

#include "ColourLegend.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

// Floor division, also for points left of or above the picture.
int FloorDivide(long long numerator, long long denominator) {
    // C++ division truncates toward zero; with a remainder and opposite signs, stepping down gives
    // the floor: -3 / 202 gives 0, then -1, so points left of the picture map to negative box
    // pixels.
    long long quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --quotient;
    return static_cast<int>(quotient);
}

}  // namespace

QPoint PictureLayout::BoxPixelAt(const QPointF& point) const {
    // At least 1, so a layout without a picture cannot divide by zero.
    const int side = std::max(1, picture.width());
    const long long unitX = qFloor(point.x() * unitsPerPixel) - picture.left();
    const long long unitY = qFloor(point.y() * unitsPerPixel) - picture.top();
    // Scales paint units to box pixels: on a 404-unit picture, unit 303 gives 303 * 202 / 404 =
    // 151.
    return QPoint(FloorDivide(unitX * FineGridSize, side), FloorDivide(unitY * FineGridSize, side));
}

QRectF PictureLayout::CellRect(const QPoint& cell) const {
    // Pixel p shows cell p * side / 202 (rounded down), so cell x covers the paint units from
    // x * side / 202 (rounded up) up to that of x + 1.
    const int side = picture.width();
    const auto edge = [side](int index) {
        // Ceiling by integer arithmetic: with side 300, cell 1 starts at (300 + 201) / 202 = 2.
        return qreal((index * side + FineGridSize - 1) / FineGridSize);
    };
    const QPointF topLeft(picture.left() + edge(cell.x()), picture.top() + edge(cell.y()));
    const QPointF bottomRight(picture.left() + edge(cell.x() + 1),
                              picture.top() + edge(cell.y() + 1));
    // Converts paint units back to the view's own coordinates.
    return QRectF(topLeft / unitsPerPixel, bottomRight / unitsPerPixel);
}

bool PictureLayout::OnPicture(const QPointF& point) const {
    // A view without room for the picture reports no point on it.
    if (picture.isEmpty()) return false;
    return picture.contains(
        QPoint(qFloor(point.x() * unitsPerPixel), qFloor(point.y() * unitsPerPixel)));
}

int PictureLayout::LegendColumnAt(const QPointF& point) const {
    const QPoint unit(qFloor(point.x() * unitsPerPixel), qFloor(point.y() * unitsPerPixel));
    if (legend.isEmpty() || !legend.contains(unit)) return -1;
    // The column counts paint units from the legend's left edge, so in a scaled layout it runs
    // over the picture's side, not 202.
    return unit.x() - legend.left();
}

int PictureLayout::LegendHeightInPixels() const {
    return qRound(legend.height() / unitsPerPixel);
}

PictureLayout LayOutPicture(const QSize& client, qreal devicePixelRatio, bool scaleToWindow,
                            bool legend, bool legendTitle) {
    PictureLayout layout;
    const int legendRows = LegendHeightOf(legendTitle);
    if (!scaleToWindow) {
        // Unscaled: one box pixel per paint unit at the top-left, the legend directly below,
        // unitsPerPixel left at 1.
        layout.picture = QRect(0, 0, FineGridSize, FineGridSize);
        if (legend) layout.legend = QRect(0, FineGridSize, FineGridSize, legendRows);
        // The canvas is at least the client area and at least picture plus legend, so neither is
        // cut off in a small view.
        layout.canvas = client.expandedTo((layout.picture | layout.legend).size());
        return layout;
    }
    layout.scaled = true;
    // A non-positive ratio falls back to 1.
    layout.unitsPerPixel = devicePixelRatio > 0.0 ? devicePixelRatio : 1.0;
    layout.canvas = QSize(qCeil(client.width() * layout.unitsPerPixel),
                          qCeil(client.height() * layout.unitsPerPixel));
    const int width = layout.canvas.width();
    const int height = layout.canvas.height();
    int side = std::min(width, height);
    if (legend) {
        // The legend keeps its proportion to the picture, in whole pixel sizes.
        side = std::min(width, height * FineGridSize / (FineGridSize + legendRows));
        // The legend is drawn at a whole multiple of its rows, so the height is checked again with
        // that scale: side 545 gives scale 2, 600 - 40 = 560, and the side stays 545.
        side = std::min(side, height - legendRows * std::max(1, side / FineGridSize));
    }
    // Without room, picture and legend stay empty while scaled and canvas are already set.
    if (side <= 0) return layout;
    layout.textScale = std::max(1, side / FineGridSize);
    const int legendHeight = legend ? legendRows * layout.textScale : 0;
    const int left = (width - side) / 2;
    // Centres picture and legend as one block; clamped so the top is never negative.
    const int top = std::max(0, (height - side - legendHeight) / 2);
    layout.picture = QRect(left, top, side, side);
    if (legend) layout.legend = QRect(left, top + side, side, legendHeight);
    return layout;
}
