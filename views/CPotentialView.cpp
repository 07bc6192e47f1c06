#include "CPotentialView.h"

#include "ReadOutText.h"
#include "ResultState.h"
#include "ShownNumber.h"
#include "Simulation.h"

CPotentialView::CPotentialView(const Simulation& simulation, const PaletteSource& palette,
                               const ResultState& results, const PictureOptions& options,
                               QMenu* popupMenu, QWidget* parent)
    : ImagePictureView(palette, options, popupMenu, PopupRule::Always, Overlay::EquipotentialLines,
                       parent),
      m_simulation(simulation),
      m_results(results) {
    setObjectName(QStringLiteral("potentialView"));
    setAccessibleName(tr("Potential Energy"));
    setFocusPolicy(Qt::StrongFocus);
    RefreshResultState();
}

void CPotentialView::OnInitialUpdate() {
    if (QMdiSubWindow* frame = ParentFrame()) frame->setWindowTitle(tr("Potential Energy"));
    FitFrameToLegend();
}

const float* CPotentialView::Grid() const {
    return m_simulation.FinePotential.data();
}

QString CPotentialView::CellReadOut(int x, int y) const {
    return tr("potential %1").arg(ValueText(m_simulation.FinePotential[x * FineGridSize + y]));
}

QString CPotentialView::Quantity() const {
    return tr("potential");
}

QString CPotentialView::BaseDescription() const {
    return tr("The potential over the box in false colour");
}

bool CPotentialView::OutOfDate() const {
    return m_results.PotentialOutOfDate();
}

void CPotentialView::AddOverlayTo(PictureRequest& request) const {
    if (OverlayShown()) request.contourLevels = Options().contourLevels;
}

void CPotentialView::DrawOverlay(const OverlayTarget& target) {
    // On screen the labels take the user's decimal sign; exported pictures keep the point.
    m_overlayWork.DrawContours(Grid(), Options().contourLevels, target, ShownDecimalMark());
}
