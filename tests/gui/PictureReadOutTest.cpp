// SPDX-License-Identifier: GPL-3.0-or-later
// The read-out under the pointer: values straight from the grids at known
// cells, at one and three times the size; the charge under the pointer; the
// legend's bands; the message pane and assistive technology; and the marking
// of results that the arrangement has outrun.
#include <QAccessible>
#include <QMenu>

#include <cmath>

#include "CFieldView.h"
#include "CPotentialView.h"
#include "ColourLegend.h"
#include "FieldProbe.h"
#include "PictureTestSupport.h"
#include "ReadOutText.h"
#include "SimulationSettings.h"

using namespace kestrum;

namespace {

const QString kOutOfDate = QStringLiteral("out of date; Calculate Potential to update");

QString MessagePaneText(const ProgramFixture& program) {
    return program.frame()->Pane(MessagePane)->text();
}

// Relaxes the present arrangement to convergence through the run controller.
void Relax(ProgramFixture& program) {
    program.app->Run().StartRelaxation();
    while (program.sim().relaxStopped == 0) program.app->Run().RelaxSlice();
}

// Opens the Potential Energy window on a settled potential, with nothing left running; whether
// both commands ran.
bool ShowSettledPotential(ProgramFixture& program) {
    program.convergeRelaxation();
    return program.app->Router().Execute(ID_SIMULATION_CALC_POTENTIAL) &&
           program.app->Router().Execute(ID_ACCEL_STOP);
}

}  // namespace

class PictureReadOutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { ForgetPictureChoices(); }
    void potentialReadOutIsTheGridValueUnderThePointer_data();
    void potentialReadOutIsTheGridValueUnderThePointer();
    void fieldReadOutGivesStrengthAndDirection();
    void chargesReadOutNamesTheChargeUnderThePointer();
    void legendReadOutNamesTheBandAndItsValues();
    void readOutNumbersTakeTheUsersDecimalSign();
    void readOutLeavesWithThePointerAndReachesAssistiveTechnology();
    void outOfDateResultsAreMarkedWithoutTouchingThePicture();
};

void PictureReadOutTest::potentialReadOutIsTheGridValueUnderThePointer_data() {
    QTest::addColumn<bool>("scaled");
    QTest::addColumn<QPoint>("boxPixel");
    QTest::addColumn<QString>("text");
    for (const bool scaled : {false, true}) {
        const char* size = scaled ? "three times" : "one to one";
        QTest::addRow("%s: a charge's held cell", size)
            << scaled << QPoint(100, 100) << "X 0, Y 0: potential 1 (relaxed; exact 1)";
        QTest::addRow("%s: the top wall at 50", size)
            << scaled << QPoint(100, 0) << "X 0, Y 100: potential 0.5051 (relaxed; exact 0.5051)";
        QTest::addRow("%s: the left wall at 10", size)
            << scaled << QPoint(0, 150) << "X -100, Y -50: potential 0.101 (relaxed; exact 0.101)";
    }
}

void PictureReadOutTest::potentialReadOutIsTheGridValueUnderThePointer() {
    QFETCH(bool, scaled);
    QFETCH(QPoint, boxPixel);
    QFETCH(QString, text);
    ProgramFixture program;
    QVERIFY(program.activate());
    QVERIFY(program.app->Router().Execute(ID_VIEW_POINTER_READOUT));
    if (scaled) QVERIFY(program.app->Router().Execute(ID_VIEW_SCALE_PICTURES));
    SimulationSettings settings = NewSimulationSettings();
    settings.wallTop = 50.0f;
    program.app->Run().ApplySettings(settings);
    PlaceCharges(program.sim(), {{100, 100}, {40, 160}});
    QVERIFY(program.app->Router().Execute(ID_SIMULATION_CALC_POTENTIAL));
    Relax(program);
    CPotentialView* view = g_pPotentialView;
    const int scale = scaled ? 3 : 1;
    if (scaled) ResizeClient(view, QSize(606, 606));
    QTest::mouseMove(view, boxPixel * scale + QPoint(scale / 2, scale / 2));
    QCOMPARE(MessagePaneText(program), text);
}

void PictureReadOutTest::fieldReadOutGivesStrengthAndDirection() {
    ProgramFixture program;
    QVERIFY(program.activate());
    QVERIFY(program.app->Router().Execute(ID_VIEW_POINTER_READOUT));
    program.convergeRelaxation();
    // A potential rising by 1/64 a pixel to the right (exact in floats): the field is the same
    // everywhere inside and points left.
    for (int x = 0; x < FineGridSize; ++x) {
        for (int y = 0; y < FineGridSize; ++y)
            program.sim().FinePotential[x * FineGridSize + y] = static_cast<float>(x) / 64.0f;
    }
    QVERIFY(program.app->Router().Execute(ID_SIMULATION_CALC_FIELD));
    CFieldView* view = g_pFieldView;
    QTest::mouseMove(view, QPoint(100, 60));
    // Beside it, the field of the exact potential of the charges there.
    const FieldVector exact = FieldAt(EngineExactSolve(program.sim())->data(), 100, 60);
    QCOMPARE(MessagePaneText(program),
             QStringLiteral("X 0, Y 40: field strength 1 (normalised; actual 0.03125), "
                            "direction 180\u00b0 (relaxed; exact %1, direction %2\u00b0)")
                 .arg(ValueText(std::hypot(exact.x, exact.y)))
                 .arg(FieldDirectionDegrees(exact)));
    // The outer ring has no field.
    QTest::mouseMove(view, QPoint(0, 60));
    QCOMPARE(MessagePaneText(program),
             QStringLiteral("X -100, Y 40: field strength 0 (normalised; actual 0), "
                            "direction none (relaxed; exact 0, direction none)"));
}

void PictureReadOutTest::chargesReadOutNamesTheChargeUnderThePointer() {
    ProgramFixture program;
    QVERIFY(program.activate());
    QVERIFY(program.app->Router().Execute(ID_VIEW_POINTER_READOUT));
    CElectronChargesView* view = program.chargesView();
    PlaceCharges(program.sim(), {{50.7, 60.2}, {150, 120}});
    program.sim().pinned[1] = 1;
    QTest::mouseMove(view, QPoint(52, 61));
    QCOMPARE(MessagePaneText(program),
             QStringLiteral("X -48, Y 39; charge 1 at X -49.3, Y 39.8, not pinned"));
    QTest::mouseMove(view, QPoint(148, 122));
    QCOMPARE(MessagePaneText(program),
             QStringLiteral("X 48, Y -22; charge 2 at X 50.0, Y -20.0, pinned"));
    // Three pixels off no charge is under the pointer, as for the mouse tools.
    QTest::mouseMove(view, QPoint(153, 120));
    QCOMPARE(MessagePaneText(program), QStringLiteral("X 53, Y -20"));
    // The read-out follows a charge that an annealing level moves under a still pointer.
    QTest::mouseMove(view, QPoint(30, 30));
    program.sim().chargeX[0] = 30.0f;
    program.sim().chargeY[0] = 30.0f;
    view->RedrawNow();
    QTRY_VERIFY(MessagePaneText(program).startsWith(QStringLiteral("X -70, Y 70; charge 1 at")));
}

void PictureReadOutTest::legendReadOutNamesTheBandAndItsValues() {
    ProgramFixture program;
    QVERIFY(program.activate());
    QVERIFY(program.app->Router().Execute(ID_VIEW_POINTER_READOUT));
    QVERIFY(program.app->Router().Execute(ID_VIEW_COLOUR_LEGEND));
    QVERIFY(ShowSettledPotential(program));
    CPotentialView* view = g_pPotentialView;
    // Twelve grey bands share the 200 columns inside the outline.
    const int bandRow = 202 + LegendBandTop + 2;
    QTest::mouseMove(view, QPoint(1 + 200 * 2 / 12 + 3, bandRow));
    QCOMPARE(MessagePaneText(program),
             QStringLiteral("Colour band 3 of 12: potential 0.167 to 0.25"));
    QTest::mouseMove(view, QPoint(0, bandRow));
    QCOMPARE(MessagePaneText(program),
             QStringLiteral("Colour band 1 of 12: potential below 0.0833"));
    QTest::mouseMove(view, QPoint(200, 202 + LegendTextTop));
    QCOMPARE(MessagePaneText(program),
             QStringLiteral("Colour band 12 of 12: potential 0.917 and above"));
}

// In German the read-outs write 0,25 and -49,3, with no group separator however large a value.
void PictureReadOutTest::readOutNumbersTakeTheUsersDecimalSign() {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ProgramFixture program;
    QVERIFY(program.activate());
    QVERIFY(program.app->Router().Execute(ID_VIEW_POINTER_READOUT));
    QVERIFY(program.app->Router().Execute(ID_VIEW_COLOUR_LEGEND));
    PlaceCharges(program.sim(), {{50.7, 60.2}});
    QTest::mouseMove(program.chargesView(), QPoint(52, 61));
    const QString charge = MessagePaneText(program);
    QVERIFY(ShowSettledPotential(program));
    QTest::mouseMove(g_pPotentialView, QPoint(1 + 200 * 2 / 12 + 3, 202 + LegendBandTop + 2));
    const QString band = MessagePaneText(program);
    const QString large = ValueText(12345.678);
    QLocale::setDefault(before);
    QVERIFY2(charge.endsWith(QStringLiteral(" at X -49,3, Y 39,8, not pinned")),
             qPrintable(charge));
    QVERIFY2(band.endsWith(QStringLiteral("potential 0,167 to 0,25")), qPrintable(band));
    QCOMPARE(large, QStringLiteral("1,235E+04"));
}

void PictureReadOutTest::readOutLeavesWithThePointerAndReachesAssistiveTechnology() {
    ProgramFixture program;
    QVERIFY(program.activate());
    QVERIFY(program.app->Router().Execute(ID_VIEW_POINTER_READOUT));
    QVERIFY(ShowSettledPotential(program));
    CPotentialView* view = g_pPotentialView;
    QLabel* pane = program.frame()->Pane(MessagePane);

    QTest::mouseMove(view, QPoint(100, 100));
    const QString readOut = pane->text();
    QVERIFY(readOut.startsWith(QStringLiteral("X 0, Y 0: potential ")));
    QVERIFY(view->accessibleDescription().endsWith(readOut));
    QAccessibleInterface* paneInterface = QAccessible::queryAccessibleInterface(pane);
    QVERIFY(paneInterface);
    QCOMPARE(paneInterface->text(QAccessible::Name), readOut);

    // Off the picture (the client area beyond it) and out of the window: the usual text.
    ResizeClient(view, QSize(260, 260));
    QTest::mouseMove(view, QPoint(230, 100));
    QCOMPARE(pane->text(), QStringLiteral("Ready"));
    QTest::mouseMove(view, QPoint(100, 100));
    QCOMPARE(pane->text(), readOut);
    QTest::mouseMove(program.client(), QPoint(700, 450));
    QCOMPARE(pane->text(), QStringLiteral("Ready"));
    QVERIFY(!view->accessibleDescription().contains(readOut));

    // Switched off under the pointer.
    QTest::mouseMove(view, QPoint(100, 100));
    QCOMPARE(pane->text(), readOut);
    QVERIFY(program.app->Router().Execute(ID_VIEW_POINTER_READOUT));
    QCOMPARE(pane->text(), QStringLiteral("Ready"));
    QVERIFY(!view->hasMouseTracking());
}

void PictureReadOutTest::outOfDateResultsAreMarkedWithoutTouchingThePicture() {
    ProgramFixture program;
    QVERIFY(program.activate());
    QVERIFY(program.app->Router().Execute(ID_VIEW_POINTER_READOUT));
    // Before anything was computed the pictures belong to no arrangement.
    QVERIFY(ShowSettledPotential(program));
    CPotentialView* potential = g_pPotentialView;
    Relax(program);
    QVERIFY(program.app->Router().Execute(ID_SIMULATION_CALC_FIELD));
    CFieldView* field = g_pFieldView;
    QVERIFY(!potential->accessibleDescription().contains(kOutOfDate));
    QVERIFY(!field->accessibleDescription().contains(kOutOfDate));
    QTest::mouseMove(potential, QPoint(60, 60));
    QVERIFY(!MessagePaneText(program).contains(kOutOfDate));

    const QImage potentialBefore = potential->grab().toImage();
    const QImage fieldBefore = field->grab().toImage();
    QVERIFY(program.app->Router().Execute(ID_SIMULATION_RANDOMIZE));
    // The pointer stays put: the read-out says so at once.
    QVERIFY(MessagePaneText(program).endsWith(QStringLiteral("; ") + kOutOfDate));
    QTest::mouseMove(program.client(), QPoint(700, 450));
    QVERIFY(potential->accessibleDescription().endsWith(kOutOfDate));
    QVERIFY(field->accessibleDescription().endsWith(kOutOfDate));
    QCOMPARE(potential->grab().toImage(), potentialBefore);
    QCOMPARE(field->grab().toImage(), fieldBefore);
    QCOMPARE(potential->ParentFrame()->windowTitle(), QStringLiteral("Potential Energy"));
    QCOMPARE(field->ParentFrame()->windowTitle(), QStringLiteral("Energy Field"));

    // A relaxation step brings the potential up to date; the field waits for Calculate Field.
    program.app->Run().StartRelaxation();
    program.app->Run().RelaxSlice();
    QVERIFY(!potential->accessibleDescription().contains(kOutOfDate));
    QVERIFY(field->accessibleDescription().endsWith(kOutOfDate));
    Relax(program);
    QVERIFY(program.app->Router().Execute(ID_SIMULATION_CALC_FIELD));
    QVERIFY(!field->accessibleDescription().contains(kOutOfDate));

    // An annealing level and a charge moved by hand outrun both again.
    program.app->Run().Anneal();
    program.app->Run().AnnealSlice();
    QVERIFY(potential->accessibleDescription().endsWith(kOutOfDate));
    QVERIFY(field->accessibleDescription().endsWith(kOutOfDate));
    Relax(program);
    QVERIFY(!potential->accessibleDescription().contains(kOutOfDate));
    PlaceCharges(program.sim(), {{100, 100}});
    program.sim().SetToolMode(ToolMove);
    QTest::mousePress(program.chargesView(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(program.chargesView(), QPoint(120, 90));
    QTest::mouseRelease(program.chargesView(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 90));
    QVERIFY(potential->accessibleDescription().endsWith(kOutOfDate));
}

QTEST_MAIN(PictureReadOutTest)
#include "PictureReadOutTest.moc"
