// The Energy Field view: the normalised field strength as a false-colour
// picture in the palette current at each paint.
#pragma once

#include "DocTemplate.h"

class PaletteSource;
class Simulation;

class CFieldView : public View {
    Q_OBJECT
public:
    CFieldView(const Simulation& simulation, const PaletteSource& palette,
               QWidget* parent = nullptr);

    void OnInitialUpdate() override;

    QAccessible::Role AccessibleRole() const override { return QAccessible::Graphic; }
    // The palette and the range of the field strength shown.
    QString AccessibleSummary() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Simulation& m_simulation;
    const PaletteSource& m_palette;
};
