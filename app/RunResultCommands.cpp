// SPDX-License-Identifier: GPL-3.0-or-later
// How a run ended: the end of an annealing (its energy and levels) and of the potential that
// Calculate Potential asked for (its steps, and whether it is exact) go to the main frame,
// which tells assistive technology and, while the View menu's Run Results is on, shows them
// in the message pane.
#include "CMainFrame.h"
#include "CVelaApp.h"
#include "ProgramSettings.h"
#include "RunAnnouncements.h"

void CVelaApp::StartRunAnnouncements() {
    m_bRunResults = LoadRunResults();
    m_pMainFrame->ShowRunResults(m_bRunResults);
    connect(&m_run, &RunController::annealingConverged, this, [this] {
        if (m_pMainFrame) m_pMainFrame->AnnounceResult(AnnealingEndText(m_simulation));
    });
    connect(&m_run, &RunController::potentialConverged, this, [this](int steps, bool exact) {
        if (m_pMainFrame) m_pMainFrame->AnnounceResult(PotentialEndText(steps, exact));
    });
}

void CVelaApp::OnToggleRunResults() {
    m_bRunResults = !m_bRunResults;
    SaveRunResults(m_bRunResults);
    if (m_pMainFrame) m_pMainFrame->ShowRunResults(m_bRunResults);
}
