// SPDX-License-Identifier: GPL-3.0-or-later
// The Toolbox command and the Toolbox's way back to the application.
#include "CMainFrame.h"
#include "CVelaApp.h"
#include "Simulation.h"

using namespace kestrum;

void CVelaApp::OnToolbox() {
    m_windows.OpenToolbox();
}

void CVelaApp::OnToolboxClosed() {
    // The directory no longer finds the Toolbox by now.
    m_run.SetToolMode(ToolNone);
    // The keys go back to the main window, even where no window manager hands the focus on.
    if (m_pMainFrame && m_pMainFrame->isVisible()) m_pMainFrame->activateWindow();
}
