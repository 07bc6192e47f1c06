// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps track of whether the potential and the field still belong to the
// arrangement of the charges: every change of the arrangement (an annealing
// level, a command, an edit by hand) makes them out of date, a relaxation step
// brings the potential up to date, and computing the field gives the field the
// potential's age. It also keeps the potential the field was computed from,
// for the field's direction and its largest strength, whether each result is
// the exact solve or a relaxation, and the exact potential of the arrangement
// as it stands for the read-outs to compare with. On a finer grid (Grid
// Resolution) the pictures show the finer grid's potential, and the field keeps
// the side it was computed at. It reads the run controller's signals and
// writes nothing of the run state.
#pragma once

#include <QObject>

#include <memory>
#include <vector>

#include "ExactPotentialCache.h"
#include "ResultState.h"

namespace kestrum {
class FinerPotential;
class Simulation;
}  // namespace kestrum

class ResultTracker : public QObject, public ResultState {
    Q_OBJECT
public:
    explicit ResultTracker(const kestrum::Simulation& simulation, QObject* parent = nullptr);
    ~ResultTracker() override;

    bool PotentialOutOfDate() const override;
    bool FieldOutOfDate() const override;
    int PotentialSide() const override;
    const float* ShownPotential() const override;
    int FieldSide() const override { return m_nFieldSide; }
    const float* ShownField() const override;
    const float* FieldSourcePotential() const override { return m_fieldSource.data(); }
    float FieldMaximum() const override { return m_fFieldMaximum; }
    bool PotentialIsExact() const override { return m_bPotentialExact; }
    bool FieldIsExact() const override { return m_bFieldExact; }
    using ResultState::ExactPotential;
    const float* ExactPotential(int side) const override;
    // Exact solves made for the read-outs so far.
    int ExactSolves() const { return m_exact.Solves(); }

    // The finer grid whose potential the pictures show from now on; null for the standard grid.
    // It outlives its use here; the potential shown is out of date until the next is computed.
    void SetFinerPotential(const kestrum::FinerPotential* finer);

public slots:
    // The charges moved: by an annealing level, a command or the mouse.
    void ArrangementChanged();
    // A relaxation step ran on the arrangement as it stands, or (`exact`) the exact potential was
    // put in force.
    void PotentialComputed(bool exact);
    // The field was just computed from the simulation's fine potential (and on a finer grid,
    // from the finer grid's).
    void FieldComputed();

signals:
    // The potential or the field went out of date, or was brought up to date, or changed from
    // relaxed to exact or back.
    void outOfDateChanged();

private:
    struct Standing {
        bool potentialOutOfDate;
        bool fieldOutOfDate;
        bool potentialExact;
        bool fieldExact;
        bool operator!=(const Standing& other) const;
    };
    Standing Now() const;
    void NoteChange(const Standing& before);

    const kestrum::Simulation& m_simulation;
    const kestrum::FinerPotential* m_pFiner = nullptr;
    // Counts changes of the arrangement; each result remembers the count it was computed at.
    unsigned long long m_nArrangement = 1;
    // 0: never computed.
    unsigned long long m_nPotentialArrangement = 0;
    unsigned long long m_nFieldArrangement = 0;
    // The field as computed, with the potential it came from, at m_nFieldSide cells a side. On
    // the standard grid the simulation's own field is shown; a finer field is kept here, so a
    // change of resolution leaves it whole. Made for the largest grid at once.
    int m_nFieldSide;
    std::vector<float> m_fieldSource;
    std::vector<float> m_finerField;
    float m_fFieldMaximum = 0.0f;
    bool m_bPotentialExact = false;
    bool m_bFieldExact = false;
    // Asked for from the read-outs, which only read: solving is no change of the results.
    mutable kestrum::ExactPotentialCache m_exact;
    // The exact potential on a finer grid, for a read-out of a finer result that is out of date.
    mutable std::unique_ptr<kestrum::FinerPotential> m_exactFiner;
    mutable unsigned long long m_nExactFinerArrangement = 0;
};
