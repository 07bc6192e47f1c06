// SPDX-License-Identifier: GPL-3.0-or-later
// Saves that do not finish: one the system refuses part-way (a full disk, a
// file-size limit, permissions), one over something that is not a plain file,
// and one whose program is killed (SIGKILL) while it writes. Every kind of save
// (Ctrl+S, Save Notebook, Export Picture, Export Plot) leaves the file that was
// there before as it was, to the byte, and says why with the system's reason.
//
// The killed save runs in a child process, this same program started with
// --save-child: it makes a long notebook and saves it over the file, and the
// test kills it once the new bytes have begun to reach the disk.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "CExportPictureDlg.h"

#include "CommandIds.h"
#include "FileTestSupport.h"
#include "GuiTestSupport.h"
#include "NotebookExport.h"
#include "NotebookLog.h"
#include "PlainFiles.h"

using namespace kestrum;

namespace {

const QByteArray kOldBytes = "the file as it was before the save\r\n";
// Enough levels that writing their notebook takes several milliseconds.
constexpr int kChildLevels = 400000;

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

// Holds the size of any file this process writes to `bytes` until it goes out of scope. A write
// past it fails only because main() ignores SIGXFSZ as the program's own main() does; without
// that the signal would end the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_before); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool IsSet() const { return m_set; }

private:
    rlimit m_before{};
    bool m_set = false;
};

// A small file system of its own over `folder` (a tmpfs, which needs the superuser), unmounted
// when it goes out of scope.
class FullDisk {
public:
    explicit FullDisk(const QString& folder) : m_folder(QFile::encodeName(folder)) {
        m_mounted = mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=256k") == 0;
    }
    // Fills it up until only `freeBytes` are left.
    void Fill(qint64 freeBytes) {
        const QByteArray filler = m_folder + "/filler";
        const int fd = open(filler.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const QByteArray block(4096, 'f');
        while (fd >= 0 && write(fd, block.constData(), block.size()) == block.size()) {
        }
        if (fd >= 0) {
            struct stat info {};
            fstat(fd, &info);
            m_filled = ftruncate(fd, info.st_size - freeBytes) == 0;
            close(fd);
        }
    }
    ~FullDisk() {
        if (m_mounted) umount2(m_folder.constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool IsMounted() const { return m_mounted; }
    bool IsFull() const { return m_filled; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    bool m_filled = false;
};

// Runs levels `first` to `last` as the notebook sees them, each with its synthetic row.
void RecordSyntheticLevels(ProgramFixture& program, int first, int last) {
    Simulation& simulation = program.sim();
    for (int level = first; level <= last; ++level) {
        const NotebookRow row = SyntheticRow(level);
        simulation.annealLevel = level;
        simulation.temperature = row.temperature;
        simulation.energy = row.energy;
        simulation.stepX = simulation.stepY = row.deltaX;
        emit program.app->Run().annealLevelRan();
    }
}

// The four saves of the program.
const std::pair<int, const char*> kSaves[] = {
    {int(ID_FILE_SAVE_CHARGES), "Ctrl+S"},
    {int(ID_FILE_SAVE_NOTEBOOK), "Save Notebook"},
    {int(ID_POPUP_EXPORT_PICTURE), "Export Picture"},
    {int(ID_POPUP_EXPORT_PLOT), "Export Plot"},
};

// A program with something to save for each of them: a notebook of some levels, the Potential
// Energy window with part of a relaxation and its export command on, the plot window, and every
// export dialog answered with the largest picture.
void PrepareEverySave(ProgramFixture& program) {
    CommandRouter& router = program.app->Router();
    router.Execute(ID_TOOLS_NOTEBOOK);
    router.Execute(ID_SIMULATION_ANNEAL);
    for (int pass = 0; pass < 20; ++pass) program.app->Run().RunIdleSlices();
    // Levels enough for a notebook of some 20 KB, whatever the annealing's own stop.
    RecordSyntheticLevels(program, program.sim().annealLevel + 1, 500);
    if (!router.Query(ID_VIEW_PICTURE_EXPORT).CheckState()) router.Execute(ID_VIEW_PICTURE_EXPORT);
    if (!router.Query(ID_VIEW_ANNEALING_PLOT).CheckState()) router.Execute(ID_VIEW_ANNEALING_PLOT);
    router.Execute(ID_SIMULATION_CALC_POTENTIAL);
    for (int pass = 0; pass < 40; ++pass) program.app->Run().RunIdleSlices();
    router.Execute(ID_ACCEL_STOP);
    program.prompts.onDialog = [](QDialog& dialog) {
        auto* exportDialog = qobject_cast<CExportPictureDlg*>(&dialog);
        if (!exportDialog) return int(QDialog::Rejected);
        exportDialog->m_nScale = 4;
        exportDialog->m_bLegend = 1;
        return int(QDialog::Accepted);
    };
}

// Runs one of the saves; the picture export acts on the active picture window.
bool RunSave(ProgramFixture& program, int command) {
    if (command == ID_POPUP_EXPORT_PICTURE && g_pPotentialView)
        program.client()->setActiveSubWindow(g_pPotentialView->ParentFrame());
    return program.app->Router().Execute(command);
}

// The caption of a failed save's message: the simulation file and the notebook keep the
// program's "Could Not Create", the exports its title.
QString FailureCaption(int command) {
    return command == ID_FILE_SAVE_CHARGES || command == ID_FILE_SAVE_NOTEBOOK
               ? QStringLiteral("Could Not Create")
               : QStringLiteral("Kestrum");
}

QString SystemReason(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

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
    RecordSyntheticLevels(program, 1, kChildLevels);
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
    void saveOverWhatIsNotAPlainFileIsRefused_data();
    void saveOverWhatIsNotAPlainFileIsRefused();
    void killedSaveLeavesTheOldFile();
};

void InterruptedSaveTest::refusedSaveLeavesTheOldFile_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("refusal");
    for (const auto& [command, name] : kSaves) {
        QTest::addRow("%s on a full disk", name) << command << QStringLiteral("full");
        QTest::addRow("%s past a file-size limit", name) << command << QStringLiteral("size");
        QTest::addRow("%s over a read-only file", name) << command << QStringLiteral("file");
        QTest::addRow("%s in a read-only folder", name) << command << QStringLiteral("folder");
    }
    // Bytes that only partly fit: the first part reaches the disk, then the write fails.
    for (const auto& [command, name] : kSaves) {
        if (command != ID_FILE_SAVE_CHARGES)
            QTest::addRow("%s on a nearly full disk", name) << command << QStringLiteral("nearly");
    }
}

void InterruptedSaveTest::refusedSaveLeavesTheOldFile() {
    QFETCH(int, command);
    QFETCH(QString, refusal);
    const bool onTmpfs = refusal == QStringLiteral("full") || refusal == QStringLiteral("nearly");
    // Permissions do not stop the superuser, and only the superuser mounts a file system.
    if ((refusal == QStringLiteral("file") || refusal == QStringLiteral("folder")) &&
        geteuid() == 0)
        QSKIP("file permissions do not bind the superuser");
    if (onTmpfs && geteuid() != 0)
        QSKIP("mounting a small file system needs the superuser; the file-size limit stands in");
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(QStringLiteral("saves"));
    QVERIFY(QDir().mkdir(folder));
    std::unique_ptr<FullDisk> disk;
    if (onTmpfs) {
        disk = std::make_unique<FullDisk>(folder);
        if (!disk->IsMounted()) QSKIP("no tmpfs can be mounted here");
    }
    const QString path = folder + QStringLiteral("/old.out");
    QVERIFY(WriteAll(path, kOldBytes));
    if (disk) {
        disk->Fill(refusal == QStringLiteral("full") ? 0 : 4096);
        QVERIFY(disk->IsFull());
    }
    const QStringList entries = Entries(folder);

    ProgramFixture program;
    PrepareEverySave(program);
    QVERIFY(!program.app->Notebook().IsEmpty());
    program.prompts.saveFileName = path;

    int reason = 0;
    if (refusal == QStringLiteral("size")) {
        // The new bytes are longer than the old ones and than the limit.
        const FileSizeLimit limit(kOldBytes.size() + 8);
        QVERIFY(limit.IsSet());
        QVERIFY(RunSave(program, command));
        reason = EFBIG;
    } else if (onTmpfs) {
        QVERIFY(RunSave(program, command));
        reason = ENOSPC;
    } else {
        const QString locked = refusal == QStringLiteral("file") ? path : folder;
        const QFile::Permissions before = QFile::permissions(locked);
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(RunSave(program, command));
        QFile::setPermissions(locked, before);
        reason = EACCES;
    }

    QCOMPARE(program.prompts.messages.size(), 1);
    const FakePrompts::Message message = program.prompts.messages.first();
    QCOMPARE(message.caption, FailureCaption(command));
    QVERIFY2(message.text.contains(SystemReason(reason)), qPrintable(message.text));
    QVERIFY2(message.text.contains(QDir::toNativeSeparators(path)), qPrintable(message.text));
    QCOMPARE(ReadAll(path), kOldBytes);
    QCOMPARE(Entries(folder), entries);

    // The same save without the obstacle goes through.
    if (disk) {
        disk.reset();
        QVERIFY(WriteAll(path, kOldBytes));
    }
    program.prompts.messages.clear();
    QVERIFY(RunSave(program, command));
    QVERIFY2(program.prompts.messages.isEmpty(),
             qPrintable(program.prompts.messages.value(0).text));
    QVERIFY(ReadAll(path) != kOldBytes);
}

// Renaming over a device or a pipe would put a plain file in place of the node (as root, a save
// to /dev/null replaced it); a link that leads to no file would decide where a new file appears,
// and one that loops would itself be replaced. Each is refused and left as it was. Every node is
// made in the test's own folder: a program that got this wrong must not reach the system's.
void InterruptedSaveTest::saveOverWhatIsNotAPlainFileIsRefused_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    for (const auto& [command, name] : kSaves) {
        QTest::addRow("%s over a device", name)
            << command << QStringLiteral("device") << QStringLiteral("not a plain file");
        QTest::addRow("%s over a pipe", name)
            << command << QStringLiteral("pipe") << QStringLiteral("not a plain file");
        QTest::addRow("%s over a link to a device", name)
            << command << QStringLiteral("link to a device") << QStringLiteral("not a plain file");
        QTest::addRow("%s over a link to a pipe", name)
            << command << QStringLiteral("link to a pipe") << QStringLiteral("not a plain file");
        QTest::addRow("%s over a dangling link", name)
            << command << QStringLiteral("dangling link")
            << QStringLiteral("symbolic link to a missing file");
        QTest::addRow("%s over a looping link", name) << command << QStringLiteral("looping link")
                                                      << QStringLiteral("symbolic link that loops");
    }
}

void InterruptedSaveTest::saveOverWhatIsNotAPlainFileIsRefused() {
    QFETCH(int, command);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("target"));
    const QByteArray target = QFile::encodeName(path);
    const QByteArray other = QFile::encodeName(scratch.filePath(QStringLiteral("other")));
    // The null device's numbers, made in the folder, as `mknod target c 1 3` does.
    const auto makeDevice = [](const QByteArray& name) {
        return mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    };
    if (kind == QStringLiteral("device")) {
        if (!makeDevice(target)) QSKIP("making a device node needs the superuser");
    } else if (kind == QStringLiteral("pipe")) {
        QCOMPARE(mkfifo(target.constData(), 0600), 0);
    } else if (kind == QStringLiteral("link to a device")) {
        if (!makeDevice(other)) QSKIP("making a device node needs the superuser");
        QCOMPARE(symlink(other.constData(), target.constData()), 0);
    } else if (kind == QStringLiteral("link to a pipe")) {
        QCOMPARE(mkfifo(other.constData(), 0600), 0);
        QCOMPARE(symlink(other.constData(), target.constData()), 0);
    } else if (kind == QStringLiteral("dangling link")) {
        QCOMPARE(symlink(other.constData(), target.constData()), 0);
    } else {
        QCOMPARE(symlink(other.constData(), target.constData()), 0);
        QCOMPARE(symlink(target.constData(), other.constData()), 0);
    }
    struct stat before {};
    QCOMPARE(lstat(target.constData(), &before), 0);
    const QStringList entries = Entries(scratch.path());

    ProgramFixture program;
    PrepareEverySave(program);
    program.prompts.saveFileName = path;
    QVERIFY(RunSave(program, command));

    QCOMPARE(program.prompts.messages.size(), 1);
    const FakePrompts::Message message = program.prompts.messages.first();
    QCOMPARE(message.caption, FailureCaption(command));
    QVERIFY2(message.text.contains(reason), qPrintable(message.text));
    struct stat after {};
    QCOMPARE(lstat(target.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_rdev, before.st_rdev);
    if (kind.startsWith(QStringLiteral("link to"))) {
        struct stat linked {};
        QCOMPARE(lstat(other.constData(), &linked), 0);
        QVERIFY(S_ISCHR(linked.st_mode) || S_ISFIFO(linked.st_mode));
    }
    QCOMPARE(Entries(scratch.path()), entries);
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
    // As the program's main() does.
    IgnoreFileSizeSignal();
    QApplication application(argc, argv);
    InterruptedSaveTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "InterruptedSaveTest.moc"
