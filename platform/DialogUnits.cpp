// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogUnits.h"

#include <QFontMetrics>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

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

void FixSizeAtLeast(QWidget* dialog, const QSize& least) {
    QLayout* layout = dialog->layout();
    if (layout) layout->activate();
    // The least the controls need (each text whole, each field its least width), so the dialog
    // stays as compact as its template wherever the texts allow.
    QSize size =
        (layout ? layout->totalMinimumSize() : dialog->minimumSizeHint()).expandedTo(least);
    // Wrapped texts take the height they need at the width the dialog gets.
    if (layout && layout->hasHeightForWidth())
        size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
    dialog->setFixedSize(size);
    // A dialog not yet shown gets no resize event: its controls are placed for the size now.
    if (layout) layout->setGeometry(dialog->rect());
}

void FitButtonText(QPushButton* button) {
    QString text = button->text();
    text.remove(QLatin1Char('&'));
    const QStyle* style = button->style();
    const int room = button->fontMetrics().horizontalAdvance(text) +
                     2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                     2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    button->setMinimumWidth(std::max(button->minimumWidth(), room));
}
