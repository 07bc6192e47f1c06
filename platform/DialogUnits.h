// Dialog layouts are given in dialog units: a quarter of the dialog font's
// average character width across, an eighth of its height down. This is the
// one conversion from those units to pixels.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class DialogUnits {
public:
    explicit DialogUnits(const QFont& dialogFont);

    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(int x, int y, int width, int height) const;
    QSize ToPixels(int width, int height) const;

private:
    int m_nBaseX;
    int m_nBaseY;
};
