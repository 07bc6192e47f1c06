// SPDX-License-Identifier: GPL-3.0-or-later
// How a run ended, told to assistive technology: the levels and the energy of
// an annealing that converged, the steps of the potential Calculate Potential
// asked for (or that it is exact), raised on the message pane, whose text
// stays "Ready" unless the View menu's Run Results shows them there.
#include <QSignalSpy>

#include <memory>

#include "CommandIds.h"
#include "EnergyReference.h"
#include "ExactPotential.h"
#include "GuiTestSupport.h"
#include "NotebookTableModel.h"
#include "RunAnnouncements.h"

using namespace kestrum;

namespace {

// The results the main frame told, in order. (That the change reaches the accessibility bus
// as an event needs a live bridge: the AT-SPI walkthrough checks it.)
QStringList Told(const QSignalSpy& spy) {
    QStringList texts;
    for (const QList<QVariant>& arguments : spy) texts.append(arguments.first().toString());
    return texts;
}

// What a screen reader reads as the message pane's description.
QString DescriptionOf(QWidget* pane) {
    return QAccessible::queryAccessibleInterface(pane)->text(QAccessible::Description);
}

// Runs levels until the stop test ends the run.
void AnnealToTheEnd(ProgramFixture& program) {
    program.app->Run().Anneal();
    for (int level = 0; level < 100000 && !program.sim().annealStopped; ++level)
        program.app->Run().AnnealSlice();
}

// Relaxation steps until the run converges; how many it took.
int RelaxToTheEnd(ProgramFixture& program) {
    int steps = 0;
    while (!program.sim().relaxStopped && steps < 1000000) {
        program.app->Run().RelaxSlice();
        ++steps;
    }
    return steps;
}

QString Result(float value) {
    return NotebookNumberText(value);
}

// The energy of the charges as they stand, by the plain formula.
float PlainEnergy(const Simulation& sim) {
    const SimulationSettings& settings = *sim.settings;
    return ReferenceEnergy(
        sim.chargeX.data(), sim.chargeY.data(), settings.electronCount,
        {settings.wallTop, settings.wallBottom, settings.wallLeft, settings.wallRight});
}

}  // namespace

class RunResultsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QSettings().clear(); }
    void anAnnealingThatEndsTellsItsLevelsAndEnergy();
    void textsOfTheEnds_data();
    void textsOfTheEnds();
    void aPotentialAskedForTellsItsSteps();
    void anExactPotentialSaysItIsExact();
    void potentialsThatFollowTheChargesTellNothing();
    void runResultsShowsTheResultInTheMessagePane();
};

void RunResultsTest::anAnnealingThatEndsTellsItsLevelsAndEnergy() {
    ProgramFixture program;
    QSignalSpy told(program.frame(), &CMainFrame::resultAnnounced);
    QLabel* message = program.frame()->Pane(MessagePane);
    QCOMPARE(DescriptionOf(message), QStringLiteral("Message"));
    program.app->Run().Anneal();
    for (int level = 0; level < 3; ++level) program.app->Run().AnnealSlice();
    // Levels that do not end the run tell nothing.
    QCOMPARE(told.size(), 0);

    AnnealToTheEnd(program);
    QVERIFY(program.sim().annealStopped);
    const Simulation& sim = program.sim();
    const int levels = sim.GetAnnealLevel();
    // The charges' own energy, not the last trial's.
    const float energy = PlainEnergy(sim);
    const QString expected =
        sim.bestEnergy < energy
            ? QStringLiteral(
                  "Annealing finished after %1 levels: energy %2; the lowest found, "
                  "%3, comes back with Restore Minimum.")
                  .arg(levels)
                  .arg(Result(energy), Result(sim.bestEnergy))
            : QStringLiteral("Annealing finished after %1 levels: energy %2.")
                  .arg(levels)
                  .arg(Result(energy));
    QCOMPARE(Told(told), QStringList{expected});
    QCOMPARE(DescriptionOf(message), QStringLiteral("Message; last result: ") + expected);
    QCOMPARE(program.frame()->LastResult(), expected);
    // The pane itself reads as it always did; the run-state pane keeps its own texts.
    QCOMPARE(message->text(), QStringLiteral("Ready"));
    program.frame()->UpdateStatusPanes();
    QCOMPARE(program.statusPane()->text(), QStringLiteral("Not active."));

    // Stop ends a run without its stop test: nothing is told.
    program.app->Run().Anneal();
    program.app->Run().AnnealSlice();
    program.app->Run().Stop();
    QCOMPARE(told.size(), 1);
}

void RunResultsTest::textsOfTheEnds_data() {
    QTest::addColumn<int>("levels");
    QTest::addColumn<float>("aboveLowest");
    QTest::addColumn<QString>("text");
    QTest::newRow("at the lowest, one level")
        << 1 << 0.0f << "Annealing finished after 1 level: energy %1.";
    QTest::newRow("above the lowest")
        << 40 << 1.5f
        << "Annealing finished after 40 levels: energy %1; the lowest found, %2, comes back "
           "with Restore Minimum.";
}

void RunResultsTest::textsOfTheEnds() {
    QFETCH(int, levels);
    QFETCH(float, aboveLowest);
    QFETCH(QString, text);
    // Two charges where they stand: the energy told is theirs, worked out afresh.
    Simulation sim;
    sim.settings->electronCount = 2;
    sim.chargeX[0] = 50.0f;
    sim.chargeY[0] = 60.0f;
    sim.chargeX[1] = 120.0f;
    sim.chargeY[1] = 150.0f;
    const float actual = PlainEnergy(sim);
    // The energy field holds the last trial's, which may be a rejected arrangement's.
    sim.energy = actual + 100.0f;
    sim.bestEnergy = actual - aboveLowest;
    sim.annealLevel = levels;
    QString wanted = text.arg(Result(actual));
    if (aboveLowest > 0.0f) wanted = wanted.arg(Result(sim.bestEnergy));
    QCOMPARE(AnnealingEndText(sim), wanted);

    // The potentials' texts, singular and plural, relaxed and exact.
    QCOMPARE(PotentialEndText(1, false), QStringLiteral("Potential converged after 1 step."));
    QCOMPARE(PotentialEndText(372, false), QStringLiteral("Potential converged after 372 steps."));
    QCOMPARE(PotentialEndText(7, true),
             QStringLiteral("Potential calculated exactly in 7 solver iterations."));
}

void RunResultsTest::aPotentialAskedForTellsItsSteps() {
    ProgramFixture program;
    QSignalSpy told(program.frame(), &CMainFrame::resultAnnounced);
    QLabel* message = program.frame()->Pane(MessagePane);
    program.app->Run().StartRelaxation();
    const int steps = RelaxToTheEnd(program);
    QVERIFY(steps > 1);
    QCOMPARE(Told(told),
             QStringList{QStringLiteral("Potential converged after %1 steps.").arg(steps)});
    QCOMPARE(
        DescriptionOf(message),
        QStringLiteral("Message; last result: Potential converged after %1 steps.").arg(steps));
    // Asked for again on the converged grid: one more step, told with the run's whole count.
    program.app->Run().StartRelaxation();
    QCOMPARE(RelaxToTheEnd(program), 1);
    QCOMPARE(program.frame()->LastResult(),
             QStringLiteral("Potential converged after %1 steps.").arg(steps + 1));
    // The same result twice is told twice.
    program.app->Run().StartRelaxation();
    RelaxToTheEnd(program);
    program.frame()->AnnounceResult(program.frame()->LastResult());
    QCOMPARE(told.size(), 4);
    QCOMPARE(Told(told).at(3), Told(told).at(2));
}

void RunResultsTest::anExactPotentialSaysItIsExact() {
    ProgramFixture program;
    QSignalSpy told(program.frame(), &CMainFrame::resultAnnounced);
    program.app->Router().Execute(ID_VIEW_EXACT_POTENTIAL);
    QVERIFY(program.app->Run().ExactPotential());
    // The solver's own count for these charges.
    CoarseGrid grid{};
    const int iterations = ExactSolver().Solve(program.sim(), grid).iterations;
    QVERIFY(iterations > 0);
    program.app->Router().Execute(ID_SIMULATION_CALC_POTENTIAL);
    QCOMPARE(
        program.frame()->LastResult(),
        QStringLiteral("Potential calculated exactly in %1 solver iterations.").arg(iterations));
    QCOMPARE(told.size(), 1);
}

void RunResultsTest::potentialsThatFollowTheChargesTellNothing() {
    ProgramFixture program;
    QSignalSpy told(program.frame(), &CMainFrame::resultAnnounced);
    // The exact potential follows each level while its window is open; Live Potential follows
    // each edit. Neither was asked for by Calculate Potential.
    program.app->Router().Execute(ID_VIEW_EXACT_POTENTIAL);
    program.app->Router().Execute(ID_SIMULATION_CALC_POTENTIAL);
    QCOMPARE(told.size(), 1);
    program.app->Run().Anneal();
    for (int level = 0; level < 3; ++level) program.app->Run().AnnealSlice();
    program.app->Router().Execute(ID_VIEW_EXACT_POTENTIAL);
    program.app->Router().Execute(ID_VIEW_LIVE_POTENTIAL);
    program.app->Run().Stop();
    program.app->Run().MoveCharge(0, 50, 50);
    for (int pass = 0; pass < 200 && !program.sim().relaxStopped; ++pass)
        program.app->Run().RunIdleSlices();
    QVERIFY(program.sim().relaxStopped);
    QCOMPARE(told.size(), 1);
    // A relaxation that was stopped tells nothing when a follow later converges it.
    program.app->Router().Execute(ID_VIEW_LIVE_POTENTIAL);
    program.app->Run().Randomize();
    program.app->Run().StartRelaxation();
    program.app->Run().RelaxSlice();
    QVERIFY(!program.sim().relaxStopped);
    program.app->Run().Stop();
    program.app->Router().Execute(ID_VIEW_LIVE_POTENTIAL);
    program.app->Run().MoveCharge(1, 60, 60);
    for (int pass = 0; pass < 2000 && !program.sim().relaxStopped; ++pass)
        program.app->Run().RunIdleSlices();
    QVERIFY(program.sim().relaxStopped);
    QCOMPARE(told.size(), 1);
}

void RunResultsTest::runResultsShowsTheResultInTheMessagePane() {
    {
        ProgramFixture program;
        QAction* item = program.app->Router().Action(ID_VIEW_RUN_RESULTS);
        QVERIFY(MenuTexts(program.frame()->MenuBarMenus(IDR_CHILDFRAME)[1])
                    .contains(QStringLiteral("Run Results")));
        QVERIFY(!program.app->RunResults());
        program.app->Router().Execute(ID_VIEW_RUN_RESULTS);
        QVERIFY(program.app->RunResults());
        emit program.frame()->MenuBarMenus(IDR_CHILDFRAME)[1]->aboutToShow();
        QVERIFY(item->isChecked());
        AnnealToTheEnd(program);
        QLabel* message = program.frame()->Pane(MessagePane);
        QVERIFY(message->text().startsWith(QStringLiteral("Annealing finished after ")));
        QCOMPARE(message->text(), program.frame()->LastResult());
    }
    // Remembered for the next run.
    ProgramFixture program;
    QVERIFY(program.app->RunResults());
    program.app->Run().StartRelaxation();
    RelaxToTheEnd(program);
    QVERIFY(program.frame()
                ->Pane(MessagePane)
                ->text()
                .startsWith(QStringLiteral("Potential converged after ")));
}

QTEST_MAIN(RunResultsTest)
#include "RunResultsTest.moc"
