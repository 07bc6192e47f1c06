// SPDX-License-Identifier: GPL-3.0-or-later
// Commands of the Potential Energy and Energy Field windows and the palettes.
#include "CFieldView.h"
#include "CPotentialView.h"
#include "CVelaApp.h"
#include "Simulation.h"
#include "WindowGlobals.h"

using namespace kestrum;

void CVelaApp::OnCalculatePotential() {
    OpenWindow(m_pPotentialTemplate, g_pPotentialDoc, g_pPotentialView);
    m_run.StartRelaxation();
}

void CVelaApp::OnCalculateField() {
    OpenWindow(m_pFieldTemplate, g_pFieldDoc, g_pFieldView);
    RecomputeField();
}

void CVelaApp::RecomputeOpenField() {
    if (m_pFieldTemplate->GetFirstDocument() && g_pFieldView) RecomputeField();
}

void CVelaApp::RecomputeField() {
    // While an annealing level is the latest work the field is not recomputed.
    if (m_run.RunState() != 0) return;
    // UpdateField computes only from a potential that is set up for the arrangement.
    const bool computes = m_simulation.potentialValid != 0;
    m_simulation.UpdateField();
    if (computes) m_results.FieldComputed();
    if (g_pFieldView) g_pFieldView->update();
}

void CVelaApp::OnPalette(int index) {
    m_nPalette = index;
    if (m_pPotentialTemplate->GetFirstDocument() && g_pPotentialView) g_pPotentialView->update();
}
