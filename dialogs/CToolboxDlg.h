// SPDX-License-Identifier: GPL-3.0-or-later
// The modeless Toolbox: it chooses what a left click in the Electron Charges
// window does, pins or unpins all charges, switches the picture's axes, and
// shows how an annealing run goes on three indicator sliders.
//
// It is handed the ChargeEditor through which it sets the tool mode and the pins;
// what it does to the charges picture it asks for by signal, since it knows no
// window. Every way
// of making it go (its Close button, its File > Close, Esc, the window
// manager's close) takes one path: toolboxClosed() is emitted once, then the
// window closes and the object deletes itself.
#pragma once

#include <QDialog>

class QCloseEvent;
class QSlider;
class ChargeEditor;

class CToolboxDlg : public QDialog {
    Q_OBJECT
public:
    // Control numbers of the three sliders, as the idle-time driver addresses them.
    enum SliderId : int { TemperatureSlider = 1029, StepSlider = 1030, CoolingSlider = 1031 };

    // `editor` outlives the Toolbox. The parent owns the window and keeps it above itself.
    explicit CToolboxDlg(ChargeEditor& editor, QWidget* parent = nullptr);

    // Shows the window, centred over its parent, and makes it the active window.
    void Create();

    // Moves the slider of a control number to a position; the slider holds it within its range.
    void SetSliderPosition(int controlId, int position);
    QSlider* Slider(int controlId) const;

    QSlider* m_sliderCooling = nullptr;
    QSlider* m_sliderStep = nullptr;
    QSlider* m_sliderTemperature = nullptr;

public slots:
    // The one Close path.
    void OnClose();

signals:
    // The Toolbox is going: no tool is chosen any more and nothing may reach it again.
    void toolboxClosed();
    // Every charge was pinned, or every pin removed; the picture should show it.
    void pinsToggled();
    // The axes of the charges picture should be switched on or off.
    void axesToggleRequested();

protected:
    // Esc (and anything else that would end the dialog) closes the Toolbox the one way.
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnPinAll();

    ChargeEditor& m_editor;
    bool m_bClosed = false;
};
