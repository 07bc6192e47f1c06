// SPDX-License-Identifier: GPL-3.0-or-later
// Commands of the Potential Energy and Energy Field windows and the palettes.
#include "CFieldView.h"
#include "CPotentialView.h"
#include "CVelaApp.h"
#include "Simulation.h"

using namespace kestrum;

void CVelaApp::OnCalculatePotential() {
    m_windows.FindOrOpenView(WindowKind::Potential);
    m_run.StartRelaxation();
}

void CVelaApp::OnCalculateField() {
    m_windows.FindOrOpenView(WindowKind::Field);
    RecomputeField();
}

void CVelaApp::RecomputeOpenField() {
    if (m_windows.FieldView()) RecomputeField();
}

void CVelaApp::RecomputeField() {
    // While an annealing level is the latest work the field is not recomputed.
    if (m_run.RunState() != 0) return;
    // UpdateField computes only from a potential that is set up for the arrangement.
    const bool computes = m_simulation.potentialValid != 0;
    m_simulation.UpdateField();
    if (computes) {
        // On a finer grid its own field, from the finer potential solved with the standard one.
        m_run.ComputeFinerField();
        m_results.FieldComputed();
    }
    if (CFieldView* field = m_windows.FieldView()) field->update();
}

void CVelaApp::OnPalette(int index) {
    m_nPalette = index;
    if (CPotentialView* potential = m_windows.PotentialView()) potential->update();
}
