// SPDX-License-Identifier: GPL-3.0-or-later
// Live Potential: off at first and remembered; while on, every change of the
// arrangement sets the relaxation going again from the last potential, a
// frame's worth of steps and one repaint per idle pass, and an open field
// follows once the potential has converged. While off, Calculate Potential is
// the run from zero with a repaint every second step, bit for bit.
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>

#include <algorithm>
#include <memory>

#include "CFieldView.h"
#include "CPotentialView.h"
#include "CommandIds.h"
#include "GuiTestSupport.h"

using namespace kestrum;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);

// A new user's choice: the switch lives in this test program's own settings.
void ForgetLivePotential() {
    QSettings().remove(QStringLiteral("Simulation"));
}

bool LiveChecked(ProgramFixture& program) {
    return program.app->Router().Query(ID_VIEW_LIVE_POTENTIAL).CheckState() != 0;
}

// Two charges far apart and the Potential Energy window open on their converged potential.
void OpenConvergedPotential(ProgramFixture& program) {
    PlaceCharges(program.sim(), {{60, 60}, {140, 140}});
    QVERIFY(program.app->Router().Execute(ID_ACCEL_CALC_POTENTIAL));
    QVERIFY(g_pPotentialView);
    QTRY_VERIFY_WITH_TIMEOUT(program.app->Run().PotentialReady(), 30000);
}

// Live Potential on, and the relaxation that switching it on starts run to its end.
void SwitchLiveOnAndSettle(ProgramFixture& program) {
    QVERIFY(program.app->Router().Execute(ID_VIEW_LIVE_POTENTIAL));
    QVERIFY(program.app->Run().LivePotential());
    QTRY_COMPARE_WITH_TIMEOUT(program.sim().relaxStopped, 1, 30000);
    QVERIFY(program.app->Run().PotentialReady());
}

void AnswerPointSettings(FakePrompts& prompts, const QString& x, const QString& y) {
    prompts.onDialog = [x, y](QDialog& dialog) {
        dialog.show();
        dialog.findChild<QLineEdit*>(QStringLiteral("xCoordEdit"))->setText(x);
        dialog.findChild<QLineEdit*>(QStringLiteral("yCoordEdit"))->setText(y);
        dialog.accept();
        return dialog.result();
    };
}

// The ways a change of the arrangement reaches the run controller.
enum class Change {
    Drag,
    KeyboardMove,
    Add,
    Remove,
    PointSettings,
    Randomize,
    SettingsOk,
    AnnealLevel,
    New
};

void MakeChange(ProgramFixture& program, Change change) {
    Simulation& simulation = program.sim();
    CElectronChargesView* view = program.chargesView();
    CommandRouter& router = program.app->Router();
    switch (change) {
        case Change::Drag:
            simulation.SetToolMode(ToolMove);
            QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(140, 140));
            QTest::mouseMove(view, QPoint(110, 90));
            QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(110, 90));
            QCOMPARE(simulation.chargeX[1], 110.0f);
            break;
        case Change::KeyboardMove:
            // Ctrl+Shift+Left moves the keyboard's charge 10 pixels, one edit per key.
            view->SelectKeyboardCharge(1);
            for (int key = 0; key < 3; ++key)
                QTest::keyClick(view, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(simulation.chargeX[1], 110.0f);
            break;
        case Change::Add:
            simulation.SetToolMode(ToolAdd);
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 160));
            QCOMPARE(simulation.GetElectronCount(), 3);
            break;
        case Change::Remove:
            simulation.SetToolMode(ToolRemove);
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(140, 140));
            QCOMPARE(simulation.GetElectronCount(), 1);
            break;
        case Change::PointSettings:
            AnswerPointSettings(program.prompts, QStringLiteral("0"), QStringLiteral("60"));
            SystemDoubleClick(view, QPoint(140, 140));
            QCOMPARE(simulation.chargeY[1], 40.0f);
            break;
        case Change::Randomize:
            QVERIFY(router.Execute(ID_SIMULATION_RANDOMIZE));
            break;
        case Change::SettingsOk:
            program.prompts.onDialog = [](QDialog& dialog) {
                dialog.show();
                dialog.accept();
                return dialog.result();
            };
            QVERIFY(router.Execute(ID_SIMULATION_SETTINGS));
            QCOMPARE(program.prompts.dialogsRun, 1);
            break;
        case Change::AnnealLevel:
            program.app->Run().Anneal();
            program.app->Run().AnnealSlice();
            QCOMPARE(simulation.annealLevel, 1);
            break;
        case Change::New:
            QVERIFY(router.Execute(ID_FILE_NEW));
            break;
    }
}

}  // namespace

Q_DECLARE_METATYPE(Change)

class LivePotentialTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { ForgetLivePotential(); }
    void switchStartsOffInBothMenusAndIsRemembered();
    void switchedOffCalculatePotentialIsTheRunFromZeroBitForBit();
    void everyChangeRelaxesAgainFromTheLastPotential_data();
    void everyChangeRelaxesAgainFromTheLastPotential();
    void aFrameRunsToTheBudgetOrConvergenceAndRepaintsOnce();
    void withoutThePotentialWindowNothingRuns();
    void switchingOnBringsTheOpenPotentialUpToDate();
    void theOpenFieldFollowsTheConvergedPotential();
};

void LivePotentialTest::switchStartsOffInBothMenusAndIsRemembered() {
    {
        ProgramFixture program;
        QVERIFY(!LiveChecked(program));
        QVERIFY(!program.app->Run().LivePotential());
        // Off, the switch is in the View menu; the pictures' pop-up menu is as it always was.
        QMenu* popup = program.frame()->PopupMenu(IDR_IMAGE_POPUP);
        QCOMPARE(MenuTexts(popup).size(), 9);
        QCOMPARE(MenuTexts(popup).last(), QStringLiteral("&Cosmic"));
        const std::vector<QMenu*>& menus = program.frame()->MenuBarMenus(IDR_CHILDFRAME);
        const QStringList viewMenu = MenuTexts(menus[1]);
        QCOMPARE(viewMenu.mid(viewMenu.size() - 2), (QStringList{"-", "Live Potential"}));
        QAction* item = MenuAction(menus[1], ID_VIEW_LIVE_POTENTIAL);
        QVERIFY(item->isCheckable() && !item->isChecked());
        item->trigger();
        QVERIFY(program.app->Run().LivePotential());
        // On, the pop-up menu has it too, checked, and it switches it off there.
        QCOMPARE(MenuTexts(popup).mid(9), (QStringList{"-", "Live Potential"}));
        QAction* popupItem = MenuAction(popup, ID_POPUP_LIVE_POTENTIAL);
        QVERIFY(popupItem->isCheckable() && popupItem->isChecked());
        popupItem->trigger();
        QVERIFY(!program.app->Run().LivePotential());
        QCOMPARE(MenuTexts(popup).size(), 9);
        QVERIFY(!MenuAction(menus[1], ID_VIEW_LIVE_POTENTIAL)->isChecked());
        MenuAction(menus[1], ID_VIEW_LIVE_POTENTIAL)->trigger();
    }
    {
        ProgramFixture program;
        QVERIFY(program.app->Run().LivePotential());
        QVERIFY(LiveChecked(program));
        QVERIFY(program.app->Router().Execute(ID_VIEW_LIVE_POTENTIAL));
    }
    ProgramFixture program;
    QVERIFY(!program.app->Run().LivePotential());
}

// Switched on and off again, the program relaxes as it always has: an edit drops the grid, and
// Calculate Potential runs one step per idle call from zero, asks for a repaint every second
// step, and ends exactly where the plain engine run on the same charges ends.
void LivePotentialTest::switchedOffCalculatePotentialIsTheRunFromZeroBitForBit() {
    ProgramFixture program;
    QVERIFY(program.activate());
    OpenConvergedPotential(program);
    RunController& run = program.app->Run();
    SwitchLiveOnAndSettle(program);
    QVERIFY(program.app->Router().Execute(ID_VIEW_LIVE_POTENTIAL));
    QVERIFY(!run.LivePotential());

    Simulation& simulation = program.sim();
    MakeChange(program, Change::Drag);
    QCOMPARE(simulation.potentialValid, 0);
    QCOMPARE(simulation.relaxStopped, 1);
    QCOMPARE(run.IdleCallSpacing(), 0);

    auto plain = std::make_unique<Simulation>();
    *plain->settings = *simulation.settings;
    plain->chargeX = simulation.chargeX;
    plain->chargeY = simulation.chargeY;
    plain->relaxStopped = 0;
    int plainSteps = 0;
    for (; !plain->relaxStopped; ++plainSteps) plain->RelaxStep();

    QSignalSpy steps(&run, &RunController::relaxStepRan);
    const int slicesBefore = run.RelaxSlices();
    const int iterationsBefore = simulation.relaxIterations;
    QVERIFY(program.app->Router().Execute(ID_ACCEL_CALC_POTENTIAL));
    QTRY_VERIFY_WITH_TIMEOUT(run.PotentialReady(), 30000);
    QCOMPARE(steps.size(), plainSteps);
    for (int k = 0; k < steps.size(); ++k)
        QCOMPARE(steps[k].at(0).toBool(), (slicesBefore + k + 1) % 2 == 0);
    QCOMPARE(simulation.warmStarted, 0);
    QCOMPARE(simulation.relaxIterations - iterationsBefore, plain->relaxIterations);
    QVERIFY(simulation.PotentialGrid == plain->PotentialGrid);
    QVERIFY(simulation.FinePotential == plain->FinePotential);
}

void LivePotentialTest::everyChangeRelaxesAgainFromTheLastPotential_data() {
    QTest::addColumn<Change>("change");
    // Where the picture must show a charge afterwards (white), and where it must not; (0, 0)
    // for changes that place the charges at random.
    QTest::addColumn<QPoint>("chargeNow");
    QTest::addColumn<QPoint>("chargeGone");
    QTest::newRow("drag") << Change::Drag << QPoint(110, 90) << QPoint(140, 140);
    QTest::newRow("keyboard move") << Change::KeyboardMove << QPoint(110, 140) << QPoint(140, 140);
    QTest::newRow("add") << Change::Add << QPoint(100, 160) << QPoint();
    QTest::newRow("remove") << Change::Remove << QPoint(60, 60) << QPoint(140, 140);
    QTest::newRow("Point Settings") << Change::PointSettings << QPoint(100, 40) << QPoint(140, 140);
    QTest::newRow("Randomize") << Change::Randomize << QPoint() << QPoint();
    QTest::newRow("Settings OK") << Change::SettingsOk << QPoint() << QPoint();
    QTest::newRow("annealing level") << Change::AnnealLevel << QPoint() << QPoint();
    QTest::newRow("New") << Change::New << QPoint() << QPoint();
}

void LivePotentialTest::everyChangeRelaxesAgainFromTheLastPotential() {
    QFETCH(Change, change);
    QFETCH(QPoint, chargeNow);
    QFETCH(QPoint, chargeGone);
    ProgramFixture program;
    QVERIFY(program.activate());
    OpenConvergedPotential(program);
    RunController& run = program.app->Run();
    SwitchLiveOnAndSettle(program);
    Simulation& simulation = program.sim();
    const CoarseGrid before = simulation.PotentialGrid;

    MakeChange(program, change);
    // Set up from the last potential: every cell that no charge holds keeps its value.
    QCOMPARE(simulation.warmStarted, 1);
    QCOMPARE(simulation.potentialValid, 1);
    int kept = 0;
    for (int k = 0; k < CoarseCells; ++k) {
        if (simulation.PotentialGrid[k] != 1.0f && simulation.PotentialGrid[k] == before[k]) ++kept;
    }
    QVERIFY2(kept > CoarseCells / 2, qPrintable(QString::number(kept)));
    QCOMPARE(run.RelaxRequested(), 1);
    QCOMPARE(simulation.relaxStopped, 0);
    QCOMPARE(run.IdleCallSpacing(), change == Change::AnnealLevel
                                        ? int(RunController::AnnealFrameMilliseconds)
                                        : run.FramePeriod());
    if (change == Change::AnnealLevel) {
        // One level is the change; the relaxation that follows it goes on alone.
        run.Stop();
        run.StartRelaxation();
    }

    QTRY_VERIFY_WITH_TIMEOUT(simulation.relaxStopped == 1, 30000);
    QVERIFY(run.PotentialReady());
    QVERIFY(!program.app->Results().PotentialOutOfDate());
    const QImage picture = g_pPotentialView->grab().toImage();
    if (!chargeNow.isNull()) QCOMPARE(picture.pixel(chargeNow), kWhite);
    if (!chargeGone.isNull()) QVERIFY(picture.pixel(chargeGone) != kWhite);
}

// Each idle pass runs steps until the run converges or the frame's budget is spent, and asks
// for one repaint at the end.
void LivePotentialTest::aFrameRunsToTheBudgetOrConvergenceAndRepaintsOnce() {
    ProgramFixture program;
    OpenConvergedPotential(program);
    RunController& run = program.app->Run();
    Simulation& simulation = program.sim();
    QVERIFY(program.app->Router().Execute(ID_VIEW_LIVE_POTENTIAL));
    // A tolerance no run meets: every frame spends its whole budget.
    simulation.settings->tolerance = 1e-9f;
    run.Randomize();
    QSignalSpy repaints(&run, &RunController::relaxStepRan);
    QSignalSpy converged(&run, &RunController::potentialReady);
    const int iterationsBefore = simulation.relaxIterations;
    QElapsedTimer frame;
    frame.start();
    run.RunIdleSlices();
    const qint64 spent = frame.nsecsElapsed() / 1000;
    const int budget =
        std::min(int(RunController::LiveBudgetMicroseconds), run.FramePeriod() * 1000 / 2);
    QVERIFY2(spent >= budget, qPrintable(QString::number(spent)));
    QCOMPARE(repaints.size(), 1);
    QCOMPARE(repaints[0].at(0).toBool(), true);
    QCOMPARE(converged.size(), 0);
    QVERIFY(run.LastFrameSteps() >= 1);
    QCOMPARE(simulation.relaxIterations - iterationsBefore, 2 * run.LastFrameSteps());

    // With the ordinary tolerance a frame ends at convergence, with its repaint and the field
    // enabled.
    simulation.settings->tolerance = 5e-4f;
    repaints.clear();
    int passes = 0;
    for (; simulation.relaxStopped == 0; ++passes) run.RunIdleSlices();
    QCOMPARE(repaints.size(), passes);
    QCOMPARE(converged.size(), 1);
    QVERIFY(program.app->Router().Query(ID_SIMULATION_CALC_FIELD).IsEnabled());
    run.RunIdleSlices();
    QCOMPARE(repaints.size(), passes);
    QCOMPARE(converged.size(), 1);
}

// The potential follows where the Potential Energy window shows it; without the window a change
// only sets the grid up from the last potential, and the next Calculate Potential goes on there.
void LivePotentialTest::withoutThePotentialWindowNothingRuns() {
    ProgramFixture program;
    QVERIFY(program.activate());
    OpenConvergedPotential(program);
    SwitchLiveOnAndSettle(program);
    g_pPotentialView->ParentFrame()->close();
    QTRY_VERIFY(!program.app->m_pPotentialTemplate->GetFirstDocument());

    Simulation& simulation = program.sim();
    MakeChange(program, Change::Drag);
    QCOMPARE(simulation.warmStarted, 1);
    QCOMPARE(simulation.relaxStopped, 1);
    QVERIFY(!program.app->Router().Query(ID_SIMULATION_STOP).IsEnabled());

    QVERIFY(program.app->Router().Execute(ID_ACCEL_CALC_POTENTIAL));
    QTRY_COMPARE_WITH_TIMEOUT(simulation.relaxStopped, 1, 30000);
    // No set-up from zero ran: it would have cleared the warm start.
    QCOMPARE(simulation.warmStarted, 1);
    QCOMPARE(g_pPotentialView->grab().toImage().pixel(110, 90), kWhite);
}

void LivePotentialTest::switchingOnBringsTheOpenPotentialUpToDate() {
    ProgramFixture program;
    QVERIFY(program.activate());
    OpenConvergedPotential(program);
    MakeChange(program, Change::Drag);
    QVERIFY(program.app->Results().PotentialOutOfDate());
    QCOMPARE(program.sim().relaxStopped, 1);

    QVERIFY(program.app->Router().Execute(ID_VIEW_LIVE_POTENTIAL));
    QCOMPARE(program.sim().relaxStopped, 0);
    QTRY_VERIFY_WITH_TIMEOUT(program.app->Run().PotentialReady(), 30000);
    QVERIFY(!program.app->Results().PotentialOutOfDate());
    QCOMPARE(g_pPotentialView->grab().toImage().pixel(110, 90), kWhite);
}

void LivePotentialTest::theOpenFieldFollowsTheConvergedPotential() {
    ProgramFixture program;
    QVERIFY(program.activate());
    OpenConvergedPotential(program);
    SwitchLiveOnAndSettle(program);
    QVERIFY(program.app->Router().Execute(ID_SIMULATION_CALC_FIELD));
    QVERIFY(g_pFieldView);
    const ResultState& results = program.app->Results();
    QVERIFY(!results.FieldOutOfDate());
    const FineGrid fieldBefore = program.sim().FieldStrength;

    MakeChange(program, Change::Drag);
    QVERIFY(results.FieldOutOfDate());
    QTRY_VERIFY_WITH_TIMEOUT(!results.FieldOutOfDate(), 30000);
    QVERIFY(program.sim().FieldStrength != fieldBefore);
    QVERIFY(std::equal(program.sim().FinePotential.begin(), program.sim().FinePotential.end(),
                       results.FieldSourcePotential()));
}

QTEST_MAIN(LivePotentialTest)
#include "LivePotentialTest.moc"
