// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and Redo of the edits of the arrangement, and the View menu's Extended Menus, which
// shows the Edit menu that carries them (their keys work always).
#include "CMainFrame.h"
#include "CVelaApp.h"
#include "ProgramSettings.h"

void CVelaApp::OnEditUndo() {
    m_run.Undo();
}

void CVelaApp::OnEditRedo() {
    m_run.Redo();
}

void CVelaApp::OnUpdateEditUndo(CmdUI& state) {
    const QString step = m_run.UndoText();
    state.Enable(m_run.CanUndo());
    state.SetText((step.isEmpty() ? tr("&Undo") : tr("&Undo %1").arg(step)) + QLatin1Char('\t') +
                  tr("Alt+Backspace"));
}

void CVelaApp::OnUpdateEditRedo(CmdUI& state) {
    const QString step = m_run.RedoText();
    state.Enable(m_run.CanRedo());
    state.SetText((step.isEmpty() ? tr("&Redo") : tr("&Redo %1").arg(step)) + QLatin1Char('\t') +
                  tr("Ctrl+Y"));
}

void CVelaApp::OnToggleExtendedMenus() {
    m_bExtendedMenus = !m_bExtendedMenus;
    SaveExtendedMenus(m_bExtendedMenus);
    if (m_pMainFrame) m_pMainFrame->SetExtendedMenus(m_bExtendedMenus);
}
