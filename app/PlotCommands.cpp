// SPDX-License-Identifier: GPL-3.0-or-later
// The Annealing Plot window: opened and closed from the View menu, remembered
// for the next start, and exported or copied as the plot picture the
// command-line tool writes.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "AnnealingPlot.h"
#include "AnnealingSeries.h"
#include "CAnnealingPlotView.h"
#include "CExportPictureDlg.h"
#include "CMainFrame.h"
#include "CVelaApp.h"
#include "ModalPrompts.h"
#include "PictureFiles.h"
#include "ProgramSettings.h"

using namespace kestrum;

// This toggles the window. If a plot document is open, it is closed and nothing here is saved.
// Otherwise the view is found or opened and the annealingPlot switch is stored as on, so the
// window is there again at the next start.
void CVelaApp::OnAnnealingPlot() {
    if (Document* document = m_pPlotTemplate->GetFirstDocument()) {
        // Closing the window forgets it for the next start (ForgetClosedDocument).
        m_pPlotTemplate->CloseDocument(document);
        return;
    }
    FindOrOpenView(m_pPlotTemplate);
    m_pictureOptions.annealingPlot = true;
    SavePictureOptions(m_pictureOptions);
}

// The check mark follows whether a plot document exists now, not the stored switch.
void CVelaApp::OnUpdateAnnealingPlot(CmdUI& state) {
    state.SetCheck(m_pPlotTemplate->GetFirstDocument() != nullptr);
}

// Null when there is no template, no document, or the first view is not a CAnnealingPlotView. The
// export and copy commands use it as their guard.
CAnnealingPlotView* CVelaApp::PlotView() const {
    const Document* document = m_pPlotTemplate ? m_pPlotTemplate->GetFirstDocument() : nullptr;
    return document ? qobject_cast<CAnnealingPlotView*>(document->GetFirstView()) : nullptr;
}

void CVelaApp::OnUpdatePlotCommand(CmdUI& state) {
    state.Enable(PlotView() != nullptr);
}

// The series is refilled from m_notebookLog on each call, so the picture shows the log as it is at
// the moment of export or copy.
QImage CVelaApp::PlotImage(int scale) const {
    AnnealingSeries series;
    series.Fill(m_notebookLog);
    return ImageOfPicture(ComposeAnnealingPlot(series, scale));
}

void CVelaApp::OnExportPlot() {
    if (!PlotView()) return;
    CExportPictureDlg dialog(tr("Export Plot"), QSize(AnnealingPlotWidth, AnnealingPlotHeight),
                             false, m_pMainFrame.get());
    // The dialog opens on the stored size, and the size is saved only on Accepted, so Cancel
    // leaves the stored size as it was.
    dialog.m_nScale = LoadPlotExportScale();
    if (Prompts().RunDialog(dialog) != QDialog::Accepted) return;
    SavePlotExportScale(dialog.m_nScale);

    // scale is captured by value, so the lambda builds the image only when ExportPngThroughPrompt
    // calls it.
    const int scale = dialog.m_nScale;
    ExportPngThroughPrompt(
        tr("Annealing Plot"), [this, scale] { return PlotImage(scale); },
        tr("Could not save the plot as %1:\n%2"));
}

void CVelaApp::OnCopyPlot() {
    if (!PlotView()) return;
    // The same plot the next export would write.
    QGuiApplication::clipboard()->setImage(PlotImage(LoadPlotExportScale()));
}

namespace {

// True only when the MDI area's current subwindow is visible and holds a plot view. A missing
// frame or MDI client gives false.
bool PlotWindowActive(const CMainFrame* frame) {
    if (!frame || !frame->MdiClient()) return false;
    const QMdiSubWindow* active = frame->MdiClient()->currentSubWindow();
    return active && !active->isHidden() && qobject_cast<CAnnealingPlotView*>(active->widget());
}

}  // namespace

// Edit Copy goes to the plot when its window is active, and to the picture otherwise.
void CVelaApp::OnEditCopy() {
    if (PlotWindowActive(m_pMainFrame.get()))
        OnCopyPlot();
    else
        OnCopyPicture();
}

// With the plot active, Copy is always enabled; otherwise the picture commands' rule decides.
void CVelaApp::OnUpdateEditCopy(CmdUI& state) {
    if (PlotWindowActive(m_pMainFrame.get()))
        state.Enable(true);
    else
        OnUpdatePictureCommand(state);
}
