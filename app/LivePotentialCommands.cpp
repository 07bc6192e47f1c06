// SPDX-License-Identifier: GPL-3.0-or-later
// Live Potential: the View menu's and the Potential Energy window's switch, remembered from
// run to run, and the field window that follows a live (or exact) potential once it has
// converged.
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "CMainFrame.h"
#include "CVelaApp.h"
#include "CommandIds.h"
#include "ProgramSettings.h"

namespace {

// The display's frame in whole milliseconds; 60 frames a second where the display does not say.
int FramePeriodOf(const QScreen* screen) {
    const double rate = screen ? screen->refreshRate() : 0.0;
    if (!(rate >= 20.0 && rate <= 500.0)) return 16;
    return std::max(2, static_cast<int>(std::lround(1000.0 / rate)));
}

}  // namespace

void CVelaApp::StartLivePotential() {
    m_run.SetFramePeriod(FramePeriodOf(m_pMainFrame->screen()));
    connect(&m_run, &RunController::potentialReady, this, [this] {
        if (m_run.LivePotential() || m_run.SolvesExactly()) RecomputeOpenField();
    });
    m_run.SetLivePotential(LoadLivePotential());
    ShowLivePotentialInPopup();
}

void CVelaApp::ShowLivePotentialInPopup() {
    // Like the overlays, the switch is on the pictures' pop-up menu only while it is on.
    m_router.Action(ID_POPUP_LIVE_POTENTIAL)->setVisible(m_run.LivePotential());
}

void CVelaApp::OnToggleLivePotential() {
    const bool on = !m_run.LivePotential();
    m_run.SetLivePotential(on);
    SaveLivePotential(on);
    ShowLivePotentialInPopup();
}

void CVelaApp::OnUpdateLivePotential(CmdUI& state) {
    state.SetCheck(m_run.LivePotential());
}
