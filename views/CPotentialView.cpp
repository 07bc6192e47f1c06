#include "CPotentialView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include "CMainFrame.h"
#include "CVelaApp.h"
#include "CommandIds.h"
#include "GridPicture.h"
#include "SimulationInstance.h"
#include "WindowGlobals.h"

int g_nRelaxSlices = 0;
int g_nRelaxRedrawPeriod = 2;

CPotentialView::CPotentialView(QWidget* parent) : View(parent) {
    setObjectName(QStringLiteral("potentialView"));
    setAccessibleName(QStringLiteral("Potential Energy"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CPotentialView::OnInitialUpdate() {
    if (QMdiSubWindow* frame = ParentFrame())
        frame->setWindowTitle(QStringLiteral("Potential Energy"));
}

void CPotentialView::RelaxSlice() {
    Simulation& simulation = TheSimulation();
    if (simulation.relaxStopped) return;
    simulation.RelaxStep();
    ++g_nRelaxSlices;
    if (g_nRelaxSlices % g_nRelaxRedrawPeriod == 0) repaint();
    if (simulation.relaxStopped) g_bPotentialReady = 1;
}

void CPotentialView::paintEvent(QPaintEvent*) {
    const CVelaApp* app = TheApp();
    PaintGridPicture(*this, TheSimulation().FinePotential.data(), app ? app->GetPalette() : 0);
}

void CPotentialView::ShowPopupMenu(const QPoint& screenPoint) {
    CVelaApp* app = TheApp();
    if (!app || !app->MainFrame()) return;
    if (QMenu* menu = app->MainFrame()->PopupMenu(IDR_IMAGE_POPUP)) menu->popup(screenPoint);
}

void CPotentialView::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Keyboard)
        ShowPopupMenu(mapToGlobal(QPoint(5, 5)));
    else
        ShowPopupMenu(event->globalPos());
    event->accept();
}

void CPotentialView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F10 && (event->modifiers() & Qt::ShiftModifier)) {
        ShowPopupMenu(mapToGlobal(QPoint(5, 5)));
        event->accept();
        return;
    }
    View::keyPressEvent(event);
}
