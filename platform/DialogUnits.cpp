#include "DialogUnits.h"

#include <QFontMetrics>

#include <algorithm>

DialogUnits::DialogUnits(const QFont& dialogFont) {
    const QFontMetrics metrics(dialogFont);
    static const QString kAlphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Average width of the 52 letters, rounded to the nearest pixel.
    m_nBaseX = std::max(1, (metrics.horizontalAdvance(kAlphabet) + 26) / 52);
    m_nBaseY = std::max(1, metrics.height());
}

int DialogUnits::ToPixelsX(int units) const {
    return (units * m_nBaseX + 2) / 4;
}

int DialogUnits::ToPixelsY(int units) const {
    return (units * m_nBaseY + 4) / 8;
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(width), ToPixelsY(height));
}

QSize DialogUnits::ToPixels(int width, int height) const {
    return QSize(ToPixelsX(width), ToPixelsY(height));
}
