// Start-up state, the menus and their order, the keys, the update rules and
// the commands that reach the charges window, driven through the real widgets.
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include "CommandIds.h"
#include "GuiTestSupport.h"

// QtTest runs these private slots in declaration order, with initTestCase once and init before
// every test function and every data row. Each test builds its own ProgramFixture. Tests that
// change globals such as g_bPotentialReady or relaxStopped set them back before they end, so later
// steps and tests see the start-up values.
class StartupAndCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void startupLeavesOneChargesWindowAndNothingRunning();
    void statusPanesShowIdleAndCountAfterStartup();
    void childMenuBarHasItsMenusInOrder();
    void mainMenuBarShowsWhenNoChildWindowIsOpen();
    void contextMenuOfTheChargesView();
    void updateRulesGreyAndCheckItems();
    void keysSendTheirOwnCommands_data();
    void keysSendTheirOwnCommands();
    void keysWithoutHandlerDoNothing();
    void newReusesTheWindowAndReopensAClosedOne();
    void commandsWithTheWindowClosedChangeOnlyTheSimulation();
    void closingTheWindowClearsItsPointers();
    void laterWindowsOpenBesideTheChargesWindow_data();
    void laterWindowsOpenBesideTheChargesWindow();
    void paneWidthFollowsItsText();
    void statusBarCanBeHiddenWhileTheTimerGoesOn();
    void fileOnTheCommandLineJoinsTheRecentFiles();
    void missingFileOnTheCommandLineIsReported();
    void recentFileThatWasDeletedLeavesTheList();
};

// Test mode points QStandardPaths at test locations, and QSettings follows them.
// fileOnTheCommandLineJoinsTheRecentFiles checks this by looking for "qttest" in the settings file
// name, so the recent-file list written here never lands in the user's own profile.
void StartupAndCommandsTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
}

// The list is emptied before every test because fileOnTheCommandLineJoinsTheRecentFiles leaves an
// entry behind on purpose. Without this, start-up would not grey ID_FILE_MRU_FILE1, and the
// empty-list checks in the last two tests would fail.
void StartupAndCommandsTest::init() {
    QSettings settings;
    settings.remove(QStringLiteral("Recent File List"));
}

void StartupAndCommandsTest::startupLeavesOneChargesWindowAndNothingRunning() {
    ProgramFixture program;
    QVERIFY(program.started);
    QCOMPARE(program.frame()->windowTitle(), QStringLiteral("Kestrum"));
    // No display name is set: the window system would append it to every caption, so the
    // Point Settings dialog would read "Point Settings - Kestrum".
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    QCOMPARE(ApplicationTitle(), QStringLiteral("Kestrum"));
    // A fresh start opens exactly one child window, the charges view, at the top-left corner with
    // a 210 by 230 frame. g_pChargesView must point at that window's widget.
    const QList<QMdiSubWindow*> windows = program.openWindows();
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows.first()->windowTitle(), QStringLiteral("Electron Charges"));
    QCOMPARE(windows.first()->geometry(), QRect(0, 0, 210, 230));
    QVERIFY(g_pChargesView);
    QCOMPARE(static_cast<QWidget*>(g_pChargesView.data()), windows.first()->widget());
    QCOMPARE(g_pChargesView->accessibleName(), QStringLiteral("Electron Charges"));

    // These are the start-up defaults: nine charges and the listed annealing and relaxing
    // settings. The floats are compared exactly, so changing a default means changing this test
    // too.
    const Simulation& simulation = TheSimulation();
    QCOMPARE(simulation.GetElectronCount(), 9);
    QCOMPARE(simulation.settings->coolingFactor, 0.85f);
    QCOMPARE(simulation.settings->trialsPerTemperature, 50);
    QCOMPARE(simulation.settings->tempToStepRatio, 10);
    QCOMPARE(simulation.settings->relaxMethod, 0);
    QCOMPARE(simulation.settings->finishupIterations, 50);
    QCOMPARE(simulation.settings->tolerance, 0.0005f);
    QCOMPARE(simulation.settings->wallTop, 10.0f);
    QCOMPARE(simulation.GetCoolingSlowness(), 35.0f);
    // Only the nine created charges are checked. Each coordinate must fall between 2 and 200
    // inclusive.
    for (int i = 0; i < 9; ++i) {
        QVERIFY(simulation.chargeX[i] >= 2.0f && simulation.chargeX[i] <= 200.0f);
        QVERIFY(simulation.chargeY[i] >= 2.0f && simulation.chargeY[i] <= 200.0f);
    }
    // Both requests are 0 and both stopped flags are 1, so nothing anneals or relaxes at start.
    // The potential is not ready and palette 0 is selected.
    QCOMPARE(program.app->m_bAnnealRequested, 0);
    QCOMPARE(program.app->m_bRelaxRequested, 0);
    QCOMPARE(simulation.annealStopped, 1);
    QCOMPARE(simulation.relaxStopped, 1);
    QCOMPARE(g_bPotentialReady, 0);
    QCOMPARE(program.app->GetPalette(), 0);

    // Query returns a command's update state without running it. Stop is greyed because both loops
    // are stopped. The two field commands are greyed because g_bPotentialReady is 0. Save Notebook
    // is greyed because no notebook is open, and the first recent slot because init emptied the
    // list. QVERIFY2 prints the failing command number.
    CommandRouter& router = program.app->Router();
    for (int greyed : {int(ID_SIMULATION_STOP), int(ID_SIMULATION_CALC_FIELD),
                       int(ID_POPUP_CALC_FIELD), int(ID_FILE_SAVE_NOTEBOOK), int(ID_FILE_OPEN_MENU),
                       int(ID_FILE_SAVE_MENU), int(ID_FILE_MRU_FILE1)})
        QVERIFY2(!router.Query(greyed).IsEnabled(), qPrintable(QString::number(greyed)));
}

void StartupAndCommandsTest::statusPanesShowIdleAndCountAfterStartup() {
    ProgramFixture program;
    // The status text may be written after the fixture returns, so it is polled until it reads
    // "Idle.". The count pane shows the electron count, here 9, and pane 0 holds "Ready".
    QTRY_COMPARE(program.statusPane()->text(), QStringLiteral("Idle."));
    QCOMPARE(program.countPane()->text(), QStringLiteral("9"));
    QCOMPARE(program.frame()->Pane(0)->text(), QStringLiteral("Ready"));
}

void StartupAndCommandsTest::childMenuBarHasItsMenusInOrder() {
    ProgramFixture program;
    // While a child window is open, the frame shows the IDR_CHILDFRAME bar. Titles are compared
    // with their & mnemonics included.
    QCOMPARE(program.frame()->CurrentMenuBar(), int(IDR_CHILDFRAME));
    QStringList titles;
    for (QAction* action : program.frame()->menuBar()->actions()) titles.append(action->text());
    QCOMPARE(titles, (QStringList{"&File", "&View", "&Simulation", "&Tools", "&Palette", "&Help"}));

    // MenuBarMenus returns the menus in bar order, and later tests index them that way: 0 File, 1
    // View, 2 Simulation, 3 Tools, 4 Palette, 5 Help. MenuTexts writes "-" for a separator. Labels
    // are compared literally, including the key text after the tab, whether spelled Ctrl+N or
    // Ctrl-R.
    const std::vector<QMenu*>& menus = program.frame()->MenuBarMenus(IDR_CHILDFRAME);
    QCOMPARE(MenuTexts(menus[0]),
             (QStringList{"&New\tCtrl+N", "&Open...\tCtrl+O", "&Close", "&Save...\tCtrl+S",
                          "Sa&ve Notebook...", "-", "Recent File", "-", "E&xit"}));
    QCOMPARE(MenuTexts(menus[1]), QStringList{"&Status Bar"});
    QCOMPARE(MenuTexts(menus[2]),
             (QStringList{"&Settings", "Restore &Minimum", "&Randomize Charges\tCtrl-R", "-",
                          "&Anneal\tCtrl-A", "Calculate &Potential\tCtrl-P", "Calculate &Field",
                          "-", "S&top\tCtrl-Z"}));
    QCOMPARE(MenuTexts(menus[3]), (QStringList{"&Toolbox\tCtrl-T", "&Notebook"}));
    QCOMPARE(MenuTexts(menus[4]), (QStringList{"&Gray Scale", "Gray Scale &Inverse", "&Radioactive",
                                               "&Spectrum", "&Earth", "&Desert", "&Cosmic"}));
    QCOMPARE(MenuTexts(menus[5]), QStringList{"&About Kestrum..."});

    QAction* newItem = MenuAction(menus[0], ID_FILE_NEW);
    QCOMPARE(newItem->statusTip(), QStringLiteral("Generate New Electron Charges"));
    QAction* anneal = MenuAction(menus[2], ID_SIMULATION_ANNEAL);
    QCOMPARE(anneal->statusTip(), QStringLiteral("Anneal the charges"));
    // Menu items carry only a label: the keys are separate commands.
    QVERIFY(anneal->shortcut().isEmpty());
}

// Closing the only child window swaps in the IDR_MAINFRAME bar. The swap is polled because the
// close takes effect later. That bar holds only File, View and Help.
void StartupAndCommandsTest::mainMenuBarShowsWhenNoChildWindowIsOpen() {
    ProgramFixture program;
    program.openWindows().first()->close();
    QTRY_COMPARE(program.frame()->CurrentMenuBar(), int(IDR_MAINFRAME));
    QStringList titles;
    for (QAction* action : program.frame()->menuBar()->actions()) titles.append(action->text());
    QCOMPARE(titles, (QStringList{"&File", "&View", "&Help"}));
    const std::vector<QMenu*>& menus = program.frame()->MenuBarMenus(IDR_MAINFRAME);
    QCOMPARE(MenuTexts(menus[0]),
             (QStringList{"&New\tCtrl+N", "&Open...\tCtrl+O", "-", "Recent File", "-", "E&xit"}));
    QCOMPARE(MenuTexts(menus[1]), QStringList{"&Status Bar"});
    QCOMPARE(MenuTexts(menus[2]), QStringList{"&About Kestrum..."});

    // New from the main bar reopens the charges window, and the child bar is already back when
    // trigger returns.
    MenuAction(menus[0], ID_FILE_NEW)->trigger();
    QCOMPARE(program.frame()->CurrentMenuBar(), int(IDR_CHILDFRAME));
}

void StartupAndCommandsTest::contextMenuOfTheChargesView() {
    ProgramFixture program;
    // Both pop-up menus must carry an accessible name.
    QMenu* popup = program.frame()->PopupMenu(IDR_CHARGES_POPUP);
    QVERIFY(!popup->accessibleName().isEmpty());
    QVERIFY(!program.frame()->PopupMenu(IDR_IMAGE_POPUP)->accessibleName().isEmpty());
    QCOMPARE(MenuTexts(popup),
             (QStringList{"&Toolbox", "&Settings", "&Notebook", "-", "&Randomize", "&Anneal",
                          "Calculate &Potential", "Calculate &Field"}));
    // The pop-up's Calculate Field item follows g_bPotentialReady in the same way as the menu
    // item. The flag goes back to 0 so the Anneal step below starts from the start-up state.
    QVERIFY(!MenuAction(popup, ID_POPUP_CALC_FIELD)->isEnabled());
    g_bPotentialReady = 1;
    QVERIFY(MenuAction(popup, ID_POPUP_CALC_FIELD)->isEnabled());
    g_bPotentialReady = 0;

    QMenu* imagePopup = program.frame()->PopupMenu(IDR_IMAGE_POPUP);
    QCOMPARE(MenuTexts(imagePopup),
             (QStringList{"&Settings", "-", "&Gray Scale", "Gray Scale &Inverse", "&Radioactive",
                          "&Spectrum", "&Earth", "&Desert", "&Cosmic"}));

    // An entry of the pop-up runs the same handler as the menu.
    MenuAction(popup, ID_POPUP_ANNEAL)->trigger();
    // The Anneal entry sets the request to 1 and clears annealStopped.
    QCOMPARE(program.app->m_bAnnealRequested, 1);
    QCOMPARE(TheSimulation().annealStopped, 0);
}

void StartupAndCommandsTest::updateRulesGreyAndCheckItems() {
    ProgramFixture program;
    const std::vector<QMenu*>& menus = program.frame()->MenuBarMenus(IDR_CHILDFRAME);
    QMenu* simulationMenu = menus[2];
    Simulation& simulation = TheSimulation();

    // Stop is enabled when either loop is running, meaning annealStopped or relaxStopped is 0.
    // Each flag is put back to 1 before the next case is checked.
    QVERIFY(!MenuAction(simulationMenu, ID_SIMULATION_STOP)->isEnabled());
    simulation.annealStopped = 0;
    QVERIFY(MenuAction(simulationMenu, ID_SIMULATION_STOP)->isEnabled());
    simulation.annealStopped = 1;
    simulation.relaxStopped = 0;
    QVERIFY(MenuAction(simulationMenu, ID_SIMULATION_STOP)->isEnabled());
    simulation.relaxStopped = 1;

    QVERIFY(!MenuAction(simulationMenu, ID_SIMULATION_CALC_FIELD)->isEnabled());
    g_bPotentialReady = 1;
    QVERIFY(MenuAction(simulationMenu, ID_SIMULATION_CALC_FIELD)->isEnabled());
    // Randomize, Anneal and Restore Minimum clear the flag again.
    for (int command : {int(ID_SIMULATION_RANDOMIZE), int(ID_SIMULATION_ANNEAL),
                        int(ID_SIMULATION_RESTORE_MINIMUM)}) {
        // The flag is set again before each command, so each of the three is shown to clear it on
        // its own. Execute returns true when the handler ran.
        g_bPotentialReady = 1;
        QVERIFY(program.app->Router().Execute(command));
        QCOMPARE(g_bPotentialReady, 0);
    }
    // A disabled command is skipped even when something asks for it directly.
    QVERIFY(!program.app->Router().Execute(ID_SIMULATION_CALC_FIELD));
    QCOMPARE(program.openWindows().size(), 1);
    // The rule is asked again when a menu item runs, so an item shown enabled before the
    // state changed does nothing.
    g_bPotentialReady = 1;
    QAction* calculateField = MenuAction(simulationMenu, ID_SIMULATION_CALC_FIELD);
    QVERIFY(calculateField->isEnabled());
    g_bPotentialReady = 0;
    calculateField->trigger();
    QCOMPARE(program.openWindows().size(), 1);

    // Save Notebook becomes enabled once Tools > Notebook has opened a notebook. Open and Save in
    // the menu stay greyed even then.
    QMenu* fileMenu = menus[0];
    QVERIFY(!MenuAction(fileMenu, ID_FILE_SAVE_NOTEBOOK)->isEnabled());
    MenuAction(menus[3], ID_TOOLS_NOTEBOOK)->trigger();
    QVERIFY(MenuAction(fileMenu, ID_FILE_SAVE_NOTEBOOK)->isEnabled());
    QVERIFY(!MenuAction(fileMenu, ID_FILE_OPEN_MENU)->isEnabled());
    QVERIFY(!MenuAction(fileMenu, ID_FILE_SAVE_MENU)->isEnabled());

    QMenu* paletteMenu = menus[4];
    // Earth selects palette 4 and Cosmic selects 6. Emitting aboutToShow runs the update rules:
    // every palette item is enabled and only the current one is checked.
    MenuAction(paletteMenu, ID_PALETTE_EARTH)->trigger();
    QCOMPARE(program.app->GetPalette(), 4);
    emit paletteMenu->aboutToShow();
    for (QAction* action : paletteMenu->actions()) {
        QVERIFY(action->isEnabled());
        QCOMPARE(action->isChecked(), CommandRouter::CommandOf(action) == ID_PALETTE_EARTH);
    }
    // After Cosmic is triggered, the check has already moved, with no aboutToShow emitted in
    // between.
    MenuAction(paletteMenu, ID_PALETTE_COSMIC)->trigger();
    QCOMPARE(program.app->GetPalette(), 6);
    QVERIFY(!MenuAction(paletteMenu, ID_PALETTE_EARTH)->isChecked());
    QVERIFY(MenuAction(paletteMenu, ID_PALETTE_COSMIC)->isChecked());
}

void StartupAndCommandsTest::keysSendTheirOwnCommands_data() {
    // Each row pairs a Ctrl key with the command number it must send. Several keys send ID_ACCEL_
    // commands instead of the menu's command, so Ctrl+Z reaches its handler while the Stop menu
    // item is greyed at start.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expectedCommand");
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

void StartupAndCommandsTest::keysSendTheirOwnCommands() {
    QFETCH(int, key);
    QFETCH(int, expectedCommand);
    ProgramFixture program;
    // activate must succeed so the charges view has focus when the key is clicked.
    QVERIFY(program.activate());
    // Replace the handler of the expected number to see exactly which command a key sends.
    int received = 0;
    program.app->Router().SetHandler(expectedCommand,
                                     [&received, expectedCommand] { received = expectedCommand; });
    // If the key sends any other command, the replaced handler never runs and received stays 0, so
    // the compare fails.
    QTest::keyClick(program.chargesView(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(received, expectedCommand);
}

// Ctrl+C, Ctrl+V and Ctrl+X have no handler. The first charge does not move, and Copy reports
// itself disabled.
void StartupAndCommandsTest::keysWithoutHandlerDoNothing() {
    ProgramFixture program;
    QVERIFY(program.activate());
    Simulation& simulation = TheSimulation();
    const float firstX = simulation.chargeX[0];
    for (int key : {int(Qt::Key_C), int(Qt::Key_V), int(Qt::Key_X)})
        QTest::keyClick(program.chargesView(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(simulation.chargeX[0], firstX);
    QVERIFY(!program.app->Router().Query(ID_EDIT_COPY).IsEnabled());

    // The real handlers behind two keys.
    QTest::keyClick(program.chargesView(), Qt::Key_A, Qt::ControlModifier);
    // The real Ctrl+A handler sets the request and clears annealStopped. Ctrl+Z then sets both
    // stopped flags to 1.
    QCOMPARE(program.app->m_bAnnealRequested, 1);
    QCOMPARE(simulation.annealStopped, 0);
    QTest::keyClick(program.chargesView(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(simulation.annealStopped, 1);
    QCOMPARE(simulation.relaxStopped, 1);
    // Stop leaves the request, so Anneal resumes where the run stood.
    QCOMPARE(program.app->m_bAnnealRequested, 1);
}

// With the charges window already open, New keeps it. The count stays 1 and the view pointer is
// unchanged.
void StartupAndCommandsTest::newReusesTheWindowAndReopensAClosedOne() {
    ProgramFixture program;
    CElectronChargesView* first = program.chargesView();
    program.app->Router().Execute(ID_FILE_NEW);
    QCOMPARE(program.openWindows().size(), 1);
    QCOMPARE(program.chargesView(), first);

    // With another window in front, New repaints the charges window without raising it.
    QVERIFY(program.activate());
    program.app->Router().Execute(ID_TOOLS_NOTEBOOK);
    QMdiSubWindow* notebook = program.openWindows().last();
    program.client()->setActiveSubWindow(notebook);
    program.app->Router().Execute(ID_FILE_NEW);
    // The notebook is still the active window after New, and the charges view is the same object.
    // The close is polled because it takes effect later.
    QCOMPARE(program.client()->activeSubWindow(), notebook);
    QCOMPARE(program.chargesView(), first);
    notebook->close();
    QTRY_COMPARE(program.openWindows().size(), 1);

    program.openWindows().first()->close();
    QTRY_VERIFY(program.openWindows().isEmpty());
    // With every window closed, New builds a new charges window at the start-up place and caption.
    // g_pChargesView then points at the new widget.
    program.app->Router().Execute(ID_FILE_NEW);
    const QList<QMdiSubWindow*> windows = program.openWindows();
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows.first()->geometry(), QRect(0, 0, 210, 230));
    QCOMPARE(windows.first()->windowTitle(), QStringLiteral("Electron Charges"));
    QVERIFY(g_pChargesView);
    QCOMPARE(static_cast<QWidget*>(g_pChargesView.data()), windows.first()->widget());
}

void StartupAndCommandsTest::commandsWithTheWindowClosedChangeOnlyTheSimulation() {
    ProgramFixture program;
    Simulation& simulation = TheSimulation();
    program.openWindows().first()->close();
    // Closing the window clears g_pChargesView, and the simulation stays in place.
    QVERIFY(!g_pChargesView);

    int tick = 0;
    // The replaced clock returns 1000, 1001, 1002 and so on, so no two reads give the same value.
    // Randomize is then expected to move the first charge.
    simulation.clockSeconds = [&tick] { return 1000LL + tick++; };
    const float before = simulation.chargeX[0];
    program.app->Router().Execute(ID_SIMULATION_RANDOMIZE);
    QVERIFY(simulation.chargeX[0] != before);
    program.app->Router().Execute(ID_SIMULATION_RESTORE_MINIMUM);
    QVERIFY(program.openWindows().isEmpty());

    // Anneal without the window: the next idle pass drops the request and nothing runs.
    program.app->Router().Execute(ID_SIMULATION_ANNEAL);
    QCOMPARE(simulation.annealStopped, 0);
    QTRY_COMPARE(program.app->m_bAnnealRequested, 0);
    QCOMPARE(simulation.annealLevel, 0);

    // The keys belong to the main window, so they work with no child window open.
    QVERIFY(program.activate());
    const float beforeKey = simulation.chargeX[0];
    // The keys go to the frame itself, since no child window is open. Ctrl+R moves a charge,
    // Ctrl+Z stops, and Ctrl+N opens the charges window again.
    QTest::keyClick(program.frame(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(simulation.chargeX[0] != beforeKey);
    QTest::keyClick(program.frame(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(simulation.annealStopped, 1);
    QTest::keyClick(program.frame(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(program.openWindows().size(), 1);
    QVERIFY(g_pChargesView);
}

void StartupAndCommandsTest::closingTheWindowClearsItsPointers() {
    ProgramFixture program;
    QVERIFY(g_pChargesDoc);
    // The notebook opens as a second window at (200, 220) with a size of 700 by 300.
    program.app->Router().Execute(ID_TOOLS_NOTEBOOK);
    QVERIFY(g_pNotebookView);
    QCOMPARE(program.openWindows().size(), 2);
    QCOMPARE(program.openWindows().last()->geometry(), QRect(200, 220, 700, 300));
    QCOMPARE(program.openWindows().last()->windowTitle(), QStringLiteral("Notebook"));

    // The charges window is made active so that ID_FILE_CLOSE acts on it and not on the notebook.
    // This clears the document and view pointers, leaves the notebook pointer, and leaves the
    // template holding no document.
    program.frame()->MdiClient()->setActiveSubWindow(program.openWindows().first());
    program.app->Router().Execute(ID_FILE_CLOSE);
    QVERIFY(!g_pChargesDoc);
    QVERIFY(!g_pChargesView);
    QVERIFY(g_pNotebookView);
    QVERIFY(!program.app->m_pChargesTemplate->GetFirstDocument());
}

void StartupAndCommandsTest::laterWindowsOpenBesideTheChargesWindow_data() {
    // The expected places are relative to the charges window at (0, 0, 210, 230). Potential Energy
    // sits 230 to its right, Energy Field 230 below it, and the Notebook at the same place as when
    // opened from Tools.
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    QTest::newRow("Calculate Potential")
        << int(ID_SIMULATION_CALC_POTENTIAL) << "Potential Energy" << QRect(230, 0, 210, 230);
    QTest::newRow("Calculate Field")
        << int(ID_SIMULATION_CALC_FIELD) << "Energy Field" << QRect(0, 230, 210, 230);
    QTest::newRow("Notebook from the pop-up")
        << int(ID_POPUP_NOTEBOOK) << "Notebook" << QRect(200, 220, 700, 300);
}

void StartupAndCommandsTest::laterWindowsOpenBesideTheChargesWindow() {
    QFETCH(int, command);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    ProgramFixture program;
    // g_bPotentialReady is set so Calculate Field is enabled. Each command runs twice, and two
    // windows still means the second run reuses the window the first one opened.
    g_bPotentialReady = 1;
    QVERIFY(program.app->Router().Execute(command));
    QVERIFY(program.app->Router().Execute(command));
    g_bPotentialReady = 0;
    const QList<QMdiSubWindow*> windows = program.openWindows();
    QCOMPARE(windows.size(), 2);
    QCOMPARE(windows.last()->windowTitle(), caption);
    QCOMPARE(windows.last()->geometry(), place);
    QVERIFY(!windows.last()->widget()->accessibleName().isEmpty());
    // relaxStopped goes back to its start-up value of 1 in case a command started a relax run.
    TheSimulation().relaxStopped = 1;
}

void StartupAndCommandsTest::paneWidthFollowsItsText() {
    ProgramFixture program;
    QTRY_COMPARE(program.statusPane()->text(), QStringLiteral("Idle."));
    const int idleWidth = program.statusPane()->width();
    // The pane's width equals the exact horizontal advance of its text in the pane's font.
    QCOMPARE(idleWidth,
             program.statusPane()->fontMetrics().horizontalAdvance(QStringLiteral("Idle.")));
    // With relaxStopped at 0, calling UpdateStatusPanes directly shows "Calculating Potential..."
    // without waiting for the timer. The pane grows to fit the longer text.
    TheSimulation().relaxStopped = 0;
    program.frame()->UpdateStatusPanes();
    QCOMPARE(program.statusPane()->text(), QStringLiteral("Calculating Potential..."));
    QVERIFY(program.statusPane()->width() > idleWidth);
    TheSimulation().relaxStopped = 1;
}

void StartupAndCommandsTest::statusBarCanBeHiddenWhileTheTimerGoesOn() {
    ProgramFixture program;
    QMenu* viewMenu = program.frame()->MenuBarMenus(IDR_CHILDFRAME)[1];
    QAction* statusBarItem = MenuAction(viewMenu, ID_VIEW_STATUS_BAR);
    // The item starts checked. Triggering it hides the bar and unchecks the item, while the status
    // timer keeps running at 1000 ms. A second trigger shows the bar again.
    QVERIFY(statusBarItem->isChecked());
    statusBarItem->trigger();
    QVERIFY(program.frame()->statusBar()->isHidden());
    QVERIFY(!MenuAction(viewMenu, ID_VIEW_STATUS_BAR)->isChecked());
    QVERIFY(program.frame()->StatusTimer()->isActive());
    QCOMPARE(program.frame()->StatusTimer()->interval(), 1000);
    MenuAction(viewMenu, ID_VIEW_STATUS_BAR)->trigger();
    QVERIFY(!program.frame()->statusBar()->isHidden());
}

void StartupAndCommandsTest::fileOnTheCommandLineJoinsTheRecentFiles() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("arrangement.kst"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file only has to exist; its content is never read.
    file.write("3 \n");
    file.close();
    {
        // A path given as a start argument is added to the recent list. Its entry shows "&1"
        // followed by the bare file name, and the second slot stays hidden.
        ProgramFixture program(QStringList{path});
        QCOMPARE(program.openWindows().size(), 1);
        // Nothing is read from the file: start-up's New still gives nine charges.
        QCOMPARE(TheSimulation().GetElectronCount(), 9);
        QMenu* fileMenu = program.frame()->MenuBarMenus(IDR_CHILDFRAME)[0];
        QAction* recent = MenuAction(fileMenu, ID_FILE_MRU_FILE1);
        QVERIFY(recent->isEnabled());
        QCOMPARE(recent->text(), QStringLiteral("&1 arrangement.kst"));
        QVERIFY(!MenuAction(fileMenu, ID_FILE_MRU_FILE1 + 1)->isVisible());
        // Choosing the entry opens the charges window again; it is the one already open.
        recent->trigger();
        QCOMPARE(program.openWindows().size(), 1);
        QVERIFY(program.prompts.messages.isEmpty());
    }
    // The list lives in the profile and is there at the next start.
    ProgramFixture next;
    QCOMPARE(next.app->RecentFiles().Entries(), QStringList{QFileInfo(path).absoluteFilePath()});
    QSettings settings;
    QVERIFY(settings.fileName().contains(QStringLiteral("qttest")));
}

void StartupAndCommandsTest::missingFileOnTheCommandLineIsReported() {
    // A missing path still lets start-up finish with the charges window open. It raises exactly
    // one prompt, whose text is "File not found", and the path is not added to the recent list.
    ProgramFixture program(QStringList{QStringLiteral("/nonexistent/folder/none.kst")});
    QVERIFY(program.started);
    QCOMPARE(program.prompts.messages.size(), 1);
    QCOMPARE(program.prompts.messages.first().text, QStringLiteral("File not found"));
    QVERIFY(program.app->RecentFiles().Entries().isEmpty());
    QCOMPARE(program.openWindows().size(), 1);
}

void StartupAndCommandsTest::recentFileThatWasDeletedLeavesTheList() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("gone.kst"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The file exists at start, so it joins the list with no prompt. It is deleted afterwards to
    // test the recent entry.
    ProgramFixture program(QStringList{path});
    QVERIFY(program.prompts.messages.isEmpty());
    QVERIFY(QFile::remove(path));

    QMenu* fileMenu = program.frame()->MenuBarMenus(IDR_CHILDFRAME)[0];
    // Choosing the entry for the deleted file raises a prompt whose caption is "File not found".
    // The entry is removed, and the first slot goes back to the greyed "Recent File" label.
    MenuAction(fileMenu, ID_FILE_MRU_FILE1)->trigger();
    QCOMPARE(program.prompts.messages.size(), 1);
    QCOMPARE(program.prompts.messages.first().caption, QStringLiteral("File not found"));
    QVERIFY(program.app->RecentFiles().Entries().isEmpty());
    QAction* recent = MenuAction(fileMenu, ID_FILE_MRU_FILE1);
    QVERIFY(!recent->isEnabled());
    QCOMPARE(recent->text(), QStringLiteral("Recent File"));
    QCOMPARE(program.openWindows().size(), 1);
}

// QTEST_MAIN creates the application object and runs the slots. The .moc include is needed because
// this Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(StartupAndCommandsTest)
#include "StartupAndCommandsTest.moc"
