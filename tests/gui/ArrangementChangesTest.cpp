// SPDX-License-Identifier: GPL-3.0-or-later
// Every change of the arrangement, by a command or by hand, takes back what it
// makes stale: a relaxation after it starts from the positions as they stand,
// and Calculate Field waits for that relaxation where the change asks it to.
#include "CPotentialView.h"
#include "ChangeTestSupport.h"

using namespace kestrum;

namespace {

// How a row changes the arrangement: a click or a drag with a tool, Point Settings, or a command.
enum class ChangeBy { Click, Drag, PointSettings, Command };

const QRgb kWhite = qRgb(255, 255, 255);

}  // namespace

Q_DECLARE_METATYPE(ChangeBy)

class ArrangementChangesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void eachChangeTakesBackWhatItMakesStale_data();
    void eachChangeTakesBackWhatItMakesStale();
    void aChargeMovedByHandIsRelaxedAnew();
};

void ArrangementChangesTest::eachChangeTakesBackWhatItMakesStale_data() {
    QTest::addColumn<ChangeBy>("change");
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("fieldStaysEnabled");
    QTest::addColumn<bool>("gridKept");
    // By hand, a pin leaves every position where it was; the other tools move charges.
    QTest::newRow("add tool") << ChangeBy::Click << int(ToolAdd) << 0 << false << false;
    QTest::newRow("remove tool") << ChangeBy::Click << int(ToolRemove) << 0 << false << false;
    QTest::newRow("pin tool") << ChangeBy::Click << int(ToolPin) << 0 << true << true;
    QTest::newRow("click without a tool") << ChangeBy::Click << int(ToolNone) << 0 << true << true;
    QTest::newRow("move tool") << ChangeBy::Drag << int(ToolMove) << 0 << false << false;
    QTest::newRow("Point Settings")
        << ChangeBy::PointSettings << int(ToolNone) << 0 << false << false;
    // New (and so Open and Settings) leaves Calculate Field enabled on the field computed last.
    QTest::newRow("Randomize") << ChangeBy::Command << int(ToolNone) << int(ID_SIMULATION_RANDOMIZE)
                               << false << false;
    QTest::newRow("Restore Minimum") << ChangeBy::Command << int(ToolNone)
                                     << int(ID_SIMULATION_RESTORE_MINIMUM) << false << false;
    QTest::newRow("New") << ChangeBy::Command << int(ToolNone) << int(ID_FILE_NEW) << true << false;
}

void ArrangementChangesTest::eachChangeTakesBackWhatItMakesStale() {
    QFETCH(ChangeBy, change);
    QFETCH(int, tool);
    QFETCH(int, command);
    QFETCH(bool, fieldStaysEnabled);
    QFETCH(bool, gridKept);
    ProgramFixture program;
    QVERIFY(QTest::qWaitForWindowExposed(program.frame()));
    Simulation& simulation = program.sim();
    CElectronChargesView* view = program.chargesView();
    PlaceCharges(simulation, {{50, 60}, {150, 140}});
    program.convergeRelaxation();
    QCOMPARE(simulation.potentialValid, 1);
    CommandRouter& router = program.app->Router();
    QVERIFY(router.Query(ID_SIMULATION_CALC_FIELD).IsEnabled());

    simulation.SetToolMode(tool);
    switch (change) {
        case ChangeBy::Click:
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(150, 140));
            break;
        case ChangeBy::Drag:
            QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(150, 140));
            QTest::mouseMove(view, QPoint(120, 100));
            QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(120, 100));
            QCOMPARE(simulation.chargeX[1], 120.0f);
            break;
        case ChangeBy::PointSettings:
            AnswerPointSettings(program.prompts, QStringLiteral("0"), QStringLiteral("60"));
            SystemDoubleClick(view, QPoint(150, 140));
            QCOMPARE(simulation.chargeY[1], 40.0f);
            break;
        case ChangeBy::Command:
            QVERIFY(router.Execute(command));
            break;
    }
    QCOMPARE(router.Query(ID_SIMULATION_CALC_FIELD).IsEnabled(), fieldStaysEnabled);
    QCOMPARE(simulation.potentialValid, gridKept ? 1 : 0);
}

void ArrangementChangesTest::aChargeMovedByHandIsRelaxedAnew() {
    ProgramFixture program;
    QVERIFY(QTest::qWaitForWindowExposed(program.frame()));
    Simulation& simulation = program.sim();
    RunController& run = program.app->Run();
    CommandRouter& router = program.app->Router();
    PlaceCharges(simulation, {{60, 60}, {140, 140}});
    router.Execute(ID_ACCEL_CALC_POTENTIAL);
    QTRY_VERIFY_WITH_TIMEOUT(run.PotentialReady(), 30000);
    CPotentialView* potential = g_pPotentialView;
    QVERIFY(potential);
    // Charges hold the potential at the top of the scale: white in Gray Scale.
    const QImage before = potential->grab().toImage();
    QCOMPARE(before.pixel(60, 60), kWhite);
    QCOMPARE(before.pixel(140, 140), kWhite);
    QVERIFY(before.pixel(100, 40) != kWhite);

    // Point Settings moves the second charge to the display point (0, 60): box (100, 40).
    AnswerPointSettings(program.prompts, QStringLiteral("0"), QStringLiteral("60"));
    SystemDoubleClick(program.chargesView(), QPoint(140, 140));
    QCOMPARE(simulation.chargeX[1], 100.0f);
    QCOMPARE(simulation.chargeY[1], 40.0f);
    QVERIFY(!router.Query(ID_SIMULATION_CALC_FIELD).IsEnabled());
    QVERIFY(!router.Query(ID_POPUP_CALC_FIELD).IsEnabled());

    // A relaxation that went on from the old grid would converge at its first step and show
    // the old picture; this one runs from the new positions.
    const int slicesBefore = run.RelaxSlices();
    router.Execute(ID_ACCEL_CALC_POTENTIAL);
    QTRY_VERIFY_WITH_TIMEOUT(run.PotentialReady(), 30000);
    QVERIFY2(run.RelaxSlices() - slicesBefore > 1,
             qPrintable(QString::number(run.RelaxSlices() - slicesBefore)));
    const QImage after = potential->grab().toImage();
    QCOMPARE(after.pixel(60, 60), kWhite);
    QCOMPARE(after.pixel(100, 40), kWhite);
    QVERIFY(after.pixel(140, 140) != kWhite);
    QVERIFY(router.Query(ID_SIMULATION_CALC_FIELD).IsEnabled());
}

QTEST_MAIN(ArrangementChangesTest)
#include "ArrangementChangesTest.moc"
