// SPDX-License-Identifier: GPL-3.0-or-later
// Child frame of the Annealing Plot window: its place and outer size in the client area, to the
// right of the Potential Energy window.
#pragma once

#include "DocTemplate.h"

class CAnnealingPlotFrame : public ChildFrame {
    Q_OBJECT
public:
    using ChildFrame::ChildFrame;
    static constexpr QRect kPlace{440, 0, 440, 300};
    QRect PreCreateWindow() const override { return kPlace; }
};
