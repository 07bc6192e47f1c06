// SPDX-License-Identifier: GPL-3.0-or-later
// Child frame of the Probes window: under the Potential Energy window, right of the Energy Field
// window, wide enough for a relaxed value beside its exact one.
#pragma once

#include "DocTemplate.h"

class CProbesFrame : public ChildFrame {
    Q_OBJECT
public:
    using ChildFrame::ChildFrame;
    static constexpr QRect kPlace{230, 230, 660, 270};
    QRect PreCreateWindow() const override { return kPlace; }
};
