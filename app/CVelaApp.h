// SPDX-License-Identifier: GPL-3.0-or-later
// The application: start-up, the palette, and the handlers of the commands.
// The handlers ask the owners to act: the run controller owns the run state,
// the window directory the child windows and the one way to find them, and the
// picture exporter the export and copy of the pictures and the plot.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <string>

#include "CommandRouter.h"
#include "IdleHost.h"
#include "NotebookLog.h"
#include "PaletteSource.h"
#include "PictureExport.h"
#include "PictureOptions.h"
#include "ProbeSet.h"
#include "RecentFileList.h"
#include "ResultTracker.h"
#include "RunController.h"
#include "Scenario.h"
#include "WindowDirectory.h"

class CMainFrame;
class HandbookWindow;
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

    // Start-up: main frame, command line, two New runs, idle calls.
    // `arguments` are the program's arguments without the program name.
    bool InitInstance(const QStringList& arguments);

    // One idle pass (the host's count since the last input): the base work, then at most one
    // annealing slice and one relaxation slice. Returns whether more idle calls are wanted.
    bool OnIdle(int count);

    // A file named on the command line or chosen from the recent files: opened as Ctrl+O opens
    // it, and remembered in the recent files when it opened. False when it did not open.
    bool OpenDocumentFile(const QString& path);
    // Reads a simulation file and puts it in force, as Ctrl+O does with the file its dialog
    // chose, with the same refusals; false when nothing was opened.
    // A scenario is recognised by its first line, whatever the file's name, and opened as Open
    // Scenario opens it.
    bool OpenSimulationFile(const QString& path);
    // Opens the ready-made scenario :/examples/NAME.kscenario as one step of the history, as
    // Open Scenario would open it; a name without an example is reported. The handbook's
    // "example:NAME" links come here.
    void OpenExample(const QString& name);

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
    // Scenarios (ScenarioCommands.cpp).
    void OnOpenScenario();
    void OnSaveScenarioAs();
    void OnSaveNotebook();
    void OnPalette(int index);
    void OnOpenRecentFile(int index);
    // The pictures' optional extras and the Annealing Plot window (PictureCommands.cpp).
    void OnTogglePictureOption(bool PictureOptions::*option);
    // Shows the equipotential lines at `levels` levels.
    void OnContourLevels(int levels);
    void OnAnnealingPlot();
    // Live Potential (LivePotentialCommands.cpp).
    void OnToggleLivePotential();
    // Exact Potential (ExactPotentialCommands.cpp).
    void OnToggleExactPotential();
    // Grid Resolution (GridResolutionCommands.cpp): the grid of `side` cells a side (101, 201 or
    // 401), remembered; SetGridResolution puts it in force without remembering it.
    void OnGridResolution(int side);
    void SetGridResolution(int side);
    // Probes on the pictures and the Probes window (ProbeCommands.cpp): the switch opens and
    // closes the window; a probe is dropped at a box pixel while it is on, and taken away by its
    // number. Neither is a change of the arrangement, so neither is a step to undo.
    void OnToggleProbes();
    void DropProbe(const QPoint& cell);
    void RemoveProbe(int number);
    const kestrum::ProbeSet& Probes() const { return m_probes; }

    // Undo and Redo, and the switch of the Edit menu (EditCommands.cpp).
    void OnEditUndo();
    void OnEditRedo();
    void OnToggleExtendedMenus();
    bool ExtendedMenus() const { return m_bExtendedMenus; }
    // How each run ended, told to assistive technology always and shown in the message pane
    // while Run Results is on (RunResultCommands.cpp).
    void OnToggleRunResults();
    bool RunResults() const { return m_bRunResults; }
    // The handbook (HandbookCommands.cpp): its contents, and F1's page of the active window.
    void OnHandbook();
    void OnHandbookContext();
    // The handbook window at `page` ("annealing", "windows#field"), made when first asked for.
    HandbookWindow* OpenHandbook(const QString& page);
    // The page F1 opens: the active window's, or the contents.
    QString HandbookPageOfActiveWindow() const;

    // Update rules.
    void OnUpdateCalculateField(CmdUI& state);
    void OnUpdateStop(CmdUI& state);
    void OnUpdateSaveNotebook(CmdUI& state);
    void OnUpdatePalette(CmdUI& state, int index);
    void OnUpdateRecentFile(CmdUI& state, int index);
    void OnUpdatePictureOption(CmdUI& state, bool PictureOptions::*option);
    void OnUpdateLivePotential(CmdUI& state);
    void OnUpdateExactPotential(CmdUI& state);
    void OnUpdateGridResolution(CmdUI& state, int side);
    void OnUpdateContourLevels(CmdUI& state, int levels);
    // Checked while the Annealing Plot window is open.
    void OnUpdateAnnealingPlot(CmdUI& state);
    // Undo and Redo name the step they would take back.
    void OnUpdateEditUndo(CmdUI& state);
    void OnUpdateEditRedo(CmdUI& state);

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
    CommandRouter& Router() { return m_router; }
    IdleHost& Idle() { return m_idleHost; }
    RecentFileList& RecentFiles() { return m_recentFiles; }
    RunController& Run() { return m_run; }
    // The child windows: their templates, and the one way to find each.
    WindowDirectory& Windows() { return m_windows; }
    // Export and copy of the pictures and the plot.
    PictureExport& Export() { return m_export; }
    const PictureOptions& GetPictureOptions() const { return m_pictureOptions; }
    const ResultTracker& Results() const { return m_results; }
    // Every level of the current annealing run: the Notebook's table and its export.
    const kestrum::NotebookLog& Notebook() const { return m_notebookLog; }

    int m_nPalette = 0;

private:
    bool m_bExtendedMenus = false;
    bool m_bRunResults = false;
    // The end of each annealing and of each potential asked for goes to the main frame.
    void StartRunAnnouncements();
    void RegisterCommands();
    // The base idle work: at count 0 the status panes are brought up to date.
    bool BaseOnIdle(int count);
    // Live Potential as it was left, the display's frame, and the field that follows.
    void StartLivePotential();
    // Exact Potential as it was left, and its entry on the pictures' pop-up menu.
    void StartExactPotential();
    // The pop-up menus' Live Potential item shows while the switch is on.
    void ShowLivePotentialInPopup();
    // Grid Resolution as it was left, and its choices on the pictures' pop-up menu.
    void StartGridResolution();
    // The pop-up menu's choices of the grid show while a finer grid is in force.
    void ShowGridResolutionInPopup();
    // The field of the present potential into the Energy Field window: RecomputeField while
    // that window is open.
    void RecomputeOpenField();
    void RecomputeField();

    // The probes changed: the pictures repaint and the Probes window follows, with `select`
    // (when not 0) its selected probe.
    void ProbesChanged(int select = 0);
    // The switch's entry on the pictures' pop-up menu shows while it is on.
    void ShowProbesInPopup();
    void FeedToolboxSliders();
    // Hands the picture options to every open picture window and shows or hides their commands.
    void ApplyPictureOptions();
    // A plot the user closed stays closed at the next start.
    void ForgetPlotWindow();
    // Asks where to save, then writes `bytes` there in one piece; "Could Not Create" when it
    // cannot.
    void SaveThroughPrompt(const QString& initialName, const QString& filter,
                           const QString& defaultSuffix, const std::string& bytes);
    // Opens the bytes of a file the user chose (or an example): a scenario when its first line
    // says so, else a simulation file. `scenarioExpected` words the refusal of bytes that are
    // neither. False when nothing was opened.
    bool OpenFileBytes(const QString& shownName, const QByteArray& bytes, bool scenarioExpected);
    // Puts a scenario in force: one step of the history for the charges and settings, then the
    // palette and the picture switches, remembered as the View menu remembers them.
    void OpenScenario(const kestrum::Scenario& scenario);
    // The palette and picture switches in force, with what the last scenario kept for later use.
    kestrum::ScenarioPicture CurrentScenarioPicture() const;
    // A file chosen in an open dialog: read when it is a plain file, with the refusal or the
    // system's reason shown when it cannot be opened.
    bool OpenChosenFile(const QString& path, bool scenarioExpected);

    kestrum::Simulation& m_simulation;
    CommandRouter m_router;
    RunController m_run;
    ResultTracker m_results;
    PictureOptions m_pictureOptions;
    kestrum::ProbeSet m_probes;
    kestrum::NotebookLog m_notebookLog;
    WindowDirectory m_windows;
    PictureExport m_export;
    IdleHost m_idleHost;
    RecentFileList m_recentFiles;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    // Made by the first Help > Kestrum Handbook or F1; a child of the main frame.
    QPointer<HandbookWindow> m_pHandbook;
};
