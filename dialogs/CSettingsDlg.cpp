#include "CSettingsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "DialogUnits.h"
#include "Simulation.h"

namespace {

enum class Kind { GroupBox, Text, Edit, CheckBox, Button, DefaultButton, DropDownList };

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
    int id;  // 0 for group boxes and texts
    Kind kind;
    // An edit's is the widest value it accepts, which it must show whole.
    const char* text;
    int x, y, width, height;  // dialog units; a list's height includes its open list
    const char* objectName;
    // For a field that no text names; a text names the control of buddyId.
    const char* accessibleName;
    int buddyId;
};

// The controls in template order, which is also the tab order. A control sits inside the
// smallest group box before it that holds its rectangle. The texts that name a field and the
// check boxes carry an access key each (shown underlined), distinct from those of the group boxes
// and buttons, so Alt and a letter reaches every field.
const ControlRow kControls[] = {
    {0, Kind::GroupBox, QT_TRANSLATE_NOOP("CSettingsDlg", "Settings"), 7, 7, 306, 259,
     "settingsGroup", nullptr, 0},
    {0, Kind::GroupBox, QT_TRANSLATE_NOOP("CSettingsDlg", "&Wall Charges"), 22, 17, 97, 99,
     "wallChargesGroup", nullptr, 0},
    {IdWallTop, Kind::Edit, "10000", 60, 37, 22, 14, "wallTopEdit",
     QT_TRANSLATE_NOOP("CSettingsDlg", "Top wall charge"), 0},
    {IdWallLeft, Kind::Edit, "10000", 33, 60, 22, 14, "wallLeftEdit",
     QT_TRANSLATE_NOOP("CSettingsDlg", "Left wall charge"), 0},
    {IdWallBottom, Kind::Edit, "10000", 61, 84, 22, 14, "wallBottomEdit",
     QT_TRANSLATE_NOOP("CSettingsDlg", "Bottom wall charge"), 0},
    {IdWallRight, Kind::Edit, "10000", 86, 60, 22, 14, "wallRightEdit",
     QT_TRANSLATE_NOOP("CSettingsDlg", "Right wall charge"), 0},
    {0, Kind::GroupBox, QT_TRANSLATE_NOOP("CSettingsDlg", "&Options"), 23, 122, 97, 110,
     "optionsGroup", nullptr, 0},
    {IdAnimateRelaxation, Kind::CheckBox, QT_TRANSLATE_NOOP("CSettingsDlg", "Animat&e Relaxation"),
     27, 137, 77, 10, "animateRelaxationCheck", nullptr, 0},
    {IdAutomaticCooling, Kind::CheckBox, QT_TRANSLATE_NOOP("CSettingsDlg", "A&utomatic Cooling"),
     27, 156, 73, 10, "automaticCoolingCheck", nullptr, 0},
    {0, Kind::GroupBox, QT_TRANSLATE_NOOP("CSettingsDlg", "&Annealing variables"), 144, 17, 154, 99,
     "annealingGroup", nullptr, 0},
    {0, Kind::Text, QT_TRANSLATE_NOOP("CSettingsDlg", "&Number of electrons"), 153, 33, 64, 8,
     nullptr, nullptr, IdElectrons},
    {IdElectrons, Kind::Edit, "128", 229, 32, 40, 14, "electronsEdit", nullptr, 0},
    {0, Kind::Text, QT_TRANSLATE_NOOP("CSettingsDlg", "Cooling &factor"), 153, 52, 56, 8, nullptr,
     nullptr, IdCoolingFactor},
    {IdCoolingFactor, Kind::Edit, "0.999999", 229, 51, 40, 14, "coolingFactorEdit", nullptr, 0},
    {0, Kind::Text, QT_TRANSLATE_NOOP("CSettingsDlg", "&Trials per temperature"), 153, 71, 69, 8,
     nullptr, nullptr, IdTrials},
    {IdTrials, Kind::Edit, "1000", 229, 70, 40, 14, "trialsEdit", nullptr, 0},
    {0, Kind::Text, QT_TRANSLATE_NOOP("CSettingsDlg", "Temp to &step ratio"), 153, 90, 66, 8,
     nullptr, nullptr, IdTempToStepRatio},
    {IdTempToStepRatio, Kind::Edit, "1000", 229, 89, 40, 14, "tempToStepRatioEdit", nullptr, 0},
    {0, Kind::GroupBox, QT_TRANSLATE_NOOP("CSettingsDlg", "&Relaxation Parameters"), 144, 122, 154,
     110, "relaxationGroup", nullptr, 0},
    {0, Kind::Text, QT_TRANSLATE_NOOP("CSettingsDlg", "&Method"), 152, 143, 25, 8, nullptr, nullptr,
     IdMethod},
    {0, Kind::Text, QT_TRANSLATE_NOOP("CSettingsDlg", "Finishup &Iterations"), 152, 162, 58, 8,
     nullptr, nullptr, IdFinishup},
    {0, Kind::Text, QT_TRANSLATE_NOOP("CSettingsDlg", "To&lerance"), 152, 183, 33, 8, nullptr,
     nullptr, IdTolerance},
    {IdTolerance, Kind::Edit, "0.000999999", 223, 178, 69, 12, "toleranceEdit", nullptr, 0},
    {IdDefaults, Kind::Button, QT_TRANSLATE_NOOP("CSettingsDlg", "&Defaults"), 123, 240, 50, 14,
     "defaultsButton", nullptr, 0},
    {IdCancel, Kind::Button, QT_TRANSLATE_NOOP("CSettingsDlg", "&Cancel"), 186, 240, 50, 14,
     "cancelButton", nullptr, 0},
    {IdOk, Kind::DefaultButton, QT_TRANSLATE_NOOP("CSettingsDlg", "&OK"), 249, 240, 50, 14,
     "okButton", nullptr, 0},
    {IdMethod, Kind::DropDownList, "", 223, 136, 69, 59, "methodList", nullptr, 0},
    {IdFinishup, Kind::DropDownList, "", 223, 157, 69, 67, "finishupList", nullptr, 0},
};

// Height of a closed drop-down list, as tall as the edits beside it.
constexpr int kClosedListHeight = 14;
// Least room between a text and the field it names, when the text had to widen.
constexpr int kLabelGapUnits = 3;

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

bool Holds(const ControlRow& outer, const ControlRow& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

QWidget* MakeControl(const ControlRow& row, QWidget* parent) {
    const QString text = row.kind == Kind::Edit
                             ? QString::fromLatin1(row.text)
                             : QCoreApplication::translate("CSettingsDlg", row.text);
    switch (row.kind) {
        case Kind::GroupBox:
            return new QGroupBox(text, parent);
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
            return new QComboBox(parent);
    }
    return nullptr;
}

}  // namespace

CSettingsDlg::CSettingsDlg(QWidget* parent) : DataDialog(parent) {
    setObjectName(QStringLiteral("settingsDlg"));
    setWindowTitle(tr("Settings"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    const DialogUnits units(font());
    setFixedSize(units.ToPixels(kWidthUnits, kHeightUnits));

    // Widgets of the rows made so far, with where each sits in the dialog in pixels.
    std::vector<QWidget*> made;
    std::vector<QRect> placed;
    QWidget* previousTabStop = nullptr;
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        const ControlRow& row = kControls[i];
        // The innermost group box that holds the control is the last such one before it.
        QWidget* holder = this;
        QPoint origin(0, 0);
        for (std::size_t g = 0; g < i; ++g) {
            if (kControls[g].kind == Kind::GroupBox && Holds(kControls[g], row)) {
                holder = made[g];
                origin = placed[g].topLeft();
            }
        }
        const int height = row.kind == Kind::DropDownList ? kClosedListHeight : row.height;
        QRect place = units.ToPixels(row.x, row.y, row.width, height);
        QWidget* control = MakeControl(row, holder);
        // An edit too narrow for its widest value in this system's font widens about its centre.
        if (row.kind == Kind::Edit) {
            const int extra = EditRoom(control, QString::fromLatin1(row.text)) - place.width();
            if (extra > 0) place.adjust(-extra / 2, 0, extra - extra / 2, 0);
        }
        control->setGeometry(place.translated(-origin));
        if (row.objectName) control->setObjectName(QString::fromLatin1(row.objectName));
        if (row.accessibleName) control->setAccessibleName(tr(row.accessibleName));
        // A text or check box widens when this system's font needs more room than the template.
        if ((row.kind == Kind::Text || row.kind == Kind::CheckBox) &&
            control->sizeHint().width() > control->width())
            control->resize(control->sizeHint().width(), control->height());
        if (row.id != 0) m_controls[row.id] = control;
        if (control->focusPolicy() & Qt::TabFocus) {
            if (previousTabStop) setTabOrder(previousTabStop, control);
            previousTabStop = control;
        }
        made.push_back(control);
        placed.push_back(place);
    }
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        if (kControls[i].buddyId != 0)
            static_cast<QLabel*>(made[i])->setBuddy(Control(kControls[i].buddyId));
    }
    MakeRoomForLabels(units);

    connect(static_cast<QPushButton*>(Control(IdOk)), &QPushButton::clicked, this,
            &CSettingsDlg::accept);
    connect(static_cast<QPushButton*>(Control(IdCancel)), &QPushButton::clicked, this,
            &CSettingsDlg::reject);
    connect(static_cast<QPushButton*>(Control(IdDefaults)), &QPushButton::clicked, this,
            &CSettingsDlg::OnDefaults);
}

void CSettingsDlg::MakeRoomForLabels(const DialogUnits& units) {
    // Pixels each column of fields (a holder and a left edge) moves right.
    std::map<std::pair<QWidget*, int>, int> shifts;
    for (const QLabel* label : findChildren<QLabel*>()) {
        QWidget* field = label->buddy();
        if (!field || field->parentWidget() != label->parentWidget() || field->x() <= label->x())
            continue;
        const int needed =
            label->geometry().right() + units.ToPixelsX(kLabelGapUnits) + 1 - field->x();
        int& shift = shifts[{field->parentWidget(), field->x()}];
        shift = std::max(shift, needed);
    }
    for (const auto& [column, shift] : shifts) {
        if (shift <= 0) continue;
        for (QWidget* control :
             column.first->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (control->x() == column.second) control->move(control->x() + shift, control->y());
        }
    }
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
