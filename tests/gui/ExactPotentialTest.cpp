// SPDX-License-Identifier: GPL-3.0-or-later
// Exact Potential: off at first, remembered, and on the pictures' pop-up menu
// only while on; while on, Calculate Potential shows the engine's exact solve
// at once and every change of the charges brings it up to date; the read-outs
// and the pictures' descriptions set a relaxed value beside the exact one.
#include <QSettings>
#include <QSignalSpy>

#include <cmath>
#include <memory>

#include "CFieldView.h"
#include "CPotentialView.h"
#include "ChangeTestSupport.h"
#include "DifferenceFromExact.h"
#include "FieldProbe.h"
#include "PictureTestSupport.h"
#include "ReadOutText.h"

using namespace kestrum;

namespace {

// A new user's choices: the switch lives in this test program's own settings.
void ForgetChoices() {
    QSettings().remove(QStringLiteral("Simulation"));
    ForgetPictureChoices();
}

bool ExactChecked(ProgramFixture& program) {
    return program.app->Router().Query(ID_VIEW_EXACT_POTENTIAL).CheckState() != 0;
}

// Whether the program shows, and counts as current and exact, the exact potential of the charges
// as they stand.
void VerifyExactAndCurrent(ProgramFixture& program) {
    const Simulation& simulation = program.sim();
    QVERIFY(simulation.FinePotential == *EngineExactSolve(simulation));
    QCOMPARE(simulation.relaxStopped, 1);
    QCOMPARE(simulation.runState, 0);
    QVERIFY(program.app->Run().PotentialReady());
    QVERIFY(program.app->Results().PotentialIsExact());
    QVERIFY(!program.app->Results().PotentialOutOfDate());
    QVERIFY(program.app->Router().Query(ID_SIMULATION_CALC_FIELD).IsEnabled());
}

QString MessagePaneText(const ProgramFixture& program) {
    return program.frame()->Pane(MessagePane)->text();
}

}  // namespace

class ExactPotentialTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { ForgetChoices(); }
    void switchStartsOffIsRememberedAndIsInThePopupOnlyWhileOn();
    void calculatePotentialShowsTheExactSolveAtOnce();
    void everyChangeBringsItUpToDate_data();
    void everyChangeBringsItUpToDate();
    void withoutThePotentialWindowTheNextCalculatePotentialSolves();
    void readOutSetsTheRelaxedValueBesideTheExactOne();
    void fieldReadOutAndDescriptionsSayHowFarFromExact();
};

void ExactPotentialTest::switchStartsOffIsRememberedAndIsInThePopupOnlyWhileOn() {
    QMenu* popup = nullptr;
    {
        ProgramFixture program;
        QVERIFY(!ExactChecked(program));
        QVERIFY(!program.app->Run().ExactPotential());
        popup = program.frame()->PopupMenu(IDR_IMAGE_POPUP);
        QVERIFY(!MenuTexts(popup).contains(QStringLiteral("Exact Potential")));
        const std::vector<QMenu*>& menus = program.frame()->MenuBarMenus(IDR_CHILDFRAME);
        QStringList viewMenu = MenuTexts(menus[1]);
        QCOMPARE(viewMenu.mid(viewMenu.size() - 5),
                 (QStringList{"-", "Exact Potential", "&Grid Resolution", "-", "Live Potential"}));
        QAction* item = MenuAction(menus[1], ID_VIEW_EXACT_POTENTIAL);
        QVERIFY(item->isCheckable() && !item->isChecked());
        item->trigger();
        QVERIFY(program.app->Run().ExactPotential());
        // In the pop-up while on, checked, after the palettes (Live Potential, off, is not there).
        const QStringList popupTexts = MenuTexts(popup);
        QCOMPARE(popupTexts.mid(8), (QStringList{"&Cosmic", "-", "Exact Potential"}));
        QVERIFY(MenuAction(popup, ID_POPUP_EXACT_POTENTIAL)->isChecked());
    }
    {
        ProgramFixture program;
        QVERIFY(program.app->Run().ExactPotential());
        QVERIFY(ExactChecked(program));
        popup = program.frame()->PopupMenu(IDR_IMAGE_POPUP);
        QVERIFY(MenuTexts(popup).contains(QStringLiteral("Exact Potential")));
        // Switched off from the pop-up, it leaves the pop-up.
        MenuAction(popup, ID_POPUP_EXACT_POTENTIAL)->trigger();
        QVERIFY(!program.app->Run().ExactPotential());
        QVERIFY(!MenuTexts(popup).contains(QStringLiteral("Exact Potential")));
    }
    ProgramFixture program;
    QVERIFY(!program.app->Run().ExactPotential());
    // Off, Calculate Potential relaxes as it always has: nothing is computed until the idle pass.
    QVERIFY(program.app->Router().Execute(ID_ACCEL_CALC_POTENTIAL));
    QCOMPARE(program.sim().relaxStopped, 0);
    QVERIFY(!program.app->Router().Query(ID_SIMULATION_CALC_FIELD).IsEnabled());
}

// The window opens with the exact potential, and Calculate Field is enabled before any idle pass.
void ExactPotentialTest::calculatePotentialShowsTheExactSolveAtOnce() {
    ProgramFixture program;
    QVERIFY(program.activate());
    QVERIFY(program.app->Router().Execute(ID_VIEW_EXACT_POTENTIAL));
    PlaceCharges(program.sim(), {{60, 60}, {140, 140}, {1, 201}});
    const int iterationsBefore = program.sim().relaxIterations;
    QSignalSpy repaints(&program.app->Run(), &RunController::relaxStepRan);

    QVERIFY(program.app->Router().Execute(ID_ACCEL_CALC_POTENTIAL));
    VerifyExactAndCurrent(program);
    QCOMPARE(program.sim().relaxIterations, iterationsBefore);
    QCOMPARE(repaints.size(), 1);
    QCOMPARE(repaints[0].at(0).toBool(), true);
    QVERIFY(g_pPotentialView);
    const QImage picture = g_pPotentialView->grab().toImage();
    QCOMPARE(MismatchesWithGrid(picture, QRect(0, 0, 202, 202), program.sim().FinePotential.data(),
                                program.app->GetPalette()),
             0);

    // The field computes at once from it.
    QVERIFY(program.app->Router().Execute(ID_SIMULATION_CALC_FIELD));
    QVERIFY(program.app->Results().FieldIsExact());
    QVERIFY(!program.app->Results().FieldOutOfDate());
}

void ExactPotentialTest::everyChangeBringsItUpToDate_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("live");
    const std::pair<const char*, Change> changes[] = {
        {"drag", Change::Drag},
        {"add", Change::Add},
        {"remove", Change::Remove},
        {"Randomize", Change::Randomize},
        {"Settings OK", Change::SettingsNewTopWall},
        {"annealing level", Change::AnnealLevelThenStop},
        {"New", Change::New}};
    for (const auto& [name, change] : changes) {
        QTest::addRow("%s", name) << change << false;
        QTest::addRow("%s, Live Potential on", name) << change << true;
    }
}

// With the Potential Energy window open, the change itself brings the exact potential of the new
// arrangement; with Live Potential on too no relaxation frame follows, since there is nothing
// left to relax.
void ExactPotentialTest::everyChangeBringsItUpToDate() {
    QFETCH(Change, change);
    QFETCH(bool, live);
    ProgramFixture program;
    QVERIFY(program.activate());
    if (live) QVERIFY(program.app->Router().Execute(ID_VIEW_LIVE_POTENTIAL));
    QVERIFY(program.app->Router().Execute(ID_VIEW_EXACT_POTENTIAL));
    PlaceCharges(program.sim(), {{60, 60}, {140, 140}});
    QVERIFY(program.app->Router().Execute(ID_ACCEL_CALC_POTENTIAL));
    QVERIFY(program.app->Router().Execute(ID_SIMULATION_CALC_FIELD));
    const FineGrid before = program.sim().FinePotential;
    const FineGrid fieldBefore = program.sim().FieldStrength;

    MakeChange(program, change);
    QVERIFY(program.sim().FinePotential != before);
    VerifyExactAndCurrent(program);
    QCOMPARE(program.sim().warmStarted, 0);
    // The open field follows the potential.
    QVERIFY(!program.app->Results().FieldOutOfDate());
    QVERIFY(program.app->Results().FieldIsExact());
    QVERIFY(program.sim().FieldStrength != fieldBefore);
    // Nothing is left for the idle passes.
    QCOMPARE(program.app->Run().IdleCallSpacing(), 0);
    const FineGrid after = program.sim().FinePotential;
    program.app->Run().RunIdleSlices();
    QVERIFY(program.sim().FinePotential == after);
}

void ExactPotentialTest::withoutThePotentialWindowTheNextCalculatePotentialSolves() {
    ProgramFixture program;
    QVERIFY(program.activate());
    QVERIFY(program.app->Router().Execute(ID_VIEW_EXACT_POTENTIAL));
    PlaceCharges(program.sim(), {{60, 60}, {140, 140}});
    QVERIFY(program.app->Router().Execute(ID_ACCEL_CALC_POTENTIAL));
    g_pPotentialView->ParentFrame()->close();
    QTRY_VERIFY(!program.app->Windows().FindDocument(WindowKind::Potential));

    MakeChange(program, Change::Drag);
    QVERIFY(program.app->Results().PotentialOutOfDate());
    QVERIFY(!program.app->Run().PotentialReady());
    QVERIFY(program.app->Router().Execute(ID_ACCEL_CALC_POTENTIAL));
    VerifyExactAndCurrent(program);
}

// Relaxed, the read-out gives the exact value of the pixel beside the relaxed one, from a solve
// that a moving pointer does not repeat; switched on, the value itself is exact and says so.
void ExactPotentialTest::readOutSetsTheRelaxedValueBesideTheExactOne() {
    ProgramFixture program;
    QVERIFY(program.activate());
    QVERIFY(program.app->Router().Execute(ID_VIEW_POINTER_READOUT));
    // Charges on a ring, as annealing leaves them: inside, the relaxation stops far from the
    // exact potential.
    QList<QPointF> ring;
    for (int k = 0; k < 12; ++k) {
        const double angle = k * 2.0 * 3.14159265358979 / 12.0;
        ring.append(QPointF(101 + 70 * std::cos(angle), 101 + 70 * std::sin(angle)));
    }
    PlaceCharges(program.sim(), ring);
    QVERIFY(program.app->Router().Execute(ID_ACCEL_CALC_POTENTIAL));
    QTRY_VERIFY_WITH_TIMEOUT(program.app->Run().PotentialReady(), 30000);
    CPotentialView* view = g_pPotentialView;
    const std::unique_ptr<FineGrid> exact = EngineExactSolve(program.sim());
    const int solvesBefore = program.app->Results().ExactSolves();

    for (const QPoint pixel : {QPoint(171, 101), QPoint(80, 120), QPoint(101, 101)}) {
        QTest::mouseMove(view, pixel);
        const int cell = pixel.x() * FineGridSize + pixel.y();
        QCOMPARE(MessagePaneText(program),
                 QStringLiteral("%1: potential %2 (relaxed; exact %3)")
                     .arg(PositionText(pixel), ValueText(program.sim().FinePotential[cell]),
                          ValueText((*exact)[cell])));
    }
    QCOMPARE(program.app->Results().ExactSolves(), solvesBefore + 1);
    // In the middle of the ring the relaxed value is well below the exact one.
    const int middle = 101 * FineGridSize + 101;
    QVERIFY2((*exact)[middle] - program.sim().FinePotential[middle] > 0.05f,
             qPrintable(MessagePaneText(program)));

    // Switched on with the window open, the exact potential replaces the relaxed one under the
    // still pointer.
    QVERIFY(program.app->Router().Execute(ID_VIEW_EXACT_POTENTIAL));
    QTRY_COMPARE(MessagePaneText(program),
                 QStringLiteral("%1: potential %2 (exact)")
                     .arg(PositionText(QPoint(101, 101)), ValueText((*exact)[middle])));

    // Switched off, a change leaves an exact potential of the charges before it.
    QVERIFY(program.app->Router().Execute(ID_VIEW_EXACT_POTENTIAL));
    PlaceCharges(program.sim(), ring.mid(1));
    program.app->Run().ArrangementEdited();
    const std::unique_ptr<FineGrid> exactNow = EngineExactSolve(program.sim());
    QTest::mouseMove(view, QPoint(101, 101));
    QCOMPARE(MessagePaneText(program),
             QStringLiteral("%1: potential %2 (exact before the change; now %3); %4")
                 .arg(PositionText(QPoint(101, 101)), ValueText((*exact)[middle]),
                      ValueText((*exactNow)[middle]), OutOfDateText()));
}

void ExactPotentialTest::fieldReadOutAndDescriptionsSayHowFarFromExact() {
    ProgramFixture program;
    QVERIFY(program.activate());
    QVERIFY(program.app->Router().Execute(ID_VIEW_POINTER_READOUT));
    PlaceCharges(program.sim(), {{60, 60}, {140, 140}});
    QVERIFY(program.app->Router().Execute(ID_ACCEL_CALC_POTENTIAL));
    QTRY_VERIFY_WITH_TIMEOUT(program.app->Run().PotentialReady(), 30000);
    QVERIFY(program.app->Router().Execute(ID_SIMULATION_CALC_FIELD));
    const std::unique_ptr<FineGrid> exact = EngineExactSolve(program.sim());
    const ResultState& results = program.app->Results();

    // The field read-out: the exact strength before scaling and its direction.
    const QPoint pixel(100, 60);
    QTest::mouseMove(g_pFieldView, pixel);
    const FieldVector exactField = FieldAt(exact->data(), pixel.x(), pixel.y());
    QVERIFY2(MessagePaneText(program).endsWith(
                 QStringLiteral(" (relaxed; exact %1, direction %2\u00b0)")
                     .arg(ValueText(std::hypot(exactField.x, exactField.y)))
                     .arg(FieldDirectionDegrees(exactField))),
             qPrintable(MessagePaneText(program)));

    // The descriptions give the largest difference over the picture.
    const auto description = [](QWidget* view) {
        return QAccessible::queryAccessibleInterface(view)->text(QAccessible::Description);
    };
    const double potentialOff =
        LargestPotentialDifference(program.sim().FinePotential.data(), exact->data());
    QVERIFY(potentialOff > 0.001);
    QVERIFY2(description(g_pPotentialView)
                 .contains(QStringLiteral("Relaxed: up to %1 from the exact potential.")
                               .arg(ValueText(potentialOff))),
             qPrintable(description(g_pPotentialView)));
    QVERIFY(description(g_pFieldView)
                .contains(QStringLiteral("From a relaxed potential: the actual strength is up "
                                         "to %1 from the exact.")
                              .arg(ValueText(LargestStrengthDifference(
                                  results.FieldSourcePotential(), exact->data())))));

    // Exact, both say so, and the field read-out needs no second figure.
    QVERIFY(program.app->Router().Execute(ID_VIEW_EXACT_POTENTIAL));
    QVERIFY(description(g_pPotentialView).contains(QStringLiteral("This is the exact potential.")));
    QVERIFY(
        description(g_pFieldView).contains(QStringLiteral("The field of the exact potential.")));
    QTest::mouseMove(g_pFieldView, pixel + QPoint(1, 0));
    QTest::mouseMove(g_pFieldView, pixel);
    QVERIFY2(MessagePaneText(program).endsWith(QStringLiteral("\u00b0 (exact)")),
             qPrintable(MessagePaneText(program)));
}

QTEST_MAIN(ExactPotentialTest)
#include "ExactPotentialTest.moc"
