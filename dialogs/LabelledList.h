// SPDX-License-Identifier: GPL-3.0-or-later
// A drop-down list that assistive technology reads by its name (the text
// beside it) with its chosen entry as its value. A plain list on this platform
// reads as its chosen entry alone ("Direct+SOR"), whatever name it is given.
#pragma once

#include <QComboBox>

class LabelledList : public QComboBox {
    Q_OBJECT
public:
    explicit LabelledList(QWidget* parent = nullptr);
};
