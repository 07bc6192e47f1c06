// The modeless Toolbox. Its buttons and indicator sliders come with the
// Toolbox's own work; the idle-time driver already feeds the sliders through
// SetSliderPosition while an annealing runs.
#pragma once

#include <QDialog>

class CToolboxDlg : public QDialog {
    Q_OBJECT
public:
    explicit CToolboxDlg(QWidget* parent = nullptr);

    // Sets the slider of a control number (1029 temperature, 1030 step, 1031 cooling).
    void SetSliderPosition(int controlId, int position);
};
