// Keeps track of whether the potential and the field still belong to the
// arrangement of the charges: every change of the arrangement (an annealing
// level, a command, an edit by hand) makes them out of date, a relaxation step
// brings the potential up to date, and computing the field gives the field the
// potential's age. It also keeps the potential the field was computed from,
// for the field's direction and its largest strength. It reads the run
// controller's signals and writes nothing of the run state.
#pragma once

#include <QObject>

#include <vector>

#include "ResultState.h"

class Simulation;

class ResultTracker : public QObject, public ResultState {
    Q_OBJECT
public:
    explicit ResultTracker(const Simulation& simulation, QObject* parent = nullptr);

    bool PotentialOutOfDate() const override;
    bool FieldOutOfDate() const override;
    const float* FieldSourcePotential() const override { return m_fieldSource.data(); }
    float FieldMaximum() const override { return m_fFieldMaximum; }

public slots:
    // The charges moved: by an annealing level, a command or the mouse.
    void ArrangementChanged();
    // A relaxation step ran on the arrangement as it stands.
    void PotentialComputed();
    // The field was just computed from the simulation's fine potential.
    void FieldComputed();

signals:
    // The potential or the field went out of date, or was brought up to date.
    void outOfDateChanged();

private:
    void NoteChange(bool potentialWas, bool fieldWas);

    const Simulation& m_simulation;
    // Counts changes of the arrangement; each result remembers the count it was computed at.
    unsigned long long m_nArrangement = 1;
    // 0: never computed.
    unsigned long long m_nPotentialArrangement = 0;
    unsigned long long m_nFieldArrangement = 0;
    std::vector<float> m_fieldSource;
    float m_fFieldMaximum = 0.0f;
};
