// SPDX-License-Identifier: GPL-3.0-or-later
// The application: start-up, the four kinds of child window of the simulation
// (and the Annealing Plot beside them) and the shared pointers that name them, the palette, and the
// handlers of the commands. The run state belongs to the run controller; the handlers ask it to
// act.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "CommandRouter.h"
#include "DocTemplate.h"
#include "IdleHost.h"
#include "NotebookLog.h"
#include "PaletteSource.h"
#include "PictureOptions.h"
#include "ProbeSet.h"
#include "RecentFileList.h"
#include "ResultTracker.h"
#include "RunController.h"

class CAnnealingPlotView;
class CElectronChargesView;
class CFieldView;
class CMainFrame;
class CNotebookView;
class CPotentialView;
class CProbesView;
class ImagePictureView;
class QImage;
namespace kestrum {
class Simulation;
}  // namespace kestrum

class CVelaApp : public QObject, public PaletteSource {
    Q_OBJECT
public:
    // `simulation` outlives the application.
    explicit CVelaApp(kestrum::Simulation& simulation);
    ~CVelaApp() override;
    CVelaApp(const CVelaApp&) = delete;
    CVelaApp& operator=(const CVelaApp&) = delete;

    // Start-up: templates, main frame, command line, two New runs, idle calls.
    // `arguments` are the program's arguments without the program name.
    bool InitInstance(const QStringList& arguments);

    // One idle pass (the host's count since the last input): the base work, then at most one
    // annealing slice and one relaxation slice. Returns whether more idle calls are wanted.
    bool OnIdle(int count);

    // Document and view of a window kind, creating whatever is missing.
    std::pair<Document*, View*> FindOrOpenView(DocTemplate* docTemplate);
    // A file named on the command line or chosen from the recent files: opened as Ctrl+O opens
    // it, and remembered in the recent files when it opened. False when it did not open.
    bool OpenDocumentFile(const QString& path);
    // Reads a simulation file and puts it in force, as Ctrl+O does with the file its dialog
    // chose, with the same refusals; false when nothing was opened.
    bool OpenSimulationFile(const QString& path);

    void OnToolboxClosed();
    int GetPalette() const override { return m_nPalette; }
    QString PaletteTitle() const override;

    // Command handlers.
    void OnNewSimulation();
    void OnRandomize();
    void OnAnneal();
    void OnRestoreMinimum();
    void OnStop();
    void OnCalculatePotential();
    void OnCalculateField();
    void OnToolbox();
    void OnNotebook();
    void OnSettings();
    void OnAppAbout();
    void OnSaveSimulation();
    void OnOpenSimulation();
    void OnSaveNotebook();
    void OnPalette(int index);
    void OnOpenRecentFile(int index);
    // The pictures' optional extras (PictureCommands.cpp).
    void OnTogglePictureOption(bool PictureOptions::*option);
    // Shows the equipotential lines at `levels` levels.
    void OnContourLevels(int levels);
    void OnExportPicture();
    void OnCopyPicture();
    // Live Potential (LivePotentialCommands.cpp).
    void OnToggleLivePotential();
    // Exact Potential (ExactPotentialCommands.cpp).
    void OnToggleExactPotential();
    // Probes on the pictures and the Probes window (ProbeCommands.cpp): the switch opens and
    // closes the window; a probe is dropped at a box pixel while it is on, and taken away by its
    // number. Neither is a change of the arrangement, so neither is a step to undo.
    void OnToggleProbes();
    void DropProbe(const QPoint& cell);
    void RemoveProbe(int number);
    const kestrum::ProbeSet& Probes() const { return m_probes; }

    // The Annealing Plot window and its export (PlotCommands.cpp).
    void OnAnnealingPlot();
    void OnExportPlot();
    void OnCopyPlot();
    // Ctrl+C: the plot when its window is active, else the active picture.
    void OnEditCopy();
    // Undo and Redo, and the switch of the Edit menu (EditCommands.cpp).
    void OnEditUndo();
    void OnEditRedo();
    void OnToggleExtendedMenus();
    bool ExtendedMenus() const { return m_bExtendedMenus; }

    // Update rules.
    void OnUpdateCalculateField(CmdUI& state);
    void OnUpdateStop(CmdUI& state);
    void OnUpdateSaveNotebook(CmdUI& state);
    void OnUpdatePalette(CmdUI& state, int index);
    void OnUpdateRecentFile(CmdUI& state, int index);
    void OnUpdatePictureOption(CmdUI& state, bool PictureOptions::*option);
    // Export Picture, Copy Picture and Ctrl+C: while switched on and an image window is active.
    void OnUpdatePictureCommand(CmdUI& state);
    void OnUpdateLivePotential(CmdUI& state);
    void OnUpdateExactPotential(CmdUI& state);
    void OnUpdateContourLevels(CmdUI& state, int levels);
    // Checked while the Annealing Plot window is open.
    void OnUpdateAnnealingPlot(CmdUI& state);
    // Export Plot and Copy Plot: while the Annealing Plot window is open.
    void OnUpdatePlotCommand(CmdUI& state);
    void OnUpdateEditCopy(CmdUI& state);
    // Undo and Redo name the step they would take back.
    void OnUpdateEditUndo(CmdUI& state);
    void OnUpdateEditRedo(CmdUI& state);

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
    CommandRouter& Router() { return m_router; }
    IdleHost& Idle() { return m_idleHost; }
    RecentFileList& RecentFiles() { return m_recentFiles; }
    RunController& Run() { return m_run; }
    const PictureOptions& GetPictureOptions() const { return m_pictureOptions; }
    const ResultTracker& Results() const { return m_results; }
    // Every level of the current annealing run: the Notebook's table and its export.
    const kestrum::NotebookLog& Notebook() const { return m_notebookLog; }

    DocTemplate* m_pChargesTemplate = nullptr;
    DocTemplate* m_pPotentialTemplate = nullptr;
    DocTemplate* m_pFieldTemplate = nullptr;
    DocTemplate* m_pNotebookTemplate = nullptr;
    DocTemplate* m_pPlotTemplate = nullptr;
    DocTemplate* m_pProbesTemplate = nullptr;
    int m_nPalette = 0;

private:
    bool m_bExtendedMenus = false;
    void RegisterTemplates();
    void RegisterCommands();
    // The base idle work: at count 0 the status panes are brought up to date.
    bool BaseOnIdle(int count);
    void ForgetClosedDocument(Document* document);
    // Live Potential as it was left, the display's frame, and the field that follows.
    void StartLivePotential();
    // Exact Potential as it was left, and its entry on the pictures' pop-up menu.
    void StartExactPotential();
    // The pop-up menus' Live Potential item shows while the switch is on.
    void ShowLivePotentialInPopup();
    // The field of the present potential into the Energy Field window: RecomputeField while
    // that window is open.
    void RecomputeOpenField();
    void RecomputeField();

    // Each window is made with what it shows and is wired to the run controller here.
    CElectronChargesView* MakeChargesView();
    CPotentialView* MakePotentialView();
    CFieldView* MakeFieldView();
    CNotebookView* MakeNotebookView();
    CAnnealingPlotView* MakePlotView();
    CProbesView* MakeProbesView();
    // The Probes view when its window is open, or null.
    CProbesView* ProbesView() const;
    // The probes changed: the pictures repaint and the Probes window follows, with `select`
    // (when not 0) its selected probe.
    void ProbesChanged(int select = 0);
    // The switch's entry on the pictures' pop-up menu shows while it is on.
    void ShowProbesInPopup();
    // The probes an exported or copied picture marks: null while they are switched off.
    const std::vector<kestrum::Probe>* ShownProbes() const;
    // A picture view marks the probes and asks for new ones here.
    void ShowProbesOn(ImagePictureView* view);
    // The Annealing Plot view when its window is open, or null.
    CAnnealingPlotView* PlotView() const;
    // The plot as Export Plot and Copy Plot give it: every level of the notebook log.
    QImage PlotImage(int scale) const;
    // The view's read-out goes to the status bar's message pane.
    template <class ViewClass>
    void ShowReadOutOf(ViewClass* view);
    void FeedToolboxSliders();
    // Hands the picture options to every open picture window and shows or hides their commands.
    void ApplyPictureOptions();
    // The image window (Potential Energy or Energy Field) that is active, or null.
    ImagePictureView* ActivePicture() const;
    // The part of the client area that the four kinds of window take at their places.
    static QRect ChildWindowsArea();
    // Asks where to save, then writes `bytes` there in one piece; "Could Not Create" when it
    // cannot.
    void SaveThroughPrompt(const QString& initialName, const QString& filter,
                           const QString& defaultSuffix, const std::string& bytes);
    // The one export flow of the pictures and the plot: asks for a PNG file named `baseName` in
    // the last export's folder, composes the picture and saves it through SaveFileWhole; a
    // failure is shown with `failure` ("%1" the file, "%2" the reason).
    void ExportPngThroughPrompt(const QString& baseName, const std::function<QImage()>& compose,
                                const QString& failure);

    // FindOrOpenView of a window kind, kept in that kind's pair of shared pointers; returns
    // the view (null only when the document could not be made).
    template <class Doc, class ViewClass>
    ViewClass* OpenWindow(DocTemplate* docTemplate, QPointer<Doc>& document,
                          QPointer<ViewClass>& view) {
        const auto [foundDocument, foundView] = FindOrOpenView(docTemplate);
        document = qobject_cast<Doc*>(foundDocument);
        if (foundView) view = qobject_cast<ViewClass*>(foundView);
        return view;
    }

    // The idle pass's look-up: nothing is created, and a pointer changes only when what it
    // names is found (a document without a view leaves the view pointer as it was). Returns
    // whether both exist.
    template <class Doc, class ViewClass>
    static bool LookUpWindow(const DocTemplate* docTemplate, QPointer<Doc>& document,
                             QPointer<ViewClass>& view) {
        Document* foundDocument = docTemplate->GetFirstDocument();
        View* foundView = foundDocument ? foundDocument->GetFirstView() : nullptr;
        if (foundDocument) document = qobject_cast<Doc*>(foundDocument);
        if (foundView) view = qobject_cast<ViewClass*>(foundView);
        return foundDocument && foundView;
    }

    kestrum::Simulation& m_simulation;
    CommandRouter m_router;
    RunController m_run;
    ResultTracker m_results;
    PictureOptions m_pictureOptions;
    kestrum::ProbeSet m_probes;
    kestrum::NotebookLog m_notebookLog;
    IdleHost m_idleHost;
    RecentFileList m_recentFiles;
    std::unique_ptr<CMainFrame> m_pMainFrame;
};
