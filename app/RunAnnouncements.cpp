// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunAnnouncements.h"

#include <QCoreApplication>

#include "NotebookExport.h"
#include "ShownNumber.h"
#include "Simulation.h"

namespace {

QString Translated(const char* text, int count = -1) {
    return QCoreApplication::translate("RunAnnouncements", text, nullptr, count);
}

// "%f" as the Notebook shows its energies, with the user's decimal sign.
QString Energy(float value) {
    return ShownCFormNumber(QString::fromStdString(FixedText(static_cast<double>(value))));
}

}  // namespace

QString AnnealingEndText(const Simulation& simulation) {
    const int levels = simulation.GetAnnealLevel();
    // The energy field holds the last trial's, which may be a rejected arrangement's: the
    // charges' own energy is worked out afresh.
    const float energy = simulation.ComputeEnergy();
    const float lowest = simulation.bestEnergy;
    if (lowest < energy) {
        return Translated(
                   "Annealing finished after %n level(s): energy %1; the lowest found, "
                   "%2, comes back with Restore Minimum.",
                   levels)
            .arg(Energy(energy), Energy(lowest));
    }
    return Translated("Annealing finished after %n level(s): energy %1.", levels)
        .arg(Energy(energy));
}

QString PotentialEndText(int steps, bool exact) {
    if (exact) return Translated("Potential calculated exactly in %n solver iteration(s).", steps);
    return Translated("Potential converged after %n step(s).", steps);
}
