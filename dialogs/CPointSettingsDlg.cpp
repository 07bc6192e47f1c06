#include "CPointSettingsDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DialogUnits.h"

namespace {

// Both coordinates may lie anywhere from one wall to the other, ends included.
constexpr float kCoordinateMinimum = -100.0f;
constexpr float kCoordinateMaximum = 100.0f;

// A label placed in dialog units, widened if this system's font needs more room for its text.
QLabel* AddLabel(QWidget* dialog, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, dialog);
    label->setGeometry(place);
    if (label->sizeHint().width() > place.width())
        label->resize(label->sizeHint().width(), place.height());
    return label;
}

}  // namespace

CPointSettingsDlg::CPointSettingsDlg(QWidget* parent) : DataDialog(parent) {
    setObjectName(QStringLiteral("pointSettingsDlg"));
    setWindowTitle(tr("Point Settings"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    const DialogUnits units(font());
    setFixedSize(units.ToPixels(201, 97));

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(units.ToPixels(144, 7, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CPointSettingsDlg::accept);

    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(units.ToPixels(144, 24, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &CPointSettingsDlg::reject);

    // Each text names its edit and carries an access key: Alt+X and Alt+Y reach them.
    QLabel* labelX = AddLabel(this, tr("&X Coord:"), units.ToPixels(20, 47, 28, 8));
    QLabel* labelY = AddLabel(this, tr("&Y Coord:"), units.ToPixels(20, 62, 28, 8));

    m_pEditX = new QLineEdit(this);
    m_pEditX->setObjectName(QStringLiteral("xCoordEdit"));
    m_pEditX->setAccessibleName(tr("X Coord"));
    m_pEditX->setGeometry(units.ToPixels(51, 44, 76, 12));
    labelX->setBuddy(m_pEditX);

    m_pEditY = new QLineEdit(this);
    m_pEditY->setObjectName(QStringLiteral("yCoordEdit"));
    m_pEditY->setAccessibleName(tr("Y Coord"));
    m_pEditY->setGeometry(units.ToPixels(51, 60, 76, 12));
    labelY->setBuddy(m_pEditY);

    setTabOrder(ok, cancel);
    setTabOrder(cancel, m_pEditX);
    setTabOrder(m_pEditX, m_pEditY);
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
