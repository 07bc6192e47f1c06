// The Notebook command and the notebook export.
#include "CNotebookView.h"
#include "CVelaApp.h"
#include "WindowGlobals.h"

void CVelaApp::OnNotebook() {
    OpenWindow(m_pNotebookTemplate, g_pNotebookDoc, g_pNotebookView);
}

void CVelaApp::OnSaveNotebook() {
    // The export comes with the notebook's own work.
}
