// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArrangementFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "MessageText.h"

using namespace kestrum;

namespace {

// Keeps both the system's text for the error and its number.
ArrangementFile Unreadable(int errorNumber) {
    ArrangementFile file;
    file.outcome = ArrangementFile::Outcome::Unreadable;
    file.reason = std::strerror(errorNumber);
    file.errorNumber = errorNumber;
    return file;
}

ArrangementFile Refused(std::string reason) {
    ArrangementFile file;
    file.outcome = ArrangementFile::Outcome::Refused;
    file.reason = std::move(reason);
    return file;
}

// What kind of file this is, when it is not a plain one; empty when it is.
std::string NotPlainReason(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (!S_ISREG(mode)) return "it is not a plain file (a pipe or a device)";
    return {};
}

}  // namespace

ArrangementFile ReadArrangementFile(const std::string& path) {
    struct stat before {};
    // stat follows a symbolic link, so a link to a plain file passes this check.
    if (stat(path.c_str(), &before) != 0) return Unreadable(errno);
    if (const std::string reason = NotPlainReason(before.st_mode); !reason.empty())
        return Refused(reason);
    // Without waiting, and checked again once open: the name may have been replaced by a
    // pipe between the two looks.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return Unreadable(errno);
    struct stat opened {};
    if (fstat(descriptor, &opened) != 0) {
        // errno is saved before close, which may overwrite it.
        const int errorNumber = errno;
        close(descriptor);
        return Unreadable(errorNumber);
    }
    if (const std::string reason = NotPlainReason(opened.st_mode); !reason.empty()) {
        close(descriptor);
        return Refused(reason);
    }
    // One byte past the limit tells the reader that the file is too large.
    std::string bytes(MaxSimulationFileBytes + 1, '\0');
    std::size_t size = 0;
    // The loop reads until the buffer of limit + 1 bytes is full or read returns 0. A file of
    // exactly the limit stops at end of file with size equal to the limit, while a larger one
    // fills the extra byte.
    while (size < bytes.size()) {
        const ssize_t got = read(descriptor, bytes.data() + size, bytes.size() - size);
        // A read interrupted by a signal is retried and not treated as a failure.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int errorNumber = errno;
            close(descriptor);
            return Unreadable(errorNumber);
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    close(descriptor);
    // The buffer is trimmed to the bytes actually read, so the engine's reader never sees the
    // trailing zeros.
    bytes.resize(size);
    SimulationFileReading reading = ReadSimulationFile(bytes);
    // The refusal reason is the engine's own refusal, turned into text.
    if (!reading.IsAccepted()) return Refused(SimulationFileRefusalText(reading.refusal));
    ArrangementFile file;
    file.outcome = ArrangementFile::Outcome::Read;
    file.arrangement = std::move(reading.arrangement);
    return file;
}

// A file that was read gives an empty string, and so does any outcome the switch does not name.
std::string ArrangementFileMessage(const std::string& path, const ArrangementFile& file) {
    switch (file.outcome) {
        case ArrangementFile::Outcome::Read:
            break;
        case ArrangementFile::Outcome::Refused:
            return "--open: " + Quoted(path) + " is not a simulation file: " + file.reason;
        case ArrangementFile::Outcome::Unreadable:
            return "--open: cannot read " + Quoted(path) + ": " + file.reason;
    }
    return {};
}
