// SPDX-License-Identifier: GPL-3.0-or-later
// A slider that only shows a value the program sets: the hand can neither drag
// it nor move it with keys. It still takes the focus by Tab, so a screen reader
// reaches it, and it reads as a read-only slider with its label and value.
#pragma once

#include <QSlider>

class IndicatorSlider : public QSlider {
    Q_OBJECT
public:
    explicit IndicatorSlider(QWidget* parent = nullptr);

protected:
    // Keys that would move the slider go on to the dialog (Tab, Esc and the others work).
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};
