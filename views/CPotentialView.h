// SPDX-License-Identifier: GPL-3.0-or-later
// The Potential Energy view: the fine potential as a false-colour picture in
// the current palette, with Settings and the palettes on its pop-up menu, and
// equipotential lines over it when they are switched on. While a relaxation
// runs the application repaints it every second step.
#pragma once

#include "ColourLegend.h"
#include "ImagePictureView.h"

class PaletteSource;
class QMenu;
class ResultState;
namespace kestrum {
class Simulation;
}  // namespace kestrum

class CPotentialView : public ImagePictureView {
    Q_OBJECT
public:
    CPotentialView(const kestrum::Simulation& simulation, const PaletteSource& palette,
                   const ResultState& results, const PictureOptions& options, QMenu* popupMenu,
                   QWidget* parent = nullptr);

    const float* Grid() const override;
    int GridSide() const override;
    // Potentials run from 0 to 1 for wall charges up to 99.
    double LegendMaximum() const override { return 1.0; }
    void AddOverlayTo(kestrum::PictureRequest& request) const override;

protected:
    QString CellReadOut(int x, int y) const override;
    QString Quantity() const override;
    QString LegendTitle() const override;
    QString UnitsText() const override;
    const char* EnglishLegendTitle() const override { return kestrum::PotentialLegendTitle; }
    QString BaseDescription() const override;
    bool OutOfDate() const override;
    QString AccuracySummary() const override;
    // The equipotential lines of the potential shown, traced again for every paint, so they
    // follow a relaxation as it runs.
    void DrawOverlay(const kestrum::OverlayTarget& target) override;

private:
    const kestrum::Simulation& m_simulation;
    const ResultState& m_results;
};
