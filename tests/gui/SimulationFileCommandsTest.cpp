// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+S and Ctrl+O: the exact bytes of a saved arrangement, the same
// arrangement back on opening, files that are not simulation files refused
// with nothing changed, and saves that cannot be made.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <functional>

#include "CMainFrame.h"
#include "CommandIds.h"
#include "FileTestSupport.h"
#include "GuiTestSupport.h"
#include "NotebookLog.h"
#include "SimulationSettings.h"

using namespace kestrum;

namespace {

QByteArray Golden() {
    return ReadAll(QFINDTESTDATA("../golden/nine-charges.kst"));
}

// The positions in the golden file, as floats.
const QList<QPointF> kGoldenPositions = {
    {2.0, 200.0},     {101.25, 50.5}, {0.1f, 202.0},  {123.4567891f, 7.75},
    {180.125, 12.25}, {55.5, 99.0},   {100.0, 100.0}, {33.333333f, 166.666667f},
    {202.0, 0.0}};

// What Open must leave alone when it refuses a file.
struct Snapshot {
    int count;
    std::vector<float> x, y;
    float wallTop, coolingFactor, temperature;
    int level, loggedLevels, annealRequested, windows;

    static Snapshot Of(const ProgramFixture& program) {
        const Simulation& s = program.sim();
        Snapshot shot{s.GetElectronCount(),
                      {},
                      {},
                      s.settings->wallTop,
                      s.settings->coolingFactor,
                      s.GetTemperature(),
                      s.GetAnnealLevel(),
                      program.app->Notebook().LastLevel(),
                      program.app->Run().AnnealRequested(),
                      static_cast<int>(program.openWindows().size())};
        for (int i = 0; i < s.GetElectronCount(); ++i) {
            shot.x.push_back(s.chargeX[i]);
            shot.y.push_back(s.chargeY[i]);
        }
        return shot;
    }
    bool operator==(const Snapshot& o) const {
        return count == o.count && x == o.x && y == o.y && wallTop == o.wallTop &&
               coolingFactor == o.coolingFactor && temperature == o.temperature &&
               level == o.level && loggedLevels == o.loggedLevels &&
               annealRequested == o.annealRequested && windows == o.windows;
    }
};

// A program in a state Open would visibly change: other walls and cooling, a few annealing
// levels run and logged.
void MoveAwayFromNew(ProgramFixture& program) {
    program.sim().settings->SetWallCharges(40, 40, 40, 40);
    program.sim().settings->coolingFactor = 0.5f;
    program.app->Router().Execute(ID_SIMULATION_ANNEAL);
    for (int pass = 0; pass < 2; ++pass) program.app->Run().RunIdleSlices();
}

// How a row of the hostile-file table makes its file.
using MakeFile = std::function<bool(const QString& path)>;

MakeFile Bytes(const QByteArray& bytes) {
    return [bytes](const QString& path) { return WriteAll(path, bytes); };
}

}  // namespace

Q_DECLARE_METATYPE(MakeFile)

class SimulationFileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void saveWritesTheCountAndEveryPosition();
    void openRestoresTheSavedArrangement_data();
    void openRestoresTheSavedArrangement();
    void filesThatAreNotSimulationFiles_data();
    void filesThatAreNotSimulationFiles();
    void saveThatCannotBeMadeShowsCouldNotCreate_data();
    void saveThatCannotBeMadeShowsCouldNotCreate();
    void fileDialogListsAFolderWithAPipe();
};

void SimulationFileCommandsTest::saveWritesTheCountAndEveryPosition() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("arrangement.kst"));
    // Numbers are written without the locale.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ProgramFixture program;
    QVERIFY(program.activate());
    PlaceCharges(program.sim(), kGoldenPositions);

    // Cancelled: nothing written, nothing said.
    QTest::keyClick(program.chargesView(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(program.prompts.fileDialogs.size(), 1);
    QCOMPARE(program.prompts.fileDialogs.first(), (QStringList{"*.kst", "Kestrum (*.kst)", "kst"}));
    QVERIFY(QDir(folder.path()).isEmpty());

    program.prompts.saveFileName = path;
    QTest::keyClick(program.chargesView(), Qt::Key_S, Qt::ControlModifier);
    const QByteArray golden = Golden();
    QVERIFY(!golden.isEmpty());
    QCOMPARE(ReadAll(path), golden);
    QCOMPARE(golden.count("\r\n"), 10);
    QVERIFY(golden.startsWith("9 \r\n"));

    // A second save replaces the first completely, even when it is shorter.
    PlaceCharges(program.sim(), {});
    QTest::keyClick(program.chargesView(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(ReadAll(path), QByteArray("0 \r\n"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"arrangement.kst"});
    QVERIFY(program.prompts.messages.isEmpty());
    QLocale::setDefault(before);
}

void SimulationFileCommandsTest::openRestoresTheSavedArrangement_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("saved by the program, CR LF") << Golden();
    QTest::newRow("line feeds alone") << Golden().replace("\r\n", "\n");
}

void SimulationFileCommandsTest::openRestoresTheSavedArrangement() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("saved.kst"));
    QVERIFY(WriteAll(path, bytes));
    ProgramFixture program;
    MoveAwayFromNew(program);
    QVERIFY(!program.app->Notebook().IsEmpty());

    program.prompts.openFileName = path;
    QVERIFY(program.app->Router().Execute(ID_FILE_OPEN));
    QCOMPARE(program.prompts.fileDialogs.last(), (QStringList{"*.kst", "Kestrum Files (*.kst)"}));
    QVERIFY(program.prompts.messages.isEmpty());
    const Simulation& simulation = program.sim();
    QCOMPARE(simulation.GetElectronCount(), 9);
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(simulation.chargeX[i], float(kGoldenPositions[i].x()));
        QCOMPARE(simulation.chargeY[i], float(kGoldenPositions[i].y()));
    }
    // New's settings, a run that starts from the saved arrangement, and a fresh notebook; the
    // annealing asked for goes on.
    QCOMPARE(simulation.settings->wallTop, 10.0f);
    QCOMPARE(simulation.settings->coolingFactor, 0.85f);
    QCOMPARE(simulation.GetAnnealLevel(), 0);
    QCOMPARE(simulation.GetEnergy(), simulation.ComputeEnergy());
    QVERIFY(program.app->Notebook().IsEmpty());
    QCOMPARE(program.app->Run().AnnealRequested(), 1);

    // Saved again, the file is the same to the byte.
    const QString again = folder.filePath(QStringLiteral("again.kst"));
    program.prompts.saveFileName = again;
    program.app->Router().Execute(ID_FILE_SAVE_CHARGES);
    QCOMPARE(ReadAll(again), Golden());
}

void SimulationFileCommandsTest::filesThatAreNotSimulationFiles_data() {
    QTest::addColumn<MakeFile>("make");
    // Refused: parts of the message. Accepted: the count, at random places.
    QTest::addColumn<QStringList>("message");
    QTest::addColumn<int>("count");
    const QString notACount = QStringLiteral("its first line is not a number of charges");
    const QString outOfRange = QStringLiteral("outside 0 to 128");
    QTest::newRow("letters") << Bytes("Kestrum\r\n") << QStringList{notACount} << 0;
    QTest::newRow("binary junk") << Bytes(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16))
                                 << QStringList{notACount} << 0;
    QTest::newRow("-3") << Bytes("-3 \r\n") << QStringList{outOfRange} << 0;
    QTest::newRow("129") << Bytes("129 \r\n") << QStringList{outOfRange} << 0;
    QTest::newRow("2147483648") << Bytes("2147483648 \r\n") << QStringList{outOfRange} << 0;
    QTest::newRow("short file") << Bytes("3 \r\n10.0 10.0\r\n20.0 20.0\r\n")
                                << QStringList{QStringLiteral("line 4 is missing")} << 0;
    QTest::newRow("NaN coordinate") << Bytes("2 \r\n10.0 10.0\r\nnan 20.0\r\n")
                                    << QStringList{QStringLiteral("line 3 is not")} << 0;
    QTest::newRow("outside the box") << Bytes("1 \r\n250.000000 20.000000\r\n")
                                     << QStringList{QStringLiteral("outside the box")} << 0;
    QTest::newRow("10 MB line") << Bytes("1 \r\n" + QByteArray(10 << 20, '5') + " 5\r\n")
                                << QStringList{QStringLiteral("larger than 1 MB")} << 0;
    QTest::newRow("directory") << MakeFile([](const QString& path) { return QDir().mkdir(path); })
                               << QStringList{QStringLiteral("it is a folder")} << 0;
    QTest::newRow("pipe") << MakeFile([](const QString& path) {
        return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    }) << QStringList{QStringLiteral("not a plain file")}
                          << 0;
    QTest::newRow("device") << MakeFile([](const QString& path) {
        return QFile::link(QStringLiteral("/dev/zero"), path);
    }) << QStringList{QStringLiteral("not a plain file")}
                            << 0;
    // Opened, and then the read fails: the system's reason, not "File not found".
    QTest::newRow("unreadable") << MakeFile([](const QString& path) {
        return QFile::link(QStringLiteral("/proc/self/mem"), path);
    }) << QStringList{QString::fromLocal8Bit(std::strerror(EIO))}
                                << 0;
    QTest::newRow("missing") << MakeFile([](const QString&) {
        return true;
    }) << QStringList{QStringLiteral("File not found"), QStringLiteral("Could not access file.")}
                             << 0;
    // As the format always had it: the count alone, or a count followed by other text.
    QTest::newRow("12abc") << Bytes("12abc\r\n") << QStringList{} << 12;
    QTest::newRow("count only") << Bytes("9 \r\n") << QStringList{} << 9;
    // An empty file: no charges, with New's settings.
    QTest::newRow("empty") << Bytes("") << QStringList{} << 0;
    QTest::newRow("only line breaks") << Bytes("\r\n\r") << QStringList{} << 0;
}

void SimulationFileCommandsTest::filesThatAreNotSimulationFiles() {
    QFETCH(MakeFile, make);
    QFETCH(QStringList, message);
    QFETCH(int, count);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("chosen.kst"));
    QVERIFY(make(path));
    ProgramFixture program;
    MoveAwayFromNew(program);
    const Snapshot before = Snapshot::Of(program);

    program.prompts.openFileName = path;
    QVERIFY(program.app->Router().Execute(ID_FILE_OPEN));
    const Simulation& simulation = program.sim();
    if (message.isEmpty()) {
        QVERIFY(program.prompts.messages.isEmpty());
        QCOMPARE(simulation.GetElectronCount(), count);
        QCOMPARE(simulation.settings->wallTop, 10.0f);
        QCOMPARE(simulation.settings->coolingFactor, 0.85f);
        for (int i = 0; i < count; ++i) {
            QVERIFY(simulation.chargeX[i] >= 2.0f && simulation.chargeX[i] <= 200.0f);
            QVERIFY(simulation.chargeY[i] >= 2.0f && simulation.chargeY[i] <= 200.0f);
        }
        return;
    }
    QVERIFY(Snapshot::Of(program) == before);
    QCOMPARE(program.prompts.messages.size(), message.size());
    for (int i = 0; i < message.size(); ++i)
        QVERIFY2(program.prompts.messages[i].text.contains(message[i]),
                 qPrintable(program.prompts.messages[i].text));
    // A refusal names the file and comes from the program.
    if (message.size() == 1) {
        QVERIFY(program.prompts.messages.first().text.contains(QDir::toNativeSeparators(path)));
        QCOMPARE(program.prompts.messages.first().caption, QStringLiteral("Kestrum"));
    }
}

void SimulationFileCommandsTest::saveThatCannotBeMadeShowsCouldNotCreate_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("target");
    // The end of the message: the system's reason, or the program's where no call failed.
    QTest::addColumn<QString>("reason");
    const QString missing = QString::fromLocal8Bit(std::strerror(ENOENT)) + QLatin1Char('.');
    QTest::newRow("Ctrl+S into a missing folder")
        << int(ID_FILE_SAVE_CHARGES) << QStringLiteral("missing/arrangement.kst") << missing;
    QTest::newRow("Ctrl+S onto a folder") << int(ID_FILE_SAVE_CHARGES) << QStringLiteral("folder")
                                          << QStringLiteral("it is a folder.");
    QTest::newRow("Save Notebook into a missing folder")
        << int(ID_FILE_SAVE_NOTEBOOK) << QStringLiteral("missing/run.txt") << missing;
}

void SimulationFileCommandsTest::saveThatCannotBeMadeShowsCouldNotCreate() {
    QFETCH(int, command);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder")));
    ProgramFixture program;
    program.app->Router().Execute(ID_TOOLS_NOTEBOOK);
    MoveAwayFromNew(program);

    program.prompts.saveFileName = folder.filePath(target);
    QVERIFY(program.app->Router().Execute(command));
    QCOMPARE(program.prompts.messages.size(), 1);
    QCOMPARE(program.prompts.messages.first().caption, QStringLiteral("Could Not Create"));
    const QString text = program.prompts.messages.first().text;
    QVERIFY2(
        text.startsWith(QStringLiteral("Could Not Create\n\n\"") +
                        QDir::toNativeSeparators(folder.filePath(target)) + QStringLiteral("\": ")),
        qPrintable(text));
    QVERIFY2(text.endsWith(reason), qPrintable(text));
    // Nothing was left behind, and the folder is still a folder with nothing in it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"folder"});
    QVERIFY(QDir(folder.filePath(QStringLiteral("folder")))
                .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// The file dialogs list a folder without opening its files. Qt's own icons guess a file's type
// from its first bytes ("notes" showed as a "plain text document"), and opening a pipe for that
// (one put where a plain file was a moment before) waits for a writer: the listing, and the
// dialog's close, which waits for the listing, held the program.
void SimulationFileCommandsTest::fileDialogListsAFolderWithAPipe() {
    QTemporaryDir folder;
    const QByteArray pipe = QFile::encodeName(folder.filePath(QStringLiteral("pipe")));
    QCOMPARE(mkfifo(pipe.constData(), 0600), 0);
    QVERIFY(WriteAll(folder.filePath(QStringLiteral("a.kst")), "9 \r\n"));
    QVERIFY(WriteAll(folder.filePath(QStringLiteral("notes")), "no name to go by\n"));

    ModalPrompts real;
    QStringList types;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        const auto* model = dialog->findChild<QFileSystemModel*>();
        const QModelIndex root = model ? model->index(folder.path()) : QModelIndex();
        QStringList listed;
        for (int row = 0; model && row < model->rowCount(root); ++row) {
            const QModelIndex entry = model->index(row, 0, root);
            listed << model->fileName(entry) + QLatin1Char(':') + model->type(entry);
        }
        // The plain files with their types are the listing done (the pipe is not shown; it is
        // gathered all the same).
        const bool done = listed.size() == 2 &&
                          std::none_of(listed.cbegin(), listed.cend(), [](const QString& e) {
                              return e.endsWith(QLatin1Char(':'));
                          });
        if (done || waited.elapsed() > 10000) {
            types = listed;
            if (!done) {
                // Let a listing held at the pipe go on, so the dialog can close.
                const int writer = open(pipe.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
                if (writer >= 0) close(writer);
            }
            dialog->reject();
        }
    });
    poll.start(20);
    const QString chosen = real.AskOpenFileName(nullptr, folder.filePath(QStringLiteral("*")),
                                                QStringLiteral("All (*)"));
    poll.stop();
    QVERIFY(chosen.isEmpty());
    types.sort();
    QCOMPARE(types, (QStringList{QStringLiteral("a.kst:kst File"), QStringLiteral("notes:File")}));
    QVERIFY2(waited.elapsed() < 10000, qPrintable(types.join(QStringLiteral(", "))));
}

QTEST_MAIN(SimulationFileCommandsTest)
#include "SimulationFileCommandsTest.moc"
