// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures' optional extras: the View menu's switches (the overlays' also
// on the pictures' pop-up menu), and Export Picture and Copy Picture for the
// active image window.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "CElectronChargesView.h"
#include "CExportPictureDlg.h"
#include "CMainFrame.h"
#include "CVelaApp.h"
#include "CommandIds.h"
#include "ImagePictureView.h"
#include "ModalPrompts.h"
#include "PictureComposer.h"
#include "PictureFiles.h"
#include "ProgramSettings.h"

using namespace kestrum;

namespace {

// `probes`: the probes to mark, or null while they are switched off.
QImage ComposedImage(const ImagePictureView& view, int palette, const PictureExportChoice& choice,
                     const std::vector<kestrum::Probe>* probes) {
    PictureRequest request;
    request.grid = view.Grid();
    request.palette = palette;
    request.scale = choice.scale;
    request.legend = choice.legend;
    request.legendMaximum = view.LegendMaximum();
    view.AddOverlayTo(request);
    request.probes = probes;
    return ImageOfPicture(ComposePicture(request));
}

}  // namespace

void CVelaApp::OnTogglePictureOption(bool PictureOptions::*option) {
    m_pictureOptions.*option = !(m_pictureOptions.*option);
    SavePictureOptions(m_pictureOptions);
    ApplyPictureOptions();
}

void CVelaApp::OnUpdatePictureOption(CmdUI& state, bool PictureOptions::*option) {
    state.SetCheck(m_pictureOptions.*option);
}

void CVelaApp::ApplyPictureOptions() {
    for (const DocTemplate* docTemplate :
         {m_pChargesTemplate, m_pPotentialTemplate, m_pFieldTemplate}) {
        if (!docTemplate) continue;
        for (const Document* document : docTemplate->Documents()) {
            for (View* view : document->Views()) {
                if (auto* charges = qobject_cast<CElectronChargesView*>(view))
                    charges->SetPictureOptions(m_pictureOptions);
                if (auto* picture = qobject_cast<ImagePictureView*>(view))
                    picture->SetPictureOptions(m_pictureOptions);
            }
        }
    }
    for (const int id : {ID_POPUP_EXPORT_PICTURE, ID_POPUP_COPY_PICTURE})
        m_router.Action(id)->setVisible(m_pictureOptions.exportCommands);
    for (const int id : {ID_POPUP_EQUIPOTENTIAL_LINES, ID_POPUP_CONTOURS_5, ID_POPUP_CONTOURS_10,
                         ID_POPUP_CONTOURS_20})
        m_router.Action(id)->setVisible(m_pictureOptions.equipotentialLines);
    m_router.Action(ID_POPUP_FIELD_ARROWS)->setVisible(m_pictureOptions.fieldArrows);
    ShowProbesInPopup();
}

const std::vector<kestrum::Probe>* CVelaApp::ShownProbes() const {
    return m_pictureOptions.probes && !m_probes.Empty() ? &m_probes.Probes() : nullptr;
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

ImagePictureView* CVelaApp::ActivePicture() const {
    if (!m_pMainFrame || !m_pMainFrame->MdiClient()) return nullptr;
    const QMdiSubWindow* frame = m_pMainFrame->MdiClient()->currentSubWindow();
    if (!frame || frame->isHidden()) return nullptr;
    return qobject_cast<ImagePictureView*>(frame->widget());
}

void CVelaApp::OnUpdatePictureCommand(CmdUI& state) {
    state.Enable(m_pictureOptions.exportCommands && ActivePicture() != nullptr);
}

void CVelaApp::OnExportPicture() {
    const ImagePictureView* view = ActivePicture();
    if (!view) return;
    const PictureExportChoice last = LoadPictureExportChoice(m_pictureOptions.showLegend);
    CExportPictureDlg dialog(m_pMainFrame.get());
    dialog.m_nScale = last.scale;
    dialog.m_bLegend = last.legend ? 1 : 0;
    if (Prompts().RunDialog(dialog) != QDialog::Accepted) return;
    PictureExportChoice choice;
    choice.scale = dialog.m_nScale;
    choice.legend = dialog.m_bLegend != 0;
    SavePictureExportChoice(choice);

    // The window's caption names the file.
    ExportPngThroughPrompt(
        view->ParentFrame()->windowTitle(),
        [this, view, choice] { return ComposedImage(*view, m_nPalette, choice, ShownProbes()); },
        tr("Could not save the picture as %1:\n%2"));
}

void CVelaApp::OnCopyPicture() {
    const ImagePictureView* view = ActivePicture();
    if (!view) return;
    // The same picture the next export would write.
    const PictureExportChoice choice = LoadPictureExportChoice(m_pictureOptions.showLegend);
    QGuiApplication::clipboard()->setImage(ComposedImage(*view, m_nPalette, choice, ShownProbes()));
}
