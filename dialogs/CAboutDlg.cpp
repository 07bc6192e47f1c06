// SPDX-License-Identifier: GPL-3.0-or-later
#include "CAboutDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "DialogCaption.h"
#include "DialogUnits.h"

namespace {

struct AboutText {
    const char* objectName;
    const char* text;
    bool wordWrap;
};

// The name, the maker's lines and the credits, top to bottom; the notice stands after the
// first four.
const AboutText kTexts[] = {
    {"programName", QT_TRANSLATE_NOOP("CAboutDlg", "Kestrum Learning Tool"), false},
    {"versionLine", QT_TRANSLATE_NOOP("CAboutDlg", "Version %1"), false},
    {"makerLine", QT_TRANSLATE_NOOP("CAboutDlg", "by the Kestrum developers"), false},
    {"copyrightLine", "\xC2\xA9 2026", false},
    {"creditsText",
     QT_TRANSLATE_NOOP("CAboutDlg",
                       "Kestrum settles equal charges by simulated annealing and finds their "
                       "potential by relaxation on a grid."),
     true},
    {"thanksLine", QT_TRANSLATE_NOOP("CAboutDlg", "With thanks to everyone who tried it out."),
     false},
};
constexpr int kTextsBeforeNotice = 4;

const char* const kNotice = QT_TRANSLATE_NOOP(
    "CAboutDlg",
    "Kestrum is protected by copyright law. The Kestrum developers hold the rights in this "
    "program and its documentation. Copying, changing or passing on the program, in whole or in "
    "part, is allowed only as its licence permits; any other use may infringe those rights and "
    "can be pursued under the law.");

// The template's size, its icon's and its notice's, in dialog units: the least they take.
constexpr int kWidthUnits = 263;
constexpr int kHeightUnits = 159;
constexpr int kIconWidthUnits = 18;
constexpr int kIconHeightUnits = 20;
constexpr int kNoticeWidthUnits = 137;
constexpr int kNoticeHeightUnits = 46;
constexpr int kButtonWidthUnits = 49;

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutDlg"));
    setWindowTitle(tr("About Kestrum Tool"));
    setWindowFlags(ModalDialogCaption);
    m_strNotice = tr(kNotice);
    const DialogUnits units(font());

    // Three columns: the icon, the texts with the notice, the OK button.
    auto* layout = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("programIcon"));
    icon->setAccessibleName(tr("Kestrum icon"));
    const QSize iconPlace = units.ToPixels(kIconWidthUnits, kIconHeightUnits);
    icon->setFixedSize(iconPlace);
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int side = std::min(iconPlace.width(), iconPlace.height());
    icon->setPixmap(windowIcon().pixmap(QSize(side, side)));
    layout->addWidget(icon, 0, 0, Qt::AlignLeft | Qt::AlignTop);

    // The OK button comes first in the focus chain, the notice after it.
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    ok->setMinimumWidth(units.ToPixelsX(kButtonWidthUnits));
    FitButtonText(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    m_pNotice = new QPlainTextEdit(m_strNotice, this);
    m_pNotice->setObjectName(QStringLiteral("noticeText"));
    m_pNotice->setAccessibleName(tr("Legal notice"));
    m_pNotice->setReadOnly(true);
    // The caret still moves, so the keyboard scrolls it and a screen reader can read it.
    m_pNotice->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_pNotice->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pNotice->setFixedHeight(units.ToPixelsY(kNoticeHeightUnits));
    m_pNotice->setMinimumWidth(units.ToPixelsX(kNoticeWidthUnits));
    // Tab reaches the notice so the keyboard can scroll it.
    m_pNotice->setTabChangesFocus(true);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(units.ToPixelsY(1));
    int row = 0;
    for (const AboutText& line : kTexts) {
        QString text = tr(line.text);
        if (text.contains(QLatin1String("%1"))) text = text.arg(QStringLiteral(KESTRUM_VERSION));
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(line.objectName));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(line.wordWrap);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A wrapped text is as wide as the notice above it and as high as its lines need.
        if (line.wordWrap) label->setMinimumWidth(units.ToPixelsX(kNoticeWidthUnits));
        if (row == kTextsBeforeNotice) {
            texts->addSpacing(units.ToPixelsY(3));
            texts->addWidget(m_pNotice);
            texts->addSpacing(units.ToPixelsY(6));
        }
        texts->addWidget(label);
        ++row;
    }
    texts->addStretch(1);
    layout->addLayout(texts, 0, 1);

    layout->addWidget(ok, 0, 2, Qt::AlignTop);
    layout->setColumnStretch(1, 1);
    FixSizeAtLeast(this, units.ToPixels(kWidthUnits, kHeightUnits));
    setTabOrder(ok, m_pNotice);
}
