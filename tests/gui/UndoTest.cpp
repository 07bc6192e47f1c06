// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and Redo of every edit of the arrangement: each edit, done the way a user does it, is
// taken back to the arrangement before it value by value and made again to the one after it; a
// drag and a whole annealing run are one step each; undo stops a run first and puts the
// results out of date; the keys work always and the Edit menu shows with Extended Menus.
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

#include "ArrangementSnapshot.h"
#include "CPointSettingsDlg.h"
#include "CSettingsDlg.h"
#include "CToolboxDlg.h"
#include "CommandIds.h"
#include "GuiTestSupport.h"
#include "WindowGlobals.h"

using namespace kestrum;

namespace {

// The first value in which two snapshots differ, or empty when they hold the same values.
QString FirstDifference(const ArrangementSnapshot& actual, const ArrangementSnapshot& expected) {
    // The count is compared first, so a changed count is reported as a count rather than as the
    // first slot it emptied or filled.
    if (actual.settings.electronCount != expected.settings.electronCount)
        return QStringLiteral("count %1, expected %2")
            .arg(actual.settings.electronCount)
            .arg(expected.settings.electronCount);
    // Walks all MaxCharges slots, not only the first electronCount, so values left in unused slots
    // also count as a difference. It reports the first slot whose position or pin differs.
    for (int i = 0; i < MaxCharges; ++i) {
        // Positions are compared exactly, so any float change, however small, is a difference.
        // They are widened to double only for the message.
        if (actual.chargeX[i] != expected.chargeX[i] || actual.chargeY[i] != expected.chargeY[i])
            return QStringLiteral("charge %1 at (%2, %3), expected (%4, %5)")
                .arg(i)
                .arg(double(actual.chargeX[i]))
                .arg(double(actual.chargeY[i]))
                .arg(double(expected.chargeX[i]))
                .arg(double(expected.chargeY[i]));
        if (actual.pinned[i] != expected.pinned[i])
            return QStringLiteral("pin of charge %1 is %2").arg(i).arg(actual.pinned[i]);
    }
    // This is reached only when the count, positions and pins all match. It leaves the rest of the
    // comparison to SameSnapshot, which by the message covers settings, the best arrangement and
    // the annealing values.
    if (!SameSnapshot(actual, expected))
        return QStringLiteral("settings, best arrangement or annealing values differ");
    // Callers compare this with QString() through QCOMPARE, so a mismatch prints the named value
    // instead of a bare failure.
    return QString();
}

using Edit = std::function<void(ProgramFixture&)>;

// Looked up through the fixture on every call, so each helper addresses the view the fixture holds
// at that moment.
CElectronChargesView* ChargesView(ProgramFixture& program) {
    return program.chargesView();
}

// A charge's coordinates are truncated to a view pixel, so a charge at (33.7, 44.2) is clicked at
// (33, 44). Simulation units are used directly as view pixels.
QPoint ChargePixel(ProgramFixture& program, int index) {
    return QPoint(static_cast<int>(program.sim().chargeX[index]),
                  static_cast<int>(program.sim().chargeY[index]));
}

// The tool is set before the click because what a left click does depends on the current tool.
void ClickWithTool(ProgramFixture& program, int tool, const QPoint& at) {
    program.app->Run().SetToolMode(tool);
    QTest::mouseClick(ChargesView(program), Qt::LeftButton, Qt::NoModifier, at);
}

// The press lands on the charge's own pixel, each point is a separate move, and the release is at
// the last point. The path must therefore not be empty.
void Drag(ProgramFixture& program, int index, const QList<QPoint>& path) {
    program.app->Run().SetToolMode(ToolMove);
    QTest::mousePress(ChargesView(program), Qt::LeftButton, Qt::NoModifier,
                      ChargePixel(program, index));
    // Several moves per drag let aDragIsOneStep check that a drag of many moves still makes a
    // single undo step.
    for (const QPoint& point : path) QTest::mouseMove(ChargesView(program), point);
    QTest::mouseRelease(ChargesView(program), Qt::LeftButton, Qt::NoModifier, path.last());
}

// Clicks OK on a Settings dialog with the number of electrons changed.
int SettingsWithElectrons(QDialog& dialog, const QString& electrons) {
    // The line edit and the button are found by object name, so these names must match the
    // dialog's own.
    dialog.show();
    dialog.findChild<QLineEdit*>(QStringLiteral("electronsEdit"))->setText(electrons);
    dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    dialog.hide();
    // The code that OK's click left is handed back to the onDialog hook as the dialog's answer.
    return dialog.result();
}

}  // namespace

class UndoTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Test mode keeps QSettings apart from the user's real settings, so clearing them here
        // touches only the test's.
        QStandardPaths::setTestModeEnabled(true);
        // Settings start empty, so Extended Menus is off, which keysWorkWithoutTheEditMenu checks.
        QSettings().clear();
    }
    void init();
    void cleanup();
    void everyEditIsUndoneAndRedoneExactly_data();
    void everyEditIsUndoneAndRedoneExactly();
    void aDragIsOneStep();
    void anAnnealingRunIsOneStep();
    void undoStopsARunningRelaxationAndPutsTheResultsOutOfDate();
    void newEditDropsTheStepsUndone();
    void keysWorkWithoutTheEditMenu();
    void editMenuShowsWithExtendedMenusAndNamesTheStep();

private:
    // Runs a command by its id through the router, the same way a menu item or key would.
    void Execute(int id) { m_program->app->Router().Execute(id); }
    // A snapshot of the simulation's current state, used as a value to compare arrangements.
    ArrangementSnapshot Now() const { return TakeSnapshot(m_program->sim()); }

    // One fixture per test function, made in init and dropped in cleanup, so no undo history
    // carries over from one test to the next.
    std::unique_ptr<ProgramFixture> m_program;
};

void UndoTest::init() {
    m_program = std::make_unique<ProgramFixture>();
    // A fixture that did not start would make every later check meaningless, so the test stops
    // here.
    QVERIFY(m_program->started);
    QVERIFY(ChargesView(*m_program));
}

void UndoTest::cleanup() {
    m_program.reset();
}

// In each row, prepare sets up state without making an undo step, edit acts as a user would, and
// step is the name the undo stack must give it.
void UndoTest::everyEditIsUndoneAndRedoneExactly_data() {
    QTest::addColumn<Edit>("prepare");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("step");

    // Used by rows whose edit changes the start-up arrangement with no preparation.
    const Edit nothing = [](ProgramFixture&) {};
    // The fixture's clock is fixed, so Randomize and New would give the arrangement start-up
    // gave; a later second gives another.
    const Edit laterClock = [](ProgramFixture& p) { p.sim().clockSeconds = [] { return 999LL; }; };

    QTest::newRow("add by click") << nothing << Edit([](ProgramFixture& p) {
        ClickWithTool(p, ToolAdd, QPoint(33, 44));
    }) << "Add Charge";
    QTest::newRow("remove by click") << nothing << Edit([](ProgramFixture& p) {
        ClickWithTool(p, ToolRemove, ChargePixel(p, 0));
    }) << "Remove Charge";
    // Pins charge 2. The unpin row sets the same pin directly first, so its click toggles the pin
    // off.
    QTest::newRow("pin by click") << nothing << Edit([](ProgramFixture& p) {
        ClickWithTool(p, ToolPin, ChargePixel(p, 2));
    }) << "Pin Charge";
    QTest::newRow("unpin by click")
        << Edit([](ProgramFixture& p) { p.sim().pinned[2] = 1; })
        << Edit([](ProgramFixture& p) { ClickWithTool(p, ToolPin, ChargePixel(p, 2)); })
        << "Unpin Charge";
    QTest::newRow("drag") << nothing << Edit([](ProgramFixture& p) {
        Drag(p, 1, {QPoint(70, 70), QPoint(80, 90), QPoint(150, 20)});
    }) << "Move Charge";
    // Ctrl+Shift+Right moves the charge picked for the keyboard, here charge 3.
    QTest::newRow("keyboard move") << nothing << Edit([](ProgramFixture& p) {
        ChargesView(p)->setFocus();
        ChargesView(p)->SelectKeyboardCharge(3);
        QTest::keyClick(ChargesView(p), Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    }) << "Move Charge";
    QTest::newRow("keyboard insert") << nothing << Edit([](ProgramFixture& p) {
        ChargesView(p)->setFocus();
        QTest::keyClick(ChargesView(p), Qt::Key_Insert);
    }) << "Add Charge";
    // Removing charge 0 checks that undo puts each charge back at its own index, because
    // FirstDifference compares slot by slot.
    QTest::newRow("keyboard delete of the first") << nothing << Edit([](ProgramFixture& p) {
        ChargesView(p)->setFocus();
        ChargesView(p)->SelectKeyboardCharge(0);
        QTest::keyClick(ChargesView(p), Qt::Key_Delete);
    }) << "Remove Charge";
    QTest::newRow("point settings") << nothing << Edit([](ProgramFixture& p) {
        // The hook answers the dialog in place of a user. It writes the new position and returns
        // Accepted. It is cleared afterwards so that no later dialog is answered by it.
        p.prompts.onDialog = [](QDialog& dialog) {
            auto& point = static_cast<CPointSettingsDlg&>(dialog);
            point.m_fX = -60.5f;
            point.m_fY = 25.0f;
            return int(QDialog::Accepted);
        };
        // With no tool, a double-click on a charge opens its point settings.
        p.app->Run().SetToolMode(ToolNone);
        QTest::mouseDClick(ChargesView(p), Qt::LeftButton, Qt::NoModifier, ChargePixel(p, 4));
        p.prompts.onDialog = nullptr;
    }) << "Point Settings";
    // Charge 5 is pinned first, so the arrangement before the edit has a mixed pin pattern that
    // undo must restore exactly.
    QTest::newRow("pin all from the Toolbox")
        << Edit([](ProgramFixture& p) { p.sim().pinned[5] = 1; }) << Edit([](ProgramFixture& p) {
               p.app->Router().Execute(ID_TOOLS_TOOLBOX);
               g_pToolbox->findChild<QPushButton*>(QStringLiteral("pinAllButton"))->click();
           })
        << "Set All Pins";
    QTest::newRow("randomize") << laterClock << Edit([](ProgramFixture& p) {
        p.app->Router().Execute(ID_SIMULATION_RANDOMIZE);
    }) << "Randomize";
    QTest::newRow("restore minimum") << Edit([](ProgramFixture& p) {
        // Charges away from the best arrangement seen, without a step of their own.
        p.sim().MoveCharge(0, 20, 30);
        p.sim().MoveCharge(1, 180, 170);
    }) << Edit([](ProgramFixture& p) { p.app->Router().Execute(ID_SIMULATION_RESTORE_MINIMUM); })
                                     << "Restore Minimum";
    // This preparation adds a charge, sets a pin and moves the clock, so New changes the count,
    // the pins and the positions.
    QTest::newRow("new, with another count") << Edit([](ProgramFixture& p) {
        p.sim().clockSeconds = [] { return 999LL; };
        p.sim().AddCharge(40.0f, 50.0f);
        p.sim().pinned[0] = 1;
    }) << Edit([](ProgramFixture& p) { p.app->Router().Execute(ID_FILE_NEW); })
                                             << "New";
    QTest::newRow("open a file of 3 charges") << nothing << Edit([](ProgramFixture& p) {
        // Static, so the folder and its file last until the program exits rather than ending with
        // the lambda.
        static QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("three.kst"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The count line ends in a space and the positions include fractions, so undo and redo
        // must reproduce values read from the file.
        file.write("3 \n10.5 20\n30 40.25\n150 60\n");
        file.close();
        p.prompts.openFileName = path;
        p.app->Router().Execute(ID_FILE_OPEN);
        // Confirms the file opened before the test compares snapshots.
        QCOMPARE(p.sim().GetElectronCount(), 3);
    }) << "Open";
    QTest::newRow("settings, OK with 20 electrons") << nothing << Edit([](ProgramFixture& p) {
        p.prompts.onDialog = [](QDialog& dialog) {
            return SettingsWithElectrons(dialog, QStringLiteral("20"));
        };
        p.app->Router().Execute(ID_SIMULATION_SETTINGS);
        p.prompts.onDialog = nullptr;
    }) << "Settings";
}

void UndoTest::everyEditIsUndoneAndRedoneExactly() {
    QFETCH(Edit, prepare);
    QFETCH(Edit, edit);
    QFETCH(QString, step);
    ProgramFixture& program = *m_program;
    // Runs before the "before" snapshot is taken, so the preparation is not part of the step under
    // test.
    prepare(program);
    const ArrangementSnapshot before = Now();
    edit(program);
    const ArrangementSnapshot after = Now();
    // Catches a row that would otherwise pass without the edit changing anything.
    QVERIFY2(!FirstDifference(after, before).isEmpty(), "the edit changed nothing");
    QCOMPARE(program.app->Run().UndoText(), step);

    Execute(ID_EDIT_UNDO);
    QCOMPARE(FirstDifference(Now(), before), QString());
    // The edit is the only step, since preparation made none, so one undo empties the stack.
    QVERIFY(!program.app->Run().CanUndo());
    QCOMPARE(program.app->Run().RedoText(), step);
    // The window shows what came back: the count pane follows at the next idle pass.
    program.frame()->UpdateStatusPanes();
    // The status panes are refreshed by hand because they otherwise update only on the next idle
    // pass.
    QCOMPARE(program.countPane()->text(), QString::number(before.settings.electronCount));

    Execute(ID_EDIT_REDO);
    QCOMPARE(FirstDifference(Now(), after), QString());
    QVERIFY(!program.app->Run().CanRedo());

    // And back once more: a step goes back and forth as often as asked.
    Execute(ID_EDIT_UNDO);
    // A step undone a second time, after the redo, must land on the same values.
    QCOMPARE(FirstDifference(Now(), before), QString());
}

void UndoTest::aDragIsOneStep() {
    ProgramFixture& program = *m_program;
    const ArrangementSnapshot start = Now();
    Drag(program, 0, {QPoint(30, 30), QPoint(40, 35), QPoint(50, 40), QPoint(60, 45)});
    // The charge ends at the release point, so x is 60.
    QCOMPARE(program.sim().chargeX[0], 60.0f);
    const ArrangementSnapshot dragged = Now();
    // A second drag is a second step.
    Drag(program, 0, {QPoint(100, 150), QPoint(120, 160)});

    // Two drags make two steps: the first undo returns to the end of the first drag.
    Execute(ID_EDIT_UNDO);
    QCOMPARE(FirstDifference(Now(), dragged), QString());
    Execute(ID_EDIT_UNDO);
    QCOMPARE(FirstDifference(Now(), start), QString());
    QVERIFY(!program.app->Run().CanUndo());
}

void UndoTest::anAnnealingRunIsOneStep() {
    ProgramFixture& program = *m_program;
    RunController& run = program.app->Run();
    const ArrangementSnapshot beforeRun = Now();
    Execute(ID_ACCEL_ANNEAL);
    // Five idle passes let the run move charges while annealStopped stays 0, meaning the run is
    // still going.
    for (int level = 0; level < 5; ++level) run.RunIdleSlices();
    QCOMPARE(program.sim().annealStopped, 0);
    QCOMPARE(run.UndoText(), QStringLiteral("Anneal"));
    const ArrangementSnapshot annealed = Now();
    QVERIFY(!FirstDifference(annealed, beforeRun).isEmpty());

    // Undo while the run goes on: the run stops first, then the whole run goes back.
    Execute(ID_EDIT_UNDO);
    // Undo stopped the run before restoring the arrangement.
    QCOMPARE(program.sim().annealStopped, 1);
    QCOMPARE(FirstDifference(Now(), beforeRun), QString());
    QVERIFY(!run.CanUndo());
    // A stopped run stays stopped: the next idle passes move nothing.
    for (int pass = 0; pass < 3; ++pass) run.RunIdleSlices();
    // The idle passes after undo move nothing, so the stopped run cannot drift away from the
    // restored values.
    QCOMPARE(FirstDifference(Now(), beforeRun), QString());

    Execute(ID_EDIT_REDO);
    QCOMPARE(FirstDifference(Now(), annealed), QString());

    // Anneal again and let a later edit end the run's step: two steps, the run and the edit.
    Execute(ID_EDIT_UNDO);
    // Starts again from the beforeRun arrangement that the undo restored.
    Execute(ID_ACCEL_ANNEAL);
    for (int level = 0; level < 3; ++level) run.RunIdleSlices();
    const ArrangementSnapshot secondRun = Now();
    // An edit made during the run closes the run's step, so undo takes back the edit alone first.
    ClickWithTool(program, ToolAdd, QPoint(15, 190));
    Execute(ID_EDIT_UNDO);
    QCOMPARE(FirstDifference(Now(), secondRun), QString());
    Execute(ID_EDIT_UNDO);
    QCOMPARE(FirstDifference(Now(), beforeRun), QString());
}

void UndoTest::undoStopsARunningRelaxationAndPutsTheResultsOutOfDate() {
    ProgramFixture& program = *m_program;
    RunController& run = program.app->Run();
    // The added charge gives undo a step whose undoing moves charges.
    ClickWithTool(program, ToolAdd, QPoint(150, 150));
    // Converging makes the potential ready, so the check after undo can show that it became out of
    // date.
    program.convergeRelaxation();
    QVERIFY(run.PotentialReady());
    run.StartRelaxation();
    QCOMPARE(program.sim().relaxStopped, 0);

    // Undoing the add stops the relaxation and clears the potential, because the charges changed.
    Execute(ID_EDIT_UNDO);
    QCOMPARE(program.sim().relaxStopped, 1);
    QVERIFY(!run.PotentialReady());
    QVERIFY(program.app->Results().PotentialOutOfDate());
    QCOMPARE(program.sim().potentialValid, 0);

    // Undoing a pin keeps the potential: the charges did not move.
    program.convergeRelaxation();
    // A pin change moves no charge, so undoing it keeps a potential that is ready.
    ClickWithTool(program, ToolPin, ChargePixel(program, 0));
    program.convergeRelaxation();
    Execute(ID_EDIT_UNDO);
    QCOMPARE(program.sim().pinned[0], 0);
    QVERIFY(run.PotentialReady());
}

void UndoTest::newEditDropsTheStepsUndone() {
    ProgramFixture& program = *m_program;
    ClickWithTool(program, ToolAdd, QPoint(20, 20));
    Execute(ID_EDIT_UNDO);
    QVERIFY(program.app->Run().CanRedo());
    ClickWithTool(program, ToolAdd, QPoint(180, 20));
    // A new edit after an undo clears the redo stack.
    QVERIFY(!program.app->Run().CanRedo());
    // Redo with nothing to redo changes nothing.
    const ArrangementSnapshot now = Now();
    Execute(ID_EDIT_REDO);
    QCOMPARE(FirstDifference(Now(), now), QString());
}

void UndoTest::keysWorkWithoutTheEditMenu() {
    ProgramFixture& program = *m_program;
    // Holds because initTestCase cleared the saved settings.
    QVERIFY(!program.app->ExtendedMenus());
    // The window must be active for key clicks to reach its shortcuts.
    QVERIFY(program.activate());
    const ArrangementSnapshot start = Now();
    ClickWithTool(program, ToolAdd, QPoint(20, 20));
    const ArrangementSnapshot added = Now();

    // Alt+Backspace undoes and Ctrl+Y redoes without the Edit menu being shown. Ctrl+Shift+Z also
    // undoes.
    QTest::keyClick(ChargesView(program), Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(FirstDifference(Now(), start), QString());
    QTest::keyClick(ChargesView(program), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(FirstDifference(Now(), added), QString());
    QTest::keyClick(ChargesView(program), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(FirstDifference(Now(), start), QString());

    // Ctrl+Z stays Stop: it takes nothing back.
    QTest::keyClick(ChargesView(program), Qt::Key_Y, Qt::ControlModifier);
    // The charges are back at added when the run starts.
    program.app->Router().Execute(ID_ACCEL_ANNEAL);
    QTest::keyClick(ChargesView(program), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(program.sim().annealStopped, 1);
    // Ctrl+Z stopped the run before any idle pass, so nothing moved and no step was taken back.
    QCOMPARE(FirstDifference(Now(), added), QString());
}

void UndoTest::editMenuShowsWithExtendedMenusAndNamesTheStep() {
    // Reads the menu titles of whichever menu bar the frame currently shows.
    const auto titles = [this] {
        QStringList texts;
        for (QAction* action : m_program->frame()->menuBar()->actions()) texts << action->text();
        return texts;
    };
    QVERIFY(!titles().contains(QStringLiteral("&Edit")));
    Execute(ID_VIEW_EXTENDED_MENUS);
    QCOMPARE(titles(), (QStringList{"&File", "&Edit", "&View", "&Simulation", "&Tools", "&Palette",
                                    "&Help"}));

    // The first of the child frame's extended menus is the Edit menu.
    QMenu* edit = m_program->frame()->ExtendedMenus(IDR_CHILDFRAME).front();
    QCOMPARE(MenuTexts(edit), (QStringList{"&Undo\tAlt+Backspace", "&Redo\tCtrl+Y"}));
    // Undo is disabled while the stack is empty.
    QVERIFY(!MenuAction(edit, ID_EDIT_UNDO)->isEnabled());
    Drag(*m_program, 0, {QPoint(30, 30), QPoint(40, 35)});
    // The step's name goes between the item's text and its shortcut.
    QCOMPARE(MenuTexts(edit), (QStringList{"&Undo Move Charge\tAlt+Backspace", "&Redo\tCtrl+Y"}));
    MenuAction(edit, ID_EDIT_UNDO)->trigger();
    QCOMPARE(MenuTexts(edit), (QStringList{"&Undo\tAlt+Backspace", "&Redo Move Charge\tCtrl+Y"}));

    // The switch is remembered, and the main menu bar carries the Edit menu too.
    m_program = std::make_unique<ProgramFixture>();
    // A new fixture reads the switch back from the saved settings.
    QVERIFY(m_program->app->ExtendedMenus());
    // Closing the only window makes the frame show the main menu bar.
    m_program->openWindows().first()->close();
    // Polled, because the menu bar changes only after the close has gone through the event loop.
    QTRY_COMPARE(m_program->frame()->CurrentMenuBar(), int(IDR_MAINFRAME));
    QCOMPARE(titles(), (QStringList{"&File", "&Edit", "&View", "&Help"}));
    Execute(ID_VIEW_EXTENDED_MENUS);
    // Switching Extended Menus off drops the Edit menu from the main menu bar as well.
    QCOMPARE(titles(), (QStringList{"&File", "&View", "&Help"}));
}

QTEST_MAIN(UndoTest)
#include "UndoTest.moc"
