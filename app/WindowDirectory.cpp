// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowDirectory.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "CAnnealingPlotDoc.h"
#include "CAnnealingPlotView.h"
#include "CElectronChargesFrame.h"
#include "CElectronChargesView.h"
#include "CFieldFrame.h"
#include "CFieldView.h"
#include "CMainFrame.h"
#include "CNotebookFrame.h"
#include "CNotebookView.h"
#include "CPotentialFrame.h"
#include "CPotentialView.h"
#include "CProbesDoc.h"
#include "CProbesView.h"
#include "CToolboxDlg.h"
#include "ImagePictureView.h"
#include "RunController.h"

using namespace kestrum;

namespace {

// One program runs at a time; its directory is where the shared window pointers look.
WindowDirectory* g_currentDirectory = nullptr;

}  // namespace

// The templates are registered before the directory makes itself Current. A second directory
// replaces the first as Current.
WindowDirectory::WindowDirectory(Sources sources, QObject* parent)
    : QObject(parent), m_sources(sources) {
    RegisterTemplates();
    g_currentDirectory = this;
}

// Current is cleared only if it still points here, so destroying an older directory leaves a newer
// one findable.
WindowDirectory::~WindowDirectory() {
    if (g_currentDirectory == this) g_currentDirectory = nullptr;
}

WindowDirectory* WindowDirectory::Current() {
    return g_currentDirectory;
}

// Returns the template member for the kind; a value outside the enum gives null.
DocTemplate* WindowDirectory::Template(WindowKind kind) const {
    switch (kind) {
        case WindowKind::Charges:
            return m_pChargesTemplate;
        case WindowKind::Potential:
            return m_pPotentialTemplate;
        case WindowKind::Field:
            return m_pFieldTemplate;
        case WindowKind::Notebook:
            return m_pNotebookTemplate;
        case WindowKind::Plot:
            return m_pPlotTemplate;
        case WindowKind::Probes:
            return m_pProbesTemplate;
    }
    return nullptr;
}

// Looks up the first document each time it is called. After a window closes this gives null, and
// nothing needs to be told.
Document* WindowDirectory::FindDocument(WindowKind kind) const {
    const DocTemplate* docTemplate = Template(kind);
    return docTemplate ? docTemplate->GetFirstDocument() : nullptr;
}

View* WindowDirectory::FindView(WindowKind kind) const {
    const Document* document = FindDocument(kind);
    return document ? document->GetFirstView() : nullptr;
}

// ViewAs uses qobject_cast, so it gives null when the first view is of another class.
CElectronChargesView* WindowDirectory::ChargesView() const {
    return ViewAs<CElectronChargesView>(WindowKind::Charges);
}

CPotentialView* WindowDirectory::PotentialView() const {
    return ViewAs<CPotentialView>(WindowKind::Potential);
}

CFieldView* WindowDirectory::FieldView() const {
    return ViewAs<CFieldView>(WindowKind::Field);
}

CNotebookView* WindowDirectory::NotebookView() const {
    return ViewAs<CNotebookView>(WindowKind::Notebook);
}

CAnnealingPlotView* WindowDirectory::PlotView() const {
    return ViewAs<CAnnealingPlotView>(WindowKind::Plot);
}

CProbesView* WindowDirectory::ProbesView() const {
    return ViewAs<CProbesView>(WindowKind::Probes);
}

// Gives null when no frame is attached, the frame has no MDI client, no sub-window is current, or
// the current one is hidden. It also gives null when the widget is not a View.
View* WindowDirectory::ActiveView() const {
    if (!m_pMainFrame || !m_pMainFrame->MdiClient()) return nullptr;
    const QMdiSubWindow* frame = m_pMainFrame->MdiClient()->currentSubWindow();
    if (!frame || frame->isHidden()) return nullptr;
    return qobject_cast<View*>(frame->widget());
}

CToolboxDlg* WindowDirectory::Toolbox() const {
    return m_pToolbox;
}

// A second call shows the existing dialog. m_pToolbox is a QPointer, so it also becomes null once
// the dialog is destroyed.
void WindowDirectory::OpenToolbox() {
    if (m_pToolbox) {
        m_pToolbox->show();
        m_pToolbox->raise();
        m_pToolbox->activateWindow();
        return;
    }
    // The main window owns the Toolbox, so it stays above it, goes with it, and its keys (Ctrl+A,
    // Ctrl+Z and the others) work while the Toolbox is the active window.
    auto* toolbox = new CToolboxDlg(m_sources.run, m_pMainFrame);
    m_pToolbox = toolbox;
    connect(toolbox, &CToolboxDlg::toolboxClosed, this, [this] {
        // Cleared before the signal, so receivers already find Toolbox() null.
        m_pToolbox = nullptr;
        emit toolboxClosed();
    });
    // The pins reach the charges picture through the run controller's pinsChanged. The axes
    // belong to a window, so without one there is nothing to switch.
    connect(toolbox, &CToolboxDlg::axesToggleRequested, this, [this] {
        if (CElectronChargesView* charges = ChargesView()) charges->ToggleAxes();
    });
    toolbox->Create();
}

// Needs a template for the kind and an attached main frame, since both are dereferenced. If
// creating a document fails it returns two nulls. An existing view is returned untouched;
// otherwise a frame is made in the MDI client and shown by InitialUpdateFrame.
std::pair<Document*, View*> WindowDirectory::FindOrOpenView(WindowKind kind) {
    DocTemplate* docTemplate = Template(kind);
    Document* document = docTemplate->GetFirstDocument();
    if (!document) {
        document = docTemplate->CreateNewDocument();
        if (!document) return {nullptr, nullptr};
    }
    if (View* view = document->GetFirstView()) return {document, view};
    ChildFrame* frame = docTemplate->CreateNewFrame(document, m_pMainFrame->MdiClient());
    docTemplate->InitialUpdateFrame(frame, true);
    // Refreshed so the menu bar takes in the window that was just made.
    m_pMainFrame->UpdateMenuBar();
    return {document, frame->GetView()};
}

// Does nothing when no document of that kind is open.
void WindowDirectory::CloseWindow(WindowKind kind) {
    if (Document* document = FindDocument(kind)) Template(kind)->CloseDocument(document);
}

void WindowDirectory::DocumentClosed(Document* document) {
    // The Plot and Probes documents are told apart by class; closing the other kinds emits no
    // signal.
    if (qobject_cast<CAnnealingPlotDoc*>(document)) emit plotClosed();
    if (qobject_cast<CProbesDoc*>(document)) emit probesClosed();
    // The frame is hidden once its close has finished; the menu bar follows then.
    if (m_pMainFrame)
        QMetaObject::invokeMethod(m_pMainFrame, &CMainFrame::UpdateMenuBar, Qt::QueuedConnection);
}

void WindowDirectory::ApplyPictureOptions() {
    // Every document and every view of the three picture kinds is visited, not just the first.
    // Each view is tested against both classes on its own.
    for (const WindowKind kind : {WindowKind::Charges, WindowKind::Potential, WindowKind::Field}) {
        for (const Document* document : Template(kind)->Documents()) {
            for (View* view : document->Views()) {
                if (auto* charges = qobject_cast<CElectronChargesView*>(view))
                    charges->SetPictureOptions(m_sources.pictureOptions);
                if (auto* picture = qobject_cast<ImagePictureView*>(view))
                    picture->SetPictureOptions(m_sources.pictureOptions);
            }
        }
    }
}

QRect WindowDirectory::ChildWindowsArea() {
    // QRect's | gives the smallest rectangle holding both; for example (0,0,100×100) |
    // (200,0,100×100) gives (0,0,300×100).
    return CElectronChargesFrame::kPlace | CPotentialFrame::kPlace | CFieldFrame::kPlace |
           CNotebookFrame::kPlace;
}
