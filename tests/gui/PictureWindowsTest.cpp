// SPDX-License-Identifier: GPL-3.0-or-later
// The Potential Energy, Energy Field and Notebook windows: where they open,
// a main window that shows them all there, the pictures' pop-up menu, and a
// relaxation that always shows the potential of the arrangement as it stands.
#include <QContextMenuEvent>
#include <QScreen>

#include "CPotentialView.h"
#include "CommandIds.h"
#include "GuiTestSupport.h"

using namespace kestrum;

class PictureWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void laterWindowsOpenBesideTheChargesWindow_data();
    void laterWindowsOpenBesideTheChargesWindow();
    void mainWindowIsSizedForTheChildWindows_data();
    void mainWindowIsSizedForTheChildWindows();
    void mainWindowOpensWithinTheScreen();
    void contextMenuOfThePictures();
};

void PictureWindowsTest::laterWindowsOpenBesideTheChargesWindow_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    QTest::newRow("Calculate Potential")
        << int(ID_SIMULATION_CALC_POTENTIAL) << "Potential Energy" << QRect(230, 0, 210, 230);
    QTest::newRow("Calculate Field")
        << int(ID_SIMULATION_CALC_FIELD) << "Energy Field" << QRect(0, 230, 210, 230);
    QTest::newRow("Notebook from the pop-up")
        << int(ID_POPUP_NOTEBOOK) << "Notebook" << QRect(200, 220, 700, 300);
}

void PictureWindowsTest::laterWindowsOpenBesideTheChargesWindow() {
    QFETCH(int, command);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    ProgramFixture program;
    program.convergeRelaxation();
    QVERIFY(program.app->Router().Execute(command));
    QVERIFY(program.app->Router().Execute(command));
    const QList<QMdiSubWindow*> windows = program.openWindows();
    QCOMPARE(windows.size(), 2);
    QCOMPARE(windows.last()->windowTitle(), caption);
    QCOMPARE(windows.last()->geometry(), place);
    QVERIFY(!windows.last()->widget()->accessibleName().isEmpty());
}

void PictureWindowsTest::mainWindowIsSizedForTheChildWindows_data() {
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("expected");
    // The four windows reach x = 900 (the Notebook) and y = 520; the frame takes 60 pixels in
    // height around its client area here.
    QTest::newRow("large screen") << QSize(1920, 1040) << QSize(900, 600);
    QTest::newRow("just large enough for the child windows") << QSize(900, 580) << QSize(900, 580);
    QTest::newRow("small screen") << QSize(800, 560) << QSize(800, 560);
}

void PictureWindowsTest::mainWindowIsSizedForTheChildWindows() {
    QFETCH(QSize, available);
    QFETCH(QSize, expected);
    const QRect childArea = QRect(0, 0, 210, 230) | QRect(230, 0, 210, 230) |
                            QRect(0, 230, 210, 230) | QRect(200, 220, 700, 300);
    QCOMPARE(CMainFrame::FrameSizeFor(childArea, QSize(0, 60), QSize(800, 600), available),
             expected);
    // A frame that takes more around its client area grows with it.
    QCOMPARE(
        CMainFrame::FrameSizeFor(childArea, QSize(10, 150), QSize(800, 600), QSize(1920, 1040)),
        QSize(910, 670));
}

// Run on the default offscreen screen (800 x 800) and on a large one (see CMakeLists.txt).
void PictureWindowsTest::mainWindowOpensWithinTheScreen() {
    ProgramFixture program;
    const QSize available = program.frame()->screen()->availableGeometry().size();
    QVERIFY(program.frame()->width() <= available.width());
    QVERIFY(program.frame()->height() <= available.height());
    // The child windows' area shows as far as the screen leaves room for it.
    const QSize client = program.client()->viewport()->size();
    const QSize room = available - (program.frame()->size() - client);
    QVERIFY(client.width() >= std::min(900, room.width()));
    QVERIFY(client.height() >= std::min(520, room.height()));
}

void PictureWindowsTest::contextMenuOfThePictures() {
    ProgramFixture program;
    QMenu* popup = program.frame()->PopupMenu(IDR_IMAGE_POPUP);
    QVERIFY(!popup->accessibleName().isEmpty());
    QCOMPARE(MenuTexts(popup),
             (QStringList{"&Settings", "-", "&Gray Scale", "Gray Scale &Inverse", "&Radioactive",
                          "&Spectrum", "&Earth", "&Desert", "&Cosmic"}));

    // The Potential Energy view opens it like the charges view opens its own.
    QVERIFY(program.activate());
    program.app->Router().Execute(ID_SIMULATION_CALC_POTENTIAL);
    CPotentialView* view = g_pPotentialView;
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->pos(), view->mapToGlobal(QPoint(5, 5)));
    popup->hide();
    const QPoint clickPoint(120, 30);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, clickPoint,
                                 view->mapToGlobal(clickPoint));
    QApplication::sendEvent(view, &rightClick);
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->pos(), view->mapToGlobal(clickPoint));
    popup->hide();
}

QTEST_MAIN(PictureWindowsTest)
#include "PictureWindowsTest.moc"
