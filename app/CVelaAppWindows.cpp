// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of child window: how each is made, handed what it shows and wired
// to the run controller, and how the shared pointers forget a closed one.
#include <QLabel>
#include <QMdiArea>

#include "CAnnealingPlotDoc.h"
#include "CAnnealingPlotFrame.h"
#include "CAnnealingPlotView.h"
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
#include "CProbesDoc.h"
#include "CProbesFrame.h"
#include "CProbesView.h"
#include "CVelaApp.h"
#include "CommandIds.h"
#include "ProgramSettings.h"
#include "Simulation.h"
#include "WindowGlobals.h"

using namespace kestrum;

namespace {

template <class Doc, class Frame>
DocTemplate* MakeTemplate(std::function<View*()> makeView, QObject* owner) {
    return new DocTemplate([] { return new Doc(); }, [] { return new Frame(); },
                           std::move(makeView), owner);
}

// A closed window's document leaves its pair of pointers at once (the objects themselves
// go a moment later).
template <class Doc, class ViewClass>
void ForgetIfClosed(const Document* closed, QPointer<Doc>& document, QPointer<ViewClass>& view) {
    if (document.data() != closed) return;
    document = nullptr;
    view = nullptr;
}

}  // namespace

void CVelaApp::RegisterTemplates() {
    // The four window kinds, Electron Charges first. The views are made only once the main
    // frame with its pop-up menus exists.
    m_pChargesTemplate = MakeTemplate<CElectronChargesDoc, CElectronChargesFrame>(
        [this] { return MakeChargesView(); }, this);
    m_pPotentialTemplate =
        MakeTemplate<CPotentialDoc, CPotentialFrame>([this] { return MakePotentialView(); }, this);
    m_pFieldTemplate =
        MakeTemplate<CFieldDoc, CFieldFrame>([this] { return MakeFieldView(); }, this);
    m_pNotebookTemplate =
        MakeTemplate<CNotebookDoc, CNotebookFrame>([this] { return MakeNotebookView(); }, this);
    m_pPlotTemplate = MakeTemplate<CAnnealingPlotDoc, CAnnealingPlotFrame>(
        [this] { return MakePlotView(); }, this);
    m_pProbesTemplate =
        MakeTemplate<CProbesDoc, CProbesFrame>([this] { return MakeProbesView(); }, this);
    for (DocTemplate* docTemplate : {m_pChargesTemplate, m_pPotentialTemplate, m_pFieldTemplate,
                                     m_pNotebookTemplate, m_pPlotTemplate, m_pProbesTemplate}) {
        connect(docTemplate, &DocTemplate::documentClosed, this, &CVelaApp::ForgetClosedDocument);
    }
}

CElectronChargesView* CVelaApp::MakeChargesView() {
    auto* view = new CElectronChargesView(
        m_simulation, m_run, m_pMainFrame->PopupMenu(IDR_CHARGES_POPUP), m_pictureOptions);
    ShowReadOutOf(view);
    // An annealing level and a pin show at once; a replaced arrangement with the next paint.
    // The view's own edits go through the run controller, which it was handed as its editor.
    connect(&m_run, &RunController::annealLevelRan, view, &CElectronChargesView::RedrawNow);
    connect(&m_run, &RunController::pinsChanged, view, &CElectronChargesView::RedrawNow);
    connect(&m_run, &RunController::arrangementChanged, view, qOverload<>(&QWidget::update));
    return view;
}

CPotentialView* CVelaApp::MakePotentialView() {
    auto* view = new CPotentialView(m_simulation, *this, m_results, m_pictureOptions,
                                    m_pMainFrame->PopupMenu(IDR_IMAGE_POPUP));
    connect(&m_run, &RunController::relaxStepRan, view, [view](bool redrawDue) {
        if (redrawDue) view->RedrawNow();
    });
    connect(&m_results, &ResultTracker::outOfDateChanged, view,
            &ImagePictureView::RefreshResultState);
    ShowReadOutOf(view);
    ShowProbesOn(view);
    return view;
}

CFieldView* CVelaApp::MakeFieldView() {
    // Its pop-up menu opens only while the picture export commands are switched on.
    auto* view = new CFieldView(m_simulation, *this, m_results, m_pictureOptions,
                                m_pMainFrame->PopupMenu(IDR_IMAGE_POPUP));
    connect(&m_results, &ResultTracker::outOfDateChanged, view,
            &ImagePictureView::RefreshResultState);
    ShowReadOutOf(view);
    ShowProbesOn(view);
    return view;
}

void CVelaApp::ShowProbesOn(ImagePictureView* view) {
    view->SetProbes(&m_probes);
    connect(view, &ImagePictureView::probeRequested, this, &CVelaApp::DropProbe);
}

template <class ViewClass>
void CVelaApp::ShowReadOutOf(ViewClass* view) {
    // The pane itself is the receiver: at shutdown the views may still speak while the frame is
    // half gone, and a connection to the pane ends the moment the pane does.
    QLabel* pane = m_pMainFrame->Pane(MessagePane);
    connect(view, &ViewClass::readOutChanged, pane,
            [pane](const QString& text) { CMainFrame::ShowReadOut(*pane, text); });
    // A window closed under the pointer sends no leave; its read-out goes with it.
    connect(view, &QObject::destroyed, pane, [pane] { CMainFrame::ShowReadOut(*pane, QString()); });
}

CNotebookView* CVelaApp::MakeNotebookView() {
    auto* view = new CNotebookView(m_simulation, m_notebookLog);
    view->FollowRunState([this] { return m_run.NotebookRunState(); });
    // The notebook follows a run while it goes on; the slice that ended a run leaves it as it
    // was.
    connect(&m_run, &RunController::annealLevelRan, view, [this, view] {
        if (m_pNotebookTemplate->GetFirstDocument() && !m_run.AnnealStopped()) view->Invalidate();
    });
    connect(&m_run, &RunController::relaxStepRan, view, [this, view] {
        if (m_pNotebookTemplate->GetFirstDocument() && !m_run.RelaxStopped()) view->Invalidate();
    });
    return view;
}

CAnnealingPlotView* CVelaApp::MakePlotView() {
    auto* view = new CAnnealingPlotView(m_notebookLog, m_pMainFrame->PopupMenu(IDR_PLOT_POPUP));
    // The log records each level before the plot hears of it (CVelaApp's own connections come
    // first), and is cleared for a new arrangement.
    connect(&m_run, &RunController::annealLevelRan, view, &CAnnealingPlotView::LogChanged);
    connect(&m_run, &RunController::arrangementChanged, view, &CAnnealingPlotView::LogChanged);
    return view;
}

CProbesView* CVelaApp::MakeProbesView() {
    auto* view = new CProbesView(m_simulation, m_results, m_probes);
    // The values follow every new potential (a relaxation's repaints, Live Potential's frames, an
    // exact solve) and every move of the charges, which changes the exact values beside them.
    connect(&m_run, &RunController::relaxStepRan, view, &CProbesView::ValuesChanged);
    connect(&m_run, &RunController::annealLevelRan, view, &CProbesView::ValuesChanged);
    connect(&m_run, &RunController::arrangementChanged, view, &CProbesView::ValuesChanged);
    connect(&m_results, &ResultTracker::outOfDateChanged, view, &CProbesView::ValuesChanged);
    connect(view, &CProbesView::removeProbeRequested, this, &CVelaApp::RemoveProbe);
    return view;
}

QRect CVelaApp::ChildWindowsArea() {
    return CElectronChargesFrame::kPlace | CPotentialFrame::kPlace | CFieldFrame::kPlace |
           CNotebookFrame::kPlace;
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
    ForgetIfClosed(document, g_pChargesDoc, g_pChargesView);
    ForgetIfClosed(document, g_pPotentialDoc, g_pPotentialView);
    ForgetIfClosed(document, g_pFieldDoc, g_pFieldView);
    ForgetIfClosed(document, g_pNotebookDoc, g_pNotebookView);
    // A plot the user closed stays closed at the next start.
    if (qobject_cast<CAnnealingPlotDoc*>(document) && m_pictureOptions.annealingPlot) {
        m_pictureOptions.annealingPlot = false;
        SavePictureOptions(m_pictureOptions);
    }
    // Closing the Probes window switches the probes off, as the View menu does.
    if (qobject_cast<CProbesDoc*>(document) && m_pictureOptions.probes) {
        m_pictureOptions.probes = false;
        SavePictureOptions(m_pictureOptions);
        ApplyPictureOptions();
    }
    // The frame is hidden once its close has finished; the menu bar follows then.
    QMetaObject::invokeMethod(m_pMainFrame.get(), &CMainFrame::UpdateMenuBar, Qt::QueuedConnection);
}
