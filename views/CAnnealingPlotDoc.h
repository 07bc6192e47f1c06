// SPDX-License-Identifier: GPL-3.0-or-later
// Document of the Annealing Plot window; what it shows lives in the notebook log.
#pragma once

#include "DocTemplate.h"

class CAnnealingPlotDoc : public Document {
    Q_OBJECT
public:
    using Document::Document;
};
