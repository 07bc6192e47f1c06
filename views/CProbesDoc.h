// SPDX-License-Identifier: GPL-3.0-or-later
// Document of the Probes window; the probes themselves belong to the application.
#pragma once

#include "DocTemplate.h"

class CProbesDoc : public Document {
    Q_OBJECT
public:
    using Document::Document;
};
