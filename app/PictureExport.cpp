// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureExport.h"

#include "ProbeSet.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "AnnealingPlot.h"
#include "AnnealingSeries.h"
#include "CAnnealingPlotView.h"
#include "CExportPictureDlg.h"
#include "CMainFrame.h"
#include "CommandRouter.h"
#include "ImagePictureView.h"
#include "ModalPrompts.h"
#include "PaletteSource.h"
#include "PictureComposer.h"
#include "PictureFiles.h"
#include "PictureOptions.h"
#include "PlainFiles.h"
#include "ProgramSettings.h"
#include "WindowDirectory.h"

using namespace kestrum;

namespace {

// `probes`: the probes to mark, or null while they are switched off.
QImage ComposedImage(const ImagePictureView& view, int palette, const PictureExportChoice& choice,
                     const std::vector<Probe>* probes) {
    // Fills the request from the view's current grid, legend maximum and file legend title, then
    // lets the view add its overlays. Export and copy share this function, so the same choice
    // gives the same picture in both.
    PictureRequest request;
    request.grid = view.Grid();
    request.gridSide = view.GridSide();
    request.palette = palette;
    request.scale = choice.scale;
    request.legend = choice.legend;
    request.legendMaximum = view.LegendMaximum();
    request.legendTitle = view.LegendTitleInFiles();
    view.AddOverlayTo(request);
    request.probes = probes;
    return ImageOfPicture(ComposePicture(request));
}

}  // namespace

// Only references are kept, so the exporter always reads the current options, palette, log and
// probes.
PictureExport::PictureExport(const WindowDirectory& windows, const PictureOptions& options,
                             const PaletteSource& palette, const NotebookLog& notebookLog,
                             const ProbeSet& probes)
    : m_windows(windows),
      m_options(options),
      m_palette(palette),
      m_notebookLog(notebookLog),
      m_probes(probes) {}

// Null both while the probe option is off and while the set is empty, so no probe marks are drawn
// in either case.
const std::vector<Probe>* PictureExport::ShownProbes() const {
    return m_options.probes && !m_probes.Empty() ? &m_probes.Probes() : nullptr;
}

ImagePictureView* PictureExport::ActivePicture() const {
    return qobject_cast<ImagePictureView*>(m_windows.ActiveView());
}

bool PictureExport::PlotWindowActive() const {
    return qobject_cast<CAnnealingPlotView*>(m_windows.ActiveView()) != nullptr;
}

void PictureExport::UpdatePictureCommand(CmdUI& state) const {
    state.Enable(m_options.exportCommands && ActivePicture() != nullptr);
}

// The dialog is preset with the last saved choice, which is loaded with the showLegend option. The
// new choice is saved as soon as the dialog is accepted, so it is kept even when the file prompt
// is then cancelled.
void PictureExport::ExportPicture() {
    const ImagePictureView* view = ActivePicture();
    if (!view) return;
    const PictureExportChoice last = LoadPictureExportChoice(m_options.showLegend);
    CExportPictureDlg dialog(m_windows.MainFrame());
    dialog.m_nScale = last.scale;
    dialog.m_bLegend = last.legend ? 1 : 0;
    if (Prompts().RunDialog(dialog) != QDialog::Accepted) return;
    PictureExportChoice choice;
    choice.scale = dialog.m_nScale;
    choice.legend = dialog.m_bLegend != 0;
    SavePictureExportChoice(choice);

    // The window's caption names the file.
    const int palette = m_palette.GetPalette();
    // The lambda is called only after a file name has been chosen. It uses the palette and probes
    // taken here, before the file prompt.
    SavePngThroughPrompt(
        view->ParentFrame()->windowTitle(),
        [view, palette, choice, probes = ShownProbes()] {
            return ComposedImage(*view, palette, choice, probes);
        },
        tr("Could not save the picture as %1:\n%2"));
}

// Needs no dialog: the saved export choice gives the scale and legend.
void PictureExport::CopyPicture() {
    const ImagePictureView* view = ActivePicture();
    if (!view) return;
    // The same picture the next export would write.
    const PictureExportChoice choice = LoadPictureExportChoice(m_options.showLegend);
    QGuiApplication::clipboard()->setImage(
        ComposedImage(*view, m_palette.GetPalette(), choice, ShownProbes()));
}

// Only an open Annealing Plot window is needed, not an active one.
void PictureExport::UpdatePlotCommand(CmdUI& state) const {
    state.Enable(m_windows.PlotView() != nullptr);
}

// The series is rebuilt from the whole notebook log on each call.
QImage PictureExport::PlotImage(int scale) const {
    AnnealingSeries series;
    series.Fill(m_notebookLog);
    return ImageOfPicture(ComposeAnnealingPlot(series, scale));
}

void PictureExport::ExportPlot() {
    if (!m_windows.PlotView()) return;
    CExportPictureDlg dialog(tr("Export Plot"), QSize(AnnealingPlotWidth, AnnealingPlotHeight),
                             false, m_windows.MainFrame());
    dialog.m_nScale = LoadPlotExportScale();
    if (Prompts().RunDialog(dialog) != QDialog::Accepted) return;
    // The scale is saved before the file prompt, so cancelling that prompt still keeps it.
    SavePlotExportScale(dialog.m_nScale);

    const int scale = dialog.m_nScale;
    SavePngThroughPrompt(
        tr("Annealing Plot"), [this, scale] { return PlotImage(scale); },
        tr("Could not save the plot as %1:\n%2"));
}

void PictureExport::CopyPlot() {
    if (!m_windows.PlotView()) return;
    // The same plot the next export would write.
    QGuiApplication::clipboard()->setImage(PlotImage(LoadPlotExportScale()));
}

void PictureExport::Copy() {
    if (PlotWindowActive())
        CopyPlot();
    else
        CopyPicture();
}

// With the plot window active, Copy is always enabled, whatever the export option says. Otherwise
// the picture rule applies.
void PictureExport::UpdateCopy(CmdUI& state) const {
    if (PlotWindowActive())
        state.Enable(true);
    else
        UpdatePictureCommand(state);
}

void PictureExport::SavePngThroughPrompt(const QString& baseName,
                                         const std::function<QImage()>& compose,
                                         const QString& failure) const {
    // The first export starts in the home folder, later ones in the last export's folder.
    QString folder = LoadPictureExportFolder();
    // Falls back to the home folder when no folder is saved or the saved one is no longer a
    // folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    QWidget* parent = m_windows.MainFrame();
    const QString path =
        Prompts().AskSaveFileName(parent, QDir(folder).filePath(baseName + QStringLiteral(".png")),
                                  tr("PNG pictures (*.png)"), QStringLiteral("png"));
    if (path.isEmpty()) return;
    // An empty PNG means encoding failed, and that reason is shown instead of a write error.
    const QByteArray png = PngBytes(compose());
    QString reason;
    if (png.isEmpty())
        reason = tr("the picture could not be encoded");
    else
        SaveFileWhole(path, png, reason);
    // On a failure the path is shown with the platform's separators, and the folder is not
    // remembered.
    if (!reason.isEmpty()) {
        Prompts().ShowMessage(parent, QMessageBox::Warning, ApplicationTitle(),
                              failure.arg(QDir::toNativeSeparators(path), reason), QMessageBox::Ok);
        return;
    }
    // Only a successful save moves the start folder for the next export.
    SavePictureExportFolder(QFileInfo(path).absolutePath());
}
