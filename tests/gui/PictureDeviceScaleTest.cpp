// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures on a screen with two device pixels to a pixel
// (QT_SCALE_FACTOR=2): scaled to the window they are drawn at the device's own
// resolution, cell for cell, not drawn small and blown up; the mouse tools
// keep their reach of 2 box pixels.
#include "CPotentialView.h"
#include "PictureTestSupport.h"

using namespace kestrum;

class PictureDeviceScaleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { ForgetPictureChoices(); }
    void scaledPicturesUseEveryDevicePixel();
    void toolsKeepTheirReachAtDeviceResolution_data();
    void toolsKeepTheirReachAtDeviceResolution();
};

void PictureDeviceScaleTest::scaledPicturesUseEveryDevicePixel() {
    ProgramFixture program;
    program.convergeRelaxation();
    FillWithRamp(program.sim().FinePotential.data());
    QVERIFY(program.app->Router().Execute(ID_SIMULATION_CALC_POTENTIAL));
    QVERIFY(program.app->Router().Execute(ID_ACCEL_STOP));
    CPotentialView* view = g_pPotentialView;
    QCOMPARE(view->devicePixelRatio(), 2.0);
    QVERIFY(program.app->Router().Execute(ID_VIEW_SCALE_PICTURES));
    // 303 pixels are 606 device pixels: three to a cell. Drawn at 303 and enlarged, a cell
    // would take two or four device pixels.
    ResizeClient(view, QSize(303, 303));
    const QImage image = view->grab().toImage();
    QCOMPARE(image.size(), QSize(606, 606));
    QCOMPARE(MismatchesWithGrid(image, QRect(0, 0, 606, 606), program.sim().FinePotential.data(),
                                GrayScale),
             0);
}

void PictureDeviceScaleTest::toolsKeepTheirReachAtDeviceResolution_data() {
    QTest::addColumn<int>("dx");
    QTest::addColumn<bool>("hits");
    QTest::newRow("2 right") << 2 << true;
    QTest::newRow("2 left") << -2 << true;
    QTest::newRow("3 right") << 3 << false;
    QTest::newRow("3 left") << -3 << false;
}

void PictureDeviceScaleTest::toolsKeepTheirReachAtDeviceResolution() {
    QFETCH(int, dx);
    QFETCH(bool, hits);
    ProgramFixture program;
    CElectronChargesView* view = program.chargesView();
    QVERIFY(program.app->Router().Execute(ID_VIEW_SCALE_PICTURES));
    // 404 pixels, 808 device pixels: a box pixel is 4 device pixels, 2 pixels of the view.
    ResizeClient(view, QSize(404, 404));
    PlaceCharges(program.sim(), {{100, 60}, {20, 20}});
    program.sim().SetToolMode(ToolRemove);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(2 * (100 + dx), 2 * 60 + 1));
    QCOMPARE(program.sim().GetElectronCount(), hits ? 1 : 2);
}

int main(int argc, char* argv[]) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    PictureDeviceScaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PictureDeviceScaleTest.moc"
