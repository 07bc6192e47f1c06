// SPDX-License-Identifier: GPL-3.0-or-later
// The idle-time rhythm (counted calls, the pause after 1000, the restart on
// input, no calls under a modal window) and the annealing it drives, seen
// through the status bar's run-state pane.
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSignalSpy>

#include "CommandIds.h"
#include "GuiTestSupport.h"
#include "IdleHost.h"

using namespace kestrum;

namespace {

// The application's answer: more calls below 1000, none at 1000.
bool LikeTheApplication(int count) {
    return count != 1000;
}

}  // namespace

class IdleDriverTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void hostCountsTo1000ThenWaitsForInput();
    void onlyRealInputEndsAPause();
    void noCallsWhileAModalDialogIsOpen();
    void onIdleAnswersByCount();
    void programPausesAfter1000CallsUntilTheStatusBarTick();
    void runStatePaneThroughAWholeAnnealing();
    void stopThenAnnealResumesTheRun();
    void annealingAndInputShareTheLoop();
    void relaxationRunsUntilItConvergesAndEnablesTheField();
};

void IdleDriverTest::hostCountsTo1000ThenWaitsForInput() {
    QList<int> counts;
    IdleHost host([&counts](int count) {
        counts.append(count);
        return LikeTheApplication(count);
    });
    host.Start();
    QTRY_VERIFY(host.IsPaused());
    QCOMPARE(counts.size(), 1001);
    for (int i = 0; i <= 1000; ++i) QCOMPARE(counts[i], i);
    QTest::qWait(50);
    QCOMPARE(counts.size(), 1001);

    QWidget target;
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));
    counts.clear();
    QTest::keyClick(&target, Qt::Key_Space);
    QTRY_VERIFY(host.IsPaused() && !counts.isEmpty());
    QCOMPARE(counts.first(), 0);
    QCOMPARE(counts.last(), 1000);
}

void IdleDriverTest::onlyRealInputEndsAPause() {
    int calls = 0;
    IdleHost host([&calls](int count) {
        ++calls;
        return LikeTheApplication(count);
    });
    QWidget target;
    target.resize(100, 100);
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));
    host.Start();
    QTRY_VERIFY(host.IsPaused());

    const QPoint point(30, 40);
    const auto moveTo = [&target](const QPoint& local) {
        QMouseEvent move(QEvent::MouseMove, local, target.mapToGlobal(local), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &move);
    };
    moveTo(point);
    QVERIFY(!host.IsPaused());
    QTRY_VERIFY(host.IsPaused());

    const int before = calls;
    moveTo(point);
    target.repaint();
    QTest::qWait(30);
    QVERIFY(host.IsPaused());
    QCOMPARE(calls, before);

    // The status bar's tick is such input; it starts a new period at count 0.
    host.NoteInput();
    QCOMPARE(host.NextCount(), 0);
    QTRY_VERIFY(host.IsPaused());
    QCOMPARE(calls, before + 1001);
}

void IdleDriverTest::noCallsWhileAModalDialogIsOpen() {
    int callsUnderModal = 0;
    int calls = 0;
    IdleHost host([&](int count) {
        ++calls;
        if (ModalDepth() > 0 || QApplication::activeModalWidget()) ++callsUnderModal;
        return LikeTheApplication(count);
    });
    host.Start();
    QTRY_VERIFY(host.IsPaused());

    QDialog dialog;
    int callsWhileOpen = -1;
    QTimer::singleShot(0, &dialog, [&] {
        host.NoteInput();
        QTimer::singleShot(60, &dialog, [&] {
            callsWhileOpen = calls;
            dialog.reject();
        });
    });
    const int before = calls;
    ModalPrompts realPrompts;
    realPrompts.RunDialog(dialog);
    QCOMPARE(callsWhileOpen, before);
    QCOMPARE(callsUnderModal, 0);
    QCOMPARE(ModalDepth(), 0);

    // Closing the prompt is input of its own; the calls go on afterwards.
    host.NoteInput();
    QTRY_VERIFY(calls > before);
}

void IdleDriverTest::onIdleAnswersByCount() {
    ProgramFixture program;
    QVERIFY(program.app->OnIdle(5));
    QVERIFY(program.app->OnIdle(999));
    QVERIFY(!program.app->OnIdle(1000));
    QVERIFY(program.app->OnIdle(1001));
    // At and above 1000 nothing else happens, even with an annealing requested.
    program.app->Router().Execute(ID_SIMULATION_ANNEAL);
    program.app->OnIdle(1000);
    QCOMPARE(program.sim().annealLevel, 0);
    program.app->OnIdle(1);
    QCOMPARE(program.sim().annealLevel, 1);
}

void IdleDriverTest::programPausesAfter1000CallsUntilTheStatusBarTick() {
    ProgramFixture program;
    IdleHost& host = program.app->Idle();
    QTRY_VERIFY(host.IsPaused());
    QCOMPARE(host.NextCount(), 1001);
    QCOMPARE(program.statusPane()->text(), QStringLiteral("Idle."));

    // A change of state shows only when the next period starts; the one-second tick starts it.
    QSignalSpy ticks(program.frame()->StatusTimer(), &QTimer::timeout);
    program.sim().relaxStopped = 0;
    QTest::qWait(50);
    if (ticks.isEmpty()) {
        QVERIFY(host.IsPaused());
        QCOMPARE(program.statusPane()->text(), QStringLiteral("Idle."));
    }
    QTRY_COMPARE_WITH_TIMEOUT(program.statusPane()->text(),
                              QStringLiteral("Calculating Potential..."), 3000);
    QVERIFY(!ticks.isEmpty());
    QTRY_VERIFY(host.IsPaused());
}

void IdleDriverTest::runStatePaneThroughAWholeAnnealing() {
    ProgramFixture program;
    Simulation& simulation = program.sim();
    QTRY_COMPARE(program.statusPane()->text(), QStringLiteral("Idle."));
    const float startEnergy = simulation.energy;

    QVERIFY(program.activate());
    QTest::keyClick(program.chargesView(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(program.app->Run().AnnealRequested(), 1);
    QTRY_VERIFY(simulation.annealLevel >= 1);
    // While the run goes on, one level per idle call with a pause of a frame between.
    QCOMPARE(program.app->Idle().CallSpacing(), RunController::AnnealFrameMilliseconds);
    // Input during the run brings the panes up to date.
    QTest::mouseMove(program.frame(), QPoint(300, 300));
    QTRY_COMPARE(program.statusPane()->text(), QStringLiteral("Annealing..."));

    QTRY_VERIFY_WITH_TIMEOUT(simulation.annealStopped == 1, 20000);
    QTRY_COMPARE(program.statusPane()->text(), QStringLiteral("Not active."));
    QCOMPARE(simulation.runState, 1);
    QCOMPARE(program.countPane()->text(), QStringLiteral("9"));
    QVERIFY(simulation.bestEnergy < startEnergy);
    QCOMPARE(program.app->Idle().CallSpacing(), 0);
    // The picture shows the settled charges.
    const QImage picture = program.chargesView()->grab().toImage();
    for (int i = 0; i < 9; ++i)
        QCOMPARE(picture.pixel(int(simulation.chargeX[i]), int(simulation.chargeY[i])),
                 qRgb(255, 255, 255));

    // Randomize puts the pane back to Idle.
    program.app->Router().Execute(ID_SIMULATION_RANDOMIZE);
    QTRY_COMPARE(program.statusPane()->text(), QStringLiteral("Idle."));
}

void IdleDriverTest::stopThenAnnealResumesTheRun() {
    ProgramFixture program;
    Simulation& simulation = program.sim();
    program.app->Router().Execute(ID_SIMULATION_ANNEAL);
    QTRY_VERIFY(simulation.annealLevel >= 3);
    program.app->Router().Execute(ID_ACCEL_STOP);
    const int level = simulation.annealLevel;
    const float temperature = simulation.temperature;
    QTRY_COMPARE(program.statusPane()->text(), QStringLiteral("Not active."));
    QTest::qWait(60);
    QCOMPARE(simulation.annealLevel, level);

    program.app->Router().Execute(ID_ACCEL_ANNEAL);
    QTRY_VERIFY(simulation.annealLevel > level);
    // The run continued from where it stood instead of starting over.
    QVERIFY(simulation.temperature <= temperature);
}

void IdleDriverTest::annealingAndInputShareTheLoop() {
    ProgramFixture program;
    Simulation& simulation = program.sim();
    QVERIFY(program.activate());
    program.app->Router().Execute(ID_SIMULATION_ANNEAL);
    QTRY_VERIFY(simulation.annealLevel >= 1);
    // A key pressed mid-run is handled at once, between two levels.
    QTest::keyClick(program.chargesView(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(simulation.annealStopped, 1);
    const int level = simulation.annealLevel;
    QTest::qWait(60);
    QCOMPARE(simulation.annealLevel, level);
}

void IdleDriverTest::relaxationRunsUntilItConvergesAndEnablesTheField() {
    ProgramFixture program;
    Simulation& simulation = program.sim();
    program.app->Router().Execute(ID_ACCEL_CALC_POTENTIAL);
    QCOMPARE(simulation.relaxStopped, 0);
    QCOMPARE(program.app->Run().RelaxRequested(), 1);
    QTRY_COMPARE(program.statusPane()->text(), QStringLiteral("Calculating Potential..."));
    QTRY_VERIFY_WITH_TIMEOUT(program.app->Run().PotentialReady(), 30000);
    QCOMPARE(simulation.relaxStopped, 1);
    program.app->Idle().NoteInput();
    QTRY_COMPARE(program.statusPane()->text(), QStringLiteral("Idle."));
    QVERIFY(program.app->Router().Query(ID_SIMULATION_CALC_FIELD).IsEnabled());

    // The picture is in the current palette: the top wall (potential 0.101) takes the first colour:
    // black in Cosmic, sand in Desert.
    CPotentialView* view = g_pPotentialView;
    QVERIFY(view);
    const QPoint topWall(101, 1);
    program.app->Router().Execute(ID_PALETTE_COSMIC);
    QCOMPARE(view->grab().toImage().pixel(topWall), qRgb(0, 0, 0));
    program.app->Router().Execute(ID_PALETTE_DESERT);
    QCOMPARE(view->grab().toImage().pixel(topWall), qRgb(233, 208, 163));

    // Closing the window while relaxing leaves the run paused, not pointing at a dead window.
    program.app->Router().Execute(ID_SIMULATION_CALC_POTENTIAL);
    QCOMPARE(simulation.relaxStopped, 0);
    view->ParentFrame()->close();
    QVERIFY(!g_pPotentialView);
    QTRY_COMPARE(program.app->Run().RelaxRequested(), 0);
    QCOMPARE(simulation.relaxStopped, 0);
}

QTEST_MAIN(IdleDriverTest)
#include "IdleDriverTest.moc"
