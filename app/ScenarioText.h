// SPDX-License-Identifier: GPL-3.0-or-later
// Why a scenario file was refused, in the user's language: the end of the sentence
// "... is not a scenario this program can read: %2.".
#pragma once

#include <QString>

namespace kestrum {
struct ScenarioRefusal;
}

QString ScenarioRefusalMessage(const kestrum::ScenarioRefusal& refusal);
