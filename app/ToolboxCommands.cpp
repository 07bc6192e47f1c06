// SPDX-License-Identifier: GPL-3.0-or-later
// The Toolbox command and the Toolbox's way back to the application.
#include "CElectronChargesView.h"
#include "CMainFrame.h"
#include "CToolboxDlg.h"
#include "CVelaApp.h"
#include "Simulation.h"

void CVelaApp::OnToolbox() {
    if (CToolboxDlg* open = m_windows.Toolbox()) {
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    // The main window owns the Toolbox, so it stays above it, goes with it, and its keys (Ctrl+A,
    // Ctrl+Z and the others) work while the Toolbox is the active window.
    auto* toolbox = new CToolboxDlg(m_run, m_pMainFrame.get());
    m_windows.SetToolbox(toolbox);
    connect(toolbox, &CToolboxDlg::toolboxClosed, this, &CVelaApp::OnToolboxClosed);
    // The pins reach the charges picture through the run controller's pinsChanged. The axes
    // belong to a window, so without one there is nothing to switch.
    connect(toolbox, &CToolboxDlg::axesToggleRequested, this, [this] {
        if (CElectronChargesView* charges = m_windows.ChargesView()) charges->ToggleAxes();
    });
    toolbox->Create();
}

void CVelaApp::OnToolboxClosed() {
    m_run.SetToolMode(ToolNone);
    m_windows.SetToolbox(nullptr);
    // The keys go back to the main window, even where no window manager hands the focus on.
    if (m_pMainFrame && m_pMainFrame->isVisible()) m_pMainFrame->activateWindow();
}
