// SPDX-License-Identifier: GPL-3.0-or-later
// The values the program's windows draw (the charges, the notebook's temperature,
// energy and step, the potential and field pictures), checked for a
// not-a-number where the value is defined. Where it is not is the engine's
// documented floating-point behaviour: the energy of an arrangement with a
// charge on a wall line or outside the box, the temperature started from such
// an energy, and the field of a potential that is the same everywhere.
#pragma once

#include <QString>
#include <QStringList>

namespace kestrum {
class Simulation;
struct NotebookRow;
}  // namespace kestrum

class DrawnValues {
public:
    // The arrangement, the run's temperature, energy and step, and the potential grids.
    void CheckState(const kestrum::Simulation& simulation);
    // The notebook row of the level that just ran.
    void CheckLevelRow(const kestrum::Simulation& simulation, const kestrum::NotebookRow& row);
    // The field picture, just computed from the potential.
    void CheckField(const kestrum::Simulation& simulation);

    const QStringList& Faults() const { return m_faults; }
    // How often a not-a-number was met where it is allowed.
    long long AllowedNotANumbers() const { return m_allowed; }
    long long RowsChecked() const { return m_rows; }
    long long FieldsChecked() const { return m_fields; }
    // Names the moment in the faults found from now on.
    void SetContext(const QString& context) { m_context = context; }

private:
    void Fault(const QString& what);

    QStringList m_faults;
    QString m_context;
    long long m_allowed = 0;
    long long m_rows = 0;
    long long m_fields = 0;
    // Set by an energy without a value and kept until the temperature has one again: the
    // temperature of a run started from such an energy has none either.
    bool m_bTemperatureMayBeUndefined = false;
};
