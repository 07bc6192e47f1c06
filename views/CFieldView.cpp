// SPDX-License-Identifier: GPL-3.0-or-later
#include "CFieldView.h"

#include <cmath>

#include "BoxCells.h"
#include "DifferenceFromExact.h"
#include "FieldProbe.h"
#include "ReadOutText.h"
#include "ResultState.h"
#include "Simulation.h"

using namespace kestrum;

// The base class draws the picture with field arrows as its overlay and adds the picture commands
// to its pop-up menu; the grid and figures come from the results passed here.
CFieldView::CFieldView(const Simulation& simulation, const PaletteSource& palette,
                       const ResultState& results, const PictureOptions& options, QMenu* popupMenu,
                       QWidget* parent)
    : ImagePictureView(palette, options, popupMenu, PopupRule::WithPictureCommands,
                       Overlay::FieldArrows, parent),
      m_simulation(simulation),
      m_results(results) {
    Introduce(QStringLiteral("fieldView"), tr("Energy Field"));
}

// The normalised field strengths shown in the picture, one per cell of a grid with GridSide()
// cells a side; CellReadOut indexes it through GridIndexAt.
const float* CFieldView::Grid() const {
    return m_results.ShownField();
}

int CFieldView::GridSide() const {
    return m_results.FieldSide();
}

// The factor that turns the field's per-cell units into units per 2 box pixels; it depends on the
// grid side.
double CFieldView::PerTwoPixels() const {
    return StrengthPerTwoBoxPixels(GridSide());
}

double CFieldView::LegendMaximum() const {
    // Per 2 box pixels at every resolution, as the units say.
    return m_results.FieldMaximum() * PerTwoPixels();
}

// Takes box pixels, maps them to the fine cell at the current side, and reports the normalised and
// actual strength. For example, a normalised 0.5 with a maximum of 4 and a factor of 2 reads as
// actual 4.
QString CFieldView::CellReadOut(int x, int y) const {
    const int side = GridSide();
    const int cellX = FineCellOfBoxPixel(x, side);
    const int cellY = FineCellOfBoxPixel(y, side);
    const double strength = Grid()[GridIndexAt(x, y)];
    // The direction comes from the potential the field was computed from, so it always belongs
    // to the strength shown.
    const QString direction = DirectionText(
        FieldDirectionDegrees(FieldAtOfSide(m_results.FieldSourcePotential(), side, cellX, cellY)));
    // When the field is relaxed or out of date, the strength and direction from the exact
    // potential at the same cell are added for comparison.
    const Accuracy accuracy = AccuracyOf(m_results.FieldIsExact(), m_results.FieldOutOfDate());
    QString exactNow;
    if (accuracy != Accuracy::Exact) {
        const FieldVector exact = FieldAtOfSide(m_results.ExactPotential(side), side, cellX, cellY);
        exactNow = tr("%1, direction %2")
                       .arg(ValueText(std::hypot(exact.x, exact.y) * PerTwoPixels()),
                            DirectionText(FieldDirectionDegrees(exact)));
    }
    return tr("field strength %1 (normalised; actual %2), direction %3")
               .arg(ValueText(strength),
                    ValueText(strength * m_results.FieldMaximum() * PerTwoPixels()), direction) +
           AccuracyText(accuracy, exactNow);
}

QString CFieldView::AccuracySummary() const {
    const Accuracy accuracy = AccuracyOf(m_results.FieldIsExact(), m_results.FieldOutOfDate());
    if (accuracy == Accuracy::Exact) return tr("The field of the exact potential.");
    // Takes the largest strength difference over the grid between the shown source potential and
    // the exact one, then scales it to units per 2 pixels.
    const QString largest =
        ValueText(LargestStrengthDifference(m_results.FieldSourcePotential(),
                                            m_results.ExactPotential(GridSide()), GridSide()) *
                  PerTwoPixels());
    if (accuracy == Accuracy::Relaxed)
        return tr("From a relaxed potential: the actual strength is up to %1 from the exact.")
            .arg(largest);
    return tr("From the exact potential before the change: the actual strength is up to %1 from "
              "the exact now.")
        .arg(largest);
}

QString CFieldView::LegendTitle() const {
    return tr("Field strength");
}

QString CFieldView::UnitsText() const {
    return tr("; units: potential (held charges = 1) per 2 pixels");
}

QString CFieldView::Quantity() const {
    return tr("field strength");
}

QString CFieldView::BaseDescription() const {
    return tr("The strength of the field over the box in false colour");
}

bool CFieldView::OutOfDate() const {
    return m_results.FieldOutOfDate();
}

void CFieldView::AddOverlayTo(PictureRequest& request) const {
    // The request carries the arrows' potential only while they are shown. It uses the same source
    // as the read-out's direction, so the arrows and the text agree.
    if (OverlayShown()) request.arrowPotential = m_results.FieldSourcePotential();
}

void CFieldView::DrawOverlay(const OverlayTarget& target) {
    // Arrow lengths are scaled against the same maximum as the legend.
    m_overlayWork.DrawArrows(m_results.FieldSourcePotential(), GridSide(), m_results.FieldMaximum(),
                             target);
}
