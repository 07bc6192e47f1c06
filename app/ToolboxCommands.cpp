// SPDX-License-Identifier: GPL-3.0-or-later
// The Toolbox command and the Toolbox's way back to the application.
#include "CMainFrame.h"
#include "CToolboxDlg.h"
#include "CVelaApp.h"
#include "Simulation.h"
#include "WindowGlobals.h"

using namespace kestrum;

void CVelaApp::OnToolbox() {
    if (g_pToolbox) {
        g_pToolbox->show();
        g_pToolbox->raise();
        g_pToolbox->activateWindow();
        return;
    }
    // The main window owns the Toolbox, so it stays above it, goes with it, and its keys (Ctrl+A,
    // Ctrl+Z and the others) work while the Toolbox is the active window.
    auto* toolbox = new CToolboxDlg(m_run, m_pMainFrame.get());
    g_pToolbox = toolbox;
    connect(toolbox, &CToolboxDlg::toolboxClosed, this, &CVelaApp::OnToolboxClosed);
    // The pins reach the charges picture through the run controller's pinsChanged. The axes
    // belong to a window, so without one there is nothing to switch.
    connect(toolbox, &CToolboxDlg::axesToggleRequested, this, [this] {
        if (LookUpWindow(m_pChargesTemplate, g_pChargesDoc, g_pChargesView))
            g_pChargesView->ToggleAxes();
    });
    toolbox->Create();
}

void CVelaApp::OnToolboxClosed() {
    m_run.SetToolMode(ToolNone);
    g_pToolbox = nullptr;
    // The keys go back to the main window, even where no window manager hands the focus on.
    if (m_pMainFrame && m_pMainFrame->isVisible()) m_pMainFrame->activateWindow();
}
