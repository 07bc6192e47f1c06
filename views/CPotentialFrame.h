// SPDX-License-Identifier: GPL-3.0-or-later
// Child frame of the Potential Energy window: its place and outer size in the client area.
#pragma once

#include "DocTemplate.h"

class CPotentialFrame : public ChildFrame {
    Q_OBJECT
public:
    using ChildFrame::ChildFrame;
    static constexpr QRect kPlace{230, 0, 210, 230};
    QRect PreCreateWindow() const override { return kPlace; }
};
