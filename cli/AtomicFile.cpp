#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A mkstemp template beside the target: "<folder>/.<name>.XXXXXX", hidden so
// that a crash mid-write leaves nothing that looks like a finished output.
std::vector<char> TemporaryTemplate(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string pattern = folder;
    if (pattern.back() != '/') pattern += '/';
    pattern += "." + name + ".XXXXXX";
    return std::vector<char>(pattern.c_str(), pattern.c_str() + pattern.size() + 1);
}

// mkstemp creates files readable by the owner only; an output should get the
// permissions an ordinary new file would, and a replaced file keeps its own
// (a private file must not become readable by all).
void GivePermissions(int fd, const std::optional<mode_t>& existing) {
    if (existing) {
        fchmod(fd, *existing & 07777);
        return;
    }
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
}

bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// What the path names now. A symbolic link counts as what it points to, so
// that the link survives a write; a device, pipe or socket (/dev/stdout, a
// FIFO) is written in place, since renaming over it would replace the node
// itself and the bytes would never reach the reader.
struct Target {
    enum class Kind { New, Regular, Special, Folder } kind = Kind::New;
    // Where a regular file really lives (links resolved); the path otherwise.
    std::string path;
    // The permissions of the regular file that is there now.
    std::optional<mode_t> mode;
};

Target Classify(const std::string& path) {
    Target target;
    target.path = path;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return target;
    if (S_ISDIR(info.st_mode)) {
        target.kind = Target::Kind::Folder;
    } else if (!S_ISREG(info.st_mode)) {
        target.kind = Target::Kind::Special;
    } else {
        target.kind = Target::Kind::Regular;
        target.mode = info.st_mode;
        if (char* real = realpath(path.c_str(), nullptr)) {
            target.path = real;
            std::free(real);
        }
    }
    return target;
}

bool WriteInPlace(const std::string& path, std::string_view bytes, std::string& error) {
    const int fd = open(path.c_str(), O_WRONLY);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    int savedErrno = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) error = std::strerror(savedErrno);
    return ok;
}

// What an output path names; refuses names that cannot be a file and folders.
bool ClassifyOutput(const std::string& path, Target& target, std::string& error) {
    if (path.empty() || path.back() == '/') {
        error = "not a file name";
        return false;
    }
    target = Classify(path);
    if (target.kind == Target::Kind::Folder) {
        error = "is a folder";
        return false;
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    Target target;
    if (!ClassifyOutput(path, target, error)) return false;
    if (target.kind == Target::Kind::Special) return WriteInPlace(target.path, bytes, error);

    std::vector<char> temporary = TemporaryTemplate(target.path);
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    GivePermissions(fd, target.mode);
    bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
    int savedErrno = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && std::rename(temporary.data(), target.path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        unlink(temporary.data());
        error = std::strerror(savedErrno);
    }
    return ok;
}

bool CanCreateFileBeside(const std::string& path, std::string& error) {
    Target target;
    if (!ClassifyOutput(path, target, error)) return false;
    if (target.kind == Target::Kind::Special) {
        // Opening a pipe here could wait for its reader; ask for the right instead.
        if (access(target.path.c_str(), W_OK) == 0) return true;
        error = std::strerror(errno);
        return false;
    }
    std::vector<char> temporary = TemporaryTemplate(target.path);
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    close(fd);
    unlink(temporary.data());
    return true;
}
