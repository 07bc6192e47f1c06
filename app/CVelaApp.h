// The application: start-up, the four kinds of child window, the run flags
// that the idle-time driver turns into work, and the handlers of the commands.
#pragma once

#include <QObject>
#include <QStringList>

#include <memory>
#include <utility>

#include "CommandRouter.h"
#include "DocTemplate.h"
#include "IdleHost.h"
#include "RecentFileList.h"

class CMainFrame;
class QMenu;

class CVelaApp : public QObject {
    Q_OBJECT
public:
    CVelaApp();
    ~CVelaApp() override;
    CVelaApp(const CVelaApp&) = delete;
    CVelaApp& operator=(const CVelaApp&) = delete;

    // Start-up: templates, main frame, command line, two New runs, idle calls.
    // `arguments` are the program's arguments without the program name.
    bool InitInstance(const QStringList& arguments);

    // One idle pass: at most one annealing slice and one relaxation slice.
    // Returns whether more idle calls are wanted.
    bool OnIdle(int count);

    // Document and view of a window kind, creating whatever is missing.
    std::pair<Document*, View*> FindOrOpenView(DocTemplate* docTemplate);
    // The platform's own document opening (command line, recent files); false when the file is
    // missing.
    bool OpenDocumentFile(const QString& path);

    void OnToolboxClosed();
    int GetPalette() const { return m_nPalette; }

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

    // Update rules.
    void OnUpdateCalculateField(CmdUI& state);
    void OnUpdateStop(CmdUI& state);
    void OnUpdateSaveNotebook(CmdUI& state);
    void OnUpdatePalette(CmdUI& state, int index);
    void OnUpdateRecentFile(CmdUI& state, int index);

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
    CommandRouter& Router() { return m_router; }
    IdleHost& Idle() { return m_idleHost; }
    RecentFileList& RecentFiles() { return m_recentFiles; }

    DocTemplate* m_pChargesTemplate = nullptr;
    DocTemplate* m_pPotentialTemplate = nullptr;
    DocTemplate* m_pFieldTemplate = nullptr;
    DocTemplate* m_pNotebookTemplate = nullptr;
    int m_bAnnealRequested = 0;
    int m_bRelaxRequested = 0;
    int m_nPalette = 0;

    // Milliseconds between idle calls while an annealing runs, so each level
    // shows on screen (a level takes well under a millisecond).
    static constexpr int AnnealFrameMilliseconds = 20;

private:
    void RegisterTemplates();
    void RegisterCommands();
    // The base idle work: at count 0 the status panes are brought up to date.
    bool BaseOnIdle(int count);
    void ForgetClosedDocument(Document* document);
    void PaceIdleCalls();

    CommandRouter m_router;
    IdleHost m_idleHost;
    RecentFileList m_recentFiles;
    std::unique_ptr<CMainFrame> m_pMainFrame;
};

// The one application object, or nullptr before it is built.
CVelaApp* TheApp();
