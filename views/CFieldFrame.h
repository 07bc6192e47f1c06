// SPDX-License-Identifier: GPL-3.0-or-later
// Child frame of the Energy Field window: its place and outer size in the client area.
#pragma once

#include "DocTemplate.h"

class CFieldFrame : public ChildFrame {
    Q_OBJECT
public:
    using ChildFrame::ChildFrame;
    static constexpr QRect kPlace{0, 230, 210, 230};
    QRect PreCreateWindow() const override { return kPlace; }
};
