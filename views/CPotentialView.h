// The Potential Energy view: the fine potential as a false-colour picture in
// the current palette, repainted every second relaxation step while the
// relaxation runs from idle time; Settings and the palettes on its pop-up menu.
#pragma once

#include "DocTemplate.h"

// Relaxation slices that ran a step since start-up; never reset.
extern int g_nRelaxSlices;
// The picture is repainted when g_nRelaxSlices is a multiple of this.
extern int g_nRelaxRedrawPeriod;

class CPotentialView : public View {
    Q_OBJECT
public:
    explicit CPotentialView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    // One relaxation iteration; sets g_bPotentialReady when it converges.
    void RelaxSlice();
    void ShowPopupMenu(const QPoint& screenPoint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
