// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputTarget.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The standard descriptor (output, else error) that is open on the file `info` describes, or -1.
int StandardDescriptorOn(const struct stat& info) {
    // Standard output is tried before standard error, so when both go to the same file the result
    // is STDOUT_FILENO.
    for (const int descriptor : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat open {};
        if (fstat(descriptor, &open) == 0 && open.st_dev == info.st_dev &&
            open.st_ino == info.st_ino)
            return descriptor;
    }
    return -1;
}

void SplitFolderAndName(const std::string& path, OutputTarget& target) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        target.folder = ".";
        target.name = path;
    } else {
        // "/x" splits into "/" and "x" rather than an empty folder; "a/b/c" into "a/b" and "c".
        target.folder = slash == 0 ? "/" : path.substr(0, slash);
        target.name = path.substr(slash + 1);
    }
}

}  // namespace

bool ResolveOutputTarget(const std::string& path, OutputTarget& target, std::string& error) {
    // Reset so that no field from an earlier call survives.
    target = OutputTarget{};
    if (path.empty() || path.back() == '/') {
        error = "not a file name";
        return false;
    }
    struct stat link {};
    // lstat looks at a link itself, so a link to a missing file is seen here and refused below;
    // only a missing path (ENOENT) is a new file, and any other failure is reported with its
    // system text.
    if (lstat(path.c_str(), &link) != 0) {
        if (errno != ENOENT) {
            error = std::strerror(errno);
            return false;
        }
        // A new file; a missing folder is reported when the file is created.
        SplitFolderAndName(path, target);
        return true;
    }
    // For a path that is not a link, lstat already described the file; for a link, stat replaces
    // it with what the link leads to.
    struct stat info = link;
    if (S_ISLNK(link.st_mode) && stat(path.c_str(), &info) != 0) {
        error = errno == ELOOP ? "is a symbolic link that loops"
                               : "is a symbolic link to a missing file";
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = "is a folder";
        return false;
    }
    if (S_ISSOCK(info.st_mode)) {
        error = "is a socket";
        return false;
    }
    // Left are FIFOs and character or block devices, opened by the path as given.
    if (!S_ISREG(info.st_mode)) {
        target.kind = OutputTarget::Kind::InPlace;
        target.path = path;
        return true;
    }
    target.descriptor = StandardDescriptorOn(info);
    if (target.descriptor >= 0) {
        target.kind = OutputTarget::Kind::Descriptor;
        target.path = path;
        return true;
    }
    // The file itself is replaced wherever its links lead; the links stay.
    std::string real = path;
    // Only a link needs realpath: the temporary file and the rename then go to the real file's
    // folder, so the rename replaces the file and not the link.
    if (S_ISLNK(link.st_mode)) {
        char* resolved = realpath(path.c_str(), nullptr);
        if (resolved == nullptr) {
            error = std::strerror(errno);
            return false;
        }
        real = resolved;
        std::free(resolved);
    }
    SplitFolderAndName(real, target);
    // The existing file's owner and mode are kept for the checks made before it is replaced, such
    // as the sticky-folder test.
    target.exists = true;
    target.owner = info.st_uid;
    target.mode = info.st_mode;
    return true;
}

bool StickyFolderAllowsReplacing(mode_t folderMode, uid_t folderOwner, uid_t fileOwner,
                                 uid_t user) {
    // Without the sticky bit this test allows any user; with it, for a folder owned by 0 and a
    // file owned by 1001, user 1001 and root may replace the file and user 1000 may not.
    if ((folderMode & S_ISVTX) == 0) return true;
    return user == 0 || user == fileOwner || user == folderOwner;
}
