// SPDX-License-Identifier: GPL-3.0-or-later
// The Electron Charges window as the commands see it: its pop-up menu, New
// reusing or reopening it, the commands that still work while it is closed,
// and the shared pointers that forget it when it closes.
#include "CommandIds.h"
#include "GuiTestSupport.h"

using namespace kestrum;

class ChargesWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void contextMenuOfTheChargesView();
    void newReusesTheWindowAndReopensAClosedOne();
    void commandsWithTheWindowClosedChangeOnlyTheSimulation();
    void closingTheWindowClearsItsPointers();
};

void ChargesWindowTest::contextMenuOfTheChargesView() {
    ProgramFixture program;
    QMenu* popup = program.frame()->PopupMenu(IDR_CHARGES_POPUP);
    QVERIFY(!popup->accessibleName().isEmpty());
    QCOMPARE(MenuTexts(popup),
             (QStringList{"&Toolbox", "&Settings", "&Notebook", "-", "&Randomize", "&Anneal",
                          "Calculate &Potential", "Calculate &Field"}));
    QVERIFY(!MenuAction(popup, ID_POPUP_CALC_FIELD)->isEnabled());
    program.convergeRelaxation();
    QVERIFY(MenuAction(popup, ID_POPUP_CALC_FIELD)->isEnabled());

    // An entry of the pop-up runs the same handler as the menu.
    MenuAction(popup, ID_POPUP_ANNEAL)->trigger();
    QCOMPARE(program.app->Run().AnnealRequested(), 1);
    QCOMPARE(program.sim().annealStopped, 0);
}

void ChargesWindowTest::newReusesTheWindowAndReopensAClosedOne() {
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
    QCOMPARE(program.client()->activeSubWindow(), notebook);
    QCOMPARE(program.chargesView(), first);
    notebook->close();
    QTRY_COMPARE(program.openWindows().size(), 1);

    program.openWindows().first()->close();
    QTRY_VERIFY(program.openWindows().isEmpty());
    program.app->Router().Execute(ID_FILE_NEW);
    const QList<QMdiSubWindow*> windows = program.openWindows();
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows.first()->geometry(), QRect(0, 0, 210, 230));
    QCOMPARE(windows.first()->windowTitle(), QStringLiteral("Electron Charges"));
    QVERIFY(g_pChargesView);
    QCOMPARE(static_cast<QWidget*>(g_pChargesView.data()), windows.first()->widget());
}

void ChargesWindowTest::commandsWithTheWindowClosedChangeOnlyTheSimulation() {
    ProgramFixture program;
    Simulation& simulation = program.sim();
    program.openWindows().first()->close();
    QVERIFY(!g_pChargesView);

    int tick = 0;
    simulation.clockSeconds = [&tick] { return 1000LL + tick++; };
    const float before = simulation.chargeX[0];
    program.app->Router().Execute(ID_SIMULATION_RANDOMIZE);
    QVERIFY(simulation.chargeX[0] != before);
    program.app->Router().Execute(ID_SIMULATION_RESTORE_MINIMUM);
    QVERIFY(program.openWindows().isEmpty());

    // Anneal without the window: the next idle pass drops the request and nothing runs.
    program.app->Router().Execute(ID_SIMULATION_ANNEAL);
    QCOMPARE(simulation.annealStopped, 0);
    QTRY_COMPARE(program.app->Run().AnnealRequested(), 0);
    QCOMPARE(simulation.annealLevel, 0);

    // The keys belong to the main window, so they work with no child window open.
    QVERIFY(program.activate());
    const float beforeKey = simulation.chargeX[0];
    QTest::keyClick(program.frame(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(simulation.chargeX[0] != beforeKey);
    QTest::keyClick(program.frame(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(simulation.annealStopped, 1);
    QTest::keyClick(program.frame(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(program.openWindows().size(), 1);
    QVERIFY(g_pChargesView);
}

void ChargesWindowTest::closingTheWindowClearsItsPointers() {
    ProgramFixture program;
    QVERIFY(g_pChargesDoc);
    program.app->Router().Execute(ID_TOOLS_NOTEBOOK);
    QVERIFY(g_pNotebookView);
    QCOMPARE(program.openWindows().size(), 2);
    QCOMPARE(program.openWindows().last()->geometry(), QRect(200, 220, 700, 300));
    QCOMPARE(program.openWindows().last()->windowTitle(), QStringLiteral("Notebook"));

    program.frame()->MdiClient()->setActiveSubWindow(program.openWindows().first());
    program.app->Router().Execute(ID_FILE_CLOSE);
    QVERIFY(!g_pChargesDoc);
    QVERIFY(!g_pChargesView);
    QVERIFY(g_pNotebookView);
    QVERIFY(!program.app->m_pChargesTemplate->GetFirstDocument());
}

QTEST_MAIN(ChargesWindowTest)
#include "ChargesWindowTest.moc"
