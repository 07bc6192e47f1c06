// The Potential Energy view: the fine potential as a false-colour picture in
// the current palette, with Settings and the palettes on its pop-up menu. While
// a relaxation runs the application repaints it at once every second step.
#pragma once

#include "DocTemplate.h"

class PaletteSource;
class QMenu;
class Simulation;

class CPotentialView : public View {
    Q_OBJECT
public:
    CPotentialView(const Simulation& simulation, const PaletteSource& palette, QMenu* popupMenu,
                   QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    // Paints at once, without waiting for the event loop.
    void RedrawNow();

    QAccessible::Role AccessibleRole() const override { return QAccessible::Graphic; }
    // The palette and the range of the potential shown.
    QString AccessibleSummary() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Simulation& m_simulation;
    const PaletteSource& m_palette;
};
