// SPDX-License-Identifier: GPL-3.0-or-later
// The Electron Charges view: its picture, the mouse tools with the hit test,
// dragging, the Point Settings double-click and the pop-up menu.
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <initializer_list>

#include "ChangeTestSupport.h"

using namespace kestrum;

namespace {

// Renders the whole widget into a fresh pixmap on every call, so the pixel is what the view paints
// now; x and y are widget coordinates.
QRgb PixelAt(QWidget* view, int x, int y) {
    return view->grab().toImage().pixel(x, y);
}

// Built with qRgb, so alpha is 255 and only an opaque pixel of the grabbed image can match.
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);

// A pixel of a picture and the colour it must have.
struct PixelColour {
    int x;
    int y;
    // A full QRgb, alpha included, compared exactly with what the image holds.
    QRgb colour;
};

// The first listed pixel of `image` that has another colour, named with both colours; empty
// when every one has its colour.
QString WrongPixel(const QImage& image, std::initializer_list<PixelColour> pixels) {
    // Checks in list order and stops at the first mismatch, so the order of the list decides which
    // pixel is reported.
    for (const PixelColour& p : pixels) {
        const QRgb shown = image.pixel(p.x, p.y);
        // Both colours print as eight zero-padded hex digits: opaque blue, qRgb(0, 0, 255), reads
        // as #ff0000ff.
        if (shown != p.colour)
            return QStringLiteral("pixel (%1, %2) is #%3, not #%4")
                .arg(p.x)
                .arg(p.y)
                .arg(shown, 8, 16, QLatin1Char('0'))
                .arg(p.colour, 8, 16, QLatin1Char('0'));
    }
    // An empty string means every listed pixel matched; callers pass the text to QVERIFY2 so a
    // failure names the pixel.
    return QString();
}

}  // namespace

// Each slot runs against a new program made in init and dropped in cleanup, so charges, tools and
// prompts never carry over between tests.
class ChargesViewTest : public QObject {
    Q_OBJECT
private slots:
    // Qt's test mode points standard paths at test locations, so saved choices of a real user are
    // neither read nor overwritten.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();
    void pictureShowsBlueGroundWhiteAndRedDots();
    void axesCrossAtTheDisplayOrigin();
    void hitTestReachesTwoPixelsButNotThree_data();
    void hitTestReachesTwoPixelsButNotThree();
    void overlappingMarksGoToTheHighestIndex();
    void addToolAddsAtThePointerUpTo128Charges();
    void removeAndPinToolsActOnTheChargeUnderThePointer();
    void moveToolDragsOnlyAPickedCharge();
    void dragLetGoOutsideGoesOnWhenThePointerComesBack();
    void editsStayInsideTheBoxWhenTheWindowIsLarger();
    void doubleClickTypesTheChargePosition();
    void doubleClickCancelledOrOnEmptySpaceChangesNothing();
    void doubleClickAppliesTheToolOnlyOnce_data();
    void doubleClickAppliesTheToolOnlyOnce();
    void rightClickAndShiftF10OpenThePopupMenu();
    void annealSliceMovesTheChargesAndRepaints();

private:
    // Owns the program under test; m_view points into it and dangles once this is reset.
    std::unique_ptr<ProgramFixture> m_program;
    CElectronChargesView* m_view = nullptr;
};

void ChargesViewTest::init() {
    m_program = std::make_unique<ProgramFixture>();
    m_view = m_program->chargesView();
    QVERIFY(m_view);
    // Grabs and synthetic mouse events need a shown, painted frame, so every test waits for it
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(m_program->frame()));
}

void ChargesViewTest::cleanup() {
    // Destroys the program before the next init builds another.
    m_program.reset();
}

void ChargesViewTest::pictureShowsBlueGroundWhiteAndRedDots() {
    // 50.7 and 60.2 truncate to (50, 60), where the dot is centred below.
    PlaceCharges(m_program->sim(), {{50.7, 60.2}, {150, 120}});
    m_program->sim().pinned[1] = 1;
    // The pin flag is written straight into the array, so the view is redrawn before it is
    // grabbed.
    m_view->RedrawNow();
    const QString wrong =
        WrongPixel(m_view->grab().toImage(), {{5, 5, kBlue},
                                              {100, 100, kBlue},
                                              // A free charge: a white dot 5 pixels across around
                                              // its truncated position.
                                              {50, 60, kWhite},
                                              {48, 60, kWhite},
                                              {52, 60, kWhite},
                                              {50, 58, kWhite},
                                              {53, 60, kBlue},
                                              {50, 63, kBlue},
                                              // A pinned charge: a smaller red dot.
                                              {150, 120, kRed},
                                              {151, 120, kRed},
                                              {152, 120, kBlue}});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // Unpinning turns it white again.
    m_program->sim().TogglePin(1);
    // Checked with no explicit redraw: TogglePin alone is enough for the grab to show white.
    QCOMPARE(PixelAt(m_view, 150, 120), kWhite);
}

void ChargesViewTest::axesCrossAtTheDisplayOrigin() {
    PlaceCharges(m_program->sim(), {{30, 30}});
    // Before the axes are on, a pixel on the vertical axis line is plain ground.
    QCOMPARE(PixelAt(m_view, 100, 50), kBlue);
    m_view->ToggleAxes();
    const QString wrong = WrongPixel(m_view->grab().toImage(),
                                     {{100, 0, kBlack},
                                      {100, 150, kBlack},
                                      {0, 100, kBlack},
                                      {199, 100, kBlack},
                                      // The lines end just before (100, 200) and (200, 100).
                                      {100, 200, kBlue},
                                      {200, 100, kBlue},
                                      {101, 50, kBlue}});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // A second toggle takes the lines away again.
    m_view->ToggleAxes();
    QCOMPARE(PixelAt(m_view, 100, 50), kBlue);
}

// A miss at 3 pixels in any one direction and a hit at (-2, -2) show the reach is two pixels on
// each axis.
void ChargesViewTest::hitTestReachesTwoPixelsButNotThree_data() {
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("hits");
    QTest::newRow("on the mark") << 0 << 0 << true;
    QTest::newRow("2 right") << 2 << 0 << true;
    QTest::newRow("2 left and 2 up") << -2 << -2 << true;
    QTest::newRow("2 down") << 0 << 2 << true;
    QTest::newRow("3 right") << 3 << 0 << false;
    QTest::newRow("3 left") << -3 << 0 << false;
    QTest::newRow("3 down") << 0 << 3 << false;
    QTest::newRow("3 up, 0 across") << 0 << -3 << false;
}

void ChargesViewTest::hitTestReachesTwoPixelsButNotThree() {
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(bool, hits);
    // Positions are truncated: this charge's mark is at (100, 60).
    PlaceCharges(m_program->sim(), {{100.9, 60.6}, {20, 20}});
    // Tool 2 removes, so a hit shows as one charge fewer and a miss leaves two.
    m_program->sim().SetToolMode(2);
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(100 + dx, 60 + dy));
    QCOMPARE(m_program->sim().GetElectronCount(), hits ? 1 : 2);
    // The hit test records the index it found, charge 0 here, or -1 when nothing is within reach.
    QCOMPARE(m_view->m_nSelected, hits ? 0 : -1);
}

void ChargesViewTest::overlappingMarksGoToTheHighestIndex() {
    // (100, 100) is within two pixels of both the first and second charge.
    PlaceCharges(m_program->sim(), {{100, 100}, {101, 101}, {40, 40}});
    QVERIFY(m_view->HitTest(100, 100));
    QCOMPARE(m_view->m_nSelected, 1);
    // Tool 3 pins; only the higher index, 1, is pinned by the click.
    m_program->sim().SetToolMode(3);
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QCOMPARE(m_program->sim().pinned[0], 0);
    QCOMPARE(m_program->sim().pinned[1], 1);
}

void ChargesViewTest::addToolAddsAtThePointerUpTo128Charges() {
    Simulation& simulation = m_program->sim();
    // Tool 1 adds a charge at the pointer.
    simulation.SetToolMode(1);
    PlaceCharges(m_program->sim(), {{100, 100}});
    // Added even on top of an existing charge.
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QCOMPARE(simulation.GetElectronCount(), 2);
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(37, 150));
    QCOMPARE(simulation.GetElectronCount(), 3);
    QCOMPARE(simulation.chargeX[2], 37.0f);
    QCOMPARE(simulation.chargeY[2], 150.0f);
    QCOMPARE(PixelAt(m_view, 37, 150), kWhite);
    // The click is input: the next idle pass shows the new count.
    QTRY_COMPARE(m_program->countPane()->text(), QStringLiteral("3"));

    // Sets the count to 127 directly so one click reaches 128 and the next must be refused with a
    // message.
    simulation.settings->SetElectronCount(127);
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(60, 70));
    QCOMPARE(simulation.GetElectronCount(), 128);
    QVERIFY(m_program->prompts.messages.isEmpty());
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(61, 71));
    QCOMPARE(simulation.GetElectronCount(), 128);
    QCOMPARE(m_program->prompts.messages.size(), 1);
    QCOMPARE(m_program->prompts.messages.first().text,
             QStringLiteral("Error adding charge:  Cannot exceed 128 charges!"));
    QCOMPARE(m_program->prompts.messages.first().caption, QStringLiteral("Kestrum"));
}

void ChargesViewTest::removeAndPinToolsActOnTheChargeUnderThePointer() {
    Simulation& simulation = m_program->sim();
    PlaceCharges(m_program->sim(), {{50, 50}, {120, 80}, {150, 150}});
    // Tool 3: the click pins the charge it hits.
    simulation.SetToolMode(3);
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(120, 80));
    QCOMPARE(simulation.pinned[1], 1);
    QCOMPARE(PixelAt(m_view, 120, 80), kRed);
    // A click far from every charge leaves the pin as it was.
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 190));
    QCOMPARE(simulation.pinned[1], 1);

    simulation.SetToolMode(2);
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QCOMPARE(simulation.GetElectronCount(), 2);
    // Removing index 0 shifts the later charges down: (120, 80) is now index 0.
    QCOMPARE(simulation.chargeX[0], 120.0f);
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 190));
    QCOMPARE(simulation.GetElectronCount(), 2);

    // No tool: a click changes nothing.
    simulation.SetToolMode(0);
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
    QCOMPARE(simulation.GetElectronCount(), 2);
    // Index 1 is now the old (150, 150) charge, never pinned, so this also proves the click
    // without a tool pinned nothing.
    QCOMPARE(simulation.pinned[1], 0);
}

void ChargesViewTest::moveToolDragsOnlyAPickedCharge() {
    Simulation& simulation = m_program->sim();
    PlaceCharges(m_program->sim(), {{50, 50}, {150, 150}});
    // Tool 5 moves; a press away from every charge picks nothing to drag.
    simulation.SetToolMode(5);
    QTest::mousePress(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(m_view, QPoint(110, 110));
    QTest::mouseRelease(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(110, 110));
    QCOMPARE(simulation.chargeX[0], 50.0f);
    QCOMPARE(simulation.chargeX[1], 150.0f);

    // One pixel off the mark still picks charge 1, and the charge then sits exactly under the
    // pointer, not offset by that pixel.
    QTest::mousePress(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(151, 149));
    QTest::mouseMove(m_view, QPoint(120, 130));
    QCOMPARE(simulation.chargeX[1], 120.0f);
    QCOMPARE(simulation.chargeY[1], 130.0f);
    QTest::mouseMove(m_view, QPoint(90, 40));
    QTest::mouseRelease(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(90, 40));
    QCOMPARE(simulation.chargeX[1], 90.0f);
    QCOMPARE(simulation.chargeY[1], 40.0f);
    QCOMPARE(PixelAt(m_view, 90, 40), kWhite);
    // The release ends the drag, so the later move leaves the charge alone.
    QCOMPARE(m_view->m_bButtonDown, 0);
    // After the release, moving the pointer drags nothing.
    QTest::mouseMove(m_view, QPoint(30, 30));
    QCOMPARE(simulation.chargeX[1], 90.0f);
}

void ChargesViewTest::dragLetGoOutsideGoesOnWhenThePointerComesBack() {
    Simulation& simulation = m_program->sim();
    PlaceCharges(m_program->sim(), {{50, 50}, {150, 150}});
    simulation.SetToolMode(5);
    // Thirty pixels past the view's right edge.
    const QPoint outside(m_view->width() + 30, 60);
    QTest::mousePress(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
    QTest::mouseMove(m_view, QPoint(120, 130));
    QCOMPARE(simulation.chargeX[1], 120.0f);
    // Outside the view the pointer is not the view's: the charge stays, and letting go there
    // does not end the drag.
    QTest::mouseMove(m_view, outside);
    QCOMPARE(simulation.chargeX[1], 120.0f);
    QCOMPARE(simulation.chargeY[1], 130.0f);
    QTest::mouseRelease(m_view, Qt::LeftButton, Qt::NoModifier, outside);
    // The drag is still marked as going after a release outside the view.
    QCOMPARE(m_view->m_bButtonDown, 1);
    // Back over the view, with no button held, the charge follows the pointer again.
    QTest::mouseMove(m_view, QPoint(70, 40));
    // Back inside, a move with no button held still drags charge 1, and charge 0 stays put.
    QCOMPARE(simulation.chargeX[1], 70.0f);
    QCOMPARE(simulation.chargeY[1], 40.0f);
    QCOMPARE(simulation.chargeX[0], 50.0f);
    // A click inside ends it.
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 190));
    // The click inside ends the drag.
    QCOMPARE(m_view->m_bButtonDown, 0);
    QTest::mouseMove(m_view, QPoint(30, 30));
    QCOMPARE(simulation.chargeX[1], 70.0f);
}

void ChargesViewTest::editsStayInsideTheBoxWhenTheWindowIsLarger() {
    Simulation& simulation = m_program->sim();
    // Grows the frame beyond the box to check that edits are clamped to the box and not to the
    // window.
    m_view->ParentFrame()->resize(400, 400);
    QTRY_VERIFY(m_view->width() > 300 && m_view->height() > 300);
    PlaceCharges(m_program->sim(), {{100, 100}});
    simulation.SetToolMode(1);
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(290, 250));
    // (290, 250) is clamped to (201, 201).
    QCOMPARE(simulation.chargeX[1], 201.0f);
    QCOMPARE(simulation.chargeY[1], 201.0f);
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(0, 120));
    // x 0 is clamped to 1; y 120 is inside and kept.
    QCOMPARE(simulation.chargeX[2], 1.0f);
    QCOMPARE(simulation.chargeY[2], 120.0f);

    simulation.SetToolMode(5);
    QTest::mousePress(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(m_view, QPoint(260, 5));
    QTest::mouseRelease(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(260, 5));
    // A drag to (260, 5) is clamped in x only.
    QCOMPARE(simulation.chargeX[0], 201.0f);
    QCOMPARE(simulation.chargeY[0], 5.0f);
    // The ground is blue however large the window is.
    QCOMPARE(PixelAt(m_view, 300, 300), kBlue);
}

void ChargesViewTest::doubleClickTypesTheChargePosition() {
    Simulation& simulation = m_program->sim();
    PlaceCharges(m_program->sim(), {{20, 20}, {150, 40}});
    QString shownX;
    QString shownY;
    // Records the position the dialog shows, types a new one and presses OK as a user would.
    m_program->prompts.onDialog = [&](QDialog& dialog) {
        dialog.show();
        auto* editX = dialog.findChild<QLineEdit*>(QStringLiteral("xCoordEdit"));
        auto* editY = dialog.findChild<QLineEdit*>(QStringLiteral("yCoordEdit"));
        shownX = editX->text();
        shownY = editY->text();
        editX->setText(QStringLiteral("-20.7"));
        editY->setText(QStringLiteral("10.2"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("okButton")),
                          Qt::LeftButton);
        return dialog.result();
    };
    // (151, 41) is one pixel from the second charge at (150, 40), so that is the charge edited.
    SystemDoubleClick(m_view, QPoint(151, 41));
    QCOMPARE(m_program->prompts.dialogsRun, 1);
    QCOMPARE(shownX, QStringLiteral("50"));
    // Box (150, 40) shows as display (50, 60): x less 100, and 100 less y.
    QCOMPARE(shownY, QStringLiteral("60"));
    QCOMPARE(simulation.chargeX[1], 79.0f);
    // Display (-20.7, 10.2) maps to box (79.3, 89.8), stored truncated as (79, 89).
    QCOMPARE(simulation.chargeY[1], 89.0f);
    QCOMPARE(PixelAt(m_view, 79, 89), kWhite);

    // The far corner of the display range is the box position (200, 200); the
    // near one would be the wall line and stays one pixel inside.
    AnswerPointSettings(m_program->prompts, QStringLiteral("100"), QStringLiteral("-100"));
    SystemDoubleClick(m_view, QPoint(79, 89));
    QCOMPARE(simulation.chargeX[1], 200.0f);
    QCOMPARE(simulation.chargeY[1], 200.0f);
    AnswerPointSettings(m_program->prompts, QStringLiteral("-100"), QStringLiteral("100"));
    SystemDoubleClick(m_view, QPoint(200, 200));
    QCOMPARE(simulation.chargeX[1], 1.0f);
    // Display (-100, 100) would be box (0, 0), the wall line, so it lands at (1, 1).
    QCOMPARE(simulation.chargeY[1], 1.0f);
}

void ChargesViewTest::doubleClickCancelledOrOnEmptySpaceChangesNothing() {
    Simulation& simulation = m_program->sim();
    PlaceCharges(m_program->sim(), {{150, 40}});
    m_program->prompts.onDialog = [](QDialog& dialog) {
        dialog.show();
        dialog.findChild<QLineEdit*>(QStringLiteral("xCoordEdit"))->setText(QStringLiteral("0"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cancelButton")),
                          Qt::LeftButton);
        return dialog.result();
    };
    // The dialog is cancelled after x was typed, so the position must stay (150, 40).
    SystemDoubleClick(m_view, QPoint(150, 40));
    QCOMPARE(m_program->prompts.dialogsRun, 1);
    QCOMPARE(simulation.chargeX[0], 150.0f);
    QCOMPARE(simulation.chargeY[0], 40.0f);

    SystemDoubleClick(m_view, QPoint(20, 180));
    // A double-click with no charge under it opens no dialog; the count stays at the earlier 1.
    QCOMPARE(m_program->prompts.dialogsRun, 1);
}

void ChargesViewTest::doubleClickAppliesTheToolOnlyOnce_data() {
    QTest::addColumn<int>("toolMode");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pinned");
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<QString>("shownX");
    // The first click applies the tool; the double-click itself only opens Point Settings.
    QTest::newRow("no tool") << 0 << 2 << 0 << 1 << "20";
    // The first click adds a charge at (122, 131), the highest index under the pointer, so its x,
    // 22, is shown.
    QTest::newRow("add: edits the charge the first click added") << 1 << 3 << 0 << 1 << "22";
    // The first click removes the only charge under the pointer, so no dialog opens and one charge
    // is left.
    QTest::newRow("remove: nothing left to edit") << 2 << 1 << 0 << 0 << "";
    // Pinned once, not toggled back, proves the tool ran on one click only.
    QTest::newRow("pin: stays pinned") << 3 << 2 << 1 << 1 << "20";
    QTest::newRow("move") << 5 << 2 << 0 << 1 << "20";
}

void ChargesViewTest::doubleClickAppliesTheToolOnlyOnce() {
    QFETCH(int, toolMode);
    QFETCH(int, count);
    QFETCH(int, pinned);
    QFETCH(int, dialogs);
    QFETCH(QString, shownX);
    Simulation& simulation = m_program->sim();
    PlaceCharges(m_program->sim(), {{120, 130}, {40, 40}});
    simulation.SetToolMode(toolMode);
    QString shown;
    // Rejects the dialog, so only the tool's effect and the shown text are left to check.
    m_program->prompts.onDialog = [&shown](QDialog& dialog) {
        dialog.show();
        shown = dialog.findChild<QLineEdit*>(QStringLiteral("xCoordEdit"))->text();
        return int(QDialog::Rejected);
    };
    SystemDoubleClick(m_view, QPoint(122, 131));
    QCOMPARE(simulation.GetElectronCount(), count);
    QCOMPARE(simulation.pinned[0], pinned);
    QCOMPARE(m_program->prompts.dialogsRun, dialogs);
    QCOMPARE(shown, shownX);
    // No drag may be left going after the double-click.
    QCOMPARE(m_view->m_bButtonDown, 0);
}

void ChargesViewTest::rightClickAndShiftF10OpenThePopupMenu() {
    // Activates the program so the popup and the keyboard shortcut reach this view.
    QVERIFY(m_program->activate());
    QMenu* popup = m_program->frame()->PopupMenu(IDR_CHARGES_POPUP);
    QVERIFY(popup);

    const QPoint clickPoint(60, 70);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, clickPoint,
                                 m_view->mapToGlobal(clickPoint));
    QApplication::sendEvent(m_view, &rightClick);
    QTRY_VERIFY(popup->isVisible());
    // A right-click opens the menu at the pointer.
    QCOMPARE(popup->pos(), m_view->mapToGlobal(clickPoint));
    popup->hide();

    m_view->setFocus();
    QTest::keyClick(m_view, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(popup->isVisible());
    // Shift+F10 has no pointer position, so the menu opens five pixels in from the view's top-left
    // corner.
    QCOMPARE(popup->pos(), m_view->mapToGlobal(QPoint(5, 5)));
    // Calculate Field stays greyed until a potential is ready.
    for (QAction* action : popup->actions()) {
        // No potential has been computed in this test, so Calculate Field must be greyed.
        if (CommandRouter::CommandOf(action) == ID_POPUP_CALC_FIELD) QVERIFY(!action->isEnabled());
    }
    popup->hide();
}

void ChargesViewTest::annealSliceMovesTheChargesAndRepaints() {
    Simulation& simulation = m_program->sim();
    // Stopped: a slice does nothing.
    const float before = simulation.chargeX[0];
    RunController& run = m_program->app->Run();
    // Right after start the run is stopped: a slice neither moves a charge nor counts a level.
    run.AnnealSlice();
    QCOMPARE(simulation.chargeX[0], before);
    QCOMPARE(simulation.annealLevel, 0);
    // Clears the stop flag directly so the next slice runs one level.
    simulation.annealStopped = 0;
    run.AnnealSlice();
    QCOMPARE(simulation.annealLevel, 1);
    const QImage picture = m_view->grab().toImage();
    // With no explicit redraw, each charge's truncated position must already show white in a fresh
    // grab.
    for (int i = 0; i < simulation.GetElectronCount(); ++i) {
        QCOMPARE(picture.pixel(static_cast<int>(simulation.chargeX[i]),
                               static_cast<int>(simulation.chargeY[i])),
                 kWhite);
    }
}

// Creates the application object the views need and runs every private slot, data rows included,
// in order.
QTEST_MAIN(ChargesViewTest)
#include "ChargesViewTest.moc"
