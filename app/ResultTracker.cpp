// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultTracker.h"

#include <algorithm>

#include "FieldProbe.h"
#include "Simulation.h"

using namespace kestrum;

ResultTracker::ResultTracker(const Simulation& simulation, QObject* parent)
    : QObject(parent), m_simulation(simulation), m_fieldSource(FineCells, 0.0f) {}

bool ResultTracker::PotentialOutOfDate() const {
    return m_nPotentialArrangement != m_nArrangement;
}

bool ResultTracker::FieldOutOfDate() const {
    return m_nFieldArrangement != m_nArrangement;
}

const float* ResultTracker::ExactPotential() const {
    return m_exact.FinePotentialOf(m_simulation).data();
}

void ResultTracker::ArrangementChanged() {
    const Standing before = Now();
    ++m_nArrangement;
    NoteChange(before);
}

void ResultTracker::PotentialComputed(bool exact) {
    const Standing before = Now();
    m_nPotentialArrangement = m_nArrangement;
    m_bPotentialExact = exact;
    NoteChange(before);
}

void ResultTracker::FieldComputed() {
    const Standing before = Now();
    // The field is as recent as the potential it came from, and as exact.
    m_nFieldArrangement = m_nPotentialArrangement;
    m_bFieldExact = m_bPotentialExact;
    std::copy(m_simulation.FinePotential.begin(), m_simulation.FinePotential.end(),
              m_fieldSource.begin());
    m_fFieldMaximum = ::FieldMaximum(m_fieldSource.data());
    NoteChange(before);
}

bool ResultTracker::Standing::operator!=(const Standing& other) const {
    return potentialOutOfDate != other.potentialOutOfDate ||
           fieldOutOfDate != other.fieldOutOfDate || potentialExact != other.potentialExact ||
           fieldExact != other.fieldExact;
}

ResultTracker::Standing ResultTracker::Now() const {
    return {PotentialOutOfDate(), FieldOutOfDate(), m_bPotentialExact, m_bFieldExact};
}

void ResultTracker::NoteChange(const Standing& before) {
    // Annealing changes the arrangement on every level; only a change of state is news.
    if (before != Now()) emit outOfDateChanged();
}
