// SPDX-License-Identifier: GPL-3.0-or-later
// The Electron Charges window by keyboard alone: choosing a charge, moving it,
// typing its position, removing, adding and pinning, and what a screen reader
// is told about it. Every edit must take the same way as the mouse's, so the
// run controller drops a relaxation grid that no longer fits.
#include <QAccessible>
#include <QSignalSpy>

#include "CPointSettingsDlg.h"
#include "GuiTestSupport.h"

using namespace kestrum;

namespace {

const QRgb kRing = qRgb(255, 255, 0);

// Three charges: a centre one, one to its right and one below it.
const QList<QPointF> kThreeCharges = {{100, 100}, {140, 104}, {96, 150}};

}  // namespace

class KeyboardChargesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup() { m_program.reset(); }
    void arrowKeysGoToTheNearestChargeThatWay_data();
    void arrowKeysGoToTheNearestChargeThatWay();
    void tabWalksEveryChargeThenLeaves();
    void shiftArrowsMoveByOneAndCtrlShiftByTenThroughTheEditPath_data();
    void shiftArrowsMoveByOneAndCtrlShiftByTenThroughTheEditPath();
    void movesStopAtTheBoxEdge();
    void enterTypesThePositionInPointSettings();
    void deleteRemovesAndTheNextChargeTakesTheSelection();
    void insertAddsAtAFreePlaceUpTo128();
    void spacePinsWithoutEditingTheArrangement();
    void ringShowsOnlyWhileTheViewHasTheFocus();
    void summaryNamesTheCountAndTheSelectedCharge();

private:
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(m_view, Qt::Key(key), modifiers);
    }
    QPointF Position(int index) const {
        return {m_program->sim().chargeX[index], m_program->sim().chargeY[index]};
    }

    std::unique_ptr<ProgramFixture> m_program;
    CElectronChargesView* m_view = nullptr;
};

void KeyboardChargesTest::init() {
    m_program = std::make_unique<ProgramFixture>();
    m_view = m_program->chargesView();
    QVERIFY(m_view);
    PlaceCharges(m_program->sim(), kThreeCharges);
    QVERIFY(m_program->activate());
    m_view->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(m_view->hasFocus());
    QCOMPARE(m_view->KeyboardCharge(), -1);
}

void KeyboardChargesTest::arrowKeysGoToTheNearestChargeThatWay_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("right of the centre") << 0 << int(Qt::Key_Right) << 1;
    QTest::newRow("below the centre") << 0 << int(Qt::Key_Down) << 2;
    QTest::newRow("back left") << 1 << int(Qt::Key_Left) << 0;
    QTest::newRow("nothing above stays") << 0 << int(Qt::Key_Up) << 0;
    // From the lower charge, the right-hand one lies more right than up.
    QTest::newRow("up from below") << 2 << int(Qt::Key_Up) << 0;
}

void KeyboardChargesTest::arrowKeysGoToTheNearestChargeThatWay() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    // The first arrow takes the first charge.
    Press(Qt::Key_Right);
    QCOMPARE(m_view->KeyboardCharge(), 0);
    m_view->SelectKeyboardCharge(from);
    Press(key);
    QCOMPARE(m_view->KeyboardCharge(), to);
    // Choosing moves nothing.
    QCOMPARE(Position(0), kThreeCharges[0]);
    // Home and End reach the first and the last.
    Press(Qt::Key_End);
    QCOMPARE(m_view->KeyboardCharge(), 2);
    Press(Qt::Key_Home);
    QCOMPARE(m_view->KeyboardCharge(), 0);
}

void KeyboardChargesTest::tabWalksEveryChargeThenLeaves() {
    // Coming in by Tab selects the first charge; Shift+Tab from outside, the last.
    m_view->clearFocus();
    m_view->setFocus(Qt::TabFocusReason);
    QCOMPARE(m_view->KeyboardCharge(), 0);
    Press(Qt::Key_Tab);
    QCOMPARE(m_view->KeyboardCharge(), 1);
    Press(Qt::Key_Tab);
    QCOMPARE(m_view->KeyboardCharge(), 2);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(m_view->KeyboardCharge(), 1);
    m_view->clearFocus();
    m_view->setFocus(Qt::BacktabFocusReason);
    QCOMPARE(m_view->KeyboardCharge(), 2);
    // Past the last charge Tab goes on to the next thing that takes the focus (here the view
    // itself again, being the only one), which starts over at the first charge.
    Press(Qt::Key_Tab);
    QCOMPARE(m_view->KeyboardCharge(), 0);
}

void KeyboardChargesTest::shiftArrowsMoveByOneAndCtrlShiftByTenThroughTheEditPath_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPointF>("moved");
    const int shift = int(Qt::ShiftModifier);
    const int ctrlShift = int(Qt::ShiftModifier | Qt::ControlModifier);
    QTest::newRow("Shift+Right") << int(Qt::Key_Right) << shift << QPointF(141, 104);
    QTest::newRow("Shift+Up") << int(Qt::Key_Up) << shift << QPointF(140, 103);
    QTest::newRow("Ctrl+Shift+Left") << int(Qt::Key_Left) << ctrlShift << QPointF(130, 104);
    QTest::newRow("Ctrl+Shift+Down") << int(Qt::Key_Down) << ctrlShift << QPointF(140, 114);
}

void KeyboardChargesTest::shiftArrowsMoveByOneAndCtrlShiftByTenThroughTheEditPath() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QPointF, moved);
    // A converged potential: an edit must take it back, as a mouse edit does.
    m_program->convergeRelaxation();
    QVERIFY(m_program->app->Run().PotentialReady());
    QSignalSpy edited(m_view, &CElectronChargesView::arrangementEdited);
    m_view->SelectKeyboardCharge(1);
    Press(key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(Position(1), moved);
    QCOMPARE(edited.count(), 1);
    QVERIFY(!m_program->app->Run().PotentialReady());
    QCOMPARE(m_program->sim().potentialValid, 0);
    QCOMPARE(m_view->KeyboardCharge(), 1);
    // The others stay.
    QCOMPARE(Position(0), kThreeCharges[0]);
    QCOMPARE(Position(2), kThreeCharges[2]);
    // With nothing selected, a move key moves nothing.
    m_view->SelectKeyboardCharge(-1);
    Press(key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(Position(1), moved);
    QCOMPARE(edited.count(), 1);
}

void KeyboardChargesTest::movesStopAtTheBoxEdge() {
    PlaceCharges(m_program->sim(), {{195, 3}});
    m_view->SelectKeyboardCharge(0);
    Press(Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    Press(Qt::Key_Up, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(Position(0), QPointF(BoxSize - 1, 1));
}

void KeyboardChargesTest::enterTypesThePositionInPointSettings() {
    QSignalSpy edited(m_view, &CElectronChargesView::arrangementEdited);
    m_view->SelectKeyboardCharge(1);
    m_program->prompts.onDialog = [](QDialog& dialog) {
        auto& point = static_cast<CPointSettingsDlg&>(dialog);
        // Preset with the charge's display position (140, 104) -> (40, -4).
        if (point.m_fX != 40.0f || point.m_fY != -4.0f) return int(QDialog::Rejected);
        point.m_fX = -20.7f;
        point.m_fY = 10.2f;
        return int(QDialog::Accepted);
    };
    Press(Qt::Key_Return);
    QCOMPARE(m_program->prompts.dialogsRun, 1);
    QCOMPARE(Position(1), QPointF(79, 89));
    QCOMPARE(edited.count(), 1);
    // Enter without a selected charge opens nothing.
    m_view->SelectKeyboardCharge(-1);
    Press(Qt::Key_Enter);
    QCOMPARE(m_program->prompts.dialogsRun, 1);
}

void KeyboardChargesTest::deleteRemovesAndTheNextChargeTakesTheSelection() {
    QSignalSpy edited(m_view, &CElectronChargesView::arrangementEdited);
    m_view->SelectKeyboardCharge(1);
    Press(Qt::Key_Delete);
    QCOMPARE(m_program->sim().GetElectronCount(), 2);
    QCOMPARE(Position(1), kThreeCharges[2]);
    QCOMPARE(m_view->KeyboardCharge(), 1);
    QCOMPARE(edited.count(), 1);
    // Removing the last one selects the one before; removing the only one selects none.
    Press(Qt::Key_Delete);
    QCOMPARE(m_view->KeyboardCharge(), 0);
    Press(Qt::Key_Delete);
    QCOMPARE(m_program->sim().GetElectronCount(), 0);
    QCOMPARE(m_view->KeyboardCharge(), -1);
    Press(Qt::Key_Delete);
    QCOMPARE(edited.count(), 3);
    // The count pane follows at the next idle pass.
    QTRY_COMPARE(m_program->countPane()->text(), QStringLiteral("0"));
}

void KeyboardChargesTest::insertAddsAtAFreePlaceUpTo128() {
    QSignalSpy edited(m_view, &CElectronChargesView::arrangementEdited);
    Press(Qt::Key_Insert);
    QCOMPARE(m_program->sim().GetElectronCount(), 4);
    QCOMPARE(m_view->KeyboardCharge(), 3);
    QCOMPARE(edited.count(), 1);
    // Never on top of a charge: the centre is taken, so it goes a little way off.
    const QPointF added = Position(3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(std::abs(added.x() - Position(i).x()) >= 6 ||
                     std::abs(added.y() - Position(i).y()) >= 6,
                 qPrintable(QStringLiteral("on charge %1").arg(i)));
    }
    QVERIFY(added.x() >= 1 && added.x() <= BoxSize - 1 && added.y() >= 1 &&
            added.y() <= BoxSize - 1);
    // The new charge can be moved at once.
    Press(Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(Position(3), added - QPointF(1, 0));

    // At 128 the same message as the mouse's, and nothing added.
    QList<QPointF> full;
    for (int i = 0; i < MaxCharges; ++i) full.append(QPointF(2 + i % 16 * 12, 2 + i / 16 * 12));
    PlaceCharges(m_program->sim(), full);
    Press(Qt::Key_Insert);
    QCOMPARE(m_program->sim().GetElectronCount(), MaxCharges);
    QCOMPARE(m_program->prompts.messages.size(), 1);
    QCOMPARE(m_program->prompts.messages.first().text,
             QStringLiteral("Error adding charge:  Cannot exceed 128 charges!"));
}

void KeyboardChargesTest::spacePinsWithoutEditingTheArrangement() {
    QSignalSpy edited(m_view, &CElectronChargesView::arrangementEdited);
    m_view->SelectKeyboardCharge(2);
    Press(Qt::Key_Space);
    QCOMPARE(m_program->sim().pinned[2], 1);
    Press(Qt::Key_Space);
    QCOMPARE(m_program->sim().pinned[2], 0);
    QCOMPARE(edited.count(), 0);
}

void KeyboardChargesTest::ringShowsOnlyWhileTheViewHasTheFocus() {
    m_view->SelectKeyboardCharge(0);
    // The ring is a square 11 pixels across around the charge at (100, 100).
    QTRY_COMPARE(m_view->grab().toImage().pixel(95, 100), kRing);
    QCOMPARE(m_view->grab().toImage().pixel(105, 97), kRing);
    m_view->clearFocus();
    QTRY_VERIFY(!m_view->hasFocus());
    QVERIFY(m_view->grab().toImage().pixel(95, 100) != kRing);
}

void KeyboardChargesTest::summaryNamesTheCountAndTheSelectedCharge() {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(m_view);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Canvas);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Electron Charges"));
    QCOMPARE(face->text(QAccessible::Description),
             QStringLiteral("Charges: 3. Tab or an arrow key selects a charge."));
    m_view->SelectKeyboardCharge(1);
    QCOMPARE(face->text(QAccessible::Description),
             QStringLiteral("Charges: 3. Charge 2 selected at X = 40, Y = -4."));
    Press(Qt::Key_Space);
    QCOMPARE(face->text(QAccessible::Description),
             QStringLiteral("Charges: 3. Charge 2 selected at X = 40, Y = -4, pinned."));
    // A selection beyond the charges in use (after Settings lowered the count) reads as none.
    m_program->sim().settings->SetElectronCount(1);
    QCOMPARE(m_view->KeyboardCharge(), -1);
    QCOMPARE(face->text(QAccessible::Description),
             QStringLiteral("Charges: 1. Tab or an arrow key selects a charge."));
}

QTEST_MAIN(KeyboardChargesTest)
#include "KeyboardChargesTest.moc"
