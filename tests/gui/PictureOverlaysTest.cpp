// SPDX-License-Identifier: GPL-3.0-or-later
// The equipotential lines and the field arrows in the image windows: off until
// switched on, their entries on the pictures' pop-up menu only while on, the
// same pixels on screen at any whole enlargement as in an exported picture and
// in the command-line tool's, following a running relaxation, the arrows from
// the potential the field came from, and the choices remembered.
#include <QContextMenuEvent>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <vector>

#include "CFieldView.h"
#include "CPotentialView.h"
#include "FieldProbe.h"
#include "PictureComposer.h"
#include "PictureTestSupport.h"

using namespace kestrum;

namespace {

const int kOverlaySwitches[] = {ID_VIEW_EQUIPOTENTIAL_LINES, ID_VIEW_CONTOURS_5,
                                ID_VIEW_CONTOURS_10,         ID_VIEW_CONTOURS_20,
                                ID_VIEW_FIELD_ARROWS,        ID_VIEW_ANNEALING_PLOT};

// The pictures' pop-up menu with every overlay and Live Potential off: as documented.
const QStringList kDocumentedPopup{
    "&Settings", "-",       "&Gray Scale", "Gray Scale &Inverse", "&Radioactive", "&Spectrum",
    "&Earth",    "&Desert", "&Cosmic"};

// A smooth potential with two hills and a saddle between them, walls at 0.1.
void FillWithHills(float* grid) {
    for (int x = 0; x < FineGridSize; ++x) {
        for (int y = 0; y < FineGridSize; ++y) {
            const auto hill = [x, y](double cx, double cy, double width) {
                const double dx = x - cx;
                const double dy = y - cy;
                return std::exp(-(dx * dx + dy * dy) / (width * width));
            };
            grid[x * FineGridSize + y] =
                static_cast<float>(0.1 + 0.8 * hill(70, 80, 35) + 0.6 * hill(140, 120, 30));
        }
    }
}

QImage ImageOf(const ComposedPicture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), picture.pixels.data() + y * picture.width,
                    4 * static_cast<std::size_t>(picture.width));
    return image;
}

QImage Composed(const float* grid, int palette, int scale, int contourLevels,
                const float* arrowPotential = nullptr) {
    PictureRequest request;
    request.grid = grid;
    request.palette = palette;
    request.scale = scale;
    request.contourLevels = contourLevels;
    request.arrowPotential = arrowPotential;
    return ImageOf(ComposePicture(request));
}

QImage Shown(View* view, const QRect& picture) {
    return view->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(picture);
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
    int count = 0;
};

// Both image windows open on the hills and their field, with nothing running.
class OverlayFixture {
public:
    OverlayFixture() {
        program.convergeRelaxation();
        FillWithHills(program.sim().FinePotential.data());
        Run(ID_SIMULATION_CALC_POTENTIAL);
        Run(ID_SIMULATION_CALC_FIELD);
        Run(ID_ACCEL_STOP);
        potential = g_pPotentialView;
        field = g_pFieldView;
    }

    bool Run(int id) { return program.app->Router().Execute(id); }
    int Checked(int id) { return program.app->Router().Query(id).CheckState(); }
    bool RightClickOpensThePopup(View* view) {
        QMenu* popup = program.frame()->PopupMenu(IDR_IMAGE_POPUP);
        const QPoint inside(40, 40);
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside, view->mapToGlobal(inside));
        QApplication::sendEvent(view, &rightClick);
        QCoreApplication::processEvents();
        const bool opened = popup->isVisible();
        popup->hide();
        return opened;
    }

    ProgramFixture program;
    CPotentialView* potential = nullptr;
    CFieldView* field = nullptr;
};

}  // namespace

class PictureOverlaysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        ForgetPictureChoices();
        QSettings().remove(QStringLiteral("Simulation/LivePotential"));
    }
    void switchesStartOffAndTheirPopupEntriesShowOnlyWhileOn();
    void linesOnScreenAreTheExportedAndScriptedPixels_data();
    void linesOnScreenAreTheExportedAndScriptedPixels();
    void linesFollowARunningRelaxation();
    void arrowsComeFromThePotentialTheFieldWasComputedFrom();
    void linesAndArrowsFollowALivePotential();
    void exportedPicturesCarryTheOverlays();
    void choicesAreRememberedForTheNextStart();
};

void PictureOverlaysTest::switchesStartOffAndTheirPopupEntriesShowOnlyWhileOn() {
    OverlayFixture fixture;
    QVERIFY(fixture.program.activate());
    for (const int id : kOverlaySwitches) QCOMPARE(fixture.Checked(id), 0);
    QMenu* popup = fixture.program.frame()->PopupMenu(IDR_IMAGE_POPUP);
    QCOMPARE(MenuTexts(popup), kDocumentedPopup);
    QVERIFY(!fixture.RightClickOpensThePopup(fixture.field));
    const QString description = fixture.potential->accessibleDescription();

    // Choosing a number of levels shows the lines; the pop-up menu then offers them too.
    QVERIFY(fixture.Run(ID_VIEW_CONTOURS_20));
    QCOMPARE(fixture.Checked(ID_VIEW_EQUIPOTENTIAL_LINES), 1);
    QCOMPARE(fixture.Checked(ID_VIEW_CONTOURS_20), 1);
    QCOMPARE(fixture.Checked(ID_VIEW_CONTOURS_10), 0);
    const QStringList lineEntries{"-", "Equipotential Lines", "Lines at 5 Levels",
                                  "Lines at 10 Levels", "Lines at 20 Levels"};
    QCOMPARE(MenuTexts(popup), kDocumentedPopup + lineEntries);
    QVERIFY(MenuAction(popup, ID_POPUP_CONTOURS_20)->isChecked());
    QVERIFY(fixture.potential->accessibleDescription().startsWith(
        QStringLiteral("The potential over the box in false colour, with equipotential lines at "
                       "20 levels")));
    // The field window's pop-up opens for its own overlay only.
    QVERIFY(!fixture.RightClickOpensThePopup(fixture.field));

    MenuAction(popup, ID_POPUP_CONTOURS_5)->trigger();
    QCOMPARE(fixture.Checked(ID_VIEW_CONTOURS_5), 1);
    QVERIFY(fixture.Run(ID_VIEW_FIELD_ARROWS));
    QVERIFY(fixture.RightClickOpensThePopup(fixture.field));
    QVERIFY(MenuTexts(popup).endsWith(QStringLiteral("Field Arrows")));

    // Switched off from the pop-up menu, the entries go and the menu is as documented again.
    MenuAction(popup, ID_POPUP_EQUIPOTENTIAL_LINES)->trigger();
    MenuAction(popup, ID_POPUP_FIELD_ARROWS)->trigger();
    QCOMPARE(fixture.Checked(ID_VIEW_EQUIPOTENTIAL_LINES), 0);
    QCOMPARE(fixture.Checked(ID_VIEW_FIELD_ARROWS), 0);
    QCOMPARE(MenuTexts(popup), kDocumentedPopup);
    QVERIFY(!fixture.RightClickOpensThePopup(fixture.field));
    QCOMPARE(fixture.potential->accessibleDescription(), description);
}

void PictureOverlaysTest::linesOnScreenAreTheExportedAndScriptedPixels_data() {
    QTest::addColumn<bool>("scaled");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("levelsCommand");
    QTest::addColumn<int>("levels");
    QTest::newRow("one to one, 10 levels") << false << 1 << int(ID_VIEW_EQUIPOTENTIAL_LINES) << 10;
    QTest::newRow("window of 404, 5 levels") << true << 2 << int(ID_VIEW_CONTOURS_5) << 5;
    QTest::newRow("window of 606, 20 levels") << true << 3 << int(ID_VIEW_CONTOURS_20) << 20;
}

void PictureOverlaysTest::linesOnScreenAreTheExportedAndScriptedPixels() {
    QFETCH(bool, scaled);
    QFETCH(int, scale);
    QFETCH(int, levelsCommand);
    QFETCH(int, levels);
    OverlayFixture fixture;
    fixture.program.app->OnPalette(Cosmic);
    const QImage plain = Shown(fixture.potential, QRect(0, 0, 202, 202));
    QVERIFY(fixture.Run(levelsCommand));
    if (scaled) {
        QVERIFY(fixture.Run(ID_VIEW_SCALE_PICTURES));
        ResizeClient(fixture.potential, QSize(202 * scale, 202 * scale));
    }
    const QRect picture(0, 0, 202 * scale, 202 * scale);
    QCOMPARE(fixture.potential->Layout().picture, picture);
    const QImage expected =
        Composed(fixture.program.sim().FinePotential.data(), Cosmic, scale, levels);
    QCOMPARE(Shown(fixture.potential, picture), expected);
    QVERIFY(expected != Composed(fixture.program.sim().FinePotential.data(), Cosmic, scale, 0));

    // Off again, the picture is exactly the plain one.
    QVERIFY(fixture.Run(ID_VIEW_EQUIPOTENTIAL_LINES));
    if (!scaled) QCOMPARE(Shown(fixture.potential, picture), plain);
}

void PictureOverlaysTest::linesFollowARunningRelaxation() {
    OverlayFixture fixture;
    QVERIFY(fixture.Run(ID_VIEW_EQUIPOTENTIAL_LINES));
    Simulation& simulation = fixture.program.sim();
    PlaceCharges(simulation, {{60, 60}, {150, 120}});
    simulation.potentialValid = 0;
    simulation.relaxStopped = 0;
    RunController& run = fixture.program.app->Run();
    PaintCounter paints(fixture.potential);
    // Each step that asks for a repaint gets one, with the lines of the potential as it then
    // stands. The relaxation is held between the steps, so the idle calls add none.
    for (int slice = 0; slice < 6; ++slice) {
        const int before = paints.count;
        simulation.relaxStopped = 0;
        run.RelaxSlice();
        simulation.relaxStopped = 1;
        if (run.RelaxSlices() % run.RelaxRedrawPeriod() != 0) continue;
        QTRY_VERIFY(paints.count > before);
        const QImage expected = Composed(simulation.FinePotential.data(), GrayScale, 1, 10);
        QCOMPARE(Shown(fixture.potential, QRect(0, 0, 202, 202)), expected);
    }
}

void PictureOverlaysTest::arrowsComeFromThePotentialTheFieldWasComputedFrom() {
    OverlayFixture fixture;
    Simulation& simulation = fixture.program.sim();
    const std::vector<float> source(simulation.FinePotential.begin(),
                                    simulation.FinePotential.end());
    QVERIFY(fixture.Run(ID_VIEW_FIELD_ARROWS));
    QVERIFY(fixture.Run(ID_VIEW_SCALE_PICTURES));
    ResizeClient(fixture.field, QSize(404, 404));
    const QRect picture(0, 0, 404, 404);
    const QImage withArrows =
        Composed(simulation.FieldStrength.data(), GrayScale, 2, 0, source.data());
    QCOMPARE(Shown(fixture.field, picture), withArrows);

    // The potential moves on; the field and its arrows stay as they were computed.
    simulation.FinePotential.fill(0.5f);
    fixture.field->update();
    QCOMPARE(Shown(fixture.field, picture), withArrows);

    // Computed again from a flat potential: no field, so no arrows.
    QVERIFY(fixture.Run(ID_SIMULATION_CALC_FIELD));
    QCOMPARE(fixture.program.app->Results().FieldMaximum(), 0.0f);
    QCOMPARE(Shown(fixture.field, picture),
             Composed(simulation.FieldStrength.data(), GrayScale, 2, 0));
}

// With Live Potential on, a moved charge brings the lines and, once the potential has converged
// and the field is computed again, the arrows up to the potential as it now stands.
void PictureOverlaysTest::linesAndArrowsFollowALivePotential() {
    OverlayFixture fixture;
    QVERIFY(fixture.program.activate());
    QVERIFY(fixture.Run(ID_VIEW_CONTOURS_10));
    QVERIFY(fixture.Run(ID_VIEW_FIELD_ARROWS));
    Simulation& simulation = fixture.program.sim();
    RunController& run = fixture.program.app->Run();
    const ResultState& results = fixture.program.app->Results();
    PlaceCharges(simulation, {{60, 60}, {150, 120}});
    QVERIFY(fixture.Run(ID_VIEW_LIVE_POTENTIAL));
    QTRY_VERIFY_WITH_TIMEOUT(run.PotentialReady() && !results.FieldOutOfDate(), 30000);
    const QRect picture(0, 0, 202, 202);
    const QImage linesBefore = Shown(fixture.potential, picture);
    const QImage arrowsBefore = Shown(fixture.field, picture);

    simulation.MoveCharge(1, 100, 160);
    run.ArrangementEdited();
    QVERIFY(results.FieldOutOfDate());
    QTRY_VERIFY_WITH_TIMEOUT(run.PotentialReady() && !results.FieldOutOfDate(), 30000);
    const QImage lines = Shown(fixture.potential, picture);
    const QImage arrows = Shown(fixture.field, picture);
    QCOMPARE(lines, Composed(simulation.FinePotential.data(), GrayScale, 1, 10));
    QCOMPARE(arrows, Composed(simulation.FieldStrength.data(), GrayScale, 1, 0,
                              simulation.FinePotential.data()));
    QVERIFY(lines != linesBefore);
    QVERIFY(arrows != arrowsBefore);
}

void PictureOverlaysTest::exportedPicturesCarryTheOverlays() {
    OverlayFixture fixture;
    QVERIFY(fixture.Run(ID_VIEW_PICTURE_EXPORT));
    QVERIFY(fixture.Run(ID_VIEW_CONTOURS_10));
    QVERIFY(fixture.Run(ID_VIEW_FIELD_ARROWS));
    const QTemporaryDir folder;
    fixture.program.prompts.onDialog = [](QDialog&) { return int(QDialog::Accepted); };
    const Simulation& simulation = fixture.program.sim();
    const struct {
        View* view;
        QImage expected;
    } windows[] = {
        {fixture.potential, Composed(simulation.FinePotential.data(), GrayScale, 1, 10)},
        {fixture.field, Composed(simulation.FieldStrength.data(), GrayScale, 1, 0,
                                 fixture.program.app->Results().FieldSourcePotential())},
    };
    for (const auto& window : windows) {
        fixture.program.client()->setActiveSubWindow(window.view->ParentFrame());
        fixture.program.prompts.saveFileName = folder.filePath(QStringLiteral("picture.png"));
        QVERIFY(fixture.Run(ID_POPUP_EXPORT_PICTURE));
        QCOMPARE(QImage(fixture.program.prompts.saveFileName).convertToFormat(QImage::Format_RGB32),
                 window.expected);
    }
}

void PictureOverlaysTest::choicesAreRememberedForTheNextStart() {
    {
        OverlayFixture fixture;
        QVERIFY(fixture.Run(ID_VIEW_CONTOURS_20));
        QVERIFY(fixture.Run(ID_VIEW_FIELD_ARROWS));
    }
    {
        OverlayFixture fixture;
        QCOMPARE(fixture.Checked(ID_VIEW_EQUIPOTENTIAL_LINES), 1);
        QCOMPARE(fixture.Checked(ID_VIEW_CONTOURS_20), 1);
        QCOMPARE(fixture.Checked(ID_VIEW_FIELD_ARROWS), 1);
        QVERIFY(fixture.potential->Options().equipotentialLines);
        QVERIFY(fixture.field->Options().fieldArrows);
        // Off, the lines keep their number of levels for the next time.
        QVERIFY(fixture.Run(ID_VIEW_EQUIPOTENTIAL_LINES));
    }
    {
        ProgramFixture program;
        QCOMPARE(program.app->Router().Query(ID_VIEW_EQUIPOTENTIAL_LINES).CheckState(), 0);
        QCOMPARE(program.app->GetPictureOptions().contourLevels, 20);
    }
    // A number of levels the program does not offer, written into the settings by hand.
    QSettings().setValue(QStringLiteral("Pictures/ContourLevels"), 7);
    ProgramFixture program;
    QCOMPARE(program.app->GetPictureOptions().contourLevels, 10);
}

QTEST_MAIN(PictureOverlaysTest)
#include "PictureOverlaysTest.moc"
