// SPDX-License-Identifier: GPL-3.0-or-later
#include "DrawnValues.h"

#include <cmath>

#include "NotebookExport.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

// A trial moves a coordinate by at most 1.5 pixels and the box's fold starts 1 pixel inside
// each wall, so from this far inside no trial of a level reaches a wall line or leaves the box.
constexpr float kReachOfALevel = 2.5f;

// Any charge close enough to a wall line (or beyond it) that the energy of the level's last
// trial may have had no value.
bool ChargeNearAWall(const Simulation& simulation) {
    const float low = kReachOfALevel;
    const float high = static_cast<float>(BoxSize) - kReachOfALevel;
    for (int i = 0; i < simulation.GetElectronCount(); ++i) {
        const float x = simulation.chargeX[i];
        const float y = simulation.chargeY[i];
        if (!(x >= low && x <= high && y >= low && y <= high)) return true;
    }
    return false;
}

template <class Grid>
int NonFiniteCells(const Grid& grid) {
    int count = 0;
    for (const float value : grid) count += std::isfinite(value) ? 0 : 1;
    return count;
}

}  // namespace

void DrawnValues::Fault(const QString& what) {
    m_faults.append(m_context.isEmpty() ? what : m_context + QStringLiteral(": ") + what);
}

void DrawnValues::CheckState(const Simulation& simulation) {
    for (int i = 0; i < simulation.GetElectronCount(); ++i) {
        if (!std::isfinite(simulation.chargeX[i]) || !std::isfinite(simulation.chargeY[i]))
            Fault(QStringLiteral("charge %1 stands at (%2, %3)")
                      .arg(i)
                      .arg(double(simulation.chargeX[i]))
                      .arg(double(simulation.chargeY[i])));
    }
    // The stored energy is drawn only in the notebook's rows, and an edit by hand leaves it as
    // the last level found it; but a run's temperature starts from it.
    if (std::isnan(simulation.GetEnergy()) && ChargeNearAWall(simulation))
        m_bTemperatureMayBeUndefined = true;
    else if (!std::isnan(simulation.GetTemperature()))
        m_bTemperatureMayBeUndefined = false;
    if (const int cells = NonFiniteCells(simulation.FinePotential))
        Fault(QStringLiteral("%1 cells of the potential picture have no value").arg(cells));
    if (const int cells = NonFiniteCells(simulation.PotentialGrid))
        Fault(QStringLiteral("%1 cells of the relaxation grid have no value").arg(cells));
}

void DrawnValues::CheckLevelRow(const Simulation& simulation, const NotebookRow& row) {
    ++m_rows;
    const QString level = QStringLiteral("notebook level %1: ").arg(simulation.GetAnnealLevel());
    if (std::isnan(row.energy)) {
        if (!ChargeNearAWall(simulation))
            Fault(level + QStringLiteral("the energy is not a number, every charge well inside"));
        ++m_allowed;
        m_bTemperatureMayBeUndefined = true;
    }
    if (std::isnan(row.temperature)) {
        if (!m_bTemperatureMayBeUndefined)
            Fault(level + QStringLiteral("the temperature is not a number"));
        ++m_allowed;
    }
    if (std::isnan(row.deltaX)) Fault(level + QStringLiteral("Delta X is not a number"));
}

void DrawnValues::CheckField(const Simulation& simulation) {
    // Without a valid potential the field is not recomputed and keeps what it showed.
    if (!simulation.potentialValid) return;
    ++m_fields;
    const int cells = NonFiniteCells(simulation.FieldStrength);
    if (cells == 0) return;
    const float first = simulation.FinePotential[0];
    for (const float value : simulation.FinePotential) {
        if (value != first) {
            Fault(QStringLiteral("%1 cells of the field picture have no value").arg(cells));
            return;
        }
    }
    // A potential that is the same everywhere has no field to scale: documented.
    ++m_allowed;
}
