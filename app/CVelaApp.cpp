#include "CVelaApp.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QTimer>

#include "AppIcon.h"
#include "CElectronChargesDoc.h"
#include "CElectronChargesFrame.h"
#include "CElectronChargesView.h"
#include "CFieldDoc.h"
#include "CFieldFrame.h"
#include "CFieldView.h"
#include "CMainFrame.h"
#include "CNotebookDoc.h"
#include "CNotebookFrame.h"
#include "CNotebookView.h"
#include "CPotentialDoc.h"
#include "CPotentialFrame.h"
#include "CPotentialView.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "ModalPrompts.h"
#include "NewSimulation.h"
#include "SimulationInstance.h"
#include "WindowGlobals.h"

namespace {

CVelaApp* g_pApp = nullptr;

template <class Doc, class Frame, class ViewClass>
DocTemplate* MakeTemplate(QObject* owner) {
    return new DocTemplate([] { return new Doc(); }, [] { return new Frame(); },
                           [] { return new ViewClass(); }, owner);
}

}  // namespace

CVelaApp* TheApp() {
    return g_pApp;
}

CVelaApp::CVelaApp()
    : m_idleHost([this](int count) {
          const bool more = OnIdle(count);
          PaceIdleCalls();
          return more;
      }),
      m_recentFiles(RecentFileCount) {
    g_pApp = this;
    SetApplicationTitle(QStringLiteral("Kestrum"));
    m_router.onCommand = [this] { m_idleHost.NoteInput(); };
}

CVelaApp::~CVelaApp() {
    // Windows first, while the templates that made them still exist.
    m_pMainFrame.reset();
    if (g_pApp == this) g_pApp = nullptr;
}

bool CVelaApp::InitInstance(const QStringList& arguments) {
    m_recentFiles.Load();
    RegisterTemplates();
    g_bPotentialReady = 0;

    QApplication::setWindowIcon(MakeApplicationIcon());
    m_pMainFrame = std::make_unique<CMainFrame>(m_router);
    RegisterCommands();
    if (!m_pMainFrame->OnCreate()) return false;
    const CommandTable& table = Commands();
    for (std::size_t i = 0; i < table.acceleratorCount; ++i) {
        const AcceleratorInfo& key = table.accelerators[i];
        m_router.AddAccelerator(
            m_pMainFrame.get(),
            QKeySequence::fromString(QString::fromLatin1(key.key), QKeySequence::PortableText),
            key.id);
    }
    connect(m_pMainFrame->StatusTimer(), &QTimer::timeout, &m_idleHost, &IdleHost::NoteInput);

    // Without arguments the shell's New runs; a file name opens the charges window.
    if (!arguments.isEmpty())
        OpenDocumentFile(arguments.constFirst());
    else
        m_router.Execute(ID_FILE_NEW);

    m_pMainFrame->show();
    m_bAnnealRequested = 0;
    m_bRelaxRequested = 0;
    OnNewSimulation();
    m_idleHost.Start();
    return true;
}

void CVelaApp::RegisterTemplates() {
    // The four window kinds, Electron Charges first.
    m_pChargesTemplate =
        MakeTemplate<CElectronChargesDoc, CElectronChargesFrame, CElectronChargesView>(this);
    m_pPotentialTemplate = MakeTemplate<CPotentialDoc, CPotentialFrame, CPotentialView>(this);
    m_pFieldTemplate = MakeTemplate<CFieldDoc, CFieldFrame, CFieldView>(this);
    m_pNotebookTemplate = MakeTemplate<CNotebookDoc, CNotebookFrame, CNotebookView>(this);
    for (DocTemplate* docTemplate :
         {m_pChargesTemplate, m_pPotentialTemplate, m_pFieldTemplate, m_pNotebookTemplate}) {
        connect(docTemplate, &DocTemplate::documentClosed, this, &CVelaApp::ForgetClosedDocument);
    }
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

std::pair<Document*, View*> CVelaApp::FindOrOpenView(DocTemplate* docTemplate) {
    Document* document = docTemplate->GetFirstDocument();
    if (!document) {
        document = docTemplate->CreateNewDocument();
        if (!document) return {nullptr, nullptr};
    }
    if (View* view = document->GetFirstView()) return {document, view};
    // An existing window is neither activated nor raised; a new one shows.
    ChildFrame* frame = docTemplate->CreateNewFrame(document, m_pMainFrame->MdiClient());
    docTemplate->InitialUpdateFrame(frame, true);
    m_pMainFrame->UpdateMenuBar();
    return {document, frame->GetView()};
}

void CVelaApp::ForgetClosedDocument(Document* document) {
    if (g_pChargesDoc.data() == document) {
        g_pChargesDoc = nullptr;
        g_pChargesView = nullptr;
    }
    if (g_pPotentialDoc.data() == document) {
        g_pPotentialDoc = nullptr;
        g_pPotentialView = nullptr;
    }
    if (g_pFieldDoc.data() == document) {
        g_pFieldDoc = nullptr;
        g_pFieldView = nullptr;
    }
    if (g_pNotebookDoc.data() == document) {
        g_pNotebookDoc = nullptr;
        g_pNotebookView = nullptr;
    }
    // The frame is hidden once its close has finished; the menu bar follows then.
    QMetaObject::invokeMethod(m_pMainFrame.get(), &CMainFrame::UpdateMenuBar, Qt::QueuedConnection);
}

bool CVelaApp::OpenDocumentFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        Prompts().ShowMessage(nullptr, QMessageBox::Warning, QStringLiteral("File not found"),
                              QStringLiteral("File not found"), QMessageBox::Ok);
        return false;
    }
    // The file is only remembered; nothing is read from it.
    m_recentFiles.Add(path);
    m_recentFiles.Save();
    const auto [document, view] = FindOrOpenView(m_pChargesTemplate);
    if (document) document->pathName = QFileInfo(path).absoluteFilePath();
    g_pChargesDoc = static_cast<CElectronChargesDoc*>(document);
    if (view) g_pChargesView = static_cast<CElectronChargesView*>(view);
    return true;
}

void CVelaApp::OnOpenRecentFile(int index) {
    if (index < 0 || index >= m_recentFiles.Entries().size()) return;
    const QString path = m_recentFiles.Entries().at(index);
    // An entry whose file has gone would fail every time; it leaves the list.
    if (!OpenDocumentFile(path)) {
        m_recentFiles.Remove(index);
        m_recentFiles.Save();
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
        if (index == 0) state.SetText(QStringLiteral("Recent File"));
    }
}

void CVelaApp::OnNewSimulation() {
    ApplyNewSimulationSettings(TheSimulation());
    const auto [document, view] = FindOrOpenView(m_pChargesTemplate);
    g_pChargesDoc = static_cast<CElectronChargesDoc*>(document);
    if (view) g_pChargesView = static_cast<CElectronChargesView*>(view);
    if (g_pChargesView) g_pChargesView->update();
}

void CVelaApp::OnRandomize() {
    // With the window closed the charges are still placed anew; the next window shows them.
    if (g_pChargesView)
        g_pChargesView->RandomizeAndRedraw();
    else
        TheSimulation().Randomize();
    g_bPotentialReady = 0;
}

void CVelaApp::OnAnneal() {
    m_bAnnealRequested = 1;
    TheSimulation().annealStopped = 0;
    g_bPotentialReady = 0;
}

void CVelaApp::OnRestoreMinimum() {
    TheSimulation().RestoreMinimum();
    if (g_pChargesView) g_pChargesView->update();
    g_bPotentialReady = 0;
}

void CVelaApp::OnStop() {
    Simulation& simulation = TheSimulation();
    simulation.annealStopped = 1;
    simulation.relaxStopped = 1;
}

void CVelaApp::OnUpdateCalculateField(CmdUI& state) {
    state.Enable(g_bPotentialReady != 0);
}

void CVelaApp::OnUpdateStop(CmdUI& state) {
    const Simulation& simulation = TheSimulation();
    state.Enable(!(simulation.annealStopped != 0 && simulation.relaxStopped != 0));
}

void CVelaApp::OnUpdateSaveNotebook(CmdUI& state) {
    state.Enable(m_pNotebookTemplate->GetFirstDocument() != nullptr);
}

void CVelaApp::OnUpdatePalette(CmdUI& state, int index) {
    state.SetCheck(m_nPalette == index);
}

bool CVelaApp::BaseOnIdle(int count) {
    if (count == 0 && m_pMainFrame) m_pMainFrame->UpdateStatusPanes();
    return count < 1;
}

void CVelaApp::PaceIdleCalls() {
    const bool annealing = m_bAnnealRequested == 1 && TheSimulation().annealStopped == 0;
    m_idleHost.SetCallSpacing(annealing ? AnnealFrameMilliseconds : 0);
}
