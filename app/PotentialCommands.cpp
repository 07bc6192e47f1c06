// Commands of the Potential Energy and Energy Field windows and the palettes.
#include "CFieldDoc.h"
#include "CFieldView.h"
#include "CPotentialDoc.h"
#include "CPotentialView.h"
#include "CVelaApp.h"
#include "SimulationInstance.h"
#include "WindowGlobals.h"

void CVelaApp::OnCalculatePotential() {
    const auto [document, view] = FindOrOpenView(m_pPotentialTemplate);
    g_pPotentialDoc = static_cast<CPotentialDoc*>(document);
    if (view) g_pPotentialView = static_cast<CPotentialView*>(view);
    m_bRelaxRequested = 1;
    TheSimulation().relaxStopped = 0;
}

void CVelaApp::OnCalculateField() {
    const auto [document, view] = FindOrOpenView(m_pFieldTemplate);
    g_pFieldDoc = static_cast<CFieldDoc*>(document);
    if (view) g_pFieldView = static_cast<CFieldView*>(view);
    // While an annealing level is the latest work the field is not recomputed.
    Simulation& simulation = TheSimulation();
    if (simulation.runState == 0) {
        simulation.UpdateField();
        if (g_pFieldView) g_pFieldView->update();
    }
}

void CVelaApp::OnPalette(int index) {
    m_nPalette = index;
    if (m_pPotentialTemplate->GetFirstDocument() && g_pPotentialView) g_pPotentialView->update();
}
