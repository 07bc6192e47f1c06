// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunAnnouncements.h"

#include <QCoreApplication>

#include "NotebookExport.h"
#include "ShownNumber.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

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
    // One level, or a number of them: the texts differ beyond the number.
    const QString levelText =
        levels == 1
            ? QCoreApplication::translate("RunAnnouncements", "Annealing finished after 1 level")
            : QCoreApplication::translate("RunAnnouncements", "Annealing finished after %1 levels")
                  .arg(levels);
    if (lowest < energy) {
        return QCoreApplication::translate(
                   "RunAnnouncements",
                   "%1: energy %2; the lowest found, %3, comes back with Restore Minimum.")
            .arg(levelText, Energy(energy), Energy(lowest));
    }
    return QCoreApplication::translate("RunAnnouncements", "%1: energy %2.")
        .arg(levelText, Energy(energy));
}

QString PotentialEndText(int steps, bool exact) {
    const bool one = steps == 1;
    if (exact) {
        return one ? QCoreApplication::translate(
                         "RunAnnouncements", "Potential calculated exactly in 1 solver iteration.")
                   : QCoreApplication::translate(
                         "RunAnnouncements",
                         "Potential calculated exactly in %1 solver iterations.")
                         .arg(steps);
    }
    return one ? QCoreApplication::translate("RunAnnouncements",
                                             "Potential converged after 1 step.")
               : QCoreApplication::translate("RunAnnouncements",
                                             "Potential converged after %1 steps.")
                     .arg(steps);
}
