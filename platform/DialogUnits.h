// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog sizes are given in dialog units: a quarter of the dialog font's
// average character width across, an eighth of its height down. This is the
// one conversion from those units to pixels. The dialogs place their controls
// with Qt's layouts and use the units only for the least sizes.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class QPushButton;
class QWidget;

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

// Gives a dialog laid out by its layout a fixed size: what its texts need in this language and
// font, and at least `least` (its size in the template).
void FixSizeAtLeast(QWidget* dialog, const QSize& least);

// Widens a push button, where its style's size hint would leave less, to show its text whole: the
// text and the style's margins and frame on both sides.
void FitButtonText(QPushButton* button);
