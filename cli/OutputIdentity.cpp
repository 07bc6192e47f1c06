// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputIdentity.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// getcwd with a null buffer allocates the name, which the unique_ptr frees; when getcwd fails the
// result is empty and a relative path is then joined to the root.
std::string CurrentFolder() {
    const std::unique_ptr<char, decltype(&std::free)> folder(getcwd(nullptr, 0), &std::free);
    return folder ? std::string(folder.get()) : std::string();
}

}  // namespace

// The loop reads one part per slash and runs once more at the end (at == size) for the last part;
// empty parts from repeated or trailing slashes and "." are dropped, and ".." drops the part
// before it, so "/a/./b//../c" gives parts a, c and "/a/c".
std::string LexicallyNormal(const std::string& path) {
    const std::string absolute =
        !path.empty() && path[0] == '/' ? path : CurrentFolder() + "/" + path;
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= absolute.size()) {
        const std::size_t slash = absolute.find('/', at);
        const std::size_t end = slash == std::string::npos ? absolute.size() : slash;
        const std::string part = absolute.substr(at, end - at);
        if (part == "..") {
            // A ".." at the root has nothing to drop and is ignored, so "/../x" gives "/x".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    std::string normal;
    for (const std::string& part : parts) normal += "/" + part;
    // When every part has been dropped, as for "/a/..", the root itself is returned.
    return normal.empty() ? "/" : normal;
}

OutputIdentity IdentityOf(const std::string& path) {
    OutputIdentity identity;
    struct stat info {};
    // stat follows links, so a link and its target give the same device and inode; anything but a
    // regular file or folder is marked so that SameFile never counts it as a clash.
    if (stat(path.c_str(), &info) == 0) {
        identity.exists = true;
        identity.device = info.st_dev;
        identity.inode = info.st_ino;
        identity.pipeOrDevice = !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
        return identity;
    }
    // The folder, where it exists, by its real path: "a/../b.kst" and "b.kst",
    // or a name reached through a linked folder, are the same file.
    const std::size_t slash = path.rfind('/');
    // "dir/out.png" splits into "dir/" and "out.png"; a bare name has the current folder, so
    // realpath still resolves it.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(folder.c_str(), nullptr),
                                                           &std::free);
    // When the folder does not exist realpath fails, and only the text of the path is normalised.
    identity.path =
        real ? LexicallyNormal(std::string(real.get()) + "/" + name) : LexicallyNormal(path);
    return identity;
}

bool SameFile(const OutputIdentity& a, const OutputIdentity& b) {
    // An existing file and one still to be made are never the same, and a pipe or device never
    // clashes with anything.
    if (a.exists != b.exists || a.pipeOrDevice || b.pipeOrDevice) return false;
    if (a.exists) return a.device == b.device && a.inode == b.inode;
    return a.path == b.path;
}
