// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadOutText.h"

#include <QCoreApplication>

#include "ColourLegend.h"
#include "ShownNumber.h"

using namespace kestrum;

QString OutOfDateText() {
    return QCoreApplication::translate("ReadOutText", "out of date; Calculate Potential to update");
}

QString PositionText(const QPoint& boxPixel) {
    // Box pixels count from the top-left; subtracting 100 and flipping Y puts the origin at pixel
    // (100, 100) with Y upward: (88, 66) gives X -12, Y 34.
    return QCoreApplication::translate("ReadOutText", "X %1, Y %2")
        .arg(boxPixel.x() - 100)
        .arg(100 - boxPixel.y());
}

QString ValueText(double value) {
    return ShownNumber(value, 'g', 4);
}

QString DirectionText(int degrees) {
    // A negative angle means no field; the degree sign is appended untranslated.
    return degrees < 0 ? QCoreApplication::translate("ReadOutText", "none")
                       : QStringLiteral("%1\u00b0").arg(degrees);
}

Accuracy AccuracyOf(bool exact, bool outOfDate) {
    // A relaxed value stays Relaxed whether or not it is out of date; only exact values
    // distinguish a later change.
    if (!exact) return Accuracy::Relaxed;
    return outOfDate ? Accuracy::ExactBeforeChange : Accuracy::Exact;
}

QString AccuracyText(Accuracy accuracy, const QString& exactNow) {
    switch (accuracy) {
        case Accuracy::Exact:
            return QCoreApplication::translate("ReadOutText", " (exact)");
        case Accuracy::Relaxed:
            return QCoreApplication::translate("ReadOutText", " (relaxed; exact %1)").arg(exactNow);
        case Accuracy::ExactBeforeChange:
            return QCoreApplication::translate("ReadOutText", " (exact before the change; now %1)")
                .arg(exactNow);
    }
    // Reached only for a value outside the enumeration.
    return QString();
}

QString LegendBandText(int band, int paletteSize, double maximum, const QString& quantity) {
    // The band's bounds come from the palette size and the maximum, as the legend computes them.
    const LegendBand range = LegendBandRange(paletteSize, maximum, band);
    // The legend's own labels, so the read-out and the strip name the same numbers.
    const QString low = ShownCFormNumber(QString::fromStdString(LegendLabel(range.low)));
    const QString high = ShownCFormNumber(QString::fromStdString(LegendLabel(range.high)));
    QString values;
    // One band covers all values, so no bounds are named; otherwise the end bands are open-ended,
    // since values beyond the range take their colours.
    if (paletteSize == 1)
        values = QCoreApplication::translate("ReadOutText", "all values");
    else if (band == 0)
        values = QCoreApplication::translate("ReadOutText", "below %1").arg(high);
    else if (band == paletteSize - 1)
        values = QCoreApplication::translate("ReadOutText", "%1 and above").arg(low);
    else
        values = QCoreApplication::translate("ReadOutText", "%1 to %2").arg(low, high);
    // Bands are shown counting from 1: band 2 of 12 reads "Colour band 3 of 12".
    return QCoreApplication::translate("ReadOutText", "Colour band %1 of %2: %3 %4")
        .arg(band + 1)
        .arg(paletteSize)
        .arg(quantity, values);
}
