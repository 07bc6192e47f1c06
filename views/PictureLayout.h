// SPDX-License-Identifier: GPL-3.0-or-later
// Where a picture lies in its view: at the top-left one cell per pixel, as
// the windows have always drawn it, or enlarged to fill the view, centred and
// square, at the screen's own resolution; with the colour legend under it when
// that is switched on. Lengths are in paint units: pixels of the view when
// not scaled, device pixels when scaled, so an enlarged picture is never
// blurred by a second enlargement on a high-resolution screen.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

struct PictureLayout {
    bool scaled = false;
    // Paint units per pixel of the view.
    qreal unitsPerPixel = 1.0;
    // The area to paint: the view's client area, and at least the picture and legend.
    QSize canvas;
    // The square picture of the 202 x 202 box; empty when the view has no room.
    QRect picture;
    // The legend strip under the picture; empty when there is none.
    QRect legend;
    // The legend's pixel size, a whole number.
    int textScale = 1;

    // The box pixel under a point of the view (in the view's own coordinates).
    // Outside the picture it goes on past the box's edges.
    QPoint BoxPixelAt(const QPointF& point) const;
    // The part of the view (in its own coordinates) that shows box pixel `cell`.
    QRectF CellRect(const QPoint& cell) const;
    // Whether a point lies on the picture.
    bool OnPicture(const QPointF& point) const;
    // The legend column under a point, or -1 when it is not on the legend.
    int LegendColumnAt(const QPointF& point) const;
    // Height of the legend in pixels of the view.
    int LegendHeightInPixels() const;
};

// `legendTitle`: the legend has its title above it, which makes it taller.
PictureLayout LayOutPicture(const QSize& client, qreal devicePixelRatio, bool scaleToWindow,
                            bool legend, bool legendTitle = false);
