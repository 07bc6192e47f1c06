// SPDX-License-Identifier: GPL-3.0-or-later
#include "CVelaApp.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QTimer>

#include "AppIcon.h"
#include "CElectronChargesView.h"
#include "CMainFrame.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "ModalPrompts.h"
#include "ProgramSettings.h"
#include "Simulation.h"

using namespace kestrum;

CVelaApp::CVelaApp(Simulation& simulation)
    : m_simulation(simulation),
      m_run(simulation, {[this] { return m_windows.FindView(WindowKind::Charges) != nullptr; },
                         [this] { return m_windows.FindView(WindowKind::Potential) != nullptr; }}),
      m_results(simulation),
      m_windows({simulation, m_run, m_results, m_notebookLog, m_pictureOptions, *this, m_probes}),
      m_export(m_windows, m_pictureOptions, *this, m_notebookLog, m_probes),
      m_idleHost([this](int count) {
          const bool more = OnIdle(count);
          m_idleHost.SetCallSpacing(m_run.IdleCallSpacing());
          return more;
      }),
      m_recentFiles(RecentFileCount) {
    SetApplicationTitle(tr("Kestrum"));
    m_router.onCommand = [this] { m_idleHost.NoteInput(); };
    // The notebook log records every level as it runs, whether the Notebook is open or not, and
    // starts again with the run.
    connect(&m_run, &RunController::annealLevelRan, this,
            [this] { m_notebookLog.RecordLevel(m_simulation); });
    connect(&m_run, &RunController::arrangementChanged, this, [this] {
        if (m_simulation.GetAnnealLevel() == 0) m_notebookLog.Clear();
    });
    connect(&m_windows, &WindowDirectory::plotClosed, this, &CVelaApp::ForgetPlotWindow);
    connect(&m_windows, &WindowDirectory::toolboxClosed, this, &CVelaApp::OnToolboxClosed);
    connect(&m_windows, &WindowDirectory::probeRequested, this, &CVelaApp::DropProbe);
    connect(&m_windows, &WindowDirectory::removeProbeRequested, this, &CVelaApp::RemoveProbe);
    // Closing the Probes window switches the probes off, as the View menu does.
    connect(&m_windows, &WindowDirectory::probesClosed, this, [this] {
        if (!m_pictureOptions.probes) return;
        m_pictureOptions.probes = false;
        SavePictureOptions(m_pictureOptions);
        ApplyPictureOptions();
    });
}

CVelaApp::~CVelaApp() {
    // Windows first, while the templates that made them still exist.
    m_windows.AttachMainFrame(nullptr);
    m_pMainFrame.reset();
}

bool CVelaApp::InitInstance(const QStringList& arguments) {
    m_recentFiles.SetEntries(LoadRecentFiles(RecentFileCount));
    m_pictureOptions = LoadPictureOptions();
    m_bExtendedMenus = LoadExtendedMenus();

    QApplication::setWindowIcon(MakeApplicationIcon());
    m_pMainFrame = std::make_unique<CMainFrame>(m_router, m_simulation, m_run);
    m_windows.AttachMainFrame(m_pMainFrame.get());
    RegisterCommands();
    if (!m_pMainFrame->OnCreate()) return false;
    m_pMainFrame->SetExtendedMenus(m_bExtendedMenus);
    ApplyPictureOptions();
    const CommandTable& table = Commands();
    for (std::size_t i = 0; i < table.acceleratorCount; ++i) {
        const AcceleratorInfo& key = table.accelerators[i];
        m_router.AddAccelerator(
            m_pMainFrame.get(),
            QKeySequence::fromString(QString::fromLatin1(key.key), QKeySequence::PortableText),
            key.id);
    }
    connect(m_pMainFrame->StatusTimer(), &QTimer::timeout, &m_idleHost, &IdleHost::NoteInput);
    connect(&m_run, &RunController::annealLevelRan, this, &CVelaApp::FeedToolboxSliders);
    // Before any window's own connections, so a window repainting after a step reads the new age.
    connect(&m_run, &RunController::annealLevelRan, &m_results, &ResultTracker::ArrangementChanged);
    connect(&m_run, &RunController::arrangementChanged, &m_results,
            &ResultTracker::ArrangementChanged);
    connect(&m_run, &RunController::relaxStepRan, &m_results,
            [this] { m_results.PotentialComputed(m_run.PotentialIsExact()); });
    connect(&m_run, &RunController::gridSideChanged, &m_results,
            [this] { m_results.SetFinerPotential(m_run.Finer()); });
    StartExactPotential();
    StartGridResolution();
    StartLivePotential();
    StartRunAnnouncements();

    // A plot window open at the end of the last run opens again, behind the charges window.
    if (m_pictureOptions.annealingPlot) m_windows.FindOrOpenView(WindowKind::Plot);
    // So does the Probes window while the probes are switched on.
    if (m_pictureOptions.probes) m_windows.FindOrOpenView(WindowKind::Probes);
    m_router.Execute(ID_FILE_NEW);

    m_pMainFrame->SizeToShow(WindowDirectory::ChildWindowsArea());
    // The size and place the window had when the last run ended, where it still fits a screen;
    // the child windows keep their own places.
    const QByteArray geometry = LoadMainWindowGeometry();
    if (!geometry.isEmpty()) m_pMainFrame->restoreGeometry(geometry);
    m_pMainFrame->show();
    // The run controller starts with nothing requested and no potential ready.
    OnNewSimulation();
    m_idleHost.Start();
    // A file named on the command line opens over the program as a plain start leaves it, as
    // Ctrl+O would open it then; a file that cannot be opened says so and leaves that start.
    if (!arguments.isEmpty()) OpenDocumentFile(arguments.constFirst());
    // What start-up did is where the user begins, not a step to take back.
    m_run.ForgetHistory();
    return true;
}

void CVelaApp::RegisterCommands() {
    const CommandTable& table = Commands();
    for (std::size_t i = 0; i < table.commandCount; ++i) {
        const CommandInfo& command = table.commands[i];
        if (command.handler) {
            auto* handler = command.handler;
            m_router.SetHandler(command.id, [this, handler] { handler(*this); });
        }
        if (command.updateRule) {
            auto* rule = command.updateRule;
            m_router.SetUpdateRule(command.id, [this, rule](CmdUI& state) { rule(*this, state); });
        }
    }
}

bool CVelaApp::OpenDocumentFile(const QString& path) {
    if (!OpenSimulationFile(path)) return false;
    m_recentFiles.Add(path);
    SaveRecentFiles(m_recentFiles.Entries(), RecentFileCount);
    if (Document* charges = m_windows.FindDocument(WindowKind::Charges))
        charges->pathName = QFileInfo(path).absoluteFilePath();
    return true;
}

void CVelaApp::OnOpenRecentFile(int index) {
    if (index < 0 || index >= m_recentFiles.Entries().size()) return;
    const QString path = m_recentFiles.Entries().at(index);
    // An entry whose file has gone would fail every time; it leaves the list.
    if (!OpenDocumentFile(path)) {
        m_recentFiles.Remove(index);
        SaveRecentFiles(m_recentFiles.Entries(), RecentFileCount);
    }
}

void CVelaApp::OnUpdateRecentFile(CmdUI& state, int index) {
    const QStringList& entries = m_recentFiles.Entries();
    if (index < entries.size()) {
        state.Enable(true);
        state.SetText(
            QStringLiteral("&%1 %2").arg(index + 1).arg(QFileInfo(entries.at(index)).fileName()));
    } else {
        state.Enable(false);
        if (index == 0) state.SetText(CommandText(FindCommand(ID_FILE_MRU_FILE1)->text));
    }
}

void CVelaApp::OnNewSimulation() {
    // The charges window repaints through the controller's arrangementChanged; a new one paints
    // when it shows.
    m_run.StartNewSimulation();
    m_windows.FindOrOpenView(WindowKind::Charges);
}

void CVelaApp::OnRandomize() {
    // With the window closed the charges are still placed anew; the next window shows them.
    m_run.Randomize();
}

void CVelaApp::OnAnneal() {
    m_run.Anneal();
}

void CVelaApp::OnRestoreMinimum() {
    m_run.RestoreMinimum();
}

void CVelaApp::OnStop() {
    m_run.Stop();
}

void CVelaApp::OnUpdateCalculateField(CmdUI& state) {
    state.Enable(m_run.PotentialReady());
}

void CVelaApp::OnUpdateStop(CmdUI& state) {
    state.Enable(!(m_run.AnnealStopped() && m_run.RelaxStopped()));
}

void CVelaApp::OnUpdateSaveNotebook(CmdUI& state) {
    state.Enable(m_windows.FindDocument(WindowKind::Notebook) != nullptr);
}

QString CVelaApp::PaletteTitle() const {
    const CommandInfo* command = FindCommand(PaletteCommand(m_nPalette));
    QString title = command ? CommandText(command->text) : QString();
    // The access key's marker goes; a doubled one stands for the character itself.
    return title.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

void CVelaApp::OnUpdatePalette(CmdUI& state, int index) {
    state.SetCheck(m_nPalette == index);
}

bool CVelaApp::BaseOnIdle(int count) {
    if (count == 0 && m_pMainFrame) m_pMainFrame->UpdateStatusPanes();
    return count < 1;
}
