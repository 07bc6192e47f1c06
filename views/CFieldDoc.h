// SPDX-License-Identifier: GPL-3.0-or-later
// Document of the Energy Field window; what it shows lives in the simulation.
#pragma once

#include "DocTemplate.h"

class CFieldDoc : public Document {
    Q_OBJECT
public:
    using Document::Document;
};
