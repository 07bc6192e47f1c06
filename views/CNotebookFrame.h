// SPDX-License-Identifier: GPL-3.0-or-later
// Child frame of the Notebook window: its place and outer size in the client area.
#pragma once

#include "DocTemplate.h"

class CNotebookFrame : public ChildFrame {
    Q_OBJECT
public:
    using ChildFrame::ChildFrame;
    static constexpr QRect kPlace{200, 220, 700, 300};
    QRect PreCreateWindow() const override { return kPlace; }
};
