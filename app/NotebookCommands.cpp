// The Notebook command and the notebook export.
#include "CNotebookDoc.h"
#include "CNotebookView.h"
#include "CVelaApp.h"
#include "WindowGlobals.h"

void CVelaApp::OnNotebook() {
    const auto [document, view] = FindOrOpenView(m_pNotebookTemplate);
    g_pNotebookDoc = static_cast<CNotebookDoc*>(document);
    if (view) g_pNotebookView = static_cast<CNotebookView*>(view);
}

void CVelaApp::OnSaveNotebook() {
    // The export comes with the notebook's own work.
}
