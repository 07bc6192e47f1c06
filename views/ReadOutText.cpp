#include "ReadOutText.h"

#include "ColourLegend.h"

QString OutOfDateText() {
    return QStringLiteral("out of date; Calculate Potential to update");
}

QString PositionText(const QPoint& boxPixel) {
    return QStringLiteral("X %1, Y %2").arg(boxPixel.x() - 100).arg(100 - boxPixel.y());
}

QString ValueText(double value) {
    return QString::number(value, 'g', 4);
}

QString LegendBandText(int band, int paletteSize, double maximum, const QString& quantity) {
    const LegendBand range = LegendBandRange(paletteSize, maximum, band);
    // The legend's own labels, so the read-out and the strip name the same numbers.
    const QString low = QString::fromStdString(LegendLabel(range.low));
    const QString high = QString::fromStdString(LegendLabel(range.high));
    QString values;
    if (paletteSize == 1)
        values = QStringLiteral("all values");
    else if (band == 0)
        values = QStringLiteral("below %1").arg(high);
    else if (band == paletteSize - 1)
        values = QStringLiteral("%1 and above").arg(low);
    else
        values = QStringLiteral("%1 to %2").arg(low, high);
    return QStringLiteral("Colour band %1 of %2: %3 %4")
        .arg(band + 1)
        .arg(paletteSize)
        .arg(quantity, values);
}
