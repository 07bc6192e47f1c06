#include "CAboutDlg.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

#include "DialogUnits.h"

namespace {

struct AboutText {
    const char* objectName;
    const char* text;
    int x, y, width, height;  // dialog units
    bool wordWrap;
};

// The name, the maker's lines and the credits, top to bottom.
const AboutText kTexts[] = {
    {"programName", QT_TRANSLATE_NOOP("CAboutDlg", "Kestrum Learning Tool"), 42, 10, 119, 8, false},
    {"versionLine", QT_TRANSLATE_NOOP("CAboutDlg", "Version %1"), 42, 19, 119, 8, false},
    {"makerLine", QT_TRANSLATE_NOOP("CAboutDlg", "by the Kestrum developers"), 42, 28, 95, 8,
     false},
    {"copyrightLine", "\xC2\xA9 2026", 42, 37, 52, 8, false},
    {"creditsText",
     QT_TRANSLATE_NOOP("CAboutDlg",
                       "Kestrum settles equal charges by simulated annealing and finds their "
                       "potential by relaxation on a grid."),
     42, 103, 136, 26, true},
    {"thanksLine", QT_TRANSLATE_NOOP("CAboutDlg", "With thanks to everyone who tried it out."), 42,
     134, 131, 8, false},
};

const char* const kNotice = QT_TRANSLATE_NOOP(
    "CAboutDlg",
    "Kestrum is protected by copyright law. The Kestrum developers hold the rights in this "
    "program and its documentation. Copying, changing or passing on the program, in whole or in "
    "part, is allowed only as its licence permits; any other use may infringe those rights and "
    "can be pursued under the law.");

constexpr int kWidthUnits = 263;
constexpr int kHeightUnits = 159;

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutDlg"));
    setWindowTitle(tr("About Kestrum Tool"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    m_strNotice = tr(kNotice);
    const DialogUnits units(font());
    setFixedSize(units.ToPixels(kWidthUnits, kHeightUnits));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("programIcon"));
    icon->setAccessibleName(tr("Kestrum icon"));
    const QRect iconPlace = units.ToPixels(7, 7, 18, 20);
    icon->setGeometry(iconPlace);
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int side = std::min(iconPlace.width(), iconPlace.height());
    icon->setPixmap(windowIcon().pixmap(QSize(side, side)));

    for (const AboutText& row : kTexts) {
        QString text = tr(row.text);
        if (text.contains(QLatin1String("%1"))) text = text.arg(QStringLiteral(KESTRUM_VERSION));
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(row.objectName));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(row.wordWrap);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(units.ToPixels(row.x, row.y, row.width, row.height));
        // A one-line text widens when this system's font needs more room than the template.
        if (!row.wordWrap && label->sizeHint().width() > label->width())
            label->resize(label->sizeHint().width(), label->height());
    }

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(units.ToPixels(207, 7, 49, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    m_pNotice = new QPlainTextEdit(m_strNotice, this);
    m_pNotice->setObjectName(QStringLiteral("noticeText"));
    m_pNotice->setAccessibleName(tr("Legal notice"));
    m_pNotice->setReadOnly(true);
    // The caret still moves, so the keyboard scrolls it and a screen reader can read it.
    m_pNotice->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_pNotice->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pNotice->setGeometry(units.ToPixels(42, 46, 137, 46));
    // Tab reaches the notice so the keyboard can scroll it.
    m_pNotice->setTabChangesFocus(true);
    setTabOrder(ok, m_pNotice);
}
