// SPDX-License-Identifier: GPL-3.0-or-later
// The values the program remembers between runs: stored under the keys earlier versions used,
// so a user's settings still load, and the main window coming back at its size and place while
// the child windows keep theirs.
#include <QMenuBar>

#include "CommandIds.h"
#include "GuiTestSupport.h"
#include "ProgramSettings.h"

using namespace kestrum;

class ProgramSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Every stored value is cleared before each test, so each starts from none; the first check of
    // mainWindowComesBackAtItsSizeAndPlace depends on that.
    void init() { QSettings().clear(); }
    void valuesStoredByEarlierVersionsLoad();
    void eachValueComesBackAsSaved();
    void mainWindowComesBackAtItsSizeAndPlace();
};

void ProgramSettingsTest::valuesStoredByEarlierVersionsLoad() {
    {
        // The writer lives only in this block, so it is destroyed, writing its values out, before
        // the loaders below read them.
        QSettings settings;
        settings.setValue(QStringLiteral("Pictures/ColourLegend"), true);
        settings.setValue(QStringLiteral("Pictures/ContourLevels"), 20);
        settings.setValue(QStringLiteral("Pictures/ExportScale"), 4);
        settings.setValue(QStringLiteral("Pictures/ExportFolder"), QStringLiteral("/tmp/x"));
        settings.setValue(QStringLiteral("Simulation/LivePotential"), true);
        settings.setValue(QStringLiteral("Recent File List/File1"), QStringLiteral("/a.kst"));
        settings.setValue(QStringLiteral("Recent File List/File2"), QStringLiteral("/b.kst"));
    }
    const PictureOptions options = LoadPictureOptions();
    QVERIFY(options.showLegend);
    // A key that was never stored loads as its default, so scaling to the window stays off.
    QVERIFY(!options.scaleToWindow);
    QCOMPARE(options.contourLevels, 20);
    QCOMPARE(LoadPictureExportChoice(false).scale, 4);
    QCOMPARE(LoadPictureExportFolder(), QStringLiteral("/tmp/x"));
    QVERIFY(LoadLivePotential());
    QVERIFY(!LoadExtendedMenus());
    // The argument caps the list: with two files stored, 4 gives both and 1 gives only the first.
    QCOMPARE(LoadRecentFiles(4), (QStringList{"/a.kst", "/b.kst"}));
    QCOMPARE(LoadRecentFiles(1), QStringList{"/a.kst"});

    // A program started after the store picks up the same values without any other step.
    ProgramFixture program;
    QVERIFY(program.app->Run().LivePotential());
    QCOMPARE(program.app->RecentFiles().Entries(), (QStringList{"/a.kst", "/b.kst"}));
    QVERIFY(program.app->GetPictureOptions().showLegend);
}

void ProgramSettingsTest::eachValueComesBackAsSaved() {
    SaveExtendedMenus(true);
    SaveLivePotential(true);
    // Three entries under a cap of 4 all come back.
    SaveRecentFiles({"/c.kst", "/d.kst", "/e.kst"}, 4);
    QVERIFY(LoadExtendedMenus());
    QVERIFY(LoadLivePotential());
    QCOMPARE(LoadRecentFiles(4), (QStringList{"/c.kst", "/d.kst", "/e.kst"}));
    // A shorter list leaves no stale entry behind.
    SaveRecentFiles({"/f.kst"}, 4);
    QCOMPARE(LoadRecentFiles(4), QStringList{"/f.kst"});
    SaveExtendedMenus(false);
    QVERIFY(!LoadExtendedMenus());
}

void ProgramSettingsTest::mainWindowComesBackAtItsSizeAndPlace() {
    // With the store cleared, no main-window geometry exists before the first run.
    QVERIFY(LoadMainWindowGeometry().isEmpty());
    QRect before;
    QRect childPlace;
    {
        ProgramFixture program;
        // The frame is shown before it is placed, so the geometry set here is the one saved.
        QVERIFY(QTest::qWaitForWindowExposed(program.frame()));
        program.frame()->setGeometry(QRect(40, 50, 900, 700));
        before = program.frame()->geometry();
        childPlace = program.openWindows().first()->geometry();
        // Exit stores the geometry; the fixture is destroyed at the end of the block before the
        // next one starts.
        program.app->Router().Execute(ID_APP_EXIT);
    }
    QVERIFY(!LoadMainWindowGeometry().isEmpty());
    ProgramFixture next;
    QVERIFY(QTest::qWaitForWindowExposed(next.frame()));
    QCOMPARE(next.frame()->size(), before.size());
    QCOMPARE(next.frame()->geometry().topLeft(), before.topLeft());
    // The first child window keeps its own place within the restored frame.
    QCOMPARE(next.openWindows().first()->geometry(), childPlace);
}

QTEST_MAIN(ProgramSettingsTest)
#include "ProgramSettingsTest.moc"
