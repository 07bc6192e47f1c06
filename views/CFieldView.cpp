#include "CFieldView.h"

#include "GridPicture.h"
#include "PaletteSource.h"
#include "Simulation.h"

CFieldView::CFieldView(const Simulation& simulation, const PaletteSource& palette, QWidget* parent)
    : View(parent), m_simulation(simulation), m_palette(palette) {
    setObjectName(QStringLiteral("fieldView"));
    setAccessibleName(QStringLiteral("Energy Field"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CFieldView::OnInitialUpdate() {
    if (QMdiSubWindow* frame = ParentFrame()) frame->setWindowTitle(QStringLiteral("Energy Field"));
}

void CFieldView::paintEvent(QPaintEvent*) {
    PaintGridPicture(*this, m_simulation.FieldStrength.data(), m_palette.GetPalette());
}
