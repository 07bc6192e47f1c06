// SPDX-License-Identifier: GPL-3.0-or-later
// The Notebook command and the notebook export.
#include "CMainFrame.h"
#include "CNotebookView.h"
#include "CVelaApp.h"
#include "ModalPrompts.h"
#include "NotebookExport.h"
#include "Simulation.h"
#include "WindowGlobals.h"

using namespace kestrum;

// Hands OpenWindow the notebook template together with the globals that hold the notebook's
// document and view.
void CVelaApp::OnNotebook() {
    OpenWindow(m_pNotebookTemplate, g_pNotebookDoc, g_pNotebookView);
}

void CVelaApp::OnSaveNotebook() {
    // Saving needs at least one anneal level and a non-empty log. Otherwise a warning is shown and
    // nothing is written.
    if (m_simulation.GetAnnealLevel() < 1 || m_notebookLog.IsEmpty()) {
        Prompts().ShowMessage(m_pMainFrame.get(), QMessageBox::Warning, ApplicationTitle(),
                              tr("You must Anneal first!"), QMessageBox::Ok);
        return;
    }
    // Offers a .txt file that holds the log's text.
    SaveThroughPrompt(QStringLiteral("*.txt"), tr("Text File (*.txt)"), QStringLiteral("txt"),
                      NotebookLogText(m_notebookLog));
}
