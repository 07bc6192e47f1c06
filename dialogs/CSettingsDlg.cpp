// SPDX-License-Identifier: GPL-3.0-or-later
#include "CSettingsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "DialogCaption.h"
#include "DialogUnits.h"
#include "LabelledList.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

enum class Kind { Text, Edit, CheckBox, Button, DefaultButton, DropDownList };

// The parts of the dialog a control sits in: the four groups inside the outer "Settings" group,
// and the row of buttons at its foot.
enum class Area { Walls, Options, Annealing, Relaxation, Buttons };

// Control numbers the dialog's code refers to.
enum ControlId : int {
    IdOk = 1,
    IdCancel = 2,
    IdWallTop = 1000,
    IdWallBottom = 1001,
    IdWallLeft = 1002,
    IdWallRight = 1003,
    IdCoolingFactor = 1004,
    IdTrials = 1005,
    IdTempToStepRatio = 1006,
    IdElectrons = 1007,
    IdDefaults = 1008,
    IdAnimateRelaxation = 1010,
    IdAutomaticCooling = 1011,
    IdTolerance = 1017,
    IdMethod = 1020,
    IdFinishup = 1021,
};

struct ControlRow {
    int id;  // 0 for texts
    Kind kind;
    // An edit's is the widest value it accepts, which it must show whole.
    const char* text;
    Area area;
    // The cell of the area's grid; a text stands in column 0 of its field's row.
    int row, column;
    int width;  // dialog units: the least width of an edit or list
    const char* objectName;
    // For a field that no text names; a text names the control of buddyId.
    const char* accessibleName;
    int buddyId;
};

// The controls in template order, which is also the tab order. The texts that name a field and
// the check boxes carry an access key each (shown underlined), distinct from those of the group
// boxes and buttons, so Alt and a letter reaches every field. The four wall edits stand like the
// sides of a square: top, left, bottom, right.
const ControlRow kControls[] = {
    {IdWallTop, Kind::Edit, "10000", Area::Walls, 0, 1, 22, "wallTopEdit",
     QT_TRANSLATE_NOOP("CSettingsDlg", "Top wall charge"), 0},
    {IdWallLeft, Kind::Edit, "10000", Area::Walls, 1, 0, 22, "wallLeftEdit",
     QT_TRANSLATE_NOOP("CSettingsDlg", "Left wall charge"), 0},
    {IdWallBottom, Kind::Edit, "10000", Area::Walls, 2, 1, 22, "wallBottomEdit",
     QT_TRANSLATE_NOOP("CSettingsDlg", "Bottom wall charge"), 0},
    {IdWallRight, Kind::Edit, "10000", Area::Walls, 1, 2, 22, "wallRightEdit",
     QT_TRANSLATE_NOOP("CSettingsDlg", "Right wall charge"), 0},
    {IdAnimateRelaxation, Kind::CheckBox, QT_TRANSLATE_NOOP("CSettingsDlg", "Animat&e Relaxation"),
     Area::Options, 0, 0, 0, "animateRelaxationCheck", nullptr, 0},
    {IdAutomaticCooling, Kind::CheckBox, QT_TRANSLATE_NOOP("CSettingsDlg", "A&utomatic Cooling"),
     Area::Options, 1, 0, 0, "automaticCoolingCheck", nullptr, 0},
    {0, Kind::Text, QT_TRANSLATE_NOOP("CSettingsDlg", "&Number of electrons"), Area::Annealing, 0,
     0, 0, nullptr, nullptr, IdElectrons},
    {IdElectrons, Kind::Edit, "128", Area::Annealing, 0, 1, 40, "electronsEdit", nullptr, 0},
    {0, Kind::Text, QT_TRANSLATE_NOOP("CSettingsDlg", "Cooling &factor"), Area::Annealing, 1, 0, 0,
     nullptr, nullptr, IdCoolingFactor},
    {IdCoolingFactor, Kind::Edit, "0.999999", Area::Annealing, 1, 1, 40, "coolingFactorEdit",
     nullptr, 0},
    {0, Kind::Text, QT_TRANSLATE_NOOP("CSettingsDlg", "&Trials per temperature"), Area::Annealing,
     2, 0, 0, nullptr, nullptr, IdTrials},
    {IdTrials, Kind::Edit, "1000", Area::Annealing, 2, 1, 40, "trialsEdit", nullptr, 0},
    {0, Kind::Text, QT_TRANSLATE_NOOP("CSettingsDlg", "Temp to &step ratio"), Area::Annealing, 3, 0,
     0, nullptr, nullptr, IdTempToStepRatio},
    {IdTempToStepRatio, Kind::Edit, "1000", Area::Annealing, 3, 1, 40, "tempToStepRatioEdit",
     nullptr, 0},
    {0, Kind::Text, QT_TRANSLATE_NOOP("CSettingsDlg", "&Method"), Area::Relaxation, 0, 0, 0,
     nullptr, nullptr, IdMethod},
    {0, Kind::Text, QT_TRANSLATE_NOOP("CSettingsDlg", "Finishup &Iterations"), Area::Relaxation, 1,
     0, 0, nullptr, nullptr, IdFinishup},
    {0, Kind::Text, QT_TRANSLATE_NOOP("CSettingsDlg", "To&lerance"), Area::Relaxation, 2, 0, 0,
     nullptr, nullptr, IdTolerance},
    {IdTolerance, Kind::Edit, "0.000999999", Area::Relaxation, 2, 1, 69, "toleranceEdit", nullptr,
     0},
    {IdDefaults, Kind::Button, QT_TRANSLATE_NOOP("CSettingsDlg", "&Defaults"), Area::Buttons, 0, 1,
     50, "defaultsButton", nullptr, 0},
    {IdCancel, Kind::Button, QT_TRANSLATE_NOOP("CSettingsDlg", "&Cancel"), Area::Buttons, 0, 2, 50,
     "cancelButton", nullptr, 0},
    {IdOk, Kind::DefaultButton, QT_TRANSLATE_NOOP("CSettingsDlg", "&OK"), Area::Buttons, 0, 3, 50,
     "okButton", nullptr, 0},
    {IdMethod, Kind::DropDownList, "", Area::Relaxation, 0, 1, 69, "methodList", nullptr, 0},
    {IdFinishup, Kind::DropDownList, "", Area::Relaxation, 1, 1, 69, "finishupList", nullptr, 0},
};

// The group boxes inside the outer one, with their place in its two columns.
struct GroupRow {
    Area area;
    const char* title;
    const char* objectName;
    int row, column;
};

const GroupRow kGroups[] = {
    {Area::Walls, QT_TRANSLATE_NOOP("CSettingsDlg", "&Wall Charges"), "wallChargesGroup", 0, 0},
    {Area::Options, QT_TRANSLATE_NOOP("CSettingsDlg", "&Options"), "optionsGroup", 1, 0},
    {Area::Annealing, QT_TRANSLATE_NOOP("CSettingsDlg", "&Annealing variables"), "annealingGroup",
     0, 1},
    {Area::Relaxation, QT_TRANSLATE_NOOP("CSettingsDlg", "&Relaxation Parameters"),
     "relaxationGroup", 1, 1},
};

// The exchange, in its order: each field with its member and the range it accepts (both ends
// included). A float field has floatMember, an integer field or check box intMember.
struct FieldRow {
    int id;
    float CSettingsDlg::*floatMember;
    int CSettingsDlg::*intMember;
    double minimum;
    double maximum;
};

const FieldRow kExchange[] = {
    {IdWallTop, &CSettingsDlg::m_fWallTop, nullptr, 0.0, 10000.0},
    {IdWallLeft, &CSettingsDlg::m_fWallLeft, nullptr, 0.0, 10000.0},
    {IdWallRight, &CSettingsDlg::m_fWallRight, nullptr, 0.0, 10000.0},
    {IdWallBottom, &CSettingsDlg::m_fWallBottom, nullptr, 0.0, 10000.0},
    {IdElectrons, nullptr, &CSettingsDlg::m_nElectrons, 1, MaxCharges},
    {IdCoolingFactor, &CSettingsDlg::m_fCoolingFactor, nullptr, 0.0, 1.0},
    {IdTrials, nullptr, &CSettingsDlg::m_nTrials, 0, 1000},
    {IdTempToStepRatio, nullptr, &CSettingsDlg::m_nTempToStepRatio, 0, 1000},
    {IdAnimateRelaxation, nullptr, &CSettingsDlg::m_bAnimateRelaxation, 0, 1},
    {IdAutomaticCooling, nullptr, &CSettingsDlg::m_bAutomaticCooling, 0, 1},
    {IdTolerance, &CSettingsDlg::m_fTolerance, nullptr, 1e-9, 1.0},
};

// Method numbers are the entries' places: 0 "Direct+SOR", 1 "Normal", 2 "Directional".
const char* const kMethodEntries[] = {QT_TRANSLATE_NOOP("CSettingsDlg", "Direct+SOR"),
                                      QT_TRANSLATE_NOOP("CSettingsDlg", "Normal"),
                                      QT_TRANSLATE_NOOP("CSettingsDlg", "Directional")};
// Entry k stands for k x 25 finish-up sweeps.
const char* const kFinishupEntries[] = {"0", "25", "50", "75", "100"};
constexpr int kFinishupStep = 25;
constexpr double kFinishupIndexFactor = 0.04;

// The template's size in dialog units: the least the dialog takes.
constexpr int kWidthUnits = 320;
constexpr int kHeightUnits = 273;

// Width an edit needs to show a text whole: the text, the edit's inner margins, its frame and
// the caret.
int EditRoom(const QWidget* edit, const QString& text) {
    constexpr int kInnerMargin = 2;
    constexpr int kCaret = 1;
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    return edit->fontMetrics().horizontalAdvance(text) + 2 * (kInnerMargin + frame) + kCaret;
}

// A label's text as it reads, without the marks of its access key.
QString PlainText(QString text) {
    static const QString kMark = QStringLiteral("\x01");
    return text.replace(QStringLiteral("&&"), kMark)
        .remove(QLatin1Char('&'))
        .replace(kMark, QStringLiteral("&"));
}

QWidget* MakeControl(const ControlRow& row, QWidget* parent) {
    const QString text = row.kind == Kind::Edit
                             ? QString::fromLatin1(row.text)
                             : QCoreApplication::translate("CSettingsDlg", row.text);
    switch (row.kind) {
        case Kind::Text:
            return new QLabel(text, parent);
        case Kind::Edit:
            return new QLineEdit(parent);
        case Kind::CheckBox:
            return new QCheckBox(text, parent);
        case Kind::Button:
        case Kind::DefaultButton: {
            auto* button = new QPushButton(text, parent);
            button->setDefault(row.kind == Kind::DefaultButton);
            return button;
        }
        case Kind::DropDownList:
            return new LabelledList(parent);
    }
    return nullptr;
}

}  // namespace

CSettingsDlg::CSettingsDlg(QWidget* parent) : DataDialog(parent) {
    setObjectName(QStringLiteral("settingsDlg"));
    setWindowTitle(tr("Settings"));
    setWindowFlags(ModalDialogCaption);
    const DialogUnits units(font());

    // The outer group holds the four groups in two columns and the buttons at its foot.
    auto* outer = new QGroupBox(tr("Settings"), this);
    outer->setObjectName(QStringLiteral("settingsGroup"));
    auto* outerGrid = new QGridLayout(outer);
    outerGrid->setHorizontalSpacing(units.ToPixelsX(24));
    std::map<Area, QGridLayout*> grids;
    std::map<Area, QWidget*> holders;
    for (const GroupRow& group : kGroups) {
        auto* box = new QGroupBox(tr(group.title), outer);
        box->setObjectName(QString::fromLatin1(group.objectName));
        grids[group.area] = new QGridLayout(box);
        holders[group.area] = box;
        outerGrid->addWidget(box, group.row, group.column);
    }
    auto* buttonRow = new QGridLayout;
    buttonRow->setColumnStretch(0, 1);
    grids[Area::Buttons] = buttonRow;
    holders[Area::Buttons] = outer;
    outerGrid->addLayout(buttonRow, 2, 0, 1, 2);
    // The wall edits stand close together, like the sides of a square; the check boxes and
    // fields sit at the top of their groups.
    grids[Area::Walls]->setAlignment(Qt::AlignCenter);
    for (Area area : {Area::Options, Area::Annealing, Area::Relaxation})
        grids[area]->setRowStretch(area == Area::Options ? 2 : 4, 1);
    grids[Area::Annealing]->setColumnStretch(0, 1);
    grids[Area::Relaxation]->setColumnStretch(0, 1);

    QWidget* previousTabStop = nullptr;
    std::vector<std::pair<QLabel*, int>> buddies;
    for (const ControlRow& row : kControls) {
        QWidget* control = MakeControl(row, holders[row.area]);
        if (row.kind == Kind::Edit || row.kind == Kind::DropDownList || row.width > 0) {
            // An edit shows its widest value whole in this system's font.
            int width = units.ToPixelsX(row.width);
            if (row.kind == Kind::Edit)
                width = std::max(width, EditRoom(control, QString::fromLatin1(row.text)));
            control->setMinimumWidth(width);
            // The wall edits keep their width, so they stand close like the sides of a square.
            if (row.area == Area::Walls) control->setMaximumWidth(width);
        }
        if (auto* button = qobject_cast<QPushButton*>(control)) FitButtonText(button);
        grids[row.area]->addWidget(control, row.row, row.column);
        if (row.objectName) control->setObjectName(QString::fromLatin1(row.objectName));
        if (row.accessibleName) control->setAccessibleName(tr(row.accessibleName));
        if (row.id != 0) m_controls[row.id] = control;
        if (row.buddyId != 0) buddies.emplace_back(static_cast<QLabel*>(control), row.buddyId);
        if (control->focusPolicy() & Qt::TabFocus) {
            if (previousTabStop) setTabOrder(previousTabStop, control);
            previousTabStop = control;
        }
    }
    for (const auto& [label, buddyId] : buddies) {
        QWidget* field = Control(buddyId);
        label->setBuddy(field);
        // A list is named by its text, as an edit is by its label; its entry is its value.
        if (qobject_cast<QComboBox*>(field)) field->setAccessibleName(PlainText(label->text()));
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(outer);
    FixSizeAtLeast(this, units.ToPixels(kWidthUnits, kHeightUnits));

    connect(static_cast<QPushButton*>(Control(IdOk)), &QPushButton::clicked, this,
            &CSettingsDlg::accept);
    connect(static_cast<QPushButton*>(Control(IdCancel)), &QPushButton::clicked, this,
            &CSettingsDlg::reject);
    connect(static_cast<QPushButton*>(Control(IdDefaults)), &QPushButton::clicked, this,
            &CSettingsDlg::OnDefaults);
}

QWidget* CSettingsDlg::Control(int id) const {
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

QLineEdit* CSettingsDlg::Edit(int id) const {
    return static_cast<QLineEdit*>(Control(id));
}

QComboBox* CSettingsDlg::List(int id) const {
    return static_cast<QComboBox*>(Control(id));
}

int CSettingsDlg::FinishupIndex(int finishupIterations) {
    const double index = std::trunc(static_cast<double>(finishupIterations) * kFinishupIndexFactor);
    const double last = static_cast<double>(std::size(kFinishupEntries) - 1);
    return static_cast<int>(std::clamp(index, 0.0, last));
}

int CSettingsDlg::MethodIndex(int relaxMethod) {
    return std::clamp(relaxMethod, 0, static_cast<int>(std::size(kMethodEntries)) - 1);
}

void CSettingsDlg::Preset(const SimulationSettings& settings) {
    m_fWallTop = settings.wallTop;
    m_fWallBottom = settings.wallBottom;
    m_fWallLeft = settings.wallLeft;
    m_fWallRight = settings.wallRight;
    m_nElectrons = settings.electronCount;
    m_nTrials = settings.trialsPerTemperature;
    m_nTempToStepRatio = settings.tempToStepRatio;
    m_fCoolingFactor = settings.coolingFactor;
    m_bAnimateRelaxation = settings.animateRelaxation != 0 ? 1 : 0;
    m_bAutomaticCooling = settings.automaticCooling != 0 ? 1 : 0;
    m_fTolerance = settings.tolerance;
    m_nMethodIndex = MethodIndex(settings.relaxMethod);
    m_nFinishupIndex = FinishupIndex(settings.finishupIterations);
    m_nRelaxMethod = m_nMethodIndex;
    m_nFinishupIterations = kFinishupStep * m_nFinishupIndex;
}

SimulationSettings CSettingsDlg::Settings() const {
    SimulationSettings settings;
    settings.SetRelaxationParameters(m_nRelaxMethod, m_nFinishupIterations, m_fTolerance);
    settings.SetWallCharges(m_fWallTop, m_fWallBottom, m_fWallLeft, m_fWallRight);
    settings.SetAnnealingParameters(m_fCoolingFactor, m_nTrials, m_nTempToStepRatio);
    settings.SetElectronCount(m_nElectrons);
    settings.animateRelaxation = m_bAnimateRelaxation != 0 ? 1 : 0;
    settings.automaticCooling = m_bAutomaticCooling != 0 ? 1 : 0;
    return settings;
}

void CSettingsDlg::DoDataExchange(DataExchange& exchange) {
    for (const FieldRow& row : kExchange) {
        QWidget* control = Control(row.id);
        if (auto* box = qobject_cast<QCheckBox*>(control)) {
            exchange.Check(box, this->*row.intMember);
        } else if (row.floatMember) {
            float& value = this->*row.floatMember;
            exchange.Float(Edit(row.id), value);
            exchange.MinMax(value, static_cast<float>(row.minimum),
                            static_cast<float>(row.maximum));
        } else {
            int& value = this->*row.intMember;
            exchange.Int(Edit(row.id), value);
            exchange.MinMax(value, static_cast<int>(row.minimum), static_cast<int>(row.maximum));
        }
    }
}

void CSettingsDlg::OnInitDialog() {
    QComboBox* method = List(IdMethod);
    for (int i = 0; i < static_cast<int>(std::size(kMethodEntries)); ++i)
        method->insertItem(i, tr(kMethodEntries[i]));
    QComboBox* finishup = List(IdFinishup);
    for (int i = 0; i < static_cast<int>(std::size(kFinishupEntries)); ++i)
        finishup->insertItem(i, QString::fromLatin1(kFinishupEntries[i]));
    SelectListEntries();
    // The dialog opens on its first field, the top wall's charge, ready to be typed over.
    QLineEdit* first = Edit(IdWallTop);
    first->setFocus(Qt::OtherFocusReason);
    first->selectAll();
}

void CSettingsDlg::SelectListEntries() {
    List(IdMethod)->setCurrentIndex(m_nMethodIndex);
    List(IdFinishup)->setCurrentIndex(m_nFinishupIndex);
}

void CSettingsDlg::OnOK() {
    const int methodIndex = List(IdMethod)->currentIndex();
    const int finishupIndex = List(IdFinishup)->currentIndex();
    if (!UpdateData(true)) return;
    m_nRelaxMethod = MethodIndex(methodIndex);
    m_nFinishupIterations = kFinishupStep * std::max(finishupIndex, 0);
    QDialog::accept();
}

void CSettingsDlg::OnDefaults() {
    Preset(NewSimulationSettings());
    UpdateData(false);
    SelectListEntries();
}
