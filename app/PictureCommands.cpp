// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures' optional extras: the View menu's switches (the overlays' also
// on the pictures' pop-up menu), and the Annealing Plot window, opened and
// closed from the View menu and remembered for the next start.
#include <QAction>

#include "CVelaApp.h"
#include "CommandIds.h"
#include "ProgramSettings.h"

void CVelaApp::OnTogglePictureOption(bool PictureOptions::*option) {
    m_pictureOptions.*option = !(m_pictureOptions.*option);
    SavePictureOptions(m_pictureOptions);
    ApplyPictureOptions();
}

void CVelaApp::OnUpdatePictureOption(CmdUI& state, bool PictureOptions::*option) {
    state.SetCheck(m_pictureOptions.*option);
}

void CVelaApp::ApplyPictureOptions() {
    m_windows.ApplyPictureOptions();
    for (const int id : {ID_POPUP_EXPORT_PICTURE, ID_POPUP_COPY_PICTURE})
        m_router.Action(id)->setVisible(m_pictureOptions.exportCommands);
    for (const int id : {ID_POPUP_EQUIPOTENTIAL_LINES, ID_POPUP_CONTOURS_5, ID_POPUP_CONTOURS_10,
                         ID_POPUP_CONTOURS_20})
        m_router.Action(id)->setVisible(m_pictureOptions.equipotentialLines);
    m_router.Action(ID_POPUP_FIELD_ARROWS)->setVisible(m_pictureOptions.fieldArrows);
    m_router.Action(ID_POPUP_UNITS_IN_PICTURES)->setVisible(m_pictureOptions.unitsInPictures);
    ShowProbesInPopup();
}

void CVelaApp::OnContourLevels(int levels) {
    // Choosing a number of levels also shows the lines.
    m_pictureOptions.contourLevels = levels;
    m_pictureOptions.equipotentialLines = true;
    SavePictureOptions(m_pictureOptions);
    ApplyPictureOptions();
}

void CVelaApp::OnUpdateContourLevels(CmdUI& state, int levels) {
    state.SetCheck(m_pictureOptions.equipotentialLines && m_pictureOptions.contourLevels == levels);
}

void CVelaApp::OnAnnealingPlot() {
    if (m_windows.FindDocument(WindowKind::Plot)) {
        // Closing the window forgets it for the next start (ForgetPlotWindow).
        m_windows.CloseWindow(WindowKind::Plot);
        return;
    }
    m_windows.FindOrOpenView(WindowKind::Plot);
    m_pictureOptions.annealingPlot = true;
    SavePictureOptions(m_pictureOptions);
}

void CVelaApp::OnUpdateAnnealingPlot(CmdUI& state) {
    state.SetCheck(m_windows.FindDocument(WindowKind::Plot) != nullptr);
}

void CVelaApp::ForgetPlotWindow() {
    if (!m_pictureOptions.annealingPlot) return;
    m_pictureOptions.annealingPlot = false;
    SavePictureOptions(m_pictureOptions);
}
