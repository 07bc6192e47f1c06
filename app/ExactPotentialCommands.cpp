// SPDX-License-Identifier: GPL-3.0-or-later
// Exact Potential: the View menu's switch, and its copy on the pictures' pop-up menu while it
// is on, remembered from run to run.
#include <QAction>

#include "CVelaApp.h"
#include "CommandIds.h"
#include "ProgramSettings.h"

void CVelaApp::StartExactPotential() {
    const bool on = LoadExactPotential();
    m_run.SetExactPotential(on);
    m_router.Action(ID_POPUP_EXACT_POTENTIAL)->setVisible(on);
}

void CVelaApp::OnToggleExactPotential() {
    const bool on = !m_run.ExactPotential();
    m_run.SetExactPotential(on);
    m_router.Action(ID_POPUP_EXACT_POTENTIAL)->setVisible(on);
    SaveExactPotential(on);
}

void CVelaApp::OnUpdateExactPotential(CmdUI& state) {
    state.SetCheck(m_run.ExactPotential());
}
