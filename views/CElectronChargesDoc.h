// SPDX-License-Identifier: GPL-3.0-or-later
// Document of the Electron Charges window; the charges live in the simulation.
#pragma once

#include "DocTemplate.h"

class CElectronChargesDoc : public Document {
    Q_OBJECT
public:
    using Document::Document;
};
