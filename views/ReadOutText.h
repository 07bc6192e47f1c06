// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the read-out under the pointer. Positions are in display
// coordinates (origin at the box's centre, Y upward), values straight from the
// simulation's grids.
#pragma once

#include <QPoint>
#include <QString>

// "out of date; Calculate Potential to update": added to a read-out and to a
// window's description while the arrangement has changed since its result.
QString OutOfDateText();

// "X -12, Y 34" for the box pixel (88, 66).
QString PositionText(const QPoint& boxPixel);

// A value with four significant digits, in the user's locale.
QString ValueText(double value);

// A field's direction in whole degrees, "45°", or "none" for no field (-1).
QString DirectionText(int degrees);

// How a value read from a picture stands to the exact potential of the charges as they stand.
enum class Accuracy {
    Exact,              // the exact solve of the arrangement as it stands
    Relaxed,            // a relaxation, converged or not
    ExactBeforeChange,  // the exact solve of an arrangement the charges have since left
};
Accuracy AccuracyOf(bool exact, bool outOfDate);

// What follows a value in a read-out: " (exact)", " (relaxed; exact 0.9871)" or " (exact before
// the change; now 0.9871)", `exactNow` being what the exact potential gives there now.
QString AccuracyText(Accuracy accuracy, const QString& exactNow);

// "Colour band 3 of 12: potential 0.167 to 0.25"; the first band reads "below ...", the
// last "... and above", since values past the ends take those colours.
QString LegendBandText(int band, int paletteSize, double maximum, const QString& quantity);
