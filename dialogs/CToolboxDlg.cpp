#include "CToolboxDlg.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QStyle>

#include <algorithm>

#include "DialogUnits.h"
#include "IndicatorSlider.h"
#include "Simulation.h"

namespace {

enum class ButtonAction { ChooseTool, PinAll, ToggleAxes, Close };

struct ToolboxButton {
    int id;
    const char* objectName;
    const char* text;
    int x, y, width, height;  // dialog units
    ButtonAction action;
    int toolMode;  // for ChooseTool
};

// The buttons in tab order; the sliders (1029 to 1031) come between Move and Set/Remove all pins.
// Each carries an access key (shown underlined), distinct within the Toolbox.
const ToolboxButton kButtons[] = {
    {1008, "addButton", QT_TRANSLATE_NOOP("CToolboxDlg", "&Add a charge"), 81, 70, 68, 14,
     ButtonAction::ChooseTool, ToolAdd},
    {1025, "removeButton", QT_TRANSLATE_NOOP("CToolboxDlg", "&Remove a charge"), 7, 87, 68, 14,
     ButtonAction::ChooseTool, ToolRemove},
    {1026, "closeButton", QT_TRANSLATE_NOOP("CToolboxDlg", "&Close"), 7, 143, 316, 14,
     ButtonAction::Close, ToolNone},
    {1027, "pinButton", QT_TRANSLATE_NOOP("CToolboxDlg", "&Pin/Unpin a charge"), 81, 87, 68, 14,
     ButtonAction::ChooseTool, ToolPin},
    {1028, "moveButton", QT_TRANSLATE_NOOP("CToolboxDlg", "&Move a charge"), 7, 70, 68, 14,
     ButtonAction::ChooseTool, ToolMove},
    {1032, "pinAllButton", QT_TRANSLATE_NOOP("CToolboxDlg", "&Set/Remove all pins"), 7, 104, 68, 14,
     ButtonAction::PinAll, ToolNone},
    {1033, "axesButton", QT_TRANSLATE_NOOP("CToolboxDlg", "Show/Hide A&xes"), 81, 104, 68, 14,
     ButtonAction::ToggleAxes, ToolNone},
};

struct SliderRow {
    int id;
    const char* objectName;
    const char* label;
    int labelX, labelY, labelWidth, labelHeight;  // dialog units
    int x, y, width, height;                      // dialog units
    int maximum;                                  // the minimum is 0
    int tickInterval;
};

const SliderRow kSliders[] = {
    {CToolboxDlg::TemperatureSlider, "temperatureSlider",
     QT_TRANSLATE_NOOP("CToolboxDlg", "100 x Log(Temperature)"), 189, 15, 76, 8, 186, 24, 100, 28,
     400, 40},
    {CToolboxDlg::StepSlider, "stepSlider",
     QT_TRANSLATE_NOOP("CToolboxDlg", "Step size (Pixels x 100)"), 189, 52, 73, 8, 186, 60, 100, 26,
     1000, 100},
    {CToolboxDlg::CoolingSlider, "coolingSlider",
     QT_TRANSLATE_NOOP("CToolboxDlg", "Cooling slowness (%)"), 189, 85, 66, 8, 186, 95, 100, 26,
     100, 10},
};

const char* const kExplanation = QT_TRANSLATE_NOOP(
    "CToolboxDlg",
    "You can use Toolbox to move, add, remove, or pin (lock) a charge by clicking the button of "
    "your choice below. Eg. to move a charge, click on \"Move a charge,\" then click and drag the "
    "charge in the Electron Charges window.");

// Left edge of the left column of tool buttons.
constexpr int kLeftColumnX = 7;

// Width a push button needs to show its text: the text and the style's margins and frame.
int TextRoom(const QPushButton* button) {
    QString text = button->text();
    text.remove(QLatin1Char('&'));
    const QStyle* style = button->style();
    return button->fontMetrics().horizontalAdvance(text) +
           2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
}

constexpr int kWidthUnits = 330;
constexpr int kHeightUnits = 164;

}  // namespace

CToolboxDlg::CToolboxDlg(Simulation& simulation, QWidget* parent)
    : QDialog(parent), m_simulation(simulation) {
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
    const int top = menuBar->sizeHint().height();
    const QSize area = units.ToPixels(kWidthUnits, kHeightUnits);
    menuBar->setGeometry(0, 0, area.width(), top);
    setFixedSize(area.width(), area.height() + top);
    const auto place = [&units, top](int x, int y, int width, int height) {
        return units.ToPixels(x, y, width, height).translated(0, top);
    };

    auto* explanation = new QLabel(tr(kExplanation), this);
    explanation->setObjectName(QStringLiteral("explanationText"));
    explanation->setWordWrap(true);
    explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    explanation->setGeometry(place(7, 7, 139, 58));

    QWidget* previous = nullptr;
    for (const ToolboxButton& row : kButtons) {
        auto* button = new QPushButton(tr(row.text), this);
        button->setObjectName(QString::fromLatin1(row.objectName));
        button->setGeometry(place(row.x, row.y, row.width, row.height));
        switch (row.action) {
            case ButtonAction::ChooseTool: {
                const int mode = row.toolMode;
                connect(button, &QPushButton::clicked, this,
                        [this, mode] { m_simulation.SetToolMode(mode); });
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
    WidenToolButtons();

    for (const SliderRow& row : kSliders) {
        auto* label = new QLabel(tr(row.label), this);
        label->setGeometry(place(row.labelX, row.labelY, row.labelWidth, row.labelHeight));
        if (label->sizeHint().width() > label->width())
            label->resize(label->sizeHint().width(), label->height());
        auto* slider = new IndicatorSlider(this);
        slider->setObjectName(QString::fromLatin1(row.objectName));
        slider->setGeometry(place(row.x, row.y, row.width, row.height));
        slider->setRange(0, row.maximum);
        slider->setTickPosition(QSlider::TicksBothSides);
        slider->setTickInterval(row.tickInterval);
        // An indicator: the run moves it, a hand cannot. Tab reaches it, and a screen reader
        // reads its label and value.
        slider->setAccessibleDescription(tr("Follows the annealing run"));
        label->setBuddy(slider);
        if (row.id == TemperatureSlider) m_sliderTemperature = slider;
        if (row.id == StepSlider) m_sliderStep = slider;
        if (row.id == CoolingSlider) m_sliderCooling = slider;
    }
    // Tab reaches the sliders between Move and Set/Remove all pins, as the template orders them.
    setTabOrder(findChild<QPushButton*>(QStringLiteral("moveButton")), m_sliderTemperature);
    setTabOrder(m_sliderTemperature, m_sliderStep);
    setTabOrder(m_sliderStep, m_sliderCooling);
    setTabOrder(m_sliderCooling, findChild<QPushButton*>(QStringLiteral("pinAllButton")));
}

void CToolboxDlg::WidenToolButtons() {
    // The six tool buttons stand in two columns. When this system's font needs more room for a
    // text than the template gives, every one widens by the same amount and the right-hand
    // column moves over, into the free space before the sliders.
    int extra = 0;
    for (const ToolboxButton& row : kButtons) {
        if (row.action == ButtonAction::Close) continue;
        const auto* button = findChild<QPushButton*>(QString::fromLatin1(row.objectName));
        extra = std::max(extra, TextRoom(button) - button->width());
    }
    if (extra <= 0) return;
    for (const ToolboxButton& row : kButtons) {
        if (row.action == ButtonAction::Close) continue;
        auto* button = findChild<QPushButton*>(QString::fromLatin1(row.objectName));
        const int column = row.x == kLeftColumnX ? 0 : 1;
        button->setGeometry(button->x() + column * extra, button->y(), button->width() + extra,
                            button->height());
    }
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
    m_simulation.TogglePinAll();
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
