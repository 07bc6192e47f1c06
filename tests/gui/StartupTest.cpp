// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the state the program starts in, the command line's words, and a file named on the
// command line, opened as Ctrl+O opens it, with the recent-file list it joins.
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <vector>

#include <cerrno>
#include <cstring>

#include "CommandIds.h"
#include "GuiTestSupport.h"
#include "StartupCommandLine.h"

using namespace kestrum;

// Qt Test calls initTestCase once, then init before each private slot, in declaration order; a
// slot with a _data partner runs once per row that the partner adds.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void startupLeavesOneChargesWindowAndNothingRunning();
    void fileOnTheCommandLineJoinsTheRecentFiles();
    void fileOnTheCommandLineOpensAsCtrlODoes_data();
    void fileOnTheCommandLineOpensAsCtrlODoes();
    void recentFileThatWasDeletedLeavesTheList();
    void commandLineWords_data();
    void commandLineWords();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
};

namespace {

// Three charges as the program saves them.
const QByteArray kThreeCharges =
    "3 \r\n10.500000 20.250000\r\n100.000000 100.000000\r\n150.750000 40.000000\r\n";

// A short write counts as a failure, like a failed open. Empty bytes succeed once the file opens.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What a program shows after an open: its messages and the arrangement in force.
QStringList Outcome(const ProgramFixture& program) {
    QStringList outcome;
    for (const FakePrompts::Message& message : program.prompts.messages)
        outcome.append(message.caption + QStringLiteral(": ") + message.text);
    const Simulation& simulation = program.sim();
    // Charges are listed by index up to the count, after the messages. Two outcomes are equal only
    // if they show the same messages and the same count, with each position at the same index.
    for (int i = 0; i < simulation.GetElectronCount(); ++i)
        outcome.append(
            QStringLiteral("%1 %2").arg(simulation.chargeX[i]).arg(simulation.chargeY[i]));
    return outcome;
}

}  // namespace

// Test mode points QStandardPaths, and so QSettings, at a test profile.
// fileOnTheCommandLineJoinsTheRecentFiles checks this through the "qttest" in the settings file
// name.
void StartupTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
}

// Each test starts with an empty recent-file list. Otherwise an entry left by an earlier test
// would show in the menu and in the Entries comparisons.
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
    // The charges window sits at the MDI area's top-left corner at 210 by 230.
    QCOMPARE(windows.first()->geometry(), QRect(0, 0, 210, 230));
    QVERIFY(g_pChargesView);
    QCOMPARE(static_cast<QWidget*>(g_pChargesView.data()), windows.first()->widget());
    QCOMPARE(g_pChargesView->accessibleName(), QStringLiteral("Electron Charges"));

    const Simulation& simulation = program.sim();
    // The nine start-up charges come with the default annealing settings. The cooling slowness of
    // 35 is kept apart from the settings block.
    QCOMPARE(simulation.GetElectronCount(), 9);
    QCOMPARE(simulation.settings->coolingFactor, 0.85f);
    QCOMPARE(simulation.settings->trialsPerTemperature, 50);
    QCOMPARE(simulation.settings->tempToStepRatio, 10);
    QCOMPARE(simulation.settings->relaxMethod, 0);
    QCOMPARE(simulation.settings->finishupIterations, 50);
    QCOMPARE(simulation.settings->tolerance, 0.0005f);
    QCOMPARE(simulation.settings->wallTop, 10.0f);
    QCOMPARE(simulation.GetCoolingSlowness(), 35.0f);
    // Start-up positions are not fixed here, only kept between 2 and 200 on each axis.
    for (int i = 0; i < 9; ++i) {
        QVERIFY(simulation.chargeX[i] >= 2.0f && simulation.chargeX[i] <= 200.0f);
        QVERIFY(simulation.chargeY[i] >= 2.0f && simulation.chargeY[i] <= 200.0f);
    }
    // Nothing was requested and both stop flags are set, so neither annealing nor relaxation runs,
    // and no potential has been computed yet.
    QCOMPARE(program.app->Run().AnnealRequested(), 0);
    QCOMPARE(program.app->Run().RelaxRequested(), 0);
    QCOMPARE(simulation.annealStopped, 1);
    QCOMPARE(simulation.relaxStopped, 1);
    QVERIFY(!program.app->Run().PotentialReady());
    QCOMPARE(program.app->GetPalette(), 0);

    CommandRouter& router = program.app->Router();
    // At start these commands are greyed. The first recent-file entry is greyed because init
    // emptied the list. The failing id is printed with the failure.
    for (int greyed : {int(ID_SIMULATION_STOP), int(ID_SIMULATION_CALC_FIELD),
                       int(ID_POPUP_CALC_FIELD), int(ID_FILE_SAVE_NOTEBOOK), int(ID_FILE_OPEN_MENU),
                       int(ID_FILE_SAVE_MENU), int(ID_FILE_MRU_FILE1)})
        QVERIFY2(!router.Query(greyed).IsEnabled(), qPrintable(QString::number(greyed)));
}

void StartupTest::fileOnTheCommandLineJoinsTheRecentFiles() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("arrangement.kst"));
    QVERIFY(WriteFile(path, kThreeCharges));
    {
        // The fixture lives in this block, so it is destroyed before next is built. That makes
        // next a fresh start that reads the list back from the settings.
        ProgramFixture program(QStringList{path});
        QCOMPARE(program.openWindows().size(), 1);
        // The file is read: its three charges replace start-up's nine.
        QCOMPARE(program.sim().GetElectronCount(), 3);
        QCOMPARE(program.sim().chargeX[2], 150.75f);
        QVERIFY(program.prompts.messages.isEmpty());
        // The first menu of the child frame's menu bar is File, which holds the recent-file
        // entries.
        QMenu* fileMenu = program.frame()->MenuBarMenus(IDR_CHILDFRAME)[0];
        QAction* recent = MenuAction(fileMenu, ID_FILE_MRU_FILE1);
        QVERIFY(recent->isEnabled());
        // The entry shows only the file name, with its number as the access key.
        QCOMPARE(recent->text(), QStringLiteral("&1 arrangement.kst"));
        // With one entry, only the first recent-file slot is visible.
        QVERIFY(!MenuAction(fileMenu, ID_FILE_MRU_FILE1 + 1)->isVisible());
        // Choosing the entry reads the file again into the charges window already open.
        program.sim().chargeX[2] = 60.0f;
        recent->trigger();
        QCOMPARE(program.openWindows().size(), 1);
        QCOMPARE(program.sim().chargeX[2], 150.75f);
        QVERIFY(program.prompts.messages.isEmpty());
    }
    // The list lives in the profile and is there at the next start.
    ProgramFixture next;
    // The stored entry is the absolute path, whatever form the command line gave.
    QCOMPARE(next.app->RecentFiles().Entries(), QStringList{QFileInfo(path).absoluteFilePath()});
    QSettings settings;
    QVERIFY(settings.fileName().contains(QStringLiteral("qttest")));
}

void StartupTest::fileOnTheCommandLineOpensAsCtrlODoes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("opens");
    // Rows with empty bytes get no file written. "folder" then becomes a directory and "missing"
    // stays absent.
    QTest::newRow("simulation file") << "saved.kst" << kThreeCharges << true;
    QTest::newRow("not a simulation file") << "notes.kst" << QByteArray("hello\n") << false;
    // A count header alone, with a count the reader refuses, so no charges follow.
    QTest::newRow("too many charges") << "many.kst" << QByteArray("129 \r\n") << false;
    QTest::newRow("folder") << "folder.kst" << QByteArray() << false;
    QTest::newRow("missing") << "missing.kst" << QByteArray() << false;
}

void StartupTest::fileOnTheCommandLineOpensAsCtrlODoes() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, opens);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    // An empty byte array means no file is written, so the missing row stays absent.
    if (!bytes.isEmpty()) QVERIFY(WriteFile(path, bytes));
    if (name == QLatin1String("folder.kst")) QVERIFY(QDir(folder.path()).mkdir(name));

    // This captures what the command-line open showed, before that program is destroyed.
    QStringList fromCommandLine;
    {
        ProgramFixture program(QStringList{path});
        QVERIFY(program.started);
        QCOMPARE(program.openWindows().size(), 1);
        fromCommandLine = Outcome(program);
        // A file that opened joins the recent files; one that did not is not offered again.
        QCOMPARE(program.app->RecentFiles().Entries(),
                 opens ? QStringList{QFileInfo(path).absoluteFilePath()} : QStringList());
    }
    // The same path goes through the Open command, with the fake prompt answering the file dialog.
    // The comparison then shows that both routes produce the same messages and arrangement. For a
    // refused file both lists end with the nine start-up charges, so two starts must also place
    // them alike.
    ProgramFixture program;
    program.prompts.openFileName = path;
    QVERIFY(program.app->Router().Execute(ID_FILE_OPEN));
    QCOMPARE(fromCommandLine, Outcome(program));
    // A refusal says so; the start-up arrangement of nine charges stays.
    QCOMPARE(program.prompts.messages.isEmpty(), opens);
    QCOMPARE(program.sim().GetElectronCount(), opens ? 3 : 9);
}

void StartupTest::recentFileThatWasDeletedLeavesTheList() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("gone.kst"));
    QVERIFY(WriteFile(path, kThreeCharges));
    ProgramFixture program(QStringList{path});
    QVERIFY(program.prompts.messages.isEmpty());
    // The file goes away after it was opened, so the recent entry now names a missing file.
    QVERIFY(QFile::remove(path));

    QMenu* fileMenu = program.frame()->MenuBarMenus(IDR_CHILDFRAME)[0];
    MenuAction(fileMenu, ID_FILE_MRU_FILE1)->trigger();
    // Two messages are shown: a "File not found" one first, then one with the system's error text.
    QCOMPARE(program.prompts.messages.size(), 2);
    QCOMPARE(program.prompts.messages.first().caption, QStringLiteral("File not found"));
    // The second message gives the system's reason.
    const QString text = program.prompts.messages.last().text;
    // The reason is the platform's text for ENOENT in the local encoding, followed by a full stop.
    QVERIFY2(text.startsWith(QStringLiteral("Could not access file.\n\n")) &&
                 text.endsWith(QString::fromLocal8Bit(std::strerror(ENOENT)) + QLatin1Char('.')),
             qPrintable(text));
    // The dead entry is dropped. With the list empty, the first slot shows the placeholder text
    // and is greyed, and the charges window stays open.
    QVERIFY(program.app->RecentFiles().Entries().isEmpty());
    QAction* recent = MenuAction(fileMenu, ID_FILE_MRU_FILE1);
    QVERIFY(!recent->isEnabled());
    QCOMPARE(recent->text(), QStringLiteral("Recent File"));
    QCOMPARE(program.openWindows().size(), 1);
}

void StartupTest::commandLineWords_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("action");
    // The file for Run, a part of the text otherwise.
    QTest::addColumn<QString>("expected");
    using Action = StartupCommandLine::Action;
    QTest::newRow("nothing") << QStringList() << int(Action::Run) << QString();
    QTest::newRow("a file") << QStringList{"run.kst"} << int(Action::Run) << "run.kst";
    // "--" ends option parsing, so a following word that starts with dashes is taken as the file.
    QTest::newRow("a file named like an option, after --")
        << QStringList{"--", "--odd.kst"} << int(Action::Run) << "--odd.kst";
    // The version line is the program name and KESTRUM_VERSION, joined at compile time, ending in
    // a newline.
    QTest::newRow("--version") << QStringList{"--version"} << int(Action::ShowVersion)
                               << "kestrum " KESTRUM_VERSION "\n";
    QTest::newRow("-v") << QStringList{"-v"} << int(Action::ShowVersion)
                        << "kestrum " KESTRUM_VERSION "\n";
    QTest::newRow("--help") << QStringList{"--help"} << int(Action::ShowHelp) << "[file]";
    // --help-all leaves its text empty, as the ShowHelpWithQtOptions case checks.
    QTest::newRow("--help-all") << QStringList{"--help-all"} << int(Action::ShowHelpWithQtOptions)
                                << QString();
    // Help wins over a file given before it, and its text lists --version.
    QTest::newRow("help after a file")
        << QStringList{"run.kst", "-h"} << int(Action::ShowHelp) << "--version";
    // More than one file is refused. So is any option the reader does not know.
    QTest::newRow("two files") << QStringList{"a.kst", "b.kst"} << int(Action::Refuse)
                               << "one file at most";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << int(Action::Refuse) << "bogus";
}

void StartupTest::commandLineWords() {
    QFETCH(QStringList, words);
    QFETCH(int, action);
    QFETCH(QString, expected);
    const StartupCommandLine commandLine =
        ReadStartupCommandLine(QStringList{QStringLiteral("kestrum")} + words);
    QCOMPARE(int(commandLine.action), action);
    // Each action checks only the field it fills: the file for Run, the text otherwise.
    switch (commandLine.action) {
        case StartupCommandLine::Action::Run:
            QCOMPARE(commandLine.file, expected);
            break;
        case StartupCommandLine::Action::ShowVersion:
            QCOMPARE(commandLine.text, expected);
            break;
        case StartupCommandLine::Action::ShowHelp:
            QVERIFY2(commandLine.text.contains(expected), qPrintable(commandLine.text));
            break;
        case StartupCommandLine::Action::ShowHelpWithQtOptions:
            QVERIFY(commandLine.text.isEmpty());
            break;
        case StartupCommandLine::Action::Refuse:
            // One line for standard error, naming the program.
            QVERIFY(commandLine.text.startsWith(QStringLiteral("kestrum: ")));
            QVERIFY(!commandLine.text.contains(QLatin1Char('\n')));
            QVERIFY2(commandLine.text.contains(expected), qPrintable(commandLine.text));
            break;
    }
}

void StartupTest::helpAndVersionNeedNoDisplay_data() {
    QTest::addColumn<QList<QByteArray>>("words");
    QTest::addColumn<bool>("onlyText");
    QTest::newRow("--help") << QList<QByteArray>{"--help"} << true;
    QTest::newRow("-? after a file") << QList<QByteArray>{"run.kst", "-?"} << true;
    QTest::newRow("--version") << QList<QByteArray>{"--version"} << true;
    QTest::newRow("a file") << QList<QByteArray>{"run.kst"} << false;
    QTest::newRow("a file named --help") << QList<QByteArray>{"--", "--help"} << false;
    QTest::newRow("nothing") << QList<QByteArray>{} << false;
}

// This calls AsksOnlyForText with a raw argc and argv, as main gets them, with no QApplication
// involved.
void StartupTest::helpAndVersionNeedNoDisplay() {
    QFETCH(QList<QByteArray>, words);
    QFETCH(bool, onlyText);
    std::vector<const char*> argv{"kestrum"};
    // Each pointer refers into words, which lives until the function ends, so every pointer stays
    // valid through the call.
    for (const QByteArray& word : words) argv.push_back(word.constData());
    QCOMPARE(AsksOnlyForText(static_cast<int>(argv.size()), argv.data()), onlyText);
}

// This builds the application object and runs every private slot of StartupTest.
QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
