// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultTracker.h"

#include <algorithm>

#include "FieldProbe.h"
#include "FinerPotential.h"
#include "GridResolution.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

constexpr std::size_t kLargestFineCells =
    static_cast<std::size_t>(FineSideOf(kLargestGridSide)) * FineSideOf(kLargestGridSide);

}  // namespace

ResultTracker::ResultTracker(const Simulation& simulation, QObject* parent)
    : QObject(parent),
      m_simulation(simulation),
      m_nFieldSide(FineGridSize),
      m_fieldSource(kLargestFineCells, 0.0f),
      m_finerField(kLargestFineCells, 0.0f) {}

ResultTracker::~ResultTracker() = default;

bool ResultTracker::PotentialOutOfDate() const {
    return m_nPotentialArrangement != m_nArrangement;
}

bool ResultTracker::FieldOutOfDate() const {
    return m_nFieldArrangement != m_nArrangement;
}

int ResultTracker::PotentialSide() const {
    return m_pFiner ? m_pFiner->FineSide() : FineGridSize;
}

const float* ResultTracker::ShownPotential() const {
    return m_pFiner ? m_pFiner->Potential() : m_simulation.FinePotential.data();
}

const float* ResultTracker::ShownField() const {
    return m_nFieldSide == FineGridSize ? m_simulation.FieldStrength.data() : m_finerField.data();
}

const float* ResultTracker::ExactPotential(int side) const {
    if (side == FineGridSize) return m_exact.FinePotentialOf(m_simulation).data();
    // The finer potential on show is the exact one while it is up to date.
    if (m_pFiner && side == m_pFiner->FineSide() && m_bPotentialExact && !PotentialOutOfDate())
        return m_pFiner->Potential();
    if (!m_exactFiner || m_exactFiner->FineSide() != side) {
        // Only a read-out of a field from another resolution gets here.
        const int gridSide = side / 2;
        if (!IsGridSide(gridSide)) return m_exact.FinePotentialOf(m_simulation).data();
        m_exactFiner = std::make_unique<FinerPotential>(gridSide);
        m_nExactFinerArrangement = 0;
    }
    if (m_nExactFinerArrangement != m_nArrangement) {
        m_exactFiner->Solve(m_simulation);
        m_nExactFinerArrangement = m_nArrangement;
    }
    return m_exactFiner->Potential();
}

void ResultTracker::SetFinerPotential(const FinerPotential* finer) {
    const Standing before = Now();
    m_pFiner = finer;
    // Nothing has been computed on a new finer grid yet. The standard grid kept step with every
    // finer solve, so going back to it changes nothing of its standing.
    if (finer) m_nPotentialArrangement = 0;
    NoteChange(before);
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
    if (m_pFiner) {
        const int side = m_pFiner->FineSide();
        const std::size_t cells = static_cast<std::size_t>(side) * side;
        std::copy_n(m_pFiner->Potential(), cells, m_fieldSource.begin());
        std::copy_n(m_pFiner->Field(), cells, m_finerField.begin());
        m_nFieldSide = side;
        m_fFieldMaximum = m_pFiner->FieldMaximum();
    } else {
        std::copy(m_simulation.FinePotential.begin(), m_simulation.FinePotential.end(),
                  m_fieldSource.begin());
        m_nFieldSide = FineGridSize;
        m_fFieldMaximum = ::FieldMaximum(m_fieldSource.data());
    }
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
