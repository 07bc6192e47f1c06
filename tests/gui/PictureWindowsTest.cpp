// The Potential Energy, Energy Field and Notebook windows: where they open,
// the pictures' pop-up menu, and a relaxation that always shows the potential
// of the arrangement as it stands.
#include <QContextMenuEvent>

#include "CPotentialView.h"
#include "CommandIds.h"
#include "GuiTestSupport.h"

class PictureWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void laterWindowsOpenBesideTheChargesWindow_data();
    void laterWindowsOpenBesideTheChargesWindow();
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
