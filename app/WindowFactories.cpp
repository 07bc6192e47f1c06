// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of child window: how each is made, handed what it shows and wired
// to the run controller.
#include <QLabel>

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
#include "CommandIds.h"
#include "ResultTracker.h"
#include "RunController.h"
#include "WindowDirectory.h"

using namespace kestrum;

namespace {

template <class Doc, class Frame>
DocTemplate* MakeTemplate(std::function<View*()> makeView, QObject* owner) {
    return new DocTemplate([] { return new Doc(); }, [] { return new Frame(); },
                           std::move(makeView), owner);
}

}  // namespace

void WindowDirectory::RegisterTemplates() {
    // The four window kinds, Electron Charges first, and the Annealing Plot beside them. The
    // views are made only once the main frame with its pop-up menus exists.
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
        connect(docTemplate, &DocTemplate::documentClosed, this, &WindowDirectory::DocumentClosed);
    }
}

View* WindowDirectory::MakeChargesView() {
    RunController& run = m_sources.run;
    auto* view = new CElectronChargesView(m_sources.simulation, run,
                                          m_pMainFrame->PopupMenu(IDR_CHARGES_POPUP),
                                          m_sources.pictureOptions);
    ShowReadOutOf(view);
    // An annealing level and a pin show at once; a replaced arrangement with the next paint.
    // The view's own edits go through the run controller, which it was handed as its editor.
    connect(&run, &RunController::annealLevelRan, view, &CElectronChargesView::RedrawNow);
    connect(&run, &RunController::pinsChanged, view, &CElectronChargesView::RedrawNow);
    connect(&run, &RunController::arrangementChanged, view, qOverload<>(&QWidget::update));
    return view;
}

View* WindowDirectory::MakePotentialView() {
    auto* view =
        new CPotentialView(m_sources.simulation, m_sources.palette, m_sources.results,
                           m_sources.pictureOptions, m_pMainFrame->PopupMenu(IDR_IMAGE_POPUP));
    connect(&m_sources.run, &RunController::relaxStepRan, view, [view](bool redrawDue) {
        if (redrawDue) view->RedrawNow();
    });
    connect(&m_sources.results, &ResultTracker::outOfDateChanged, view,
            &ImagePictureView::RefreshResultState);
    ShowReadOutOf(view);
    ShowProbesOn(view);
    return view;
}

View* WindowDirectory::MakeFieldView() {
    // Its pop-up menu opens only while the picture export commands are switched on.
    auto* view = new CFieldView(m_sources.simulation, m_sources.palette, m_sources.results,
                                m_sources.pictureOptions, m_pMainFrame->PopupMenu(IDR_IMAGE_POPUP));
    connect(&m_sources.results, &ResultTracker::outOfDateChanged, view,
            &ImagePictureView::RefreshResultState);
    ShowReadOutOf(view);
    ShowProbesOn(view);
    return view;
}

template <class ViewClass>
void WindowDirectory::ShowReadOutOf(ViewClass* view) {
    // The pane itself is the receiver: at shutdown the views may still speak while the frame is
    // half gone, and a connection to the pane ends the moment the pane does.
    QLabel* pane = m_pMainFrame->Pane(MessagePane);
    connect(view, &ViewClass::readOutChanged, pane,
            [pane](const QString& text) { CMainFrame::ShowReadOut(*pane, text); });
    // A window closed under the pointer sends no leave; its read-out goes with it.
    connect(view, &QObject::destroyed, pane, [pane] { CMainFrame::ShowReadOut(*pane, QString()); });
}

View* WindowDirectory::MakeNotebookView() {
    RunController& run = m_sources.run;
    auto* view = new CNotebookView(m_sources.simulation, m_sources.notebookLog);
    view->FollowRunState([&run] { return run.NotebookRunState(); });
    // The notebook follows a run while it goes on; the slice that ended a run leaves it as it
    // was.
    connect(&run, &RunController::annealLevelRan, view, [this, &run, view] {
        if (m_pNotebookTemplate->GetFirstDocument() && !run.AnnealStopped()) view->Invalidate();
    });
    connect(&run, &RunController::relaxStepRan, view, [this, &run, view] {
        if (m_pNotebookTemplate->GetFirstDocument() && !run.RelaxStopped()) view->Invalidate();
    });
    // Its table's rows follow every level, the one that ended a run too, and every new
    // arrangement (the log records and clears before this hears of it).
    connect(&run, &RunController::annealLevelRan, view, &CNotebookView::RefreshTable);
    connect(&run, &RunController::arrangementChanged, view, &CNotebookView::RefreshTable);
    return view;
}

View* WindowDirectory::MakePlotView() {
    RunController& run = m_sources.run;
    auto* view =
        new CAnnealingPlotView(m_sources.notebookLog, m_pMainFrame->PopupMenu(IDR_PLOT_POPUP));
    // The log records each level before the plot hears of it (the application's own connections
    // come first), and is cleared for a new arrangement.
    connect(&run, &RunController::annealLevelRan, view, &CAnnealingPlotView::LogChanged);
    connect(&run, &RunController::arrangementChanged, view, &CAnnealingPlotView::LogChanged);
    return view;
}

void WindowDirectory::ShowProbesOn(ImagePictureView* view) {
    view->SetProbes(&m_sources.probes);
    connect(view, &ImagePictureView::probeRequested, this, &WindowDirectory::probeRequested);
}

View* WindowDirectory::MakeProbesView() {
    auto* view = new CProbesView(m_sources.simulation, m_sources.results, m_sources.probes);
    // The values follow every new potential (a relaxation's repaints, Live Potential's frames, an
    // exact solve) and every move of the charges, which changes the exact values beside them.
    connect(&m_sources.run, &RunController::relaxStepRan, view, &CProbesView::ValuesChanged);
    connect(&m_sources.run, &RunController::annealLevelRan, view, &CProbesView::ValuesChanged);
    connect(&m_sources.run, &RunController::arrangementChanged, view, &CProbesView::ValuesChanged);
    connect(&m_sources.results, &ResultTracker::outOfDateChanged, view,
            &CProbesView::ValuesChanged);
    connect(view, &CProbesView::removeProbeRequested, this, &WindowDirectory::removeProbeRequested);
    return view;
}
