// SPDX-License-Identifier: GPL-3.0-or-later
// The Energy Field view: the normalised field strength as a false-colour
// picture in the palette current at each paint, with arrows along the field
// over it when they are switched on. It has no pop-up menu of its own; while the
// picture export commands or the arrows are switched on it shares the Potential
// Energy view's.
#pragma once

#include "ColourLegend.h"
#include "ImagePictureView.h"

class PaletteSource;
class QMenu;
class ResultState;
namespace kestrum {
class Simulation;
}  // namespace kestrum

class CFieldView : public ImagePictureView {
    Q_OBJECT
public:
    CFieldView(const kestrum::Simulation& simulation, const PaletteSource& palette,
               const ResultState& results, const PictureOptions& options, QMenu* popupMenu,
               QWidget* parent = nullptr);

    const float* Grid() const override;
    int GridSide() const override;
    // The picture shows the strength scaled to 0..1; the legend gives the strength itself.
    double LegendMaximum() const override;
    void AddOverlayTo(kestrum::PictureRequest& request) const override;

protected:
    QString CellReadOut(int x, int y) const override;
    QString Quantity() const override;
    QString LegendTitle() const override;
    QString UnitsText() const override;
    const char* EnglishLegendTitle() const override { return kestrum::FieldLegendTitle; }
    QString BaseDescription() const override;
    bool OutOfDate() const override;
    QString AccuracySummary() const override;
    // Arrows along the field, from the potential the field was computed from.
    void DrawOverlay(const kestrum::OverlayTarget& target) override;

private:
    // What turns the field's central differences into strengths per 2 box pixels.
    double PerTwoPixels() const;

    const kestrum::Simulation& m_simulation;
    const ResultState& m_results;
};
