// SPDX-License-Identifier: GPL-3.0-or-later
// The user's files, as every save and Open of the program reads and writes
// them: only plain files, a save whole or not at all, and a failure told with
// the system's reason for the call that failed.
#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to `path` whole or not at all: to a hidden temporary file
// beside the target, made durable, then renamed over it, so a full disk, a
// file-size limit or a crash leaves the old file byte for byte. A symbolic
// link is written through (the file it leads to is replaced, the link stays).
// Refused with nothing written: a folder, anything that is not a plain file
// (a device, a pipe, a socket), a link that leads to no file or loops, and a
// file the user may not write. A replaced file keeps its read, write and
// execute permissions. On failure `reason` says why, in a sentence without a
// final full stop.
bool SaveFileWhole(const QString& path, const QByteArray& bytes, QString& reason);

struct PlainFileReading {
    enum class Outcome {
        Read,
        // Not a plain file: refused without reading.
        Folder,
        NotPlain,
        // A call failed: `reason` names it with the system's reason.
        Failed,
    };
    Outcome outcome = Outcome::Failed;
    QByteArray bytes;
    // Failed: the failing call's error number and what it was.
    int errorNumber = 0;
    QString reason;
};

// Reads at most `limit` bytes of the plain file `path`. The file is opened
// without waiting (a pipe put in its place would hold the open until a writer
// came) and is checked through the open descriptor, so what is checked is
// what is read.
PlainFileReading ReadPlainFile(const QString& path, qint64 limit);

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, which ends the
// process; ignored, the write fails and the save reports it.
void IgnoreFileSizeSignal();
