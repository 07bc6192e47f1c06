// SPDX-License-Identifier: GPL-3.0-or-later
// Document of the Notebook window; what it shows lives in the simulation.
#pragma once

#include "DocTemplate.h"

class CNotebookDoc : public Document {
    Q_OBJECT
public:
    using Document::Document;
};
