// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlainFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes go to the disk in pieces of this size, so that a save killed on its way is seen with
// part of its bytes in the temporary file, never in the target.
constexpr std::size_t kWritePiece = 1 << 20;

// Bytes the temporary name adds around the target's name: "." before, "." and six characters
// after.
constexpr std::size_t kTemporaryExtra = 8;

QString Tr(const char* text) {
    return QCoreApplication::translate("PlainFiles", text);
}

QString SystemReason(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// "what was being done: the system's reason".
QString Because(const char* operation, int errorNumber) {
    return Tr(QT_TRANSLATE_NOOP("PlainFiles", "%1: %2"))
        .arg(Tr(operation), SystemReason(errorNumber));
}

QString BecauseIn(const char* operation, const std::string& folder, int errorNumber) {
    return Tr(QT_TRANSLATE_NOOP("PlainFiles", "%1: %2"))
        .arg(Tr(operation).arg(QDir::toNativeSeparators(QFile::decodeName(folder.c_str()))),
             SystemReason(errorNumber));
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    // Closes now; false (with errno set) when the close failed.
    bool Close() { return m_fd < 0 || close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

// A hidden name beside the target, "." + name + ".XXXXXX", shortened (never inside a UTF-8
// character) so that it fits wherever the target's name does.
std::string TemporaryName(const std::string& name) {
    std::size_t keep = name.size();
    if (keep > NAME_MAX - kTemporaryExtra) {
        keep = NAME_MAX - kTemporaryExtra;
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    }
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string temporary = "." + name.substr(0, keep) + ".";
    for (int i = 0; i < 6; ++i)
        temporary += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return temporary;
}

void SplitFolderAndName(const std::string& path, std::string& folder, std::string& name) {
    const std::size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where a save to `path` goes: the folder and name of the plain file to replace (links
// resolved) or to make. False with a reason when it must not be written.
struct SaveTarget {
    std::string folder;
    std::string name;
    bool exists = false;
    mode_t mode = 0;
};

bool ResolveSaveTarget(const std::string& path, SaveTarget& target, QString& reason) {
    if (path.empty() || path.back() == '/') {
        reason = Tr(QT_TRANSLATE_NOOP("PlainFiles", "it is not a file name"));
        return false;
    }
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0) {
        if (errno != ENOENT) {
            reason = Because(QT_TRANSLATE_NOOP("PlainFiles", "cannot look it up"), errno);
            return false;
        }
        SplitFolderAndName(path, target.folder, target.name);
        return true;
    }
    struct stat info = link;
    if (S_ISLNK(link.st_mode) && stat(path.c_str(), &info) != 0) {
        // A link to a missing file is not followed: a stray link must not decide where a new
        // file appears.
        reason =
            errno == ELOOP ? Tr(QT_TRANSLATE_NOOP("PlainFiles", "it is a symbolic link that loops"))
            : errno == ENOENT
                ? Tr(QT_TRANSLATE_NOOP("PlainFiles", "it is a symbolic link to a missing file"))
                : Because(QT_TRANSLATE_NOOP("PlainFiles", "cannot follow the symbolic link"),
                          errno);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        reason = Tr(QT_TRANSLATE_NOOP("PlainFiles", "it is a folder"));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        // Renaming over a device or a pipe would replace the node itself with a plain file.
        reason = Tr(QT_TRANSLATE_NOOP("PlainFiles",
                                      "it is not a plain file (a device, a pipe or a socket)"));
        return false;
    }
    // A read-only file stays as it is, as it would if it were written in place.
    if (access(path.c_str(), W_OK) != 0) {
        reason = Because(QT_TRANSLATE_NOOP("PlainFiles", "cannot write to it"), errno);
        return false;
    }
    std::string real = path;
    if (S_ISLNK(link.st_mode)) {
        const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                                   &std::free);
        if (!resolved) {
            reason =
                Because(QT_TRANSLATE_NOOP("PlainFiles", "cannot follow the symbolic link"), errno);
            return false;
        }
        real = resolved.get();
    }
    SplitFolderAndName(real, target.folder, target.name);
    target.exists = true;
    target.mode = info.st_mode;
    return true;
}

bool WriteAll(int fd, const QByteArray& bytes, int& errorNumber) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const std::size_t piece =
            std::min<std::size_t>(kWritePiece, static_cast<std::size_t>(bytes.size() - done));
        const ssize_t written = write(fd, bytes.constData() + done, piece);
        if (written < 0) {
            if (errno == EINTR) continue;
            errorNumber = errno;
            return false;
        }
        done += written;
    }
    return true;
}

}  // namespace

bool SaveFileWhole(const QString& path, const QByteArray& bytes, QString& reason) {
    SaveTarget target;
    if (!ResolveSaveTarget(QFile::encodeName(path).toStdString(), target, reason)) return false;

    const Descriptor folder(open(target.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) {
        reason = BecauseIn(QT_TRANSLATE_NOOP("PlainFiles", "cannot open the folder \"%1\""),
                           target.folder, errno);
        return false;
    }
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName(target.name);
        // A new file gets the ordinary permissions (the umask applies); a replaced one its own,
        // below.
        fd = openat(folder.get(), temporary.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    target.exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        reason =
            BecauseIn(QT_TRANSLATE_NOOP("PlainFiles", "cannot create a file in the folder \"%1\""),
                      target.folder, errno);
        return false;
    }
    Descriptor file(fd);
    int errorNumber = 0;
    const char* failed = nullptr;
    // Only the permission bits: a setuid or setgid bit must not pass to a file of a new owner.
    if (target.exists && fchmod(fd, target.mode & 0777) != 0) {
        errorNumber = errno;
        failed =
            QT_TRANSLATE_NOOP("PlainFiles", "cannot give the new file the old one's permissions");
    } else if (!WriteAll(fd, bytes, errorNumber)) {
        failed = QT_TRANSLATE_NOOP("PlainFiles", "cannot write the new file");
    } else if (fsync(fd) != 0) {
        // A disk that fills up as the cached bytes are written shows here.
        errorNumber = errno;
        failed = QT_TRANSLATE_NOOP("PlainFiles", "cannot write the new file");
    } else if (!file.Close()) {
        errorNumber = errno;
        failed = QT_TRANSLATE_NOOP("PlainFiles", "cannot write the new file");
    } else if (renameat(folder.get(), temporary.c_str(), folder.get(), target.name.c_str()) != 0) {
        errorNumber = errno;
        failed = QT_TRANSLATE_NOOP("PlainFiles", "cannot put the new file in the old one's place");
    }
    if (failed) {
        file.Close();
        unlinkat(folder.get(), temporary.c_str(), 0);
        reason = Because(failed, errorNumber);
        return false;
    }
    return true;
}

PlainFileReading ReadPlainFile(const QString& path, qint64 limit) {
    PlainFileReading reading;
    const auto fail = [&reading](const char* operation) {
        reading.outcome = PlainFileReading::Outcome::Failed;
        reading.errorNumber = errno;
        reading.reason = Because(operation, errno);
        return reading;
    };
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer; a plain file
    // reads as it always does.
    Descriptor file(
        open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return fail(QT_TRANSLATE_NOOP("PlainFiles", "cannot open it"));
    struct stat info {};
    if (fstat(file.get(), &info) != 0)
        return fail(QT_TRANSLATE_NOOP("PlainFiles", "cannot look it up"));
    if (S_ISDIR(info.st_mode)) {
        reading.outcome = PlainFileReading::Outcome::Folder;
        return reading;
    }
    if (!S_ISREG(info.st_mode)) {
        reading.outcome = PlainFileReading::Outcome::NotPlain;
        return reading;
    }
    QByteArray bytes;
    char buffer[64 * 1024];
    while (bytes.size() < limit) {
        const ssize_t got = read(file.get(), buffer,
                                 static_cast<std::size_t>(std::min<qint64>(qint64(sizeof buffer),
                                                                           limit - bytes.size())));
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail(QT_TRANSLATE_NOOP("PlainFiles", "cannot read it"));
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<int>(got));
    }
    reading.outcome = PlainFileReading::Outcome::Read;
    reading.bytes = std::move(bytes);
    return reading;
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}
