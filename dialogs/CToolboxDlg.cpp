// SPDX-License-Identifier: GPL-3.0-or-later
#include "CToolboxDlg.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "ChargeEditor.h"
#include "DialogUnits.h"
#include "IndicatorSlider.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

enum class ButtonAction { ChooseTool, PinAll, ToggleAxes, Close };

struct ToolboxButton {
    int id;
    const char* objectName;
    const char* text;
    int row, column, columnSpan;  // cell of the Toolbox's grid
    ButtonAction action;
    int toolMode;  // for ChooseTool
};

// The buttons in tab order; the sliders (1029 to 1031) come between Move and Set/Remove all pins.
// Each carries an access key (shown underlined), distinct within the Toolbox. Two columns of
// tools under the explanation, Close across the whole foot.
const ToolboxButton kButtons[] = {
    {1008, "addButton", QT_TRANSLATE_NOOP("CToolboxDlg", "&Add a charge"), 1, 1, 1,
     ButtonAction::ChooseTool, ToolAdd},
    {1025, "removeButton", QT_TRANSLATE_NOOP("CToolboxDlg", "&Remove a charge"), 2, 0, 1,
     ButtonAction::ChooseTool, ToolRemove},
    {1026, "closeButton", QT_TRANSLATE_NOOP("CToolboxDlg", "&Close"), 4, 0, 3, ButtonAction::Close,
     ToolNone},
    {1027, "pinButton", QT_TRANSLATE_NOOP("CToolboxDlg", "&Pin/Unpin a charge"), 2, 1, 1,
     ButtonAction::ChooseTool, ToolPin},
    {1028, "moveButton", QT_TRANSLATE_NOOP("CToolboxDlg", "&Move a charge"), 1, 0, 1,
     ButtonAction::ChooseTool, ToolMove},
    {1032, "pinAllButton", QT_TRANSLATE_NOOP("CToolboxDlg", "&Set/Remove all pins"), 3, 0, 1,
     ButtonAction::PinAll, ToolNone},
    {1033, "axesButton", QT_TRANSLATE_NOOP("CToolboxDlg", "Show/Hide A&xes"), 3, 1, 1,
     ButtonAction::ToggleAxes, ToolNone},
};

struct SliderRow {
    int id;
    const char* objectName;
    const char* label;
    int maximum;  // the minimum is 0
    int tickInterval;
};

const SliderRow kSliders[] = {
    {CToolboxDlg::TemperatureSlider, "temperatureSlider",
     QT_TRANSLATE_NOOP("CToolboxDlg", "100 x Log(Temperature)"), 400, 40},
    {CToolboxDlg::StepSlider, "stepSlider",
     QT_TRANSLATE_NOOP("CToolboxDlg", "Step size (Pixels x 100)"), 1000, 100},
    {CToolboxDlg::CoolingSlider, "coolingSlider",
     QT_TRANSLATE_NOOP("CToolboxDlg", "Cooling slowness (%)"), 100, 10},
};

const char* const kExplanation = QT_TRANSLATE_NOOP(
    "CToolboxDlg",
    "You can use Toolbox to move, add, remove, or pin (lock) a charge by clicking the button of "
    "your choice below. Eg. to move a charge, click on \"Move a charge,\" then click and drag the "
    "charge in the Electron Charges window.");

// The template's sizes in dialog units: the least the Toolbox, its explanation, its tool
// buttons and its sliders take.
constexpr int kWidthUnits = 330;
constexpr int kHeightUnits = 164;
constexpr int kExplanationWidthUnits = 139;
constexpr int kToolButtonWidthUnits = 68;
constexpr int kSliderWidthUnits = 100;
// The sliders' column: its column in the grid, and the room before it.
constexpr int kSliderColumn = 2;
constexpr int kSliderGapUnits = 30;

}  // namespace

CToolboxDlg::CToolboxDlg(ChargeEditor& editor, QWidget* parent)
    : QDialog(parent), m_editor(editor) {
    setObjectName(QStringLiteral("toolboxDlg"));
    setWindowTitle(tr("Toolbox"));
    // A small tool window above its owner, with a caption but no caption buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_DeleteOnClose);

    // The Toolbox's own menu bar, above the area the dialog units describe.
    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("toolboxMenuBar"));
    menuBar->setNativeMenuBar(false);
    QMenu* fileMenu = menuBar->addMenu(tr("&File"));
    fileMenu->setObjectName(QStringLiteral("toolboxFileMenu"));
    QAction* closeItem = fileMenu->addAction(tr("&Close"));
    closeItem->setObjectName(QStringLiteral("toolboxCloseAction"));
    connect(closeItem, &QAction::triggered, this, &CToolboxDlg::OnClose);

    const DialogUnits units(font());
    auto* grid = new QGridLayout(this);
    grid->setMenuBar(menuBar);
    grid->setColumnMinimumWidth(kSliderColumn - 1, 0);
    grid->setColumnStretch(kSliderColumn, 1);
    grid->setRowStretch(0, 1);

    auto* explanation = new QLabel(tr(kExplanation), this);
    explanation->setObjectName(QStringLiteral("explanationText"));
    explanation->setWordWrap(true);
    explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    explanation->setMinimumWidth(units.ToPixelsX(kExplanationWidthUnits));
    grid->addWidget(explanation, 0, 0, 1, 2);

    QWidget* previous = nullptr;
    for (const ToolboxButton& row : kButtons) {
        auto* button = new QPushButton(tr(row.text), this);
        button->setObjectName(QString::fromLatin1(row.objectName));
        if (row.columnSpan == 1) button->setMinimumWidth(units.ToPixelsX(kToolButtonWidthUnits));
        FitButtonText(button);
        grid->addWidget(button, row.row, row.column, 1, row.columnSpan);
        switch (row.action) {
            case ButtonAction::ChooseTool: {
                const int mode = row.toolMode;
                connect(button, &QPushButton::clicked, this,
                        [this, mode] { m_editor.SetToolMode(mode); });
                break;
            }
            case ButtonAction::PinAll:
                connect(button, &QPushButton::clicked, this, &CToolboxDlg::OnPinAll);
                break;
            case ButtonAction::ToggleAxes:
                connect(button, &QPushButton::clicked, this, &CToolboxDlg::axesToggleRequested);
                break;
            case ButtonAction::Close:
                connect(button, &QPushButton::clicked, this, &CToolboxDlg::OnClose);
                break;
        }
        if (previous) setTabOrder(previous, button);
        previous = button;
    }

    // The three indicators with their texts, in a column right of the tools.
    auto* sliders = new QVBoxLayout;
    sliders->setContentsMargins(units.ToPixelsX(kSliderGapUnits), 0, 0, 0);
    for (const SliderRow& row : kSliders) {
        auto* label = new QLabel(tr(row.label), this);
        auto* slider = new IndicatorSlider(this);
        slider->setObjectName(QString::fromLatin1(row.objectName));
        slider->setMinimumWidth(units.ToPixelsX(kSliderWidthUnits));
        slider->setRange(0, row.maximum);
        slider->setTickPosition(QSlider::TicksBothSides);
        slider->setTickInterval(row.tickInterval);
        // An indicator: the run moves it, a hand cannot. Tab reaches it, and a screen reader
        // reads its label and value.
        slider->setAccessibleDescription(tr("Follows the annealing run"));
        label->setBuddy(slider);
        sliders->addWidget(label);
        sliders->addWidget(slider);
        if (row.id == TemperatureSlider) m_sliderTemperature = slider;
        if (row.id == StepSlider) m_sliderStep = slider;
        if (row.id == CoolingSlider) m_sliderCooling = slider;
    }
    sliders->addStretch(1);
    grid->addLayout(sliders, 0, kSliderColumn, 4, 1);
    FixSizeAtLeast(this, units.ToPixels(kWidthUnits, kHeightUnits));

    // Tab reaches the sliders between Move and Set/Remove all pins, as the template orders them.
    setTabOrder(findChild<QPushButton*>(QStringLiteral("moveButton")), m_sliderTemperature);
    setTabOrder(m_sliderTemperature, m_sliderStep);
    setTabOrder(m_sliderStep, m_sliderCooling);
    setTabOrder(m_sliderCooling, findChild<QPushButton*>(QStringLiteral("pinAllButton")));
}

void CToolboxDlg::Create() {
    show();
    raise();
    activateWindow();
}

QSlider* CToolboxDlg::Slider(int controlId) const {
    switch (controlId) {
        case TemperatureSlider:
            return m_sliderTemperature;
        case StepSlider:
            return m_sliderStep;
        case CoolingSlider:
            return m_sliderCooling;
        default:
            return nullptr;
    }
}

void CToolboxDlg::SetSliderPosition(int controlId, int position) {
    if (QSlider* slider = Slider(controlId)) slider->setValue(position);
}

void CToolboxDlg::OnPinAll() {
    m_editor.TogglePinAll();
    emit pinsToggled();
}

void CToolboxDlg::OnClose() {
    close();
}

void CToolboxDlg::done(int) {
    close();
}

void CToolboxDlg::closeEvent(QCloseEvent* event) {
    // QDialog's own handling would end the dialog, which only hides a modeless one.
    if (!m_bClosed) {
        m_bClosed = true;
        emit toolboxClosed();
    }
    event->accept();
}
