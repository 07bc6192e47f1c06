// Paints a 202 x 202 grid of the simulation as a false-colour picture at the
// top-left of a view, one cell per pixel, in one copy from an off-screen image.
#pragma once

class QWidget;

void PaintGridPicture(QWidget& view, const float* grid, int paletteIndex);
