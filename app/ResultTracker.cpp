#include "ResultTracker.h"

#include <algorithm>

#include "FieldProbe.h"
#include "Simulation.h"

ResultTracker::ResultTracker(const Simulation& simulation, QObject* parent)
    : QObject(parent), m_simulation(simulation), m_fieldSource(FineCells, 0.0f) {}

bool ResultTracker::PotentialOutOfDate() const {
    return m_nPotentialArrangement != m_nArrangement;
}

bool ResultTracker::FieldOutOfDate() const {
    return m_nFieldArrangement != m_nArrangement;
}

void ResultTracker::ArrangementChanged() {
    const bool potentialWas = PotentialOutOfDate();
    const bool fieldWas = FieldOutOfDate();
    ++m_nArrangement;
    NoteChange(potentialWas, fieldWas);
}

void ResultTracker::PotentialComputed() {
    const bool potentialWas = PotentialOutOfDate();
    const bool fieldWas = FieldOutOfDate();
    m_nPotentialArrangement = m_nArrangement;
    NoteChange(potentialWas, fieldWas);
}

void ResultTracker::FieldComputed() {
    const bool potentialWas = PotentialOutOfDate();
    const bool fieldWas = FieldOutOfDate();
    // The field is as recent as the potential it came from.
    m_nFieldArrangement = m_nPotentialArrangement;
    std::copy(m_simulation.FinePotential.begin(), m_simulation.FinePotential.end(),
              m_fieldSource.begin());
    m_fFieldMaximum = ::FieldMaximum(m_fieldSource.data());
    NoteChange(potentialWas, fieldWas);
}

void ResultTracker::NoteChange(bool potentialWas, bool fieldWas) {
    // Annealing changes the arrangement on every level; only a change of state is news.
    if (potentialWas != PotentialOutOfDate() || fieldWas != FieldOutOfDate())
        emit outOfDateChanged();
}
