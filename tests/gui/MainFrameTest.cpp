// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its two menu bars and their order, the update rules that
// grey and check items, the keys, and the status bar with its panes.
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

#include "CommandIds.h"
#include "GuiTestSupport.h"

using namespace kestrum;

namespace {

// Status Bar, then the pictures' switches, the overlays, the annealing plot and Live Potential, all
// off until the user turns them on.
const QStringList kViewMenu{"&Status Bar",
                            "-",
                            "Colour Legend",
                            "Units in Pictures",
                            "Scale Pictures to Window",
                            "Pointer Read-out",
                            "Picture Export and Copy",
                            "-",
                            "Equipotential Lines",
                            "Lines at 5 Levels",
                            "Lines at 10 Levels",
                            "Lines at 20 Levels",
                            "Field Arrows",
                            "-",
                            "&Probes",
                            "Annealing Plot",
                            "-",
                            "Run Results",
                            "Extended Menus",
                            "-",
                            "Exact Potential",
                            "&Grid Resolution",
                            "-",
                            "Live Potential"};

}  // namespace

// Qt Test suite for the main window. Each test slot builds its own ProgramFixture, so windows and
// menus never carry over from one test to the next. Stored settings are cleared separately in
// init().
class MainFrameTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test.
    void initTestCase();
    // Qt Test calls this before every test function.
    void init();
    void statusPanesShowIdleAndCountAfterStartup();
    void captionIsTheTitleAloneWithAMaximisedChild();
    void childMenuBarHasItsMenusInOrder();
    void mainMenuBarShowsWhenNoChildWindowIsOpen();
    void updateRulesGreyAndCheckItems();
    // Qt Test runs keysSendTheirOwnCommands once for each row this function adds, with the row's
    // key and command fetched by column name.
    void keysSendTheirOwnCommands_data();
    void keysSendTheirOwnCommands();
    void keysWithoutHandlerDoNothing();
    void paneWidthFollowsItsText();
    void statusBarCanBeHiddenWhileTheTimerGoesOn();
};

void MainFrameTest::initTestCase() {
    // Puts QStandardPaths in test mode before any fixture starts, so the locations it reports are
    // the test ones rather than the user's.
    QStandardPaths::setTestModeEnabled(true);
}

void MainFrameTest::init() {
    // Removes the recent-file list and the picture switches before each test, so no test sees
    // menus or view state that an earlier one stored under those keys.
    QSettings settings;
    settings.remove(QStringLiteral("Recent File List"));
    settings.remove(QStringLiteral("Pictures"));
}

void MainFrameTest::statusPanesShowIdleAndCountAfterStartup() {
    ProgramFixture program;
    // The status pane reaches "Idle." only after events have run, so QTRY_COMPARE polls for it.
    // The count pane already reads 9, and pane 0 holds the frame's own "Ready" text.
    QTRY_COMPARE(program.statusPane()->text(), QStringLiteral("Idle."));
    QCOMPARE(program.countPane()->text(), QStringLiteral("9"));
    QCOMPARE(program.frame()->Pane(0)->text(), QStringLiteral("Ready"));
}

void MainFrameTest::captionIsTheTitleAloneWithAMaximisedChild() {
    ProgramFixture program;
    QVERIFY(QTest::qWaitForWindowExposed(program.frame()));
    // Opening the Notebook beside the startup child gives at least two windows, so
    // activateNextSubWindow below has another child to switch to.
    program.app->Router().Execute(ID_TOOLS_NOTEBOOK);
    for (QMdiSubWindow* child : program.openWindows()) {
        child->showMaximized();
        // Events are processed after each change of the child's state, so the frame has had its
        // chance to update its title before the comparison.
        QCoreApplication::processEvents();
        QCOMPARE(program.frame()->windowTitle(), QStringLiteral("Kestrum"));
        // Another child activated while maximised, and back to normal size.
        program.client()->activateNextSubWindow();
        QCoreApplication::processEvents();
        QCOMPARE(program.frame()->windowTitle(), QStringLiteral("Kestrum"));
        child->showNormal();
        QCoreApplication::processEvents();
        QCOMPARE(program.frame()->windowTitle(), QStringLiteral("Kestrum"));
    }
}

void MainFrameTest::childMenuBarHasItsMenusInOrder() {
    ProgramFixture program;
    // With the startup child open, the frame shows the IDR_CHILDFRAME bar.
    QCOMPARE(program.frame()->CurrentMenuBar(), int(IDR_CHILDFRAME));
    QStringList titles;
    for (QAction* action : program.frame()->menuBar()->actions()) titles.append(action->text());
    QCOMPARE(titles, (QStringList{"&File", "&View", "&Simulation", "&Tools", "&Palette", "&Help"}));

    // MenuBarMenus keeps the menus in menu-bar order, so menus[2] is Simulation and menus[4] is
    // Palette throughout these tests.
    const std::vector<QMenu*>& menus = program.frame()->MenuBarMenus(IDR_CHILDFRAME);
    // Text after a tab is the key that Qt draws at the right of the item. It is part of the label
    // only, as the empty shortcut checked at the end shows.
    QCOMPARE(MenuTexts(menus[0]),
             (QStringList{"&New\tCtrl+N", "&Open...\tCtrl+O", "&Close", "&Save...\tCtrl+S",
                          "Sa&ve Notebook...", "-", "Recent File", "-", "E&xit"}));
    QCOMPARE(MenuTexts(menus[1]), kViewMenu);
    QCOMPARE(MenuTexts(menus[2]),
             (QStringList{"&Settings", "Restore &Minimum", "&Randomize Charges\tCtrl-R", "-",
                          "&Anneal\tCtrl-A", "Calculate &Potential\tCtrl-P", "Calculate &Field",
                          "-", "S&top\tCtrl-Z"}));
    QCOMPARE(MenuTexts(menus[3]), (QStringList{"&Toolbox\tCtrl-T", "&Notebook"}));
    QCOMPARE(MenuTexts(menus[4]), (QStringList{"&Gray Scale", "Gray Scale &Inverse", "&Radioactive",
                                               "&Spectrum", "&Earth", "&Desert", "&Cosmic"}));
    QCOMPARE(MenuTexts(menus[5]), QStringList{"&About Kestrum..."});

    QAction* newItem = MenuAction(menus[0], ID_FILE_NEW);
    // Status tips are the texts Qt sends to the status bar while the pointer rests on an item.
    QCOMPARE(newItem->statusTip(), QStringLiteral("Generate New Electron Charges"));
    QAction* anneal = MenuAction(menus[2], ID_SIMULATION_ANNEAL);
    QCOMPARE(anneal->statusTip(), QStringLiteral("Anneal the charges"));
    // Menu items carry only a label: the keys are separate commands.
    QVERIFY(anneal->shortcut().isEmpty());
}

void MainFrameTest::mainMenuBarShowsWhenNoChildWindowIsOpen() {
    ProgramFixture program;
    // Closing the only child leaves no child window. The bar switch is polled because it may come
    // only after events run.
    program.openWindows().first()->close();
    QTRY_COMPARE(program.frame()->CurrentMenuBar(), int(IDR_MAINFRAME));
    QStringList titles;
    for (QAction* action : program.frame()->menuBar()->actions()) titles.append(action->text());
    QCOMPARE(titles, (QStringList{"&File", "&View", "&Help"}));
    const std::vector<QMenu*>& menus = program.frame()->MenuBarMenus(IDR_MAINFRAME);
    QCOMPARE(MenuTexts(menus[0]),
             (QStringList{"&New\tCtrl+N", "&Open...\tCtrl+O", "-", "Recent File", "-", "E&xit"}));
    // Both bars share the same View menu contents.
    QCOMPARE(MenuTexts(menus[1]), kViewMenu);
    QCOMPARE(MenuTexts(menus[2]), QStringList{"&About Kestrum..."});

    MenuAction(menus[0], ID_FILE_NEW)->trigger();
    // New from the main bar opens a child, and the child bar is back without any event processing.
    QCOMPARE(program.frame()->CurrentMenuBar(), int(IDR_CHILDFRAME));
}

void MainFrameTest::updateRulesGreyAndCheckItems() {
    ProgramFixture program;
    const std::vector<QMenu*>& menus = program.frame()->MenuBarMenus(IDR_CHILDFRAME);
    QMenu* simulationMenu = menus[2];
    Simulation& simulation = program.sim();

    // Stop is greyed while both stop flags are 1 and enabled if either is 0. Each flag is put back
    // to 1, so the later checks start from an idle simulation.
    QVERIFY(!MenuAction(simulationMenu, ID_SIMULATION_STOP)->isEnabled());
    simulation.annealStopped = 0;
    QVERIFY(MenuAction(simulationMenu, ID_SIMULATION_STOP)->isEnabled());
    simulation.annealStopped = 1;
    simulation.relaxStopped = 0;
    QVERIFY(MenuAction(simulationMenu, ID_SIMULATION_STOP)->isEnabled());
    simulation.relaxStopped = 1;

    // Calculate Field stays greyed until a relaxation has converged and the potential is ready.
    QVERIFY(!MenuAction(simulationMenu, ID_SIMULATION_CALC_FIELD)->isEnabled());
    program.convergeRelaxation();
    QVERIFY(MenuAction(simulationMenu, ID_SIMULATION_CALC_FIELD)->isEnabled());
    // Randomize, Anneal and Restore Minimum clear the flag again.
    for (int command : {int(ID_SIMULATION_RANDOMIZE), int(ID_SIMULATION_ANNEAL),
                        int(ID_SIMULATION_RESTORE_MINIMUM)}) {
        // Converging first in every pass means each of the three commands starts from a ready
        // potential, so each one alone is shown to clear it.
        program.convergeRelaxation();
        QVERIFY(program.app->Run().PotentialReady());
        QVERIFY(program.app->Router().Execute(command));
        QVERIFY(!program.app->Run().PotentialReady());
    }
    // A disabled command is skipped even when something asks for it directly.
    QVERIFY(!program.app->Router().Execute(ID_SIMULATION_CALC_FIELD));
    // A refused command returns false and opens nothing, so only the startup child remains.
    QCOMPARE(program.openWindows().size(), 1);
    // The rule is asked again when a menu item runs, so an item shown enabled before the
    // state changed does nothing.
    program.convergeRelaxation();
    // The item is read while enabled. Randomize then clears the ready potential, and trigger()
    // must ask the rule again, so the window count stays at 1.
    QAction* calculateField = MenuAction(simulationMenu, ID_SIMULATION_CALC_FIELD);
    QVERIFY(calculateField->isEnabled());
    program.app->Router().Execute(ID_SIMULATION_RANDOMIZE);
    calculateField->trigger();
    QCOMPARE(program.openWindows().size(), 1);

    QMenu* fileMenu = menus[0];
    // Save Notebook is greyed until the Notebook window is opened. While it is open, the items
    // with ID_FILE_OPEN_MENU and ID_FILE_SAVE_MENU are greyed.
    QVERIFY(!MenuAction(fileMenu, ID_FILE_SAVE_NOTEBOOK)->isEnabled());
    MenuAction(menus[3], ID_TOOLS_NOTEBOOK)->trigger();
    QVERIFY(MenuAction(fileMenu, ID_FILE_SAVE_NOTEBOOK)->isEnabled());
    QVERIFY(!MenuAction(fileMenu, ID_FILE_OPEN_MENU)->isEnabled());
    QVERIFY(!MenuAction(fileMenu, ID_FILE_SAVE_MENU)->isEnabled());

    QMenu* paletteMenu = menus[4];
    MenuAction(paletteMenu, ID_PALETTE_EARTH)->trigger();
    // The palette number is the item's zero-based place in the menu: Earth, the fifth item, gives
    // 4, and Cosmic, the seventh, gives 6.
    QCOMPARE(program.app->GetPalette(), 4);
    // Emitting aboutToShow runs the same update pass that opening the menu would. Afterwards all
    // items are enabled and only the current palette is checked.
    emit paletteMenu->aboutToShow();
    for (QAction* action : paletteMenu->actions()) {
        QVERIFY(action->isEnabled());
        QCOMPARE(action->isChecked(), CommandRouter::CommandOf(action) == ID_PALETTE_EARTH);
    }
    MenuAction(paletteMenu, ID_PALETTE_COSMIC)->trigger();
    QCOMPARE(program.app->GetPalette(), 6);
    QVERIFY(!MenuAction(paletteMenu, ID_PALETTE_EARTH)->isChecked());
    QVERIFY(MenuAction(paletteMenu, ID_PALETTE_COSMIC)->isChecked());
}

void MainFrameTest::keysSendTheirOwnCommands_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expectedCommand");
    // Several keys send ID_ACCEL_ commands, which are separate from the menu items. Ctrl+Z must
    // therefore reach its handler even while the Stop item is greyed.
    QTest::newRow("Ctrl+A anneals") << int(Qt::Key_A) << int(ID_ACCEL_ANNEAL);
    QTest::newRow("Ctrl+Z stops while Stop is greyed") << int(Qt::Key_Z) << int(ID_ACCEL_STOP);
    QTest::newRow("Ctrl+R randomizes") << int(Qt::Key_R) << int(ID_SIMULATION_RANDOMIZE);
    QTest::newRow("Ctrl+N runs New") << int(Qt::Key_N) << int(ID_FILE_NEW);
    QTest::newRow("Ctrl+P calculates the potential")
        << int(Qt::Key_P) << int(ID_ACCEL_CALC_POTENTIAL);
    QTest::newRow("Ctrl+T opens the Toolbox") << int(Qt::Key_T) << int(ID_ACCEL_TOOLBOX);
    QTest::newRow("Ctrl+S saves") << int(Qt::Key_S) << int(ID_FILE_SAVE_CHARGES);
    QTest::newRow("Ctrl+O opens") << int(Qt::Key_O) << int(ID_FILE_OPEN);
}

void MainFrameTest::keysSendTheirOwnCommands() {
    QFETCH(int, key);
    QFETCH(int, expectedCommand);
    ProgramFixture program;
    // Activation must succeed so the key click lands on a focused charges view inside the active
    // frame.
    QVERIFY(program.activate());
    // Replace the handler of the expected number to see exactly which command a key sends.
    int received = 0;
    // The replacement handler writes the expected number. If the key sent any other command,
    // received stays 0 and the comparison fails.
    program.app->Router().SetHandler(expectedCommand,
                                     [&received, expectedCommand] { received = expectedCommand; });
    QTest::keyClick(program.chargesView(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(received, expectedCommand);
}

void MainFrameTest::keysWithoutHandlerDoNothing() {
    ProgramFixture program;
    QVERIFY(program.activate());
    Simulation& simulation = program.sim();
    const float firstX = simulation.chargeX[0];
    // Ctrl+C, Ctrl+V and Ctrl+X have no handler. The first charge's x position must be unchanged,
    // and Edit Copy must report itself disabled.
    for (int key : {int(Qt::Key_C), int(Qt::Key_V), int(Qt::Key_X)})
        QTest::keyClick(program.chargesView(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(simulation.chargeX[0], firstX);
    QVERIFY(!program.app->Router().Query(ID_EDIT_COPY).IsEnabled());

    // The real handlers behind two keys.
    QTest::keyClick(program.chargesView(), Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A requests one anneal and clears annealStopped.
    QCOMPARE(program.app->Run().AnnealRequested(), 1);
    QCOMPARE(simulation.annealStopped, 0);
    // Ctrl+Z sets both stop flags to 1.
    QTest::keyClick(program.chargesView(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(simulation.annealStopped, 1);
    QCOMPARE(simulation.relaxStopped, 1);
    // Stop leaves the request, so Anneal resumes where the run stood.
    QCOMPARE(program.app->Run().AnnealRequested(), 1);
}

void MainFrameTest::paneWidthFollowsItsText() {
    ProgramFixture program;
    QTRY_COMPARE(program.statusPane()->text(), QStringLiteral("Idle."));
    // The width is taken once "Idle." is showing, so it belongs to that text.
    const int idleWidth = program.statusPane()->width();
    // The text fits the pane inside its sunken edge and margins, with no more room than those.
    const int textWidth =
        program.statusPane()->fontMetrics().horizontalAdvance(QStringLiteral("Idle."));
    const QMargins margins = program.statusPane()->contentsMargins();
    QVERIFY(program.statusPane()->contentsRect().width() >= textWidth);
    // The width is the text's advance plus the left and right content margins plus the frame on
    // both sides. For example, a 30-pixel text with 2-pixel margins and a 1-pixel frame gives 30 +
    // 2 + 2 + 2 = 36.
    QCOMPARE(idleWidth,
             textWidth + margins.left() + margins.right() + 2 * program.statusPane()->frameWidth());
    // With relaxStopped at 0, the pane reads as a running potential. UpdateStatusPanes is called
    // directly instead of waiting for the timer.
    program.sim().relaxStopped = 0;
    program.frame()->UpdateStatusPanes();
    QCOMPARE(program.statusPane()->text(), QStringLiteral("Calculating Potential..."));
    QVERIFY(program.statusPane()->width() > idleWidth);
    // The wider pane has pushed its neighbour aside already, before any event is handled: a
    // busy run may paint before a posted re-layout would come.
    QVERIFY(program.statusPane()->geometry().right() < program.countPane()->geometry().left());
}

void MainFrameTest::statusBarCanBeHiddenWhileTheTimerGoesOn() {
    ProgramFixture program;
    QMenu* viewMenu = program.frame()->MenuBarMenus(IDR_CHILDFRAME)[1];
    QAction* statusBarItem = MenuAction(viewMenu, ID_VIEW_STATUS_BAR);
    // The Status Bar item starts checked.
    QVERIFY(statusBarItem->isChecked());
    statusBarItem->trigger();
    QVERIFY(program.frame()->statusBar()->isHidden());
    QVERIFY(!MenuAction(viewMenu, ID_VIEW_STATUS_BAR)->isChecked());
    // Hiding the bar leaves its timer running, with its one-second interval (1000 ms) unchanged.
    QVERIFY(program.frame()->StatusTimer()->isActive());
    QCOMPARE(program.frame()->StatusTimer()->interval(), 1000);
    // The item is looked up again rather than reused, and triggering it once more shows the bar.
    MenuAction(viewMenu, ID_VIEW_STATUS_BAR)->trigger();
    QVERIFY(!program.frame()->statusBar()->isHidden());
}

// QTEST_MAIN provides main(), which creates the application object the widgets need and runs every
// private slot. The moc include is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
