#include "CFieldView.h"

#include "GridPicture.h"
#include "PaletteSource.h"
#include "Simulation.h"

CFieldView::CFieldView(const Simulation& simulation, const PaletteSource& palette, QWidget* parent)
    : View(parent), m_simulation(simulation), m_palette(palette) {
    setObjectName(QStringLiteral("fieldView"));
    setAccessibleName(tr("Energy Field"));
    // Like every picture window it takes the focus, so the keyboard and a screen reader reach it.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CFieldView::OnInitialUpdate() {
    if (QMdiSubWindow* frame = ParentFrame()) frame->setWindowTitle(tr("Energy Field"));
}

void CFieldView::paintEvent(QPaintEvent*) {
    PaintGridPicture(*this, m_simulation.FieldStrength.data(), m_palette.GetPalette());
}

QString CFieldView::AccessibleSummary() const {
    return GridPictureSummary(m_simulation.FieldStrength.data(), m_palette.PaletteTitle());
}
