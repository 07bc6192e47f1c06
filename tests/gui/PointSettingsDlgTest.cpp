// SPDX-License-Identifier: GPL-3.0-or-later
// The Point Settings dialog: how it shows its numbers and which text it accepts.
#include <QLineEdit>
#include <QPushButton>

#include "CPointSettingsDlg.h"
#include "GuiTestSupport.h"

// Qt Test runs each private slot as a test, and each _data slot feeds its rows to the slot of the
// same name without the suffix. m_prompts collects the messages the dialog would show, from
// initTestCase until cleanupTestCase.
class PointSettingsDlgTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Clearing the prompt hook at the end means nothing is left referring to m_prompts once the
    // tests are over.
    void cleanupTestCase() { SetPrompts(nullptr); }
    // Emptied before every row, so the counts of zero or one message checked later belong to the
    // present row alone.
    void init() { m_prompts.messages.clear(); }
    void showsSixSignificantDigits_data();
    void showsSixSignificantDigits();
    void okAcceptsOrRefusesTheText_data();
    void okAcceptsOrRefusesTheText();
    void layoutFollowsTheDialogUnits();

private:
    FakePrompts m_prompts;
};

void PointSettingsDlgTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    SetApplicationTitle(QStringLiteral("Kestrum"));
    // The title set just above is the caption every refusal message must carry, as checked further
    // down.
    SetPrompts(&m_prompts);
}

void PointSettingsDlgTest::showsSixSignificantDigits_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << 50.0f << "50";
    QTest::newRow("half") << 12.5f << "12.5";
    // The float nearest a third is 0.33333334; six significant digits give 0.333333, while the
    // whole and half rows show no trailing zeros.
    QTest::newRow("third") << 1.0f / 3.0f << "0.333333";
    QTest::newRow("negative") << -99.75f << "-99.75";
}

void PointSettingsDlgTest::showsSixSignificantDigits() {
    QFETCH(float, value);
    QFETCH(QString, shown);
    CPointSettingsDlg dialog;
    dialog.m_fX = value;
    // Only the X edit is read back; Y gets the opposite sign just to keep the two fields
    // different.
    dialog.m_fY = -value;
    dialog.show();
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("xCoordEdit"))->text(), shown);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Point Settings"));
}

void PointSettingsDlgTest::okAcceptsOrRefusesTheText_data() {
    QTest::addColumn<QString>("textX");
    QTest::addColumn<QString>("textY");
    // Empty refusal text means the dialog ends with OK.
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("focusedEdit");
    QTest::addColumn<float>("acceptedX");
    QTest::addColumn<float>("acceptedY");
    // A refusal names the field: "X Coord: " or "Y Coord: " comes before these.
    const QString range = QStringLiteral("please enter a number between -100 and 100.");
    const QString notANumber = QStringLiteral("please enter a number.");
    // Both limits are accepted, so the range is inclusive: 100 and -100 pass, while 100.5 and
    // -100.01 in later rows are refused.
    QTest::newRow("both ends allowed") << "100"
                                       << "-100"
                                       << ""
                                       << "" << 100.0f << -100.0f;
    QTest::newRow("fractions") << "-20.7"
                               << "10.2"
                               << ""
                               << "" << -20.7f << 10.2f;
    // Blanks around the number are allowed, and exponent form is read: -1e2 is -100, exactly the
    // lower limit.
    QTest::newRow("blanks and exponent") << " 5 "
                                         << "-1e2"
                                         << ""
                                         << "" << 5.0f << -100.0f;
    QTest::newRow("just above the top") << "100.5"
                                        << "0" << range << "xCoordEdit" << 0.0f << 0.0f;
    QTest::newRow("Y below the bottom") << "0"
                                        << "-100.01" << range << "yCoordEdit" << 0.0f << 0.0f;
    QTest::newRow("empty X") << ""
                             << "0" << notANumber << "xCoordEdit" << 0.0f << 0.0f;
    QTest::newRow("letters in Y") << "3"
                                  << "abc" << notANumber << "yCoordEdit" << 0.0f << 0.0f;
    // Text that starts with a number but goes on with letters is refused, so the whole text must
    // be a number.
    QTest::newRow("number then letters") << "12x"
                                         << "0" << notANumber << "xCoordEdit" << 0.0f << 0.0f;
    // nan and inf parse as floats but get the not-a-number message, not the range message.
    QTest::newRow("not a number") << "nan"
                                  << "0" << notANumber << "xCoordEdit" << 0.0f << 0.0f;
    QTest::newRow("infinite") << "inf"
                              << "0" << notANumber << "xCoordEdit" << 0.0f << 0.0f;
}

void PointSettingsDlgTest::okAcceptsOrRefusesTheText() {
    QFETCH(QString, textX);
    QFETCH(QString, textY);
    QFETCH(QString, refusal);
    QFETCH(QString, focusedEdit);
    QFETCH(float, acceptedX);
    QFETCH(float, acceptedY);
    CPointSettingsDlg dialog;
    dialog.show();
    // The dialog must be the active window so that the focus check after a refusal sees which edit
    // received focus.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.findChild<QLineEdit*>(QStringLiteral("xCoordEdit"))->setText(textX);
    dialog.findChild<QLineEdit*>(QStringLiteral("yCoordEdit"))->setText(textY);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    // An empty refusal means the row expects OK to close the dialog and store the parsed values.
    if (refusal.isEmpty()) {
        QVERIFY(m_prompts.messages.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.m_fX, acceptedX);
        QCOMPARE(dialog.m_fY, acceptedY);
    } else {
        QCOMPARE(m_prompts.messages.size(), 1);
        // The message prefix comes from the edit expected to hold focus: the row "letters in Y"
        // expects "Y Coord: please enter a number.".
        const QString field = focusedEdit == QStringLiteral("xCoordEdit")
                                  ? QStringLiteral("X Coord")
                                  : QStringLiteral("Y Coord");
        QCOMPARE(m_prompts.messages.first().text, field + QStringLiteral(": ") + refusal);
        QCOMPARE(m_prompts.messages.first().caption, QStringLiteral("Kestrum"));
        QVERIFY(dialog.isVisible());
        // After a refusal the dialog stays open and focus moves to the edit whose text was
        // refused.
        QCOMPARE(QApplication::focusWidget()->objectName(), focusedEdit);
    }
}

// Only relative positions and equal widths are checked, so any size of dialog unit passes as long
// as this arrangement holds.
void PointSettingsDlgTest::layoutFollowsTheDialogUnits() {
    CPointSettingsDlg dialog;
    const QRect ok = dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->geometry();
    const QRect editX = dialog.findChild<QLineEdit*>(QStringLiteral("xCoordEdit"))->geometry();
    const QRect editY = dialog.findChild<QLineEdit*>(QStringLiteral("yCoordEdit"))->geometry();
    // Buttons at the right, the X edit above the Y edit, everything inside the dialog.
    QVERIFY(ok.left() > editX.right());
    QVERIFY(editY.top() > editX.top());
    QVERIFY(dialog.rect().contains(ok) && dialog.rect().contains(editY));
    QCOMPARE(editX.width(), editY.width());
}

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(PointSettingsDlgTest)
#include "PointSettingsDlgTest.moc"
