// SPDX-License-Identifier: GPL-3.0-or-later
// Grid Resolution: the View menu's choice of the grid the potential is computed on, and its copy
// on the pictures' pop-up menu while a finer grid is in force, remembered from run to run.
#include <QAction>

#include "CFieldView.h"
#include "CPotentialView.h"
#include "CVelaApp.h"
#include "CommandIds.h"
#include "GridResolution.h"
#include "ProgramSettings.h"

using namespace kestrum;

void CVelaApp::StartGridResolution() {
    m_run.SetGridSide(LoadGridResolution());
    ShowGridResolutionInPopup();
}

void CVelaApp::ShowGridResolutionInPopup() {
    // Like the other switches, the choices are on the pop-up menu only while one beyond the
    // standard grid is in force.
    const bool finer = m_run.GridSide() != kStandardGridSide;
    for (const int id : {ID_POPUP_GRID_STANDARD, ID_POPUP_GRID_FINE, ID_POPUP_GRID_FINEST})
        m_router.Action(id)->setVisible(finer);
}

void CVelaApp::OnGridResolution(int side) {
    SetGridResolution(side);
    SaveGridResolution(m_run.GridSide());
}

void CVelaApp::SetGridResolution(int side) {
    if (side == m_run.GridSide()) return;
    // An open potential is solved on the new grid at once, and an open field follows it.
    m_run.SetGridSide(side);
    ShowGridResolutionInPopup();
    if (CPotentialView* potential = m_windows.PotentialView()) {
        potential->RefreshResultState();
        potential->update();
    }
    if (CFieldView* field = m_windows.FieldView()) {
        field->RefreshResultState();
        field->update();
    }
}

void CVelaApp::OnUpdateGridResolution(CmdUI& state, int side) {
    state.SetCheck(m_run.GridSide() == side);
}
