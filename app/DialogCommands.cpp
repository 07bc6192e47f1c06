// SPDX-License-Identifier: GPL-3.0-or-later
// Commands that show the Settings dialog and the About box.
#include "CAboutDlg.h"
#include "CMainFrame.h"
#include "CSettingsDlg.h"
#include "CVelaApp.h"
#include "ModalPrompts.h"
#include "Simulation.h"

using namespace kestrum;

void CVelaApp::OnSettings() {
    // The main window owns the dialog, so it shows centred over the program.
    CSettingsDlg dialog(m_pMainFrame.get());
    dialog.Preset(*m_simulation.settings);
    if (Prompts().RunDialog(dialog) != QDialog::Accepted) return;
    // Every setting in force, a new arrangement, and the charges window repaints.
    m_run.ApplySettings(dialog.Settings());
}

void CVelaApp::OnAppAbout() {
    CAboutDlg dialog(m_pMainFrame.get());
    Prompts().RunDialog(dialog);
}
