// SPDX-License-Identifier: GPL-3.0-or-later
#include "CPotentialView.h"

#include "DifferenceFromExact.h"
#include "ReadOutText.h"
#include "ResultState.h"
#include "ShownNumber.h"
#include "Simulation.h"

using namespace kestrum;

// The view always offers its pop-up menu (PopupRule::Always), and its overlay is the equipotential
// lines; palette, options and menu go to the picture base, while the results are kept here to
// supply the grid.
CPotentialView::CPotentialView(const Simulation& simulation, const PaletteSource& palette,
                               const ResultState& results, const PictureOptions& options,
                               QMenu* popupMenu, QWidget* parent)
    : ImagePictureView(palette, options, popupMenu, PopupRule::Always, Overlay::EquipotentialLines,
                       parent),
      m_simulation(simulation),
      m_results(results) {
    Introduce(QStringLiteral("potentialView"), tr("Potential Energy"));
}

// The shown potential may be relaxed, exact, or exact for charges that have since moved; Grid and
// GridSide both read m_results, so they always describe the same array.
const float* CPotentialView::Grid() const {
    return m_results.ShownPotential();
}

int CPotentialView::GridSide() const {
    return m_results.PotentialSide();
}

// The exact grid is asked for at the same side as the shown one, so the one cell index reads the
// matching point in both.
QString CPotentialView::CellReadOut(int x, int y) const {
    const int cell = GridIndexAt(x, y);
    const Accuracy accuracy =
        AccuracyOf(m_results.PotentialIsExact(), m_results.PotentialOutOfDate());
    // The exact solve is only asked for when the value shown is not it.
    const QString exactNow = accuracy == Accuracy::Exact
                                 ? QString()
                                 : ValueText(m_results.ExactPotential(GridSide())[cell]);
    return tr("potential %1").arg(ValueText(Grid()[cell])) + AccuracyText(accuracy, exactNow);
}

// Only the two non-exact cases pay for the exact solve and the scan for the largest difference;
// any accuracy other than Exact or Relaxed is reported as exact before the change.
QString CPotentialView::AccuracySummary() const {
    const Accuracy accuracy =
        AccuracyOf(m_results.PotentialIsExact(), m_results.PotentialOutOfDate());
    if (accuracy == Accuracy::Exact) return tr("This is the exact potential.");
    const QString largest = ValueText(
        LargestPotentialDifference(Grid(), m_results.ExactPotential(GridSide()), GridSide()));
    if (accuracy == Accuracy::Relaxed)
        return tr("Relaxed: up to %1 from the exact potential.").arg(largest);
    return tr("Exact before the change: up to %1 from the exact potential now.").arg(largest);
}

QString CPotentialView::LegendTitle() const {
    return tr("Potential (held charges = 1)");
}

QString CPotentialView::UnitsText() const {
    return tr("; units: held charges = 1");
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

// Contour levels go into an exported picture only while the lines are switched on, so the export
// matches the screen.
void CPotentialView::AddOverlayTo(PictureRequest& request) const {
    if (OverlayShown()) request.contourLevels = Options().contourLevels;
}

// The contours are traced from whatever Grid() holds at this paint, at the current levels.
void CPotentialView::DrawOverlay(const OverlayTarget& target) {
    // On screen the labels take the user's decimal sign; exported pictures keep the point.
    m_overlayWork.DrawContours(Grid(), GridSide(), Options().contourLevels, target,
                               ShownDecimalMark());
}
