// SPDX-License-Identifier: GPL-3.0-or-later
// The Settings dialog through the Settings command: what it shows, which values
// it accepts and refuses and in what order, what OK, Cancel and Defaults do,
// and the runs its extreme values start.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <functional>

#include "CSettingsDlg.h"
#include "CommandIds.h"
#include "DialogTestSupport.h"
#include "GuiTestSupport.h"

using namespace kestrum;

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    // The counter only watches; it has no parent and keeps no pointer to the widget. Create it
    // before the action whose repaint is being counted, because paints that arrive earlier are not
    // seen.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    // Returning false lets every event, paint included, go on to the widget, so counting never
    // changes what the widget draws.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// findChild searches the whole tree below the dialog by object name and returns null when no child
// matches, so a renamed control breaks every lookup that uses the old name.
QLineEdit* Edit(QWidget* dialog, const QString& name) {
    return dialog->findChild<QLineEdit*>(name);
}

QComboBox* List(QWidget* dialog, const QString& name) {
    return dialog->findChild<QComboBox*>(name);
}

QPushButton* Button(QWidget* dialog, const QString& name) {
    return dialog->findChild<QPushButton*>(name);
}

QCheckBox* Check(QWidget* dialog, const QString& name) {
    return dialog->findChild<QCheckBox*>(name);
}

// Item texts are collected in index order, so comparing with a list checks the entries' order as
// well as their content.
QStringList Entries(QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    return entries;
}

// A real mouse click goes through the button's clicked signal and the dialog's own OK handling,
// rather than calling accept directly and skipping validation.
void PressOk(QWidget* dialog) {
    QTest::mouseClick(Button(dialog, QStringLiteral("okButton")), Qt::LeftButton);
}

// The value a field of the settings record holds, by the name of the edit that shows it.
double Stored(const SimulationSettings& settings, const QString& edit) {
    // The edit names are matched one by one; integer fields are widened to double, and any name
    // not listed here gives NaN. Each field used by the boundary table is listed.
    if (edit == "wallTopEdit") return settings.wallTop;
    if (edit == "wallLeftEdit") return settings.wallLeft;
    if (edit == "wallRightEdit") return settings.wallRight;
    if (edit == "wallBottomEdit") return settings.wallBottom;
    if (edit == "electronsEdit") return settings.electronCount;
    if (edit == "coolingFactorEdit") return settings.coolingFactor;
    if (edit == "trialsEdit") return settings.trialsPerTemperature;
    if (edit == "tempToStepRatioEdit") return settings.tempToStepRatio;
    if (edit == "toleranceEdit") return settings.tolerance;
    return std::nan("");
}

}  // namespace

// QtTest runs each private slot as a test in the order declared. It calls init before each test
// and cleanup after, so every test starts from a new program with the settings of a new
// simulation. A slot ending in _data fills the rows its namesake reads through QFETCH.
class SettingsDlgTest : public QObject {
    Q_OBJECT
private slots:
    // Test mode sends QStandardPaths to separate locations, so saved settings never reach the
    // user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    // Destroying the fixture after each test keeps a test's changed settings, pinned charges or
    // replaced clock from leaking into the next one.
    void cleanup() { m_program.reset(); }
    void showsTheSettingsOfANewSimulation();
    void looksLikeTheSettingsDialog();
    void acceptsAndRefusesAtTheBoundaries_data();
    void acceptsAndRefusesAtTheBoundaries();
    void refusesTheFirstBadFieldInExchangeOrder();
    void cancelAfterARefusalChangesNothing();
    void finishupListOpensOnAValidEntry_data();
    void finishupListOpensOnAValidEntry();
    void chosenEntriesAreStored();
    void okPutsEverySettingIntoForce();
    void okWithoutChangesPlacesTheChargesAnewAndRepaints();
    void defaultsFillInNewValuesWithoutApplyingThem();
    void aToleranceNeverMetRunsUntilStop();
    void ratioZeroStopsTheAnnealingAfterOneLevel();

private:
    // Runs the Settings command; `act` works the open dialog as a user would, and the
    // dialog's own result ends the command.
    void RunSettings(const std::function<void(CSettingsDlg&)>& act);

    // Owned here and rebuilt in init, so member functions can reach the current program without
    // passing it around.
    std::unique_ptr<ProgramFixture> m_program;
};

void SettingsDlgTest::init() {
    m_program = std::make_unique<ProgramFixture>();
    // Waiting for the frame to be exposed makes later focus, geometry and key-click checks run
    // against a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_program->frame()));
}

void SettingsDlgTest::RunSettings(const std::function<void(CSettingsDlg&)>& act) {
    // The hook holds `act` by reference. That reference is valid only during this call, which is
    // why the hook is cleared once Execute returns.
    m_program->prompts.onDialog = [&act](QDialog& dialog) {
        auto* settings = qobject_cast<CSettingsDlg*>(&dialog);
        // Any other dialog the command might raise is answered with Rejected, without being shown.
        if (!settings) return int(QDialog::Rejected);
        // Showing and activating the dialog lets QApplication::focusWidget and key clicks behave
        // as they would for a user. A failed wait is ignored here; a later focus check then fails
        // instead.
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        (void)QTest::qWaitForWindowActive(&dialog);
        // A failing QCOMPARE or QVERIFY inside `act` records the failure and returns only from the
        // lambda, so the dialog is still hidden and the command still ends normally.
        act(*settings);
        dialog.hide();
        // The command receives whatever result OK or Cancel set inside `act`, just as it would
        // from an exec that ran modally.
        return dialog.result();
    };
    // Execute runs the command synchronously. The dialog hook is called from inside it, so `act`
    // has finished before Execute returns.
    m_program->app->Router().Execute(ID_SIMULATION_SETTINGS);
    m_program->prompts.onDialog = nullptr;
}

void SettingsDlgTest::showsTheSettingsOfANewSimulation() {
    bool ran = false;
    RunSettings([&ran](CSettingsDlg& dialog) {
        ran = true;
        for (const char* wall : {"wallTopEdit", "wallLeftEdit", "wallRightEdit", "wallBottomEdit"})
            QCOMPARE(Edit(&dialog, wall)->text(), QStringLiteral("10"));
        QCOMPARE(Edit(&dialog, "electronsEdit")->text(), QStringLiteral("9"));
        QCOMPARE(Edit(&dialog, "coolingFactorEdit")->text(), QStringLiteral("0.85"));
        QCOMPARE(Edit(&dialog, "trialsEdit")->text(), QStringLiteral("50"));
        QCOMPARE(Edit(&dialog, "tempToStepRatioEdit")->text(), QStringLiteral("10"));
        QCOMPARE(Edit(&dialog, "toleranceEdit")->text(), QStringLiteral("0.0005"));
        QVERIFY(Check(&dialog, "animateRelaxationCheck")->isChecked());
        QVERIFY(Check(&dialog, "automaticCoolingCheck")->isChecked());
        QCOMPARE(Entries(List(&dialog, "methodList")),
                 (QStringList{"Direct+SOR", "Normal", "Directional"}));
        QCOMPARE(Entries(List(&dialog, "finishupList")),
                 (QStringList{"0", "25", "50", "75", "100"}));
        QCOMPARE(List(&dialog, "methodList")->currentText(), QStringLiteral("Direct+SOR"));
        QCOMPARE(List(&dialog, "finishupList")->currentText(), QStringLiteral("50"));
        // The focus starts on the first field.
        QCOMPARE(QApplication::focusWidget(), Edit(&dialog, "wallTopEdit"));
    });
    // Assertions inside the lambda prove nothing if it never ran, so the flag is checked outside
    // it.
    QVERIFY(ran);
    // Exactly one dialog proves the command opened the settings dialog once and raised no other
    // prompt.
    QCOMPARE(m_program->prompts.dialogsRun, 1);
}

void SettingsDlgTest::looksLikeTheSettingsDialog() {
    RunSettings([this](CSettingsDlg& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Settings"));
        // Owned by the main window.
        QCOMPARE(dialog.parentWidget(), m_program->frame());

        // Tab order: the template's.
        const QStringList tabOrder = {"wallTopEdit",
                                      "wallLeftEdit",
                                      "wallBottomEdit",
                                      "wallRightEdit",
                                      "animateRelaxationCheck",
                                      "automaticCoolingCheck",
                                      "electronsEdit",
                                      "coolingFactorEdit",
                                      "trialsEdit",
                                      "tempToStepRatioEdit",
                                      "toleranceEdit",
                                      "defaultsButton",
                                      "cancelButton",
                                      "okButton",
                                      "methodList",
                                      "finishupList"};
        // The walk starts at the first field and checks each name in turn before moving on. After
        // the last entry it must arrive back at the first one, so no other named tab stop sits in
        // the chain.
        QWidget* widget = Edit(&dialog, "wallTopEdit");
        for (const QString& name : tabOrder) {
            QCOMPARE(widget->objectName(), name);
            // Focus-chain members that Tab skips, that are hidden, or that have no object name,
            // such as a control's internal parts, are passed over until the next real tab stop.
            do {
                widget = widget->nextInFocusChain();
            } while (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(&dialog) ||
                     widget->objectName().isEmpty());
        }
        QCOMPARE(widget->objectName(), tabOrder.first());

        // The wall edits sit in their group like the sides of a square.
        auto* walls = dialog.findChild<QGroupBox*>(QStringLiteral("wallChargesGroup"));
        QCOMPARE(walls->title(), QStringLiteral("&Wall Charges"));
        // Geometry is relative to the parent. The four edits are compared with each other only
        // after the check below that they share the group as their parent.
        const QRect top = Edit(&dialog, "wallTopEdit")->geometry();
        const QRect left = Edit(&dialog, "wallLeftEdit")->geometry();
        const QRect right = Edit(&dialog, "wallRightEdit")->geometry();
        const QRect bottom = Edit(&dialog, "wallBottomEdit")->geometry();
        for (const char* wall : {"wallTopEdit", "wallLeftEdit", "wallRightEdit", "wallBottomEdit"})
            QCOMPARE(Edit(&dialog, wall)->parentWidget(), walls);
        // Top lies above left, and left lies above bottom, vertically.
        QVERIFY(top.bottom() < left.top() && left.bottom() < bottom.top());
        // Left lies left of top, and top lies left of right, so top sits in the middle column.
        QVERIFY(left.right() < top.left() && top.right() < right.left());
        // Left and right sit on the same row, like the two sides of the square.
        QCOMPARE(left.top(), right.top());
        // Each field of the two right-hand groups sits to the right of the text that names it.
        for (const char* field : {"electronsEdit", "trialsEdit", "toleranceEdit"}) {
            QWidget* edit = Edit(&dialog, field);
            // Every label whose buddy is this edit must end left of the edit's x, so its text
            // reads before the field.
            for (const QLabel* label : dialog.findChildren<QLabel*>()) {
                if (label->buddy() == edit) QVERIFY(label->geometry().right() < edit->x());
            }
        }
        // A default OK button means Enter in any edit presses OK and runs the same validation.
        QVERIFY(Button(&dialog, "okButton")->isDefault());

        // Every edit shows the widest value it accepts whole, without scrolling it.
        const QList<QPair<const char*, const char*>> widest = {
            {"wallTopEdit", "10000"},        {"wallLeftEdit", "10000"},
            {"wallRightEdit", "10000"},      {"wallBottomEdit", "10000"},
            {"electronsEdit", "128"},        {"coolingFactorEdit", "0.999999"},
            {"trialsEdit", "1000"},          {"tempToStepRatioEdit", "1000"},
            {"toleranceEdit", "0.000999999"}};
        // With the cursor at the end, a value too wide for the edit would make QLineEdit scroll
        // it. The caret would then still fit, but the point 5 pixels from the left would fall on a
        // later character instead of position 0.
        for (const auto& [name, text] : widest) {
            QLineEdit* edit = Edit(&dialog, name);
            edit->setText(QString::fromLatin1(text));
            edit->setCursorPosition(edit->text().size());
            const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            QVERIFY2(caret.right() < edit->width(), name);
            // Unscrolled, the first character still starts at the left inner edge.
            QVERIFY2(edit->cursorPositionAt(QPoint(5, edit->height() / 2)) == 0, name);
        }

        VERIFY_NONE(ClippedControls(&dialog));
        VERIFY_NONE(UnnamedControls(&dialog));
        QCOMPARE(AccessibleName(Edit(&dialog, "wallTopEdit")), QStringLiteral("Top wall charge"));
        QCOMPARE(AccessibleName(Edit(&dialog, "electronsEdit")),
                 QStringLiteral("Number of electrons"));
        QCOMPARE(AccessibleName(Edit(&dialog, "tempToStepRatioEdit")),
                 QStringLiteral("Temp to step ratio"));
        QCOMPARE(AccessibleName(List(&dialog, "finishupList")),
                 QStringLiteral("Finishup Iterations"));
        QCOMPARE(AccessibleName(Check(&dialog, "automaticCoolingCheck")),
                 QStringLiteral("Automatic Cooling"));
        QCOMPARE(AccessibleName(Button(&dialog, "defaultsButton")), QStringLiteral("Defaults"));
    });
}

// Each row sets one field to a text and presses OK. It names the exact message expected, or none
// when the value is accepted.
void SettingsDlgTest::acceptsAndRefusesAtTheBoundaries_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    // Empty when the value is accepted.
    QTest::addColumn<QString>("refusal");
    // The value the field must hold after an accepted OK. Refused rows give 0.0, which goes unread
    // because they are compared with the value before instead.
    QTest::addColumn<double>("stored");
    const QString electrons =
        QStringLiteral("Number of electrons: please enter an integer between 1 and 128.");
    // Both ends just outside 1 to 128 get the same range message, while 1 and 128 themselves are
    // accepted.
    QTest::newRow("0 electrons") << "electronsEdit"
                                 << "0" << electrons << 0.0;
    QTest::newRow("129 electrons") << "electronsEdit"
                                   << "129" << electrons << 0.0;
    QTest::newRow("1 electron") << "electronsEdit"
                                << "1"
                                << "" << 1.0;
    QTest::newRow("128 electrons") << "electronsEdit"
                                   << "128"
                                   << "" << 128.0;
    // A fraction gets a message without a range, so whether the value is a whole number is judged
    // apart from whether it is in range.
    QTest::newRow("a fraction of an electron")
        << "electronsEdit"
        << "12.5" << QStringLiteral("Number of electrons: please enter an integer.") << 0.0;
    QTest::newRow("cooling 1.5") << "coolingFactorEdit"
                                 << "1.5"
                                 << "Cooling factor: please enter a number between 0 and 1." << 0.0;
    // Together with the 1.5 row, this shows that the cooling factor's upper end of 1 is inclusive.
    QTest::newRow("cooling 1") << "coolingFactorEdit"
                               << "1"
                               << "" << 1.0;
    QTest::newRow("tolerance 0") << "toleranceEdit"
                                 << "0"
                                 << "Tolerance: please enter a number between 1e-09 and 1." << 0.0;
    // The setting is a float. 1e-9 is not exactly representable, so the expected value is 1e-9
    // rounded to float, then widened, to match what Stored returns.
    QTest::newRow("tolerance 1e-9") << "toleranceEdit"
                                    << "1e-9"
                                    << "" << double(1e-9f);
    // Empty text gets the message for a value that is not a number, not the range message.
    QTest::newRow("no tolerance") << "toleranceEdit"
                                  << ""
                                  << "Tolerance: please enter a number." << 0.0;
    QTest::newRow("wall 10000") << "wallLeftEdit"
                                << "10000"
                                << "" << 10000.0;
    QTest::newRow("wall below 0")
        << "wallBottomEdit"
        << "-0.5"
        << "Bottom wall charge: please enter a number between 0 and 10000." << 0.0;
    // A ratio of 0 is at the bottom of its range and is accepted; its effect on annealing is
    // traced in a later test.
    QTest::newRow("ratio 0") << "tempToStepRatioEdit"
                             << "0"
                             << "" << 0.0;
    // 1001 is one above the 1000 limit given in the message.
    QTest::newRow("1001 trials") << "trialsEdit"
                                 << "1001"
                                 << "Trials per temperature: please enter an integer between 0 and "
                                    "1000."
                                 << 0.0;
}

void SettingsDlgTest::acceptsAndRefusesAtTheBoundaries() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    QFETCH(double, stored);
    // Kept so refused rows can show that the field, and the electron count, did not change.
    const SimulationSettings before = *m_program->sim().settings;
    RunSettings([&](CSettingsDlg& dialog) {
        Edit(&dialog, field)->setText(text);
        PressOk(&dialog);
        // An accepted value must close the dialog with Accepted and raise no message. The lambda
        // returns early because RunSettings hides the dialog anyway.
        if (refusal.isEmpty()) {
            QVERIFY(m_program->prompts.messages.isEmpty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            return;
        }
        // A refusal shows one message, keeps the dialog open, and puts focus back on the refused
        // field so it can be corrected.
        QCOMPARE(m_program->prompts.messages.size(), 1);
        QCOMPARE(m_program->prompts.messages.first().text, refusal);
        QCOMPARE(m_program->prompts.messages.first().caption, QStringLiteral("Kestrum"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(QApplication::focusWidget(), Edit(&dialog, field));
        // Nothing is written while a field is refused.
        QCOMPARE(m_program->sim().settings->electronCount, before.electronCount);
    });
    // Accepted rows compare the stored value with the table; refused rows compare it with the
    // value before OK.
    const SimulationSettings& after = *m_program->sim().settings;
    if (refusal.isEmpty()) {
        QCOMPARE(Stored(after, field), stored);
    } else {
        QCOMPARE(Stored(after, field), Stored(before, field));
    }
}

void SettingsDlgTest::refusesTheFirstBadFieldInExchangeOrder() {
    RunSettings([this](CSettingsDlg& dialog) {
        // The walls are checked top, left, right, bottom; then the number of electrons.
        Edit(&dialog, "wallBottomEdit")->setText(QStringLiteral("-1"));
        Edit(&dialog, "electronsEdit")->setText(QStringLiteral("0"));
        Edit(&dialog, "wallRightEdit")->setText(QStringLiteral("x"));
        const QStringList expected = {"Right wall charge", "Bottom wall charge",
                                      "Number of electrons"};
        const QStringList fields = {"wallRightEdit", "wallBottomEdit", "electronsEdit"};
        for (int i = 0; i < expected.size(); ++i) {
            // Clearing before each press makes the size check count only the message from this
            // press.
            m_program->prompts.messages.clear();
            PressOk(&dialog);
            QCOMPARE(m_program->prompts.messages.size(), 1);
            QVERIFY(m_program->prompts.messages.first().text.startsWith(expected[i] + ": "));
            QCOMPARE(QApplication::focusWidget(), Edit(&dialog, fields[i]));
            // Correcting the refused field lets the next press move on to the next bad field.
            Edit(&dialog, fields[i])->setText(QStringLiteral("5"));
        }
        m_program->prompts.messages.clear();
        // With all three corrected, OK raises no message and closes the dialog. The top and left
        // walls were never changed and stay valid.
        PressOk(&dialog);
        QVERIFY(m_program->prompts.messages.isEmpty());
    });
    QCOMPARE(m_program->sim().settings->wallRight, 5.0f);
    QCOMPARE(m_program->sim().GetElectronCount(), 5);
}

void SettingsDlgTest::cancelAfterARefusalChangesNothing() {
    Simulation& simulation = m_program->sim();
    const SimulationSettings before = *simulation.settings;
    // Kept to show that a cancelled dialog does not place the charges anew.
    const auto positions = simulation.chargeX;
    RunSettings([this](CSettingsDlg& dialog) {
        // The lists, tolerance and check box are changed first, so a partial write made before the
        // electron count is refused would show up below.
        List(&dialog, "methodList")->setCurrentIndex(2);
        List(&dialog, "finishupList")->setCurrentIndex(4);
        Edit(&dialog, "toleranceEdit")->setText(QStringLiteral("0.01"));
        Check(&dialog, "automaticCoolingCheck")->setChecked(false);
        Edit(&dialog, "electronsEdit")->setText(QStringLiteral("0"));
        PressOk(&dialog);
        QCOMPARE(m_program->prompts.messages.size(), 1);
        // Cancel after a refusal closes the dialog with Rejected, and none of the edits made
        // before it are kept.
        QTest::mouseClick(Button(&dialog, "cancelButton"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    });
    const SimulationSettings& after = *simulation.settings;
    QCOMPARE(after.relaxMethod, before.relaxMethod);
    QCOMPARE(after.finishupIterations, before.finishupIterations);
    QCOMPARE(after.tolerance, before.tolerance);
    QCOMPARE(after.automaticCooling, before.automaticCooling);
    QCOMPARE(after.electronCount, before.electronCount);
    QCOMPARE(simulation.chargeX, positions);
}

// The stored count and method are written directly into the settings before the dialog opens.
// Tracing the rows: 60 lies between 50 and 75 and opens on 50; 24 lies below 25 and opens on 0;
// -40 opens on the first entry and 250 on the last. Method -1 opens on the first entry and 7 on
// the last.
void SettingsDlgTest::finishupListOpensOnAValidEntry_data() {
    QTest::addColumn<int>("storedCount");
    QTest::addColumn<int>("storedMethod");
    QTest::addColumn<QString>("finishupEntry");
    QTest::addColumn<QString>("methodEntry");
    QTest::newRow("60 opens on 50") << 60 << 1 << "50"
                                    << "Normal";
    QTest::newRow("24 opens on 0") << 24 << 2 << "0"
                                   << "Directional";
    QTest::newRow("100") << 100 << 0 << "100"
                         << "Direct+SOR";
    QTest::newRow("negative: the first entry") << -40 << -1 << "0"
                                               << "Direct+SOR";
    QTest::newRow("beyond 100: the last entry") << 250 << 7 << "100"
                                                << "Directional";
}

void SettingsDlgTest::finishupListOpensOnAValidEntry() {
    QFETCH(int, storedCount);
    QFETCH(int, storedMethod);
    QFETCH(QString, finishupEntry);
    QFETCH(QString, methodEntry);
    // Written straight into the settings record, bypassing the dialog, to give it values the lists
    // do not contain.
    m_program->sim().settings->finishupIterations = storedCount;
    m_program->sim().settings->relaxMethod = storedMethod;
    RunSettings([&](CSettingsDlg& dialog) {
        QCOMPARE(List(&dialog, "finishupList")->currentText(), finishupEntry);
        QCOMPARE(List(&dialog, "methodList")->currentText(), methodEntry);
        PressOk(&dialog);
    });
    // OK stores what the lists showed, never a value outside them.
    QCOMPARE(m_program->sim().settings->finishupIterations, finishupEntry.toInt());
    // qBound maps the stored method onto the list's index range: -1 gives 0, 7 gives 2, and 1
    // stays 1.
    QCOMPARE(m_program->sim().settings->relaxMethod, qBound(0, storedMethod, 2));
}

void SettingsDlgTest::chosenEntriesAreStored() {
    RunSettings([](CSettingsDlg& dialog) {
        QComboBox* finishup = List(&dialog, "finishupList");
        // Focus must be on the combo box for the key clicks to reach it. On a closed list, Down
        // and Up move the current entry one step at a time.
        finishup->setFocus();
        // "75" is two entries below "50".
        QTest::keyClick(finishup, Qt::Key_Down);
        QTest::keyClick(finishup, Qt::Key_Down);
        // Starting from 50, two Downs pass 75 and land on 100, and one Up brings the list back to
        // 75.
        QCOMPARE(finishup->currentText(), QStringLiteral("100"));
        QTest::keyClick(finishup, Qt::Key_Up);
        QCOMPARE(finishup->currentText(), QStringLiteral("75"));
        // Index 1 is "Normal", which is stored as RelaxNormal.
        List(&dialog, "methodList")->setCurrentIndex(1);
        PressOk(&dialog);
    });
    QCOMPARE(m_program->sim().settings->finishupIterations, 75);
    QCOMPARE(m_program->sim().settings->relaxMethod, int(RelaxNormal));
}

void SettingsDlgTest::okPutsEverySettingIntoForce() {
    Simulation& simulation = m_program->sim();
    // Set to something other than 35, so the check after OK shows that OK resets the slowness.
    simulation.coolingSlowness = 80.0f;
    RunSettings([](CSettingsDlg& dialog) {
        Edit(&dialog, "electronsEdit")->setText(QStringLiteral("30"));
        Edit(&dialog, "wallTopEdit")->setText(QStringLiteral("50"));
        Edit(&dialog, "coolingFactorEdit")->setText(QStringLiteral("0.9"));
        Edit(&dialog, "trialsEdit")->setText(QStringLiteral("20"));
        Edit(&dialog, "tempToStepRatioEdit")->setText(QStringLiteral("5"));
        Edit(&dialog, "toleranceEdit")->setText(QStringLiteral("0.001"));
        Check(&dialog, "animateRelaxationCheck")->setChecked(false);
        List(&dialog, "methodList")->setCurrentIndex(2);
        List(&dialog, "finishupList")->setCurrentIndex(1);
        PressOk(&dialog);
    });
    const SimulationSettings& settings = *simulation.settings;
    // Only the top wall was edited; the other three keep the new-simulation value of 10.
    QCOMPARE(settings.wallTop, 50.0f);
    QCOMPARE(settings.wallBottom, 10.0f);
    QCOMPARE(settings.wallLeft, 10.0f);
    QCOMPARE(settings.wallRight, 10.0f);
    QCOMPARE(settings.electronCount, 30);
    QCOMPARE(settings.coolingFactor, 0.9f);
    QCOMPARE(settings.trialsPerTemperature, 20);
    QCOMPARE(settings.tempToStepRatio, 5);
    QCOMPARE(settings.tolerance, 0.001f);
    QCOMPARE(settings.animateRelaxation, 0);
    // The automatic cooling box was not touched and keeps its checked state.
    QCOMPARE(settings.automaticCooling, 1);
    QCOMPARE(settings.relaxMethod, int(RelaxDirectional));
    QCOMPARE(settings.finishupIterations, 25);
    // A new arrangement of 30 charges with its own starting temperature, and slowness 35.
    QCOMPARE(simulation.coolingSlowness, 35.0f);
    // The expected value is computed with the same float expression, so an exact compare works.
    // For example, energy 100 gives 0.78125, below the cap, while energy 400 gives 3.125, which is
    // capped at 2.
    QCOMPARE(simulation.temperature, std::fmin(2.0f, simulation.energy * 0.0078125f));
    for (int i = 0; i < 30; ++i) {
        QVERIFY(simulation.chargeX[i] >= 2.0f && simulation.chargeX[i] <= 200.0f);
        QVERIFY(simulation.chargeY[i] >= 2.0f && simulation.chargeY[i] <= 200.0f);
    }
    // The count pane may update later through the event loop, so QTRY_COMPARE keeps processing
    // events until the text matches or the wait runs out.
    QTRY_COMPARE(m_program->countPane()->text(), QStringLiteral("30"));
}

void SettingsDlgTest::okWithoutChangesPlacesTheChargesAnewAndRepaints() {
    Simulation& simulation = m_program->sim();
    CElectronChargesView* view = m_program->chargesView();
    // Pinning charge 2 before OK shows that the new placement leaves pinned charges where they
    // are.
    simulation.pinned[2] = 1;
    const auto before = simulation.chargeX;
    // A later second on the clock gives a different arrangement.
    simulation.clockSeconds = [] { return 7654321LL; };
    // Created before OK, so only paints caused by the new placement are counted.
    PaintCounter counter(view);
    RunSettings([](CSettingsDlg& dialog) { PressOk(&dialog); });
    QVERIFY(simulation.chargeX[0] != before[0]);
    QVERIFY(simulation.chargeX[1] != before[1]);
    // A pinned charge stays where it is.
    QCOMPARE(simulation.chargeX[2], before[2]);
    // Placing the charges anew also starts the annealing over at level 0.
    QCOMPARE(simulation.annealLevel, 0);
    // The repaint arrives through the event loop, so the count is polled until it rises.
    QTRY_VERIFY(counter.paints > 0);
}

void SettingsDlgTest::defaultsFillInNewValuesWithoutApplyingThem() {
    Simulation& simulation = m_program->sim();
    // The changed settings are put into force through the run controller, so the dialog opens on
    // values that all differ from the defaults.
    SimulationSettings changed = *simulation.settings;
    changed.SetWallCharges(50, 60, 70, 80);
    changed.SetElectronCount(30);
    changed.SetRelaxationParameters(RelaxDirectional, 100, 0.01f);
    changed.animateRelaxation = 0;
    m_program->app->Run().ApplySettings(changed);

    RunSettings([&](CSettingsDlg& dialog) {
        QCOMPARE(Edit(&dialog, "wallTopEdit")->text(), QStringLiteral("50"));
        // An invalid entry typed before Defaults must be overwritten without complaint, as the
        // trials check below shows.
        Edit(&dialog, "trialsEdit")->setText(QStringLiteral("abc"));
        QTest::mouseClick(Button(&dialog, "defaultsButton"), Qt::LeftButton);
        for (const char* wall : {"wallTopEdit", "wallLeftEdit", "wallRightEdit", "wallBottomEdit"})
            QCOMPARE(Edit(&dialog, wall)->text(), QStringLiteral("10"));
        QCOMPARE(Edit(&dialog, "electronsEdit")->text(), QStringLiteral("9"));
        QCOMPARE(Edit(&dialog, "coolingFactorEdit")->text(), QStringLiteral("0.85"));
        QCOMPARE(Edit(&dialog, "trialsEdit")->text(), QStringLiteral("50"));
        QCOMPARE(Edit(&dialog, "toleranceEdit")->text(), QStringLiteral("0.0005"));
        QCOMPARE(List(&dialog, "methodList")->currentText(), QStringLiteral("Direct+SOR"));
        QCOMPARE(List(&dialog, "finishupList")->currentText(), QStringLiteral("50"));
        QVERIFY(Check(&dialog, "animateRelaxationCheck")->isChecked());
        // Defaults only fills in the fields; the dialog stays open and nothing reaches the
        // settings until OK.
        QVERIFY(dialog.isVisible());
        // Nothing is applied yet.
        QCOMPARE(simulation.settings->wallTop, 50.0f);
        QCOMPARE(simulation.GetElectronCount(), 30);
        QTest::mouseClick(Button(&dialog, "cancelButton"), Qt::LeftButton);
    });
    // Cancel after Defaults leaves every changed setting in force.
    QCOMPARE(simulation.settings->wallTop, 50.0f);
    QCOMPARE(simulation.settings->relaxMethod, int(RelaxDirectional));
    QCOMPARE(simulation.GetElectronCount(), 30);

    // Defaults followed by OK does apply the defaults, including the electron count and the list
    // choices.
    RunSettings([](CSettingsDlg& dialog) {
        QTest::mouseClick(Button(&dialog, "defaultsButton"), Qt::LeftButton);
        PressOk(&dialog);
    });
    QCOMPARE(simulation.settings->wallTop, 10.0f);
    QCOMPARE(simulation.settings->relaxMethod, int(RelaxDirectSor));
    QCOMPARE(simulation.settings->finishupIterations, 50);
    QCOMPARE(simulation.settings->animateRelaxation, 1);
    QCOMPARE(simulation.GetElectronCount(), 9);
}

void SettingsDlgTest::aToleranceNeverMetRunsUntilStop() {
    RunSettings([](CSettingsDlg& dialog) {
        Edit(&dialog, "toleranceEdit")->setText(QStringLiteral("1e-9"));
        PressOk(&dialog);
    });
    // The smallest tolerance the dialog accepts, stored as its float value.
    QCOMPARE(m_program->sim().settings->tolerance, 1e-9f);
    RunController& run = m_program->app->Run();
    Simulation& simulation = m_program->sim();
    QVERIFY(m_program->activate());
    // Ctrl+P reaches the frame only when it is the active window, which is why the window is
    // activated first.
    QTest::keyClick(m_program->frame(), Qt::Key_P, Qt::ControlModifier);
    // At least 100 slices run without the relaxation stopping, because this tolerance is not met.
    QTRY_VERIFY(run.RelaxSlices() >= 100);
    QCOMPARE(simulation.relaxStopped, 0);
    QTRY_COMPARE(m_program->statusPane()->text(), QStringLiteral("Calculating Potential..."));
    // The interface answers while the relaxation runs: Ctrl+Z ends it at once.
    QVERIFY(m_program->activate());
    // The key is handled at once during the run; relaxStopped is checked right away, without
    // polling.
    QTest::keyClick(m_program->frame(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(simulation.relaxStopped, 1);
    // The slice count stays the same over 100 ms of event processing, so no slice runs after the
    // stop.
    const int slices = run.RelaxSlices();
    QTest::qWait(100);
    QCOMPARE(run.RelaxSlices(), slices);
    QVERIFY(!run.PotentialReady());
    QTRY_COMPARE(m_program->statusPane()->text(), QStringLiteral("Idle."));
}

void SettingsDlgTest::ratioZeroStopsTheAnnealingAfterOneLevel() {
    RunSettings([](CSettingsDlg& dialog) {
        Edit(&dialog, "tempToStepRatioEdit")->setText(QStringLiteral("0"));
        PressOk(&dialog);
    });
    Simulation& simulation = m_program->sim();
    QCOMPARE(simulation.settings->tempToStepRatio, 0);
    const auto before = simulation.chargeX;
    // With a ratio of 0, the single level that runs has a step size of 0, so no charge moves and
    // annealing stops after level 1.
    m_program->app->Router().Execute(ID_ACCEL_ANNEAL);
    QTRY_COMPARE(simulation.annealStopped, 1);
    QCOMPARE(simulation.GetAnnealLevel(), 1);
    QCOMPARE(simulation.GetStepSize(), 0.0f);
    QCOMPARE(simulation.chargeX, before);
    QTRY_COMPARE(m_program->statusPane()->text(), QStringLiteral("Not active."));
    // The program goes on as usual: the next command runs.
    m_program->app->Router().Execute(ID_SIMULATION_RANDOMIZE);
    QCOMPARE(simulation.GetAnnealLevel(), 0);
}

// QTEST_MAIN creates the QApplication and runs the private slots; the moc file included below
// provides the slot metadata.
QTEST_MAIN(SettingsDlgTest)
#include "SettingsDlgTest.moc"
