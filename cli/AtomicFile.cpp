// SPDX-License-Identifier: GPL-3.0-or-later
#include "AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "MessageText.h"
#include "TemporaryFiles.h"

namespace {

// Writes are gathered into blocks of this size, so that a notebook streamed a
// line per annealing level costs few system calls.
constexpr std::size_t kBufferSize = 64 * 1024;

// Bytes the temporary name adds around the target's name: "." before, and "."
// plus six random characters after.
constexpr std::size_t kTemporaryExtra = 8;

// A hidden name beside the target, "." + name + ".XXXXXX", so that a file left
// by a SIGKILL is recognisable and looks like no finished output. A long name
// is shortened (never inside a UTF-8 character) so that the temporary name
// fits the folder's limit whenever the target's own name does.
std::string TemporaryName(const std::string& name, std::size_t nameMax, std::mt19937& random) {
    std::size_t keep = name.size();
    if (nameMax > kTemporaryExtra && keep > nameMax - kTemporaryExtra) {
        keep = nameMax - kTemporaryExtra;
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    }
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string temporary = "." + name.substr(0, keep) + ".";
    for (int i = 0; i < 6; ++i) temporary += kLetters[pick(random)];
    return temporary;
}

std::size_t FolderNameMax(int folderFd) {
    const long limit = fpathconf(folderFd, _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

// The permissions a replaced file keeps, or those an ordinary new file gets.
// Only the read, write and execute bits: a setuid or setgid bit must never
// pass to a file that now has another owner.
mode_t PermissionsFor(const OutputTarget& target) {
    if (target.exists) return target.mode & 0777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes, int& errorNumber) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            errorNumber = errno;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

std::string OpenInPlaceFailure(int errorNumber, const std::string& path) {
    struct stat info {};
    if (errorNumber == ENXIO && stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) {
        return "no process is reading the pipe";
    }
    return std::strerror(errorNumber);
}

// The reason of a failed call that is not the write itself, with what was
// being done: "No such file or directory" alone would be wrong for a file
// that exists in a folder where no new file can be made (/proc).
std::string Because(const std::string& operation, int errorNumber) {
    return operation + ": " + std::strerror(errorNumber);
}

}  // namespace

OutputFile::~OutputFile() {
    Abandon();
}

OutputFile::OutputFile(OutputFile&& other) noexcept {
    *this = std::move(other);
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        Abandon();
        m_target = std::move(other.m_target);
        m_fd = std::exchange(other.m_fd, -1);
        m_folderFd = std::exchange(other.m_folderFd, -1);
        m_temporaryName = std::move(other.m_temporaryName);
        m_cleanupSlot = std::exchange(other.m_cleanupSlot, -1);
        m_buffer = std::move(other.m_buffer);
        m_error = std::move(other.m_error);
    }
    return *this;
}

bool OutputFile::Open(const std::string& path, std::string& error) {
    Abandon();
    m_error.clear();
    if (!ResolveOutputTarget(path, m_target, error)) return false;

    if (m_target.kind == OutputTarget::Kind::Descriptor) {
        // A copy shares the descriptor's place in the file, so what the tool prints there
        // later follows these bytes instead of overwriting them.
        m_fd = fcntl(m_target.descriptor, F_DUPFD_CLOEXEC, 0);
        if (m_fd < 0) {
            error = std::strerror(errno);
            return false;
        }
        return true;
    }
    if (m_target.kind == OutputTarget::Kind::InPlace) {
        // Without O_NONBLOCK, opening a pipe waits until a reader comes, which
        // may be never. With it, a pipe without a reader fails at once.
        m_fd = open(m_target.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (m_fd < 0) {
            error = OpenInPlaceFailure(errno, m_target.path);
            return false;
        }
        // Later writes wait for a slow reader instead of failing.
        fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
        return true;
    }

    m_folderFd = open(m_target.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folderFd < 0) {
        error = Because("cannot open the folder " + Quoted(m_target.folder), errno);
        return false;
    }
    if (m_target.exists) {
        struct stat folder {};
        if (fstat(m_folderFd, &folder) == 0 &&
            !StickyFolderAllowsReplacing(folder.st_mode, folder.st_uid, m_target.owner,
                                         geteuid())) {
            error = "belongs to another user in a folder where only owners may replace files";
            Abandon();
            return false;
        }
    }

    std::random_device seed;
    std::mt19937 random(seed());
    const std::size_t nameMax = FolderNameMax(m_folderFd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = TemporaryName(m_target.name, nameMax, random);
        CleanupSignalsHeld held;
        m_fd = openat(m_folderFd, name.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd >= 0) {
            m_temporaryName = std::move(name);
            m_cleanupSlot = RegisterTemporaryFile(m_folderFd, m_temporaryName.c_str());
            break;
        }
        if (errno != EEXIST) break;
    }
    if (m_fd < 0) {
        error = Because("cannot create a file in the folder " + Quoted(m_target.folder), errno);
        Abandon();
        return false;
    }
    fchmod(m_fd, PermissionsFor(m_target));
    m_buffer.reserve(kBufferSize);
    return true;
}

bool OutputFile::Write(std::string_view bytes, std::string& error) {
    if (m_error.empty() && m_fd < 0) m_error = std::strerror(EBADF);
    if (m_error.empty()) {
        m_buffer.append(bytes);
        if (m_buffer.size() >= kBufferSize) Flush();
    }
    if (!m_error.empty()) error = m_error;
    return m_error.empty();
}

bool OutputFile::Flush() {
    int errorNumber = 0;
    if (!WriteAll(m_fd, m_buffer, errorNumber)) Fail(errorNumber);
    m_buffer.clear();
    return m_error.empty();
}

void OutputFile::Fail(int errorNumber) {
    if (m_error.empty()) m_error = std::strerror(errorNumber);
}

bool OutputFile::Commit(std::string& error) {
    if (m_error.empty() && m_fd < 0) m_error = std::strerror(EBADF);
    if (m_error.empty()) Flush();
    const bool replacing = m_target.kind == OutputTarget::Kind::Replace;
    if (m_error.empty() && replacing && fsync(m_fd) != 0) Fail(errno);
    if (m_fd >= 0 && close(std::exchange(m_fd, -1)) != 0) Fail(errno);
    if (m_error.empty() && replacing) {
        CleanupSignalsHeld held;
        if (renameat(m_folderFd, m_temporaryName.c_str(), m_folderFd, m_target.name.c_str()) == 0) {
            ForgetTemporaryFile(std::exchange(m_cleanupSlot, -1));
            m_temporaryName.clear();
        } else if (m_error.empty()) {
            m_error = Because("cannot rename the new file to " + Quoted(m_target.name), errno);
        }
    }
    if (!m_error.empty()) {
        error = m_error;
        Abandon();
        return false;
    }
    Release();
    return true;
}

void OutputFile::Abandon() {
    if (m_fd >= 0) close(std::exchange(m_fd, -1));
    if (!m_temporaryName.empty()) {
        CleanupSignalsHeld held;
        unlinkat(m_folderFd, m_temporaryName.c_str(), 0);
        ForgetTemporaryFile(std::exchange(m_cleanupSlot, -1));
        m_temporaryName.clear();
    }
    Release();
}

void OutputFile::Release() {
    if (m_folderFd >= 0) close(std::exchange(m_folderFd, -1));
    m_buffer.clear();
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    OutputFile file;
    return file.Open(path, error) && file.Write(bytes, error) && file.Commit(error);
}
