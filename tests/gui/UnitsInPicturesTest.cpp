// SPDX-License-Identifier: GPL-3.0-or-later
// Units in Pictures: off at first, with the legends and read-outs as they were;
// switched on, each legend carries its title above it (the frame grows to hold
// it), the read-out names the units of its values, the pop-up menu holds the
// switch, exports carry the title, and the choice is remembered.
#include <QClipboard>

#include "CFieldView.h"
#include "CPotentialView.h"
#include "ColourLegend.h"
#include "PictureComposer.h"
#include "PictureFiles.h"
#include "PictureTestSupport.h"
#include "ProgramSettings.h"

using namespace kestrum;

namespace {}  // namespace

// Each test builds its own program fixture, so that picture options set in one test do not leak
// into the next.
class UnitsInPicturesTest : public QObject {
    Q_OBJECT
private slots:
    // Test mode keeps the picture choices in test-only settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Clears the saved picture choices before each test, so that the switch starts off even after
    // choiceIsRememberedForTheNextStart saved it on.
    void init() { ForgetPictureChoices(); }
    void offByDefaultWithLegendAndReadOutAsTheyWere();
    void switchedOnTheLegendsCarryTheirTitles();
    void readOutNamesTheUnitsOfItsValues();
    void popupMenuHoldsTheSwitchWhileOnAndExportsCarryTheTitle();
    void choiceIsRememberedForTheNextStart();
};

void UnitsInPicturesTest::offByDefaultWithLegendAndReadOutAsTheyWere() {
    ProgramFixture program;
    OpenImageWindows(program);
    QCOMPARE(program.app->Router().Query(ID_VIEW_UNITS_IN_PICTURES).CheckState(), 0);
    // The pop-up item exists but stays hidden while the switch is off.
    QVERIFY(!program.app->Router().Action(ID_POPUP_UNITS_IN_PICTURES)->isVisible());
    QVERIFY(program.app->Router().Execute(ID_VIEW_COLOUR_LEGEND));
    QVERIFY(program.app->Router().Execute(ID_VIEW_POINTER_READOUT));
    CPotentialView* potential = g_pPotentialView;
    // The view is the 202-pixel picture with the legend strip below it.
    QCOMPARE(potential->size(), QSize(202, 202 + LegendHeight));
    // Copies only the legend rows, which start right below the picture, and compares them with the
    // legend as drawn without a title.
    QCOMPARE(potential->grab().toImage().copy(0, 202, 202, LegendHeight),
             ExpectedLegend(GrayScale, 1.0, FineGridSize, 1));
    // Reads at a pixel centre inside the picture. With the switch off, the read-out names no
    // units.
    QVERIFY(!potential->ReadOutAt(QPointF(100.5, 100.5)).contains(QStringLiteral("units")));
}

void UnitsInPicturesTest::switchedOnTheLegendsCarryTheirTitles() {
    ProgramFixture program;
    OpenImageWindows(program);
    QVERIFY(program.app->Router().Execute(ID_VIEW_COLOUR_LEGEND));
    CPotentialView* potential = g_pPotentialView;
    CFieldView* field = g_pFieldView;
    // The frames are recorded before the switch, so the growth can be measured against them.
    const QRect potentialFrame = potential->ParentFrame()->geometry();
    const QRect fieldFrame = field->ParentFrame()->geometry();

    QVERIFY(program.app->Router().Execute(ID_VIEW_UNITS_IN_PICTURES));
    QCOMPARE(program.app->Router().Query(ID_VIEW_UNITS_IN_PICTURES).CheckState(), 1);
    // The frames grow by the title's rows; the pictures stay where they were.
    QCOMPARE(potential->ParentFrame()->geometry(),
             potentialFrame.adjusted(0, 0, 0, LegendTitleRows));
    QCOMPARE(field->ParentFrame()->geometry(), fieldFrame.adjusted(0, 0, 0, LegendTitleRows));
    // The legend is taller by its title rows, and the picture above it keeps its size.
    QCOMPARE(potential->size(), QSize(202, 202 + LegendHeightOf(true)));
    QCOMPARE(potential->grab().toImage().copy(0, 202, 202, LegendHeightOf(true)),
             ExpectedLegend(GrayScale, 1.0, FineGridSize, 1, PotentialLegendTitle));
    QCOMPARE(field->grab().toImage().copy(0, 202, 202, LegendHeightOf(true)),
             ExpectedLegend(GrayScale, field->LegendMaximum(), FineGridSize, 1, FieldLegendTitle));

    // Off again: the frames and legends as before.
    QVERIFY(program.app->Router().Execute(ID_VIEW_UNITS_IN_PICTURES));
    QCOMPARE(potential->ParentFrame()->geometry(), potentialFrame);
    QCOMPARE(field->ParentFrame()->geometry(), fieldFrame);
    QCOMPARE(potential->grab().toImage().copy(0, 202, 202, LegendHeight),
             ExpectedLegend(GrayScale, 1.0, FineGridSize, 1));

    // Without the legend the switch changes no picture and no frame.
    QVERIFY(program.app->Router().Execute(ID_VIEW_COLOUR_LEGEND));
    // Recorded with the legend off, so the switch can be shown to leave the frame unchanged.
    const QRect plainFrame = potential->ParentFrame()->geometry();
    QVERIFY(program.app->Router().Execute(ID_VIEW_UNITS_IN_PICTURES));
    QCOMPARE(potential->ParentFrame()->geometry(), plainFrame);
    QCOMPARE(potential->size(), QSize(202, 202));
}

void UnitsInPicturesTest::readOutNamesTheUnitsOfItsValues() {
    ProgramFixture program;
    OpenImageWindows(program);
    QVERIFY(program.app->Router().Execute(ID_VIEW_POINTER_READOUT));
    QVERIFY(program.app->Router().Execute(ID_VIEW_UNITS_IN_PICTURES));
    struct Case {
        ImagePictureView* view;
        QString value;
        QString units;
    };
    const Case cases[] = {
        {g_pPotentialView, QStringLiteral(": potential "),
         QStringLiteral("; units: held charges = 1")},
        {g_pFieldView, QStringLiteral(": field strength "),
         QStringLiteral("; units: potential (held charges = 1) per 2 pixels")},
    };
    for (const Case& c : cases) {
        // The read-out is taken at one point inside the picture for both views. Each read-out must
        // name its value and end with that value's units.
        const QString readOut = c.view->ReadOutAt(QPointF(60.5, 140.5));
        QVERIFY2(readOut.contains(c.value), qPrintable(readOut));
        QVERIFY2(readOut.endsWith(c.units), qPrintable(readOut));
    }
    // The legend's read-out names its bands as before.
    QVERIFY(program.app->Router().Execute(ID_VIEW_COLOUR_LEGEND));
    // Points 10 rows above the bottom of the titled legend, which lies inside a colour band.
    const QString band =
        g_pPotentialView->ReadOutAt(QPointF(100.5, 202 + LegendHeightOf(true) - 10));
    QVERIFY2(band.startsWith(QStringLiteral("Colour band")), qPrintable(band));
}

void UnitsInPicturesTest::popupMenuHoldsTheSwitchWhileOnAndExportsCarryTheTitle() {
    ProgramFixture program;
    OpenImageWindows(program);
    QAction* popupItem = program.app->Router().Action(ID_POPUP_UNITS_IN_PICTURES);
    QMenu* popup = program.frame()->PopupMenu(IDR_IMAGE_POPUP);
    // The item stays in the menu either way. Only its visibility follows the switch.
    QVERIFY(popup->actions().contains(popupItem));
    QVERIFY(program.app->Router().Execute(ID_VIEW_UNITS_IN_PICTURES));
    QVERIFY(popupItem->isVisible());
    QCOMPARE(program.app->Router().Query(ID_POPUP_UNITS_IN_PICTURES).CheckState(), 1);
    // With the switch on, exports carry the legend title that each view reports.
    QCOMPARE(g_pPotentialView->LegendTitleInFiles(), std::string(PotentialLegendTitle));
    QCOMPARE(g_pFieldView->LegendTitleInFiles(), std::string(FieldLegendTitle));
    // Copy Picture with its legend carries the title, in English as the tool's pictures do.
    QVERIFY(program.app->Router().Execute(ID_VIEW_COLOUR_LEGEND));
    QVERIFY(program.app->Router().Execute(ID_VIEW_PICTURE_EXPORT));
    // Copy Picture acts on the active window, so the potential window is made active first.
    program.client()->setActiveSubWindow(g_pPotentialView->ParentFrame());
    // Clears the clipboard so that an earlier image cannot pass the checks below.
    QGuiApplication::clipboard()->clear();
    QVERIFY(program.app->Router().Execute(ID_POPUP_COPY_PICTURE));
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(202, 202 + LegendHeightOf(true)));
    // Converted to the format of the expected legend before comparing.
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32).copy(0, 202, 202, LegendHeightOf(true)),
             ExpectedLegend(GrayScale, 1.0, FineGridSize, 1, PotentialLegendTitle));
    // Turns the legend off again, leaving only the units switch to test.
    QVERIFY(program.app->Router().Execute(ID_VIEW_COLOUR_LEGEND));
    // Switched off from the pop-up menu, where it shows.
    QVERIFY(program.app->Router().Execute(ID_POPUP_UNITS_IN_PICTURES));
    QVERIFY(!popupItem->isVisible());
    QCOMPARE(program.app->Router().Query(ID_VIEW_UNITS_IN_PICTURES).CheckState(), 0);
    // Turning the switch off also removes the title from exports.
    QVERIFY(g_pPotentialView->LegendTitleInFiles().empty());
}

void UnitsInPicturesTest::choiceIsRememberedForTheNextStart() {
    {
        // Scoped, so this program ends and saves its choices before they are loaded below.
        ProgramFixture program;
        QVERIFY(!LoadPictureOptions().unitsInPictures);
        QVERIFY(program.app->Router().Execute(ID_VIEW_UNITS_IN_PICTURES));
    }
    // The choice is saved once that program ends.
    QVERIFY(LoadPictureOptions().unitsInPictures);
    ProgramFixture program;
    QCOMPARE(program.app->Router().Query(ID_VIEW_UNITS_IN_PICTURES).CheckState(), 1);
    // A new start shows the switch on and its pop-up item visible.
    QVERIFY(program.app->Router().Action(ID_POPUP_UNITS_IN_PICTURES)->isVisible());
}

QTEST_MAIN(UnitsInPicturesTest)
#include "UnitsInPicturesTest.moc"
