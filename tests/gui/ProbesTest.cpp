// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard cursor of the picture windows and the probes: the cursor moved
// by keys and held in the box, the read-out and the description following it,
// the cursor never drawn before a key nor exported; the Probes switch off at
// first and remembered; probes dropped by key and by Ctrl+click with the
// engine's values at their cells, their difference and distance, values that
// follow a charge moved and the potential calculated again, and Delete.
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QTableView>

#include <cmath>

#include "CFieldView.h"
#include "CPotentialView.h"
#include "CProbesView.h"
#include "PictureTestSupport.h"
#include "ProbeSet.h"
#include "ProbeTableModel.h"
#include "ProgramSettings.h"
#include "ReadOutText.h"
#include "ShownNumber.h"
#include "SimulationSettings.h"

using namespace kestrum;

namespace {

QString MessagePaneText(const ProgramFixture& program) {
    return program.frame()->Pane(MessagePane)->text();
}

// Relaxes the present arrangement to convergence through the run controller.
void Relax(ProgramFixture& program) {
    program.app->Run().StartRelaxation();
    while (program.sim().relaxStopped == 0) program.app->Run().RelaxSlice();
}

// Two charges at known places, the top wall at 50, relaxed in an open Potential Energy window,
// which has the keyboard.
CPotentialView* RelaxedPotentialWindow(ProgramFixture& program) {
    SimulationSettings settings = NewSimulationSettings();
    settings.wallTop = 50.0f;
    program.app->Run().ApplySettings(settings);
    PlaceCharges(program.sim(), {{100, 100}, {40, 160}});
    program.app->Router().Execute(ID_SIMULATION_CALC_POTENTIAL);
    Relax(program);
    CPotentialView* view = g_pPotentialView;
    program.client()->setActiveSubWindow(view->ParentFrame());
    view->setFocus();
    return view;
}

// Ctrl+click on box pixel `cell` of a picture shown one to one. (QTest takes the point (0, 0)
// for the middle of the widget, so the events are sent here.)
void CtrlClick(QWidget* view, const QPoint& cell) {
    const QPointF point(cell.x() + 0.5, cell.y() + 0.5);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, point, view->mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::ControlModifier);
        QApplication::sendEvent(view, &event);
    }
}

CProbesView* ProbesWindow(const ProgramFixture& program) {
    return program.frame()->findChild<CProbesView*>(QStringLiteral("probesView"));
}

QString Cell(const ProbeTableModel* model, int row, int column) {
    return model->data(model->index(row, column)).toString();
}

// The read-out's own text for the potential at a cell, without the position.
QString PotentialReadOutAt(const CPotentialView* view, const QPoint& cell) {
    return view->CellText(cell).section(QStringLiteral(": potential "), 1);
}

}  // namespace

class ProbesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        // Exact Potential, which one test switches on, is remembered with the simulation's
        // switches.
        ForgetPictureChoices();
        QSettings().remove(QStringLiteral("Simulation"));
    }
    void cursorMovesByKeysWithinTheBox_data();
    void cursorMovesByKeysWithinTheBox();
    void cursorShowsOnlyAfterAKeyAndNeverInAnExport();
    void fieldWindowCursorReadsTheField();
    void switchIsOffAtFirstAndRemembered();
    void probesTakeTheEnginesValuesAtTheirCells();
    void differenceAndDistanceOfTwoPickedProbes();
    void valuesFollowAChargeMovedAndCalculatedAgain();
    void deleteRemovesTheSelectedProbeWithoutAnUndoStep();
    void probesAreMarkedOnThePicturesAndInExportsWhileOn();
};

void ProbesTest::cursorMovesByKeysWithinTheBox_data() {
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<QPoint>("cell");
    const auto k = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return QKeyCombination(modifiers, key);
    };
    const QList<QKeyCombination> elevenLeft(11, k(Qt::Key_Left, Qt::ShiftModifier));
    const QList<QKeyCombination> elevenRight(11, k(Qt::Key_Right, Qt::ShiftModifier));
    const QList<QKeyCombination> elevenUp(11, k(Qt::Key_Up, Qt::ShiftModifier));
    const QList<QKeyCombination> elevenDown(11, k(Qt::Key_Down, Qt::ShiftModifier));
    QTest::newRow("right from the middle") << QList{k(Qt::Key_Right)} << QPoint(101, 100);
    QTest::newRow("up and left") << QList{k(Qt::Key_Up), k(Qt::Key_Left), k(Qt::Key_Left)}
                                 << QPoint(98, 99);
    QTest::newRow("Shift moves ten")
        << QList{k(Qt::Key_Down, Qt::ShiftModifier)} << QPoint(100, 110);
    QTest::newRow("Home goes back to the middle")
        << QList{k(Qt::Key_Right, Qt::ShiftModifier), k(Qt::Key_Up), k(Qt::Key_Home)}
        << QPoint(100, 100);
    QTest::newRow("held at the left wall") << elevenLeft << QPoint(0, 100);
    QTest::newRow("held at the right wall") << elevenRight << QPoint(201, 100);
    QTest::newRow("held at the top wall") << elevenUp << QPoint(100, 0);
    QTest::newRow("held at the bottom wall") << elevenDown << QPoint(100, 201);
    QTest::newRow("into the bottom-right corner") << elevenDown + elevenRight << QPoint(201, 201);
}

void ProbesTest::cursorMovesByKeysWithinTheBox() {
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QPoint, cell);
    ProgramFixture program;
    QVERIFY(program.activate());
    CPotentialView* view = RelaxedPotentialWindow(program);
    QTRY_VERIFY(view->hasFocus());
    for (const QKeyCombination& key : keys)
        QTest::keyClick(view, key.key(), key.keyboardModifiers());
    QCOMPARE(view->CursorCell(), cell);
    QVERIFY(view->CursorShown());
    // The read-out and the description give what the pointer's read-out gives at that cell.
    const QString text = view->CellText(cell);
    QVERIFY(text.startsWith(PositionText(cell) + QStringLiteral(": potential ")));
    QVERIFY(text.contains(QStringLiteral("(relaxed; exact ")));
    QCOMPARE(MessagePaneText(program), text);
    QVERIFY(view->accessibleDescription().endsWith(QStringLiteral(". ") + text));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
    QVERIFY(accessible->text(QAccessible::Description).endsWith(text));
    QVERIFY(program.app->Router().Execute(ID_VIEW_POINTER_READOUT));
    QTest::mouseMove(view, cell);
    QCOMPARE(MessagePaneText(program), text);
}

void ProbesTest::cursorShowsOnlyAfterAKeyAndNeverInAnExport() {
    ProgramFixture program;
    QVERIFY(program.activate());
    CPotentialView* view = RelaxedPotentialWindow(program);
    QTRY_VERIFY(view->hasFocus());
    QVERIFY(program.app->Router().Execute(ID_VIEW_PICTURE_EXPORT));
    const QImage before = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(!view->CursorShown());
    const QString idle = MessagePaneText(program);
    QVERIFY(!idle.startsWith(QStringLiteral("X ")));
    // The picture as it always was: every cell its colour.
    QCOMPARE(MismatchesWithGrid(before, QRect(0, 0, FineGridSize, FineGridSize),
                                program.sim().FinePotential.data(), GrayScale),
             0);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const QImage copiedBefore = clipboard->image().convertToFormat(QImage::Format_RGB32);
    QVERIFY(!copiedBefore.isNull());

    QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
    const QImage after = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Drawn around the cell at (90, 100), which keeps its own colour.
    QVERIFY(after != before);
    QCOMPARE(after.pixel(90, 100), before.pixel(90, 100));
    QVERIFY(after.pixel(86, 100) != before.pixel(86, 100) ||
            after.pixel(87, 100) != before.pixel(87, 100));
    clipboard->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->image().convertToFormat(QImage::Format_RGB32), copiedBefore);

    // Leaving the window hides it and empties the read-out; coming back shows both again.
    program.chargesView()->setFocus();
    QTRY_VERIFY(!view->CursorShown());
    QCOMPARE(MessagePaneText(program), idle);
    view->setFocus();
    QTRY_VERIFY(view->CursorShown());
    QCOMPARE(MessagePaneText(program), view->CellText(QPoint(90, 100)));
}

void ProbesTest::fieldWindowCursorReadsTheField() {
    ProgramFixture program;
    QVERIFY(program.activate());
    RelaxedPotentialWindow(program);
    QVERIFY(program.app->Router().Execute(ID_SIMULATION_CALC_FIELD));
    CFieldView* view = g_pFieldView;
    program.client()->setActiveSubWindow(view->ParentFrame());
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(view->CursorCell(), QPoint(100, 80));
    QVERIFY(MessagePaneText(program).startsWith(QStringLiteral("X 0, Y 20: field strength ")));
    QCOMPARE(MessagePaneText(program), view->CellText(QPoint(100, 80)));
}

void ProbesTest::switchIsOffAtFirstAndRemembered() {
    {
        ProgramFixture program;
        QVERIFY(!program.app->GetPictureOptions().probes);
        QVERIFY(!LoadPictureOptions().probes);
        QMenu* popup = program.frame()->PopupMenu(IDR_IMAGE_POPUP);
        QVERIFY(!MenuAction(popup, ID_POPUP_PROBES)->isVisible());
        QVERIFY(ProbesWindow(program) == nullptr);
        // P does nothing while the switch is off.
        CPotentialView* view = RelaxedPotentialWindow(program);
        QTest::keyClick(view, Qt::Key_P);
        QVERIFY(program.app->Probes().Empty());

        QVERIFY(program.app->Router().Execute(ID_VIEW_PROBES));
        QVERIFY(program.app->GetPictureOptions().probes);
        QVERIFY(LoadPictureOptions().probes);
        QVERIFY(MenuAction(popup, ID_POPUP_PROBES)->isVisible());
        QVERIFY(MenuAction(popup, ID_POPUP_PROBES)->isChecked());
        CProbesView* window = ProbesWindow(program);
        QVERIFY(window != nullptr);
        QCOMPARE(window->ParentFrame()->windowTitle(), QStringLiteral("Probes"));
    }
    {
        // The next start opens the window again; closing it switches the probes off.
        ProgramFixture program;
        QVERIFY(program.app->GetPictureOptions().probes);
        CProbesView* window = ProbesWindow(program);
        QVERIFY(window != nullptr);
        window->ParentFrame()->close();
        QCoreApplication::processEvents();
        QVERIFY(!program.app->GetPictureOptions().probes);
        QVERIFY(!LoadPictureOptions().probes);
    }
}

void ProbesTest::probesTakeTheEnginesValuesAtTheirCells() {
    ProgramFixture program;
    QVERIFY(program.activate());
    CPotentialView* view = RelaxedPotentialWindow(program);
    QVERIFY(program.app->Router().Execute(ID_VIEW_PROBES));
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    // P at the keyboard cursor (it shows the cursor where it stands), then Ctrl+click on walls,
    // corners and a charge.
    QTest::keyClick(view, Qt::Key_P);
    const QList<QPoint> clicked = {{0, 0}, {201, 201}, {100, 0}, {0, 150}, {201, 75}, {40, 160}};
    for (const QPoint& cell : clicked) CtrlClick(view, cell);
    QList<QPoint> cells = {QPoint(100, 100)};
    cells += clicked;
    QCOMPARE(MessagePaneText(program), QStringLiteral("Probe 7 dropped at X -60, Y -60."));
    const kestrum::ProbeSet& probes = program.app->Probes();
    QCOMPARE(int(probes.Probes().size()), int(cells.size()));
    const ProbeTableModel* model = ProbesWindow(program)->Model();
    QCOMPARE(model->rowCount(), int(cells.size()));
    const float* potential = program.sim().FinePotential.data();
    const float* exact = program.app->Results().ExactPotential();
    for (int row = 0; row < cells.size(); ++row) {
        const QPoint cell = cells.at(row);
        const kestrum::Probe& probe = probes.Probes().at(row);
        QCOMPARE(QPoint(probe.x, probe.y), cell);
        QCOMPARE(Cell(model, row, ProbeTableModel::NumberColumn), QString::number(row + 1));
        QCOMPARE(Cell(model, row, ProbeTableModel::PositionColumn), PositionText(cell));
        const double value = potential[cell.x() * FineGridSize + cell.y()];
        QCOMPARE(
            Cell(model, row, ProbeTableModel::PotentialColumn),
            ValueText(value) + AccuracyText(Accuracy::Relaxed,
                                            ValueText(exact[cell.x() * FineGridSize + cell.y()])));
        // The same text the read-out gives there.
        QCOMPARE(Cell(model, row, ProbeTableModel::PotentialColumn),
                 PotentialReadOutAt(view, cell));
        const kestrum::ProbeReading reading = kestrum::ReadProbe(potential, probe);
        QVERIFY(Cell(model, row, ProbeTableModel::StrengthColumn)
                    .startsWith(ValueText(reading.strength) + QStringLiteral(" (relaxed; exact ")));
        QVERIFY(Cell(model, row, ProbeTableModel::DirectionColumn)
                    .startsWith(DirectionText(reading.directionDegrees)));
    }
    // A probe on the ring of cells at the walls has no field.
    QVERIFY(Cell(model, 1, ProbeTableModel::DirectionColumn).startsWith(QStringLiteral("none")));
    // The charge's held cell reads 1.
    QVERIFY(Cell(model, 0, ProbeTableModel::PotentialColumn).startsWith(QStringLiteral("1 (")));

    // An eighth, then a ninth that is refused with a message.
    CtrlClick(view, QPoint(60, 60));
    QCOMPARE(model->rowCount(), 8);
    CtrlClick(view, QPoint(70, 70));
    QCOMPARE(model->rowCount(), 8);
    QCOMPARE(MessagePaneText(program),
             QStringLiteral("All 8 probes are out: delete one in the Probes window first."));

    // With Exact Potential on, the values say they are exact.
    QVERIFY(program.app->Router().Execute(ID_VIEW_EXACT_POTENTIAL));
    QVERIFY(program.app->Router().Execute(ID_SIMULATION_CALC_POTENTIAL));
    QTRY_COMPARE(Cell(model, 0, ProbeTableModel::PotentialColumn), QStringLiteral("1 (exact)"));
    QCOMPARE(Cell(model, 3, ProbeTableModel::PotentialColumn),
             ValueText(potential[100 * FineGridSize]) + QStringLiteral(" (exact)"));
}

void ProbesTest::differenceAndDistanceOfTwoPickedProbes() {
    ProgramFixture program;
    QVERIFY(program.activate());
    CPotentialView* view = RelaxedPotentialWindow(program);
    QVERIFY(program.app->Router().Execute(ID_VIEW_PROBES));
    CProbesView* window = ProbesWindow(program);
    QCOMPARE(window->DifferenceText(),
             QStringLiteral("Drop two probes to see their potential difference and distance."));
    for (const QPoint& cell : {QPoint(100, 100), QPoint(130, 60), QPoint(0, 150)})
        CtrlClick(view, cell);
    const float* potential = program.sim().FinePotential.data();
    const float* exact = program.app->Results().ExactPotential();
    const auto at = [](const float* grid, const QPoint& cell) {
        return double(grid[cell.x() * FineGridSize + cell.y()]);
    };
    const auto expected = [&](int from, const QPoint& a, int to, const QPoint& b) {
        return QStringLiteral(
                   "Probe %1 less probe %2: potential difference %3%4; distance %5 box "
                   "pixels")
            .arg(from)
            .arg(to)
            .arg(ValueText(at(potential, a) - at(potential, b)),
                 AccuracyText(Accuracy::Relaxed, ValueText(at(exact, a) - at(exact, b))),
                 ShownNumber(std::hypot(a.x() - b.x(), a.y() - b.y()), 'f', 1));
    };
    // The first less the second at first; any two can be picked.
    QCOMPARE(window->DifferenceText(), expected(1, {100, 100}, 2, {130, 60}));
    QVERIFY(window->DifferenceText().endsWith(QStringLiteral("distance 50.0 box pixels")));
    window->FromBox()->setCurrentIndex(2);
    window->ToBox()->setCurrentIndex(0);
    QCOMPARE(window->DifferenceText(), expected(3, {0, 150}, 1, {100, 100}));
    // Whoever is on a choice hears the result with it.
    QCOMPARE(window->ToBox()->accessibleDescription(), window->DifferenceText());
    // A probe of the same number twice gives nothing but zeros.
    window->ToBox()->setCurrentIndex(2);
    QVERIFY(
        window->DifferenceText().contains(QStringLiteral("potential difference 0 (relaxed; "
                                                         "exact 0); distance 0.0 box")));
}

void ProbesTest::valuesFollowAChargeMovedAndCalculatedAgain() {
    ProgramFixture program;
    QVERIFY(program.activate());
    CPotentialView* view = RelaxedPotentialWindow(program);
    QVERIFY(program.app->Router().Execute(ID_VIEW_PROBES));
    CtrlClick(view, QPoint(40, 160));
    const ProbeTableModel* model = ProbesWindow(program)->Model();
    QVERIFY(Cell(model, 0, ProbeTableModel::PotentialColumn).startsWith(QStringLiteral("1 (")));

    // The charge moves away: the value shown stays until the potential is calculated again, but
    // says what the exact potential is now.
    program.app->Run().MoveCharge(1, 150, 60);
    const double exactNow = program.app->Results().ExactPotential()[40 * FineGridSize + 160];
    QVERIFY(exactNow < 0.9);
    QTRY_COMPARE(Cell(model, 0, ProbeTableModel::PotentialColumn),
                 QStringLiteral("1") + AccuracyText(Accuracy::Relaxed, ValueText(exactNow)));

    QVERIFY(program.app->Router().Execute(ID_SIMULATION_CALC_POTENTIAL));
    Relax(program);
    const double relaxed = program.sim().FinePotential[40 * FineGridSize + 160];
    QVERIFY(relaxed < 0.9);
    QTRY_COMPARE(Cell(model, 0, ProbeTableModel::PotentialColumn),
                 ValueText(relaxed) + AccuracyText(Accuracy::Relaxed, ValueText(exactNow)));
    QCOMPARE(Cell(model, 0, ProbeTableModel::PositionColumn), PositionText(QPoint(40, 160)));
}

void ProbesTest::deleteRemovesTheSelectedProbeWithoutAnUndoStep() {
    ProgramFixture program;
    QVERIFY(program.activate());
    CPotentialView* view = RelaxedPotentialWindow(program);
    QVERIFY(program.app->Router().Execute(ID_VIEW_PROBES));
    const int steps = program.app->Run().History().count();
    for (const QPoint& cell : {QPoint(10, 10), QPoint(20, 20), QPoint(30, 30)})
        CtrlClick(view, cell);
    CProbesView* window = ProbesWindow(program);
    // The newest is selected; Delete in the table takes it away.
    QCOMPARE(window->SelectedProbe(), 3);
    window->Table()->selectRow(1);
    QCOMPARE(window->SelectedProbe(), 2);
    program.client()->setActiveSubWindow(window->ParentFrame());
    window->Table()->setFocus();
    QTRY_VERIFY(window->Table()->hasFocus());
    QTest::keyClick(window->Table(), Qt::Key_Delete);
    QCOMPARE(program.app->Probes().Probes().size(), std::size_t(2));
    QVERIFY(program.app->Probes().Find(2) == nullptr);
    QCOMPARE(window->Model()->rowCount(), 2);
    QCOMPARE(MessagePaneText(program), QStringLiteral("Probe 2 removed."));
    QCOMPARE(program.app->Run().History().count(), steps);
    // The freed number is given to the next probe.
    CtrlClick(view, QPoint(40, 40));
    QVERIFY(program.app->Probes().Find(2) != nullptr);
    QCOMPARE(window->SelectedProbe(), 2);
}

void ProbesTest::probesAreMarkedOnThePicturesAndInExportsWhileOn() {
    ProgramFixture program;
    QVERIFY(program.activate());
    CPotentialView* view = RelaxedPotentialWindow(program);
    QVERIFY(program.app->Router().Execute(ID_VIEW_PICTURE_EXPORT));
    QVERIFY(program.app->Router().Execute(ID_VIEW_PROBES));
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto copied = [&] {
        clipboard->clear();
        program.client()->setActiveSubWindow(view->ParentFrame());
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        return clipboard->image().convertToFormat(QImage::Format_RGB32);
    };
    const QImage plain = copied();
    CtrlClick(view, QPoint(150, 50));
    const QImage marked = copied();
    QVERIFY(marked != plain);
    // On screen the same marks as in the copy.
    const QImage screen = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(screen.copy(0, 0, FineGridSize, FineGridSize), marked);
    // The Energy Field picture carries them too.
    QVERIFY(program.app->Router().Execute(ID_SIMULATION_CALC_FIELD));
    CFieldView* field = g_pFieldView;
    const auto fieldMismatches = [&] {
        const QImage shown = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return MismatchesWithGrid(shown, QRect(0, 0, FineGridSize, FineGridSize),
                                  program.sim().FieldStrength.data(), GrayScale);
    };
    QVERIFY(fieldMismatches() > 0);
    // Switched off, neither the windows nor the copy show them; the probes are kept.
    QVERIFY(program.app->Router().Execute(ID_VIEW_PROBES));
    QCOMPARE(fieldMismatches(), 0);
    QCOMPARE(copied(), plain);
    QCOMPARE(program.app->Probes().Probes().size(), std::size_t(1));
}

QTEST_MAIN(ProbesTest)
#include "ProbesTest.moc"
