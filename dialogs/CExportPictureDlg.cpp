// SPDX-License-Identifier: GPL-3.0-or-later
#include "CExportPictureDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DialogCaption.h"
#include "PictureComposer.h"
#include "Simulation.h"

using namespace kestrum;

// Uses the fine grid's size at 1x and offers the legend.
CExportPictureDlg::CExportPictureDlg(QWidget* parent)
    : CExportPictureDlg(tr("Export Picture"), QSize(FineGridSize, FineGridSize), true, parent) {}

// Builds one radio button per entry of PictureScales, each labelled with its scaled size: a 100 x
// 50 picture at scale 2 reads "2x (200 x 100 pixels)", with the access key on the digit.
CExportPictureDlg::CExportPictureDlg(const QString& caption, const QSize& sizeAtOne,
                                     bool offerLegend, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("exportPictureDlg"));
    setWindowTitle(caption);
    setWindowFlags(ModalDialogCaption);

    auto* sizes = new QGroupBox(tr("Size"), this);
    auto* sizeLayout = new QVBoxLayout(sizes);
    for (const int scale : PictureScales) {
        const QSize size = sizeAtOne * scale;
        auto* button = new QRadioButton(
            tr("&%1x (%2 x %3 pixels)").arg(scale).arg(size.width()).arg(size.height()), sizes);
        button->setObjectName(QStringLiteral("scale%1Button").arg(scale));
        // Tags the button with its scale so ScaleButton and accept can map between buttons and
        // m_nScale.
        button->setProperty("scale", scale);
        sizeLayout->addWidget(button);
        m_scaleButtons.append(button);
    }

    m_pLegendBox = new QCheckBox(tr("Include the colour &legend"), this);
    m_pLegendBox->setObjectName(QStringLiteral("legendBox"));
    // When hidden, the box still keeps its check state, and accept copies it into m_bLegend.
    m_pLegendBox->setVisible(offerLegend);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CExportPictureDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CExportPictureDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sizes);
    layout->addWidget(m_pLegendBox);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Returns the first button when no button carries the scale, so an unknown m_nScale checks the
// first one.
QAbstractButton* CExportPictureDlg::ScaleButton(int scale) const {
    for (QAbstractButton* button : m_scaleButtons) {
        if (button->property("scale").toInt() == scale) return button;
    }
    return m_scaleButtons.constFirst();
}

// Copies m_nScale and m_bLegend into the controls each time the dialog shows, so the caller sets
// them before exec; the radio buttons share a group box, so checking one unchecks the rest.
void CExportPictureDlg::showEvent(QShowEvent* event) {
    ScaleButton(m_nScale)->setChecked(true);
    m_pLegendBox->setChecked(m_bLegend != 0);
    QDialog::showEvent(event);
}

// Leaves m_nScale as it was if no button is checked.
void CExportPictureDlg::accept() {
    for (QAbstractButton* button : m_scaleButtons) {
        if (button->isChecked()) m_nScale = button->property("scale").toInt();
    }
    m_bLegend = m_pLegendBox->isChecked() ? 1 : 0;
    QDialog::accept();
}
