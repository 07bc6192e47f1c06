// SPDX-License-Identifier: GPL-3.0-or-later
#include "CPointSettingsDlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogCaption.h"
#include "DialogUnits.h"

namespace {

// Both coordinates may lie anywhere from one wall to the other, ends included.
constexpr float kCoordinateMinimum = -100.0f;
constexpr float kCoordinateMaximum = 100.0f;

// The template's size and its edits' width, in dialog units: the least the dialog takes.
constexpr int kWidthUnits = 201;
constexpr int kHeightUnits = 97;
constexpr int kEditWidthUnits = 76;
constexpr int kButtonWidthUnits = 50;

}  // namespace

CPointSettingsDlg::CPointSettingsDlg(QWidget* parent) : DataDialog(parent) {
    setObjectName(QStringLiteral("pointSettingsDlg"));
    setWindowTitle(tr("Point Settings"));
    setWindowFlags(ModalDialogCaption);
    const DialogUnits units(font());

    // OK above Cancel at the top right, in that order on every platform; the two coordinates at
    // the left, below the middle.
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CPointSettingsDlg::accept);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(cancel, &QPushButton::clicked, this, &CPointSettingsDlg::reject);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {ok, cancel}) {
        button->setMinimumWidth(units.ToPixelsX(kButtonWidthUnits));
        FitButtonText(button);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);

    m_pEditX = new QLineEdit(this);
    m_pEditX->setObjectName(QStringLiteral("xCoordEdit"));
    m_pEditX->setAccessibleName(tr("X Coord"));
    m_pEditY = new QLineEdit(this);
    m_pEditY->setObjectName(QStringLiteral("yCoordEdit"));
    m_pEditY->setAccessibleName(tr("Y Coord"));
    const int editWidth = units.ToPixels(kEditWidthUnits, 0).width();
    m_pEditX->setMinimumWidth(editWidth);
    m_pEditY->setMinimumWidth(editWidth);

    // Each text names its edit and carries an access key: Alt+X and Alt+Y reach them.
    auto* fields = new QFormLayout;
    fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto* labelX = new QLabel(tr("&X Coord:"), this);
    labelX->setBuddy(m_pEditX);
    fields->addRow(labelX, m_pEditX);
    auto* labelY = new QLabel(tr("&Y Coord:"), this);
    labelY->setBuddy(m_pEditY);
    fields->addRow(labelY, m_pEditY);
    // Which charge: a text of its own above the coordinates, empty until the caller names one.
    m_pChargeLabel = new QLabel(this);
    m_pChargeLabel->setObjectName(QStringLiteral("chargeLabel"));
    m_pChargeLabel->setVisible(false);
    auto* left = new QVBoxLayout;
    left->addWidget(m_pChargeLabel);
    left->addStretch(3);
    left->addLayout(fields);
    left->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    FixSizeAtLeast(this, units.ToPixels(kWidthUnits, kHeightUnits));

    setTabOrder(ok, cancel);
    setTabOrder(cancel, m_pEditX);
    setTabOrder(m_pEditX, m_pEditY);
}
void CPointSettingsDlg::SetChargeNumber(int number) {
    const QString text = number > 0 ? tr("Charge %1").arg(number) : QString();
    m_pChargeLabel->setText(text);
    m_pChargeLabel->setVisible(number > 0);
    setAccessibleDescription(text);
}

void CPointSettingsDlg::DoDataExchange(DataExchange& exchange) {
    exchange.Float(m_pEditX, m_fX);
    exchange.MinMax(m_fX, kCoordinateMinimum, kCoordinateMaximum);
    exchange.Float(m_pEditY, m_fY);
    exchange.MinMax(m_fY, kCoordinateMinimum, kCoordinateMaximum);
}

void CPointSettingsDlg::OnInitDialog() {
    // The dialog opens where the user types: on X, its value selected so typing replaces it.
    // Enter still presses OK, the default button.
    m_pEditX->setFocus(Qt::OtherFocusReason);
    m_pEditX->selectAll();
}
