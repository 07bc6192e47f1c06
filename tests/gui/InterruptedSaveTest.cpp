// Saves that do not finish: one the system refuses part-way, and one whose
// program is killed (SIGKILL) while it writes. Either way the file that was
// there before is left as it was, to the byte.
//
// The killed save runs in a child process, this same program started with
// --save-child: it makes a long notebook and saves it over the file, and the
// test kills it once the new bytes have begun to reach the disk.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "CommandIds.h"
#include "GuiTestSupport.h"
#include "NotebookExport.h"
#include "NotebookLog.h"

namespace {

const QByteArray kOldBytes = "the file as it was before the save\r\n";
// Enough levels that writing their notebook takes several milliseconds.
constexpr int kChildLevels = 400000;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// The row the child records for a level: plain values, so the test can make the same notebook.
NotebookRow SyntheticRow(int level) {
    NotebookRow row;
    row.temperature = 2.0f / static_cast<float>(level);
    row.energy = 1000.0f + static_cast<float>(level % 977);
    row.deltaX = 0.25f * static_cast<float>(level % 13);
    return row;
}

std::string SyntheticNotebookText(int levels) {
    NotebookLog log;
    for (int level = 1; level <= levels; ++level) log.Record(level, SyntheticRow(level));
    return NotebookLogText(log);
}

// Holds the size of any file this process writes to `bytes` (a write past it fails instead of
// ending the process) until it goes out of scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_before);
        signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool IsSet() const { return m_set; }

private:
    rlimit m_before{};
    sighandler_t m_signal = SIG_DFL;
    bool m_set = false;
};

// The bytes so far of a file `pid` has open for writing in `folder` other than `target`: the
// new file on its way, unnamed or under a temporary name. -1 while there is none.
qint64 BytesOnTheWay(pid_t pid, const QByteArray& folder, const QByteArray& target) {
    const QByteArray fds = "/proc/" + QByteArray::number(pid) + "/fd";
    DIR* listing = opendir(fds.constData());
    if (!listing) return -1;
    qint64 bytes = -1;
    while (const dirent* entry = readdir(listing)) {
        const QByteArray link = fds + '/' + entry->d_name;
        char opened[4096];
        const ssize_t length = readlink(link.constData(), opened, sizeof opened - 1);
        if (length <= 0) continue;
        const QByteArray name(opened, int(length));
        if (!name.startsWith(folder + '/') || name == target) continue;
        struct stat status {};
        if (stat(link.constData(), &status) == 0) {
            bytes = status.st_size;
            break;
        }
    }
    closedir(listing);
    return bytes;
}

// The child: a program whose notebook holds kChildLevels levels saves it to argv[2].
int RunSavingChild(int argc, char** argv) {
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ProgramFixture program;
    program.client()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Simulation& simulation = program.sim();
    for (int level = 1; level <= kChildLevels; ++level) {
        const NotebookRow row = SyntheticRow(level);
        simulation.annealLevel = level;
        simulation.temperature = row.temperature;
        simulation.energy = row.energy;
        simulation.stepX = simulation.stepY = row.deltaX;
        emit program.app->Run().annealLevelRan();
    }
    program.app->Router().Execute(ID_TOOLS_NOTEBOOK);
    program.prompts.saveFileName = QString::fromLocal8Bit(argv[2]);
    if (!program.app->Router().Execute(ID_FILE_SAVE_NOTEBOOK)) return 3;
    return program.prompts.messages.isEmpty() ? 0 : 4;
}

}  // namespace

class InterruptedSaveTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void refusedSaveLeavesTheOldFile_data();
    void refusedSaveLeavesTheOldFile();
    void killedSaveLeavesTheOldFile();
};

void InterruptedSaveTest::refusedSaveLeavesTheOldFile_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("refusal");
    for (const auto& [command, name] : {std::pair{int(ID_FILE_SAVE_CHARGES), "Ctrl+S"},
                                        std::pair{int(ID_FILE_SAVE_NOTEBOOK), "Save Notebook"}}) {
        QTest::addRow("%s past a file-size limit", name) << command << QStringLiteral("size");
        QTest::addRow("%s over a read-only file", name) << command << QStringLiteral("file");
        QTest::addRow("%s in a read-only folder", name) << command << QStringLiteral("folder");
    }
}

void InterruptedSaveTest::refusedSaveLeavesTheOldFile() {
    QFETCH(int, command);
    QFETCH(QString, refusal);
    // Permissions do not stop the superuser.
    if (refusal != QStringLiteral("size") && geteuid() == 0)
        QSKIP("file permissions do not bind the superuser");
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(QStringLiteral("saves"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/arrangement.kst");
    QVERIFY(WriteAll(path, kOldBytes));

    ProgramFixture program;
    program.app->Router().Execute(ID_TOOLS_NOTEBOOK);
    program.app->Router().Execute(ID_SIMULATION_ANNEAL);
    for (int pass = 0; pass < 3; ++pass) program.app->Run().RunIdleSlices();
    QVERIFY(!program.app->Notebook().IsEmpty());
    program.prompts.saveFileName = path;

    if (refusal == QStringLiteral("size")) {
        // The new bytes are longer than the old ones and than the limit.
        const FileSizeLimit limit(kOldBytes.size() + 8);
        QVERIFY(limit.IsSet());
        QVERIFY(program.app->Router().Execute(command));
    } else {
        const QString locked = refusal == QStringLiteral("file") ? path : folder;
        const QFile::Permissions before = QFile::permissions(locked);
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(program.app->Router().Execute(command));
        QFile::setPermissions(locked, before);
    }

    QCOMPARE(program.prompts.messages.size(), 1);
    QCOMPARE(program.prompts.messages.first().caption, QStringLiteral("Could Not Create"));
    QCOMPARE(ReadAll(path), kOldBytes);
    QCOMPARE(Entries(folder), QStringList{QStringLiteral("arrangement.kst")});

    // The same save without the obstacle goes through.
    program.prompts.messages.clear();
    QVERIFY(program.app->Router().Execute(command));
    QVERIFY(program.prompts.messages.isEmpty());
    QVERIFY(ReadAll(path) != kOldBytes);
}

void InterruptedSaveTest::killedSaveLeavesTheOldFile() {
    QTemporaryDir scratch;
    const QString folder = QDir(scratch.path()).canonicalPath();
    const QString path = folder + QStringLiteral("/run.txt");
    const QByteArray complete = QByteArray::fromStdString(SyntheticNotebookText(kChildLevels));
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray target = QFile::encodeName(path);

    // The kill must land while the bytes are on their way; a child that got to the end first
    // (the machine paused the test) is tried again.
    bool killedWhileWriting = false;
    for (int attempt = 0; attempt < 5 && !killedWhileWriting; ++attempt) {
        QVERIFY(WriteAll(path, kOldBytes));
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            char* const arguments[] = {const_cast<char*>(program.constData()),
                                       const_cast<char*>("--save-child"),
                                       const_cast<char*>(target.constData()), nullptr};
            execv(program.constData(), arguments);
            _exit(127);
        }
        QElapsedTimer waited;
        waited.start();
        int status = 0;
        bool ended = false;
        while (waited.elapsed() < 120000) {
            const qint64 written = BytesOnTheWay(child, QFile::encodeName(folder), target);
            if (written > 0 && written < complete.size()) {
                kill(child, SIGKILL);
                killedWhileWriting = true;
                break;
            }
            if (waitpid(child, &status, WNOHANG) == child) {
                ended = true;
                break;
            }
        }
        if (!ended) {
            if (!killedWhileWriting) kill(child, SIGKILL);
            QCOMPARE(waitpid(child, &status, 0), child);
        }
        QVERIFY2(!ended || (WIFEXITED(status) && WEXITSTATUS(status) == 0),
                 qPrintable(QStringLiteral("the saving child failed (status %1)").arg(status)));
        // Killed or not, the file is the old one or the whole new one, never a part.
        const QByteArray bytes = ReadAll(path);
        QVERIFY2(
            bytes == kOldBytes || bytes == complete,
            qPrintable(QStringLiteral("%1 bytes of %2").arg(bytes.size()).arg(complete.size())));
        if (killedWhileWriting) {
            QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            QCOMPARE(bytes, kOldBytes);
        }
    }
    QVERIFY2(killedWhileWriting, "no save was caught while writing");
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--save-child") == 0) return RunSavingChild(argc, argv);
    QApplication application(argc, argv);
    InterruptedSaveTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "InterruptedSaveTest.moc"
