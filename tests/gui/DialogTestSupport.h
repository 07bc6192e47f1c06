// SPDX-License-Identifier: GPL-3.0-or-later
// Checks shared by the dialog tests: nothing cut off, and every control named
// for a screen reader.
#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStringList>
#include <QStyle>
#include <QTest>
#include <QWidget>

// Passes when the list is empty; otherwise fails and names what it holds.
#define VERIFY_NONE(list)                                                        \
    do {                                                                         \
        const QStringList found = (list);                                        \
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(", ")))); \
    } while (false)

// What a screen reader announces as the control's name: the text that labels it where one does
// (on this platform a drop-down list names itself by its entry and points to its label), else
// its accessible name.
inline QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (!face) return QString();
    for (const auto& [other, relation] : face->relations(QAccessible::Label)) {
        if (qobject_cast<QLabel*>(other->object())) return other->text(QAccessible::Name);
    }
    return face->text(QAccessible::Name);
}

inline QString Describe(const QWidget* widget) {
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Width a push button's text needs: the text and the style's margins and frame on both sides.
inline int ButtonTextRoom(const QPushButton* button) {
    QString text = button->text();
    text.remove(QLatin1Char('&'));
    const QStyle* style = button->style();
    return button->fontMetrics().horizontalAdvance(text) +
           2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
}

// Controls of the dialog that stick out of their parent, or whose text needs more room than
// they have (a wrapped text: more height; any other: more width). Empty when all is tidy.
inline QStringList ClippedControls(QWidget* dialog) {
    QStringList clipped;
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        if (widget->isWindow() || !widget->isVisibleTo(dialog)) continue;
        const QWidget* parent = widget->parentWidget();
        if (!parent->rect().contains(widget->geometry()))
            clipped << Describe(widget) + QStringLiteral(" outside its parent");
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->text().isEmpty()) continue;
            const bool tooSmall = label->wordWrap()
                                      ? label->heightForWidth(label->width()) > label->height()
                                      : label->sizeHint().width() > label->width();
            if (tooSmall) clipped << QStringLiteral("text \"%1\"").arg(label->text());
        } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            if (box->sizeHint().width() > box->width()) clipped << Describe(box);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            if (ButtonTextRoom(button) > button->width()) clipped << Describe(button);
        }
    }
    return clipped;
}

// Controls a user acts on or reads whose name a screen reader would not find.
inline QStringList UnnamedControls(QWidget* dialog) {
    QStringList unnamed;
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(widget) ||
                             qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                             qobject_cast<QSlider*>(widget) ||
                             qobject_cast<QPlainTextEdit*>(widget);
        // A combo box's own line edit and list belong to it.
        if (!control || !widget->isVisibleTo(dialog) ||
            qobject_cast<QComboBox*>(widget->parentWidget()))
            continue;
        if (AccessibleName(widget).trimmed().isEmpty()) unnamed << Describe(widget);
    }
    return unnamed;
}
