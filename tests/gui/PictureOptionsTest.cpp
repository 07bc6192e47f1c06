// SPDX-License-Identifier: GPL-3.0-or-later
// The picture switches of the View menu: all off at first, with the windows,
// menus and pixels as they always were; the colour legend under the image
// pictures; the pictures scaled to their windows, cell for cell; the mouse
// tools at three times the size; and the choices remembered.
#include <QClipboard>
#include <QContextMenuEvent>

#include <vector>

#include "CFieldView.h"
#include "CPotentialView.h"
#include "ColourLegend.h"
#include "PictureTestSupport.h"

using namespace kestrum;

namespace {

const int kSwitches[] = {ID_VIEW_COLOUR_LEGEND, ID_VIEW_SCALE_PICTURES, ID_VIEW_POINTER_READOUT,
                         ID_VIEW_PICTURE_EXPORT};

}  // namespace

class PictureOptionsTest : public QObject {
    Q_OBJECT
private slots:
    // Test mode points QStandardPaths at test locations, so the choices these tests store stay
    // apart from the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs before every test function and every data row, so each test starts with every picture
    // switch off; only the last test carries choices from one program start to the next.
    void init() { ForgetPictureChoices(); }
    void everySwitchStartsOffWithTheWindowsAsTheyWere();
    void legendGrowsTheFrameAndLeavesThePictureAlone();
    void scaledPicturesShowEveryCellByNearestNeighbour_data();
    void scaledPicturesShowEveryCellByNearestNeighbour();
    void toolsActOnTheBoxPixelUnderThePointerAtThreeTimes_data();
    void toolsActOnTheBoxPixelUnderThePointerAtThreeTimes();
    void dragAndAddAtThreeTimes();
    void switchesAreRememberedForTheNextStart();
};

void PictureOptionsTest::everySwitchStartsOffWithTheWindowsAsTheyWere() {
    ProgramFixture program;
    QVERIFY(program.activate());
    OpenImageWindows(program);
    // A check state of 0 is the unchecked menu entry; after one Execute the legend's state reads
    // 1.
    for (const int id : kSwitches) QCOMPARE(program.app->Router().Query(id).CheckState(), 0);

    CPotentialView* potential = g_pPotentialView;
    CFieldView* field = g_pFieldView;
    // The charges frame sits at the origin, the potential frame 230 pixels to its right and the
    // field frame 230 pixels below, each 210 by 230.
    QCOMPARE(program.chargesView()->ParentFrame()->geometry(), QRect(0, 0, 210, 230));
    QCOMPARE(potential->ParentFrame()->geometry(), QRect(230, 0, 210, 230));
    QCOMPARE(field->ParentFrame()->geometry(), QRect(0, 230, 210, 230));
    QCOMPARE(potential->ParentFrame()->windowTitle(), QStringLiteral("Potential Energy"));
    QCOMPARE(field->ParentFrame()->windowTitle(), QStringLiteral("Energy Field"));
    QMenu* popup = program.frame()->PopupMenu(IDR_IMAGE_POPUP);
    QCOMPARE(MenuTexts(popup),
             (QStringList{"&Settings", "-", "&Gray Scale", "Gray Scale &Inverse", "&Radioactive",
                          "&Spectrum", "&Earth", "&Desert", "&Cosmic"}));

    // The Energy Field window has no pop-up menu of its own.
    const QPoint inside(50, 50);
    // The right-click goes straight to the field view, so the check below shows that this view
    // does not open the shared image pop-up.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside, field->mapToGlobal(inside));
    QApplication::sendEvent(field, &rightClick);
    QCoreApplication::processEvents();
    QVERIFY(!popup->isVisible());

    // One cell a pixel at the top-left, in every palette.
    FillWithRamp(program.sim().FinePotential.data());
    // MismatchesWithGrid counts the pixels in the 202 by 202 corner that differ from the grid's
    // cells painted one per pixel in the given palette, so both palettes must give 0.
    for (const int palette : {int(GrayScale), int(Earth)}) {
        program.app->OnPalette(palette);
        const QImage picture = potential->grab().toImage();
        QCOMPARE(MismatchesWithGrid(picture, QRect(0, 0, 202, 202),
                                    program.sim().FinePotential.data(), palette),
                 0);
    }

    // No read-out, and no copy on Ctrl+C.
    QVERIFY(!potential->hasMouseTracking());
    QTest::mouseMove(potential, QPoint(100, 100));
    QTest::mouseMove(potential, QPoint(120, 90));
    QCOMPARE(program.frame()->Pane(MessagePane)->text(), QStringLiteral("Ready"));
    // The potential window is made active so that Ctrl+C is aimed at it; the clipboard is cleared
    // first, so a null image shows that nothing was put there.
    program.client()->setActiveSubWindow(potential->ParentFrame());
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(potential, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->image().isNull());
    QVERIFY(!program.app->Router().Query(ID_EDIT_COPY).IsEnabled());
}

void PictureOptionsTest::legendGrowsTheFrameAndLeavesThePictureAlone() {
    ProgramFixture program;
    OpenImageWindows(program);
    CPotentialView* potential = g_pPotentialView;
    CFieldView* field = g_pFieldView;
    FillWithRamp(program.sim().FinePotential.data());
    const QImage before = potential->grab().toImage();

    // Execute toggles the switch: this first call turns the legend on, and the call further down
    // turns it off again.
    QVERIFY(program.app->Router().Execute(ID_VIEW_COLOUR_LEGEND));
    QCOMPARE(program.app->Router().Query(ID_VIEW_COLOUR_LEGEND).CheckState(), 1);
    // Only the image frames grow, and only in height by LegendHeight; the charges frame keeps its
    // size.
    QCOMPARE(potential->ParentFrame()->geometry(), QRect(230, 0, 210, 230 + LegendHeight));
    QCOMPARE(field->ParentFrame()->geometry(), QRect(0, 230, 210, 230 + LegendHeight));
    QCOMPARE(program.chargesView()->ParentFrame()->geometry(), QRect(0, 0, 210, 230));
    QCOMPARE(potential->size(), QSize(202, 202 + LegendHeight));

    const QImage withLegend = potential->grab().toImage();
    // The picture's 202 rows stay pixel for pixel as before, and the legend strip goes directly
    // beneath them.
    QCOMPARE(withLegend.copy(0, 0, 202, 202), before.copy(0, 0, 202, 202));
    QCOMPARE(withLegend.copy(0, 202, 202, LegendHeight), ExpectedLegend(GrayScale, 1.0, 202, 1));
    // The field's legend runs up to the field's own largest strength.
    const float maximum = program.app->Results().FieldMaximum();
    QVERIFY(maximum > 0.0f);
    QCOMPARE(field->grab().toImage().copy(0, 202, 202, LegendHeight),
             ExpectedLegend(GrayScale, maximum, 202, 1));

    // A window opened while the legend is on gets the taller frame too.
    field->ParentFrame()->close();
    // Closing the frame may be deferred, so the test waits until the global view pointer is
    // cleared before reopening the window by computing the field again.
    QTRY_VERIFY(!g_pFieldView);
    QVERIFY(program.app->Router().Execute(ID_SIMULATION_CALC_FIELD));
    QCOMPARE(g_pFieldView->ParentFrame()->geometry(), QRect(0, 230, 210, 230 + LegendHeight));

    QVERIFY(program.app->Router().Execute(ID_VIEW_COLOUR_LEGEND));
    QCOMPARE(potential->ParentFrame()->geometry(), QRect(230, 0, 210, 230));
    // With the legend off, the frame and every pixel of the picture are back to the first grab.
    QCOMPARE(potential->grab().toImage(), before);
}

void PictureOptionsTest::scaledPicturesShowEveryCellByNearestNeighbour_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("legend");
    QTest::addColumn<QRect>("picture");
    QTest::newRow("three times") << QSize(606, 606) << false << QRect(0, 0, 606, 606);
    // The picture is the largest square that fits, here 301, centred across: (500 - 301) / 2 =
    // 99.5 rounds down to a left edge of 99.
    QTest::newRow("wide: centred across") << QSize(500, 301) << false << QRect(99, 0, 301, 301);
    // A square of 300 is centred down: (451 - 300) / 2 = 75.5 gives a top of 75.
    QTest::newRow("tall: centred down") << QSize(300, 451) << false << QRect(0, 75, 300, 300);
    // The legend needs room below the picture, so a 460-high window still takes a 404 square,
    // twice the grid.
    QTest::newRow("with the legend, twice") << QSize(404, 460) << true << QRect(0, 0, 404, 404);
    // 1000 is not a whole multiple of 202, so this row covers cells drawn at unequal pixel counts.
    QTest::newRow("window of 1000") << QSize(1000, 1000) << false << QRect(0, 0, 1000, 1000);
}

void PictureOptionsTest::scaledPicturesShowEveryCellByNearestNeighbour() {
    QFETCH(QSize, client);
    QFETCH(bool, legend);
    QFETCH(QRect, picture);
    ProgramFixture program;
    OpenImageWindows(program);
    CPotentialView* view = g_pPotentialView;
    FillWithRamp(program.sim().FinePotential.data());
    program.app->OnPalette(Spectrum);
    QVERIFY(program.app->Router().Execute(ID_VIEW_SCALE_PICTURES));
    if (legend) QVERIFY(program.app->Router().Execute(ID_VIEW_COLOUR_LEGEND));
    ResizeClient(view, client);
    QCOMPARE(view->size(), client);

    const QImage image = view->grab().toImage();
    QCOMPARE(view->Layout().picture, picture);
    QCOMPARE(MismatchesWithGrid(image, picture, program.sim().FinePotential.data(), Spectrum), 0);
    if (legend) {
        // Integer division gives the whole enlargement, 2 for the 404 row, which also scales the
        // legend strip's height under picture.bottom() + 1.
        const int scale = picture.width() / 202;
        QCOMPARE(
            image.copy(picture.left(), picture.bottom() + 1, picture.width(), LegendHeight * scale),
            ExpectedLegend(Spectrum, 1.0, picture.width(), scale));
    }
    // Around the picture the window's own ground.
    if (picture.left() > 0)
        QCOMPARE(image.pixel(0, 0), view->palette().color(QPalette::Window).rgb());
}

void PictureOptionsTest::toolsActOnTheBoxPixelUnderThePointerAtThreeTimes_data() {
    // dx and dy are box-pixel offsets from the charge's mark; within, from 0 to 2, is the screen
    // pixel inside that box pixel's 3 by 3 block.
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("within");
    QTest::addColumn<bool>("hits");
    // Offsets in box pixels, and where inside that box pixel's 3 x 3 screen pixels the click
    // lands.
    QTest::newRow("on the mark") << 0 << 0 << 1 << true;
    QTest::newRow("2 right, far edge") << 2 << 0 << 2 << true;
    QTest::newRow("2 left and 2 up, near edge") << -2 << -2 << 0 << true;
    QTest::newRow("3 right, near edge") << 3 << 0 << 0 << false;
    QTest::newRow("3 left, far edge") << -3 << 0 << 2 << false;
    QTest::newRow("3 down") << 0 << 3 << 1 << false;
}

void PictureOptionsTest::toolsActOnTheBoxPixelUnderThePointerAtThreeTimes() {
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, within);
    QFETCH(bool, hits);
    ProgramFixture program;
    CElectronChargesView* view = program.chargesView();
    QVERIFY(program.app->Router().Execute(ID_VIEW_SCALE_PICTURES));
    ResizeClient(view, QSize(606, 606));
    // The mark of this charge is at box pixel (100, 60).
    PlaceCharges(program.sim(), {{100.9, 60.6}, {20, 20}});
    program.sim().SetToolMode(ToolRemove);
    // For example, dx = 2 and within = 2 give x = 3 * 102 + 2 = 308, still a hit, while dx = 3 and
    // within = 0 give 309, a miss. The hit is judged by the box pixel under the pointer, not by
    // screen distance.
    const QPoint point(3 * (100 + dx) + within, 3 * (60 + dy) + within);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(program.sim().GetElectronCount(), hits ? 1 : 2);
}

void PictureOptionsTest::dragAndAddAtThreeTimes() {
    ProgramFixture program;
    CElectronChargesView* view = program.chargesView();
    QVERIFY(program.app->Router().Execute(ID_VIEW_SCALE_PICTURES));
    ResizeClient(view, QSize(606, 606));
    Simulation& simulation = program.sim();
    PlaceCharges(simulation, {{100, 60}, {20, 20}});

    simulation.SetToolMode(ToolMove);
    // (302, 182) divided by 3 is box pixel (100, 60), the charge's mark; the release at (451, 362)
    // falls in box pixel (150, 120).
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(302, 182));
    QTest::mouseMove(view, QPoint(451, 362));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(451, 362));
    // The charge lands on the whole box pixel under the release, not at 451 / 3 = 150.33.
    QCOMPARE(simulation.chargeX[0], 150.0f);
    QCOMPARE(simulation.chargeY[0], 120.0f);
    // The mark is drawn three times as large where the charge now is.
    const QImage picture = view->grab().toImage();
    // Screen pixels 451 and 458 lie in box pixels 150 and 152 and are white, while 460 lies in box
    // pixel 153 and is blue, so the mark spans three box pixels at three screen pixels each.
    QCOMPARE(picture.pixel(3 * 150 + 1, 3 * 120 + 1), qRgb(255, 255, 255));
    QCOMPARE(picture.pixel(3 * 152 + 2, 3 * 120 + 1), qRgb(255, 255, 255));
    QCOMPARE(picture.pixel(3 * 153 + 1, 3 * 120 + 1), qRgb(0, 0, 255));

    simulation.SetToolMode(ToolAdd);
    // (92, 452) divided by 3 is box pixel (30, 150), where the third charge, index 2, is added.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(92, 452));
    QCOMPARE(simulation.GetElectronCount(), 3);
    QCOMPARE(simulation.chargeX[2], 30.0f);
    QCOMPARE(simulation.chargeY[2], 150.0f);
}

void PictureOptionsTest::switchesAreRememberedForTheNextStart() {
    {
        ProgramFixture program;
        QVERIFY(program.app->Router().Execute(ID_VIEW_COLOUR_LEGEND));
        QVERIFY(program.app->Router().Execute(ID_VIEW_POINTER_READOUT));
    }
    ProgramFixture program;
    const CommandRouter& router = program.app->Router();
    QCOMPARE(router.Query(ID_VIEW_COLOUR_LEGEND).CheckState(), 1);
    QCOMPARE(router.Query(ID_VIEW_POINTER_READOUT).CheckState(), 1);
    // The switches left untouched stay off.
    QCOMPARE(router.Query(ID_VIEW_SCALE_PICTURES).CheckState(), 0);
    QCOMPARE(router.Query(ID_VIEW_PICTURE_EXPORT).CheckState(), 0);
    // The remembered read-out shows as mouse tracking on the charges view.
    QVERIFY(program.chargesView()->hasMouseTracking());
    program.convergeRelaxation();
    QVERIFY(program.app->Router().Execute(ID_SIMULATION_CALC_POTENTIAL));
    // A potential window opened after the restart gets the taller frame, because the legend choice
    // was remembered.
    QCOMPARE(g_pPotentialView->ParentFrame()->geometry(), QRect(230, 0, 210, 230 + LegendHeight));
}

QTEST_MAIN(PictureOptionsTest)
#include "PictureOptionsTest.moc"
