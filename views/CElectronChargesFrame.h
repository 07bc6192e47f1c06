// SPDX-License-Identifier: GPL-3.0-or-later
// Child frame of the Electron Charges window: top-left corner of the client
// area, 210 x 230 pixels outside, caption always "Electron Charges".
#pragma once

#include "DocTemplate.h"

class CElectronChargesFrame : public ChildFrame {
    Q_OBJECT
public:
    using ChildFrame::ChildFrame;
    static constexpr QRect kPlace{0, 0, 210, 230};
    QRect PreCreateWindow() const override { return kPlace; }
};
