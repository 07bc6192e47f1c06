#include "CFieldView.h"

#include "CVelaApp.h"
#include "GridPicture.h"
#include "SimulationInstance.h"

CFieldView::CFieldView(QWidget* parent) : View(parent) {
    setObjectName(QStringLiteral("fieldView"));
    setAccessibleName(QStringLiteral("Energy Field"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CFieldView::OnInitialUpdate() {
    if (QMdiSubWindow* frame = ParentFrame()) frame->setWindowTitle(QStringLiteral("Energy Field"));
}

void CFieldView::paintEvent(QPaintEvent*) {
    const CVelaApp* app = TheApp();
    PaintGridPicture(*this, TheSimulation().FieldStrength.data(), app ? app->GetPalette() : 0);
}
