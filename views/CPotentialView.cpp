#include "CPotentialView.h"

#include "ContextMenuOpener.h"
#include "GridPicture.h"
#include "PaletteSource.h"
#include "Simulation.h"

CPotentialView::CPotentialView(const Simulation& simulation, const PaletteSource& palette,
                               QMenu* popupMenu, QWidget* parent)
    : View(parent), m_simulation(simulation), m_palette(palette) {
    setObjectName(QStringLiteral("potentialView"));
    setAccessibleName(tr("Potential Energy"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    new ContextMenuOpener(this, popupMenu);
}

void CPotentialView::OnInitialUpdate() {
    if (QMdiSubWindow* frame = ParentFrame())
        frame->setWindowTitle(tr("Potential Energy"));
}

void CPotentialView::RedrawNow() {
    repaint();
}

void CPotentialView::paintEvent(QPaintEvent*) {
    PaintGridPicture(*this, m_simulation.FinePotential.data(), m_palette.GetPalette());
}

QString CPotentialView::AccessibleSummary() const {
    return GridPictureSummary(m_simulation.FinePotential.data(), m_palette.PaletteTitle());
}
