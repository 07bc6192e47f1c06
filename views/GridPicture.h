// SPDX-License-Identifier: GPL-3.0-or-later
// Paints a 202 x 202 grid of the simulation as a false-colour picture at the
// top-left of a view, one cell per pixel, in one copy from an off-screen image.
#pragma once

#include <QString>

class QWidget;

void PaintGridPicture(QWidget& view, const float* grid, int paletteIndex);

// What a picture shows, for a screen reader: the palette and the range of the values drawn (the
// palette spans 0 to 1).
// `grid` has `side` x `side` cells.
QString GridPictureSummary(const float* grid, int side, const QString& paletteTitle);
