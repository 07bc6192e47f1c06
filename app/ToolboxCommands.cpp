// The Toolbox command and the Toolbox's way back to the application.
#include "CToolboxDlg.h"
#include "CVelaApp.h"
#include "Simulation.h"
#include "WindowGlobals.h"

void CVelaApp::OnToolbox() {
    // The Toolbox window itself comes with its own work; until then the command does nothing.
}

void CVelaApp::OnToolboxClosed() {
    m_simulation.SetToolMode(ToolNone);
    g_pToolbox = nullptr;
}
