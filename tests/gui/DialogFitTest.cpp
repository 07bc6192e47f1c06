// SPDX-License-Identifier: GPL-3.0-or-later
// Every dialog lays its controls out so that each text fits, in English and in German, at the
// display scale the test runs at (it runs at 1 and at 2): no text wider than its label, no
// control outside its parent, and the places the user knows kept (OK above Cancel at the right
// of Point Settings, the buttons of Settings at its foot in their order, the walls' edits as the
// sides of a square).
#include <QGroupBox>
#include <QStandardPaths>
#include <QWindow>

#include <functional>
#include <memory>

#include "CAboutDlg.h"
#include "CExportPictureDlg.h"
#include "CPointSettingsDlg.h"
#include "CSettingsDlg.h"
#include "CToolboxDlg.h"
#include "ChargeEditor.h"
#include "DialogTestSupport.h"
#include "Translations.h"

namespace {

// The Toolbox asks for nothing here.
class IdleEditor final : public ChargeEditor {
public:
    virtual ~IdleEditor() = default;
    void SetToolMode(int) override {}
    void AddCharge(int, int) override {}
    void RemoveCharge(int) override {}
    void MoveCharge(int, int, int) override {}
    void BeginDrag() override {}
    void EndDrag() override {}
    void PlaceCharge(int, int, int) override {}
    void TogglePin(int) override {}
    void TogglePinAll() override {}
};

using MakeDialog = std::function<QDialog*(ChargeEditor&)>;

QRect PlaceIn(QWidget* dialog, const char* name) {
    auto* widget = dialog->findChild<QWidget*>(QString::fromLatin1(name));
    return widget ? QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size()) : QRect();
}

}  // namespace

class DialogFitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { InstallTranslations(*qApp, QLocale::c()); }
    void everyTextFits_data();
    void everyTextFits();
};

void DialogFitTest::everyTextFits_data() {
    QTest::addColumn<bool>("german");
    QTest::addColumn<MakeDialog>("make");
    const QList<std::pair<const char*, MakeDialog>> dialogs = {
        {"Settings", [](ChargeEditor&) -> QDialog* { return new CSettingsDlg; }},
        {"Point Settings", [](ChargeEditor&) -> QDialog* { return new CPointSettingsDlg; }},
        {"About", [](ChargeEditor&) -> QDialog* { return new CAboutDlg; }},
        {"Toolbox", [](ChargeEditor& editor) -> QDialog* { return new CToolboxDlg(editor); }},
        {"Export Picture", [](ChargeEditor&) -> QDialog* { return new CExportPictureDlg; }},
    };
    for (const bool german : {false, true}) {
        for (const auto& [name, make] : dialogs)
            QTest::addRow("%s, %s", name, german ? "German" : "English") << german << make;
    }
}

void DialogFitTest::everyTextFits() {
    QFETCH(bool, german);
    QFETCH(MakeDialog, make);
    if (german) QVERIFY(InstallTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany)));
    IdleEditor editor;
    std::unique_ptr<QDialog> dialog(make(editor));
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    VERIFY_NONE(ClippedControls(dialog.get()));
    // A title shorter than the dialog is wide, so the window manager need not cut it.
    const int titleRoom = dialog->fontMetrics().horizontalAdvance(dialog->windowTitle());
    QVERIFY2(titleRoom < dialog->width(), qPrintable(dialog->windowTitle()));

    const QRect ok = PlaceIn(dialog.get(), "okButton");
    const QRect cancel = PlaceIn(dialog.get(), "cancelButton");
    if (qobject_cast<CPointSettingsDlg*>(dialog.get())) {
        const QRect editX = PlaceIn(dialog.get(), "xCoordEdit");
        QVERIFY(ok.bottom() < cancel.top());
        QVERIFY(ok.left() > editX.right());
        QVERIFY(PlaceIn(dialog.get(), "yCoordEdit").top() > editX.bottom());
    }
    if (qobject_cast<CSettingsDlg*>(dialog.get())) {
        const QRect defaults = PlaceIn(dialog.get(), "defaultsButton");
        QVERIFY(defaults.right() < cancel.left() && cancel.right() < ok.left());
        QVERIFY(ok.top() > PlaceIn(dialog.get(), "relaxationGroup").bottom());
        const QRect top = PlaceIn(dialog.get(), "wallTopEdit");
        const QRect left = PlaceIn(dialog.get(), "wallLeftEdit");
        const QRect right = PlaceIn(dialog.get(), "wallRightEdit");
        const QRect bottom = PlaceIn(dialog.get(), "wallBottomEdit");
        QVERIFY(top.bottom() < left.top() && left.bottom() < bottom.top());
        QVERIFY(left.right() < top.left() && top.right() < right.left());
        QCOMPARE(left.top(), right.top());
        QVERIFY(PlaceIn(dialog.get(), "annealingGroup").left() >
                PlaceIn(dialog.get(), "wallChargesGroup").right());
    }
}

QTEST_MAIN(DialogFitTest)
#include "DialogFitTest.moc"
