// SPDX-License-Identifier: GPL-3.0-or-later
// The About box through Help > About: its texts, the read-only notice, and
// how it is owned and closed.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "CAboutDlg.h"
#include "CommandIds.h"
#include "DialogTestSupport.h"
#include "GuiTestSupport.h"

// Qt Test drives each private slot as a test case, and initTestCase runs once before all of them.
class AboutDlgTest : public QObject {
    Q_OBJECT
private slots:
    // Test mode sends QStandardPaths to test-only locations, so no case reads or writes the user's
    // real files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void showsTheProgramAndItsMakers();
    void noticeIsReadOnlyAndScrolls();
    void okEscAndTheCloseBoxEndIt();
};

// The dialog is opened through the router with ID_APP_ABOUT, as the menu would open it. The
// prompts.onDialog hook receives the dialog in place of a modal run and returns Accepted. The ran
// flag fails the test if the hook is never reached.
void AboutDlgTest::showsTheProgramAndItsMakers() {
    ProgramFixture program;
    bool ran = false;
    const auto check = [&](QDialog& dialog) {
        ran = true;
        QVERIFY(qobject_cast<CAboutDlg*>(&dialog));
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("About Kestrum Tool"));
        QCOMPARE(dialog.parentWidget(), program.frame());
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
        QVERIFY(texts.contains(QStringLiteral("Kestrum Learning Tool")));
        QVERIFY(texts.contains(QStringLiteral("by the Kestrum developers")));
        // The version text may sit in a label or in the notice, so labels and notice are searched
        // together.
        const QString all =
            texts.join(QLatin1Char(' ')) + dialog.findChild<QPlainTextEdit*>()->toPlainText();
        QVERIFY(all.contains(QStringLiteral("Version ")));
        // The icon is the program's own.
        const QLabel* icon = dialog.findChild<QLabel*>(QStringLiteral("programIcon"));
        QVERIFY(!icon->pixmap().isNull());
        QCOMPARE(icon->pixmap().toImage().pixelColor(1, 1), QColor(0, 0, 255));
        // The support helpers must report no clipped control and no control without a name.
        VERIFY_NONE(ClippedControls(&dialog));
        VERIFY_NONE(UnnamedControls(&dialog));
    };
    program.prompts.onDialog = [&check](QDialog& dialog) {
        check(dialog);
        return int(QDialog::Accepted);
    };
    QVERIFY(program.app->Router().Execute(ID_APP_ABOUT));
    QVERIFY(ran);
}

void AboutDlgTest::noticeIsReadOnlyAndScrolls() {
    CAboutDlg dialog;
    dialog.resize(dialog.size());
    dialog.show();
    // The window is activated and waited for, so that later key clicks go to the dialog.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* notice = dialog.findChild<QPlainTextEdit*>(QStringLiteral("noticeText"));
    QVERIFY(notice);
    QCOMPARE(notice->toPlainText(), dialog.m_strNotice);
    // More than 200 characters are required, so the notice can overflow its box and the scroll
    // checks below mean something.
    QVERIFY(dialog.m_strNotice.size() > 200);
    QVERIFY(notice->isReadOnly());
    QCOMPARE(AccessibleName(notice), QStringLiteral("Legal notice"));

    // Tab reaches it; typing, pasting and deleting change nothing.
    QTest::keyClick(&dialog, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), notice);
    QTest::keyClicks(notice, QStringLiteral("changed"));
    QTest::keyClick(notice, Qt::Key_Delete);
    QTest::keyClick(notice, Qt::Key_Backspace);
    QCOMPARE(notice->toPlainText(), dialog.m_strNotice);

    // The notice is longer than its box and scrolls.
    QScrollBar* bar = notice->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->maximum() > 0);
    // Ctrl+End must carry the view to the last line, which puts the scroll bar at its maximum.
    QTest::keyClick(notice, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(bar->value(), bar->maximum());
}

void AboutDlgTest::okEscAndTheCloseBoxEndIt() {
    // Each pass makes a new dialog. Return must accept it, while Escape and close() must reject
    // it, and each way must leave it hidden.
    for (int way = 0; way < 3; ++way) {
        CAboutDlg dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        if (way == 0) QTest::keyClick(&dialog, Qt::Key_Return);
        if (way == 1) QTest::keyClick(&dialog, Qt::Key_Escape);
        if (way == 2) QVERIFY(dialog.close());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), way == 0 ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }
}

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(AboutDlgTest)
#include "AboutDlgTest.moc"
