// SPDX-License-Identifier: GPL-3.0-or-later
// Export and copy of the pictures and the plot: Export Picture and Copy Picture
// of the active Potential Energy or Energy Field window, Export Plot and Copy
// Plot of the Annealing Plot, and Ctrl+C, which copies whichever of them is
// active. Both exports go through one flow: the export dialog, then a PNG file
// in the last export's folder, written in one piece.
#pragma once

#include <QCoreApplication>
#include <QImage>

#include <functional>
#include <vector>

class CmdUI;
class ImagePictureView;
class PaletteSource;
class QString;
class WindowDirectory;
struct PictureOptions;
namespace kestrum {
class NotebookLog;
class ProbeSet;
struct Probe;
}  // namespace kestrum

class PictureExport {
    Q_DECLARE_TR_FUNCTIONS(PictureExport)
public:
    // Everything handed here outlives the exporter.
    PictureExport(const WindowDirectory& windows, const PictureOptions& options,
                  const PaletteSource& palette, const kestrum::NotebookLog& notebookLog,
                  const kestrum::ProbeSet& probes);

    void ExportPicture();
    void CopyPicture();
    void ExportPlot();
    void CopyPlot();
    // Ctrl+C: the plot when its window is active, else the active picture.
    void Copy();

    // Export Picture, Copy Picture: while switched on and an image window is active.
    void UpdatePictureCommand(CmdUI& state) const;
    // Export Plot and Copy Plot: while the Annealing Plot window is open.
    void UpdatePlotCommand(CmdUI& state) const;
    void UpdateCopy(CmdUI& state) const;

private:
    // The image window (Potential Energy or Energy Field) that is active, or null.
    ImagePictureView* ActivePicture() const;
    bool PlotWindowActive() const;
    // The probes an exported or copied picture marks: null while they are switched off.
    const std::vector<kestrum::Probe>* ShownProbes() const;
    // The plot as Export Plot and Copy Plot give it: every level of the notebook log.
    QImage PlotImage(int scale) const;
    // Asks for a PNG file named `baseName` in the last export's folder, composes the picture
    // and saves it through SaveFileWhole; a failure is shown with `failure` ("%1" the file,
    // "%2" the reason).
    void SavePngThroughPrompt(const QString& baseName, const std::function<QImage()>& compose,
                              const QString& failure) const;

    const WindowDirectory& m_windows;
    const PictureOptions& m_options;
    const PaletteSource& m_palette;
    const kestrum::NotebookLog& m_notebookLog;
    const kestrum::ProbeSet& m_probes;
};
