// Start-up: the state the program starts in, and a file named on the command
// line with the recent-file list it joins.
#include <QSettings>
#include <QTemporaryDir>

#include "CommandIds.h"
#include "GuiTestSupport.h"

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void startupLeavesOneChargesWindowAndNothingRunning();
    void fileOnTheCommandLineJoinsTheRecentFiles();
    void missingFileOnTheCommandLineIsReported();
    void recentFileThatWasDeletedLeavesTheList();
};

void StartupTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
}

void StartupTest::init() {
    QSettings settings;
    settings.remove(QStringLiteral("Recent File List"));
}

void StartupTest::startupLeavesOneChargesWindowAndNothingRunning() {
    ProgramFixture program;
    QVERIFY(program.started);
    QCOMPARE(program.frame()->windowTitle(), QStringLiteral("Kestrum"));
    // No display name is set: the window system would append it to every caption, so the
    // Point Settings dialog would read "Point Settings - Kestrum".
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    QCOMPARE(ApplicationTitle(), QStringLiteral("Kestrum"));
    const QList<QMdiSubWindow*> windows = program.openWindows();
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows.first()->windowTitle(), QStringLiteral("Electron Charges"));
    QCOMPARE(windows.first()->geometry(), QRect(0, 0, 210, 230));
    QVERIFY(g_pChargesView);
    QCOMPARE(static_cast<QWidget*>(g_pChargesView.data()), windows.first()->widget());
    QCOMPARE(g_pChargesView->accessibleName(), QStringLiteral("Electron Charges"));

    const Simulation& simulation = program.sim();
    QCOMPARE(simulation.GetElectronCount(), 9);
    QCOMPARE(simulation.settings->coolingFactor, 0.85f);
    QCOMPARE(simulation.settings->trialsPerTemperature, 50);
    QCOMPARE(simulation.settings->tempToStepRatio, 10);
    QCOMPARE(simulation.settings->relaxMethod, 0);
    QCOMPARE(simulation.settings->finishupIterations, 50);
    QCOMPARE(simulation.settings->tolerance, 0.0005f);
    QCOMPARE(simulation.settings->wallTop, 10.0f);
    QCOMPARE(simulation.GetCoolingSlowness(), 35.0f);
    for (int i = 0; i < 9; ++i) {
        QVERIFY(simulation.chargeX[i] >= 2.0f && simulation.chargeX[i] <= 200.0f);
        QVERIFY(simulation.chargeY[i] >= 2.0f && simulation.chargeY[i] <= 200.0f);
    }
    QCOMPARE(program.app->Run().AnnealRequested(), 0);
    QCOMPARE(program.app->Run().RelaxRequested(), 0);
    QCOMPARE(simulation.annealStopped, 1);
    QCOMPARE(simulation.relaxStopped, 1);
    QVERIFY(!program.app->Run().PotentialReady());
    QCOMPARE(program.app->GetPalette(), 0);

    CommandRouter& router = program.app->Router();
    for (int greyed : {int(ID_SIMULATION_STOP), int(ID_SIMULATION_CALC_FIELD),
                       int(ID_POPUP_CALC_FIELD), int(ID_FILE_SAVE_NOTEBOOK), int(ID_FILE_OPEN_MENU),
                       int(ID_FILE_SAVE_MENU), int(ID_FILE_MRU_FILE1)})
        QVERIFY2(!router.Query(greyed).IsEnabled(), qPrintable(QString::number(greyed)));
}

void StartupTest::fileOnTheCommandLineJoinsTheRecentFiles() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("arrangement.kst"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("3 \n");
    file.close();
    {
        ProgramFixture program(QStringList{path});
        QCOMPARE(program.openWindows().size(), 1);
        // Nothing is read from the file: start-up's New still gives nine charges.
        QCOMPARE(program.sim().GetElectronCount(), 9);
        QMenu* fileMenu = program.frame()->MenuBarMenus(IDR_CHILDFRAME)[0];
        QAction* recent = MenuAction(fileMenu, ID_FILE_MRU_FILE1);
        QVERIFY(recent->isEnabled());
        QCOMPARE(recent->text(), QStringLiteral("&1 arrangement.kst"));
        QVERIFY(!MenuAction(fileMenu, ID_FILE_MRU_FILE1 + 1)->isVisible());
        // Choosing the entry opens the charges window again; it is the one already open.
        recent->trigger();
        QCOMPARE(program.openWindows().size(), 1);
        QVERIFY(program.prompts.messages.isEmpty());
    }
    // The list lives in the profile and is there at the next start.
    ProgramFixture next;
    QCOMPARE(next.app->RecentFiles().Entries(), QStringList{QFileInfo(path).absoluteFilePath()});
    QSettings settings;
    QVERIFY(settings.fileName().contains(QStringLiteral("qttest")));
}

void StartupTest::missingFileOnTheCommandLineIsReported() {
    ProgramFixture program(QStringList{QStringLiteral("/nonexistent/folder/none.kst")});
    QVERIFY(program.started);
    QCOMPARE(program.prompts.messages.size(), 1);
    QCOMPARE(program.prompts.messages.first().text, QStringLiteral("File not found"));
    QVERIFY(program.app->RecentFiles().Entries().isEmpty());
    QCOMPARE(program.openWindows().size(), 1);
}

void StartupTest::recentFileThatWasDeletedLeavesTheList() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("gone.kst"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    ProgramFixture program(QStringList{path});
    QVERIFY(program.prompts.messages.isEmpty());
    QVERIFY(QFile::remove(path));

    QMenu* fileMenu = program.frame()->MenuBarMenus(IDR_CHILDFRAME)[0];
    MenuAction(fileMenu, ID_FILE_MRU_FILE1)->trigger();
    QCOMPARE(program.prompts.messages.size(), 1);
    QCOMPARE(program.prompts.messages.first().caption, QStringLiteral("File not found"));
    QVERIFY(program.app->RecentFiles().Entries().isEmpty());
    QAction* recent = MenuAction(fileMenu, ID_FILE_MRU_FILE1);
    QVERIFY(!recent->isEnabled());
    QCOMPARE(recent->text(), QStringLiteral("Recent File"));
    QCOMPARE(program.openWindows().size(), 1);
}

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
