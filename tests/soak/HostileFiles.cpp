// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostileFiles.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

// A file of `count` charges as the program saves it, on a grid over the whole box with the
// first row and column on the walls.
QByteArray GridOfCharges(int count) {
    // The header is the count followed by a space and CRLF, the form the accepted nine.kst also
    // uses; each charge then gets its own CRLF-ended line.
    QByteArray bytes = QByteArray::number(count) + " \r\n";
    for (int i = 0; i < count; ++i) {
        // Columns cycle every twelve charges in steps of 202/11, about 18.36, so i = 0 gives x = 0
        // and i = 11 gives x = 202; rows advance every twelve, so with 128 charges the last row is
        // 10 (y about 183.6) and holds only charges 120 to 127.
        const double x = (i % 12) * (202.0 / 11.0);
        const double y = (i / 12) * (202.0 / 11.0);
        // Six decimals in fixed notation, matching the coordinate lines of nine.kst.
        bytes += QByteArray::number(x, 'f', 6) + ' ' + QByteArray::number(y, 'f', 6) + "\r\n";
    }
    return bytes;
}

}  // namespace

// Each file is written once here; any that cannot be written is left out of Paths and of the
// accepted count, so the two stay consistent with what exists on disk.
HostileFiles::HostileFiles(const QString& folder) : m_folder(folder) {
    // Accepted: the program's own files, and the count alone.
    Add(QStringLiteral("nine.kst"),
        "9 \r\n2.000000 200.000000\r\n101.250000 50.500000\r\n0.100000 202.000000\r\n"
        "123.456787 7.750000\r\n180.125000 12.250000\r\n55.500000 99.000000\r\n"
        "100.000000 100.000000\r\n33.333332 166.666672\r\n202.000000 0.000000\r\n",
        true);
    Add(QStringLiteral("full-grid.kst"), GridOfCharges(128), true);
    Add(QStringLiteral("one-in-a-corner.kst"), "1 \n0 0\n", true);
    Add(QStringLiteral("count-only-128.kst"), "128 \r\n", true);
    Add(QStringLiteral("no-charges.kst"), "0 \r\n", true);
    Add(QStringLiteral("count-then-letters.kst"), "12abc\r\n", true);
    // Refused.
    Add(QStringLiteral("empty.kst"), QByteArray(), false);
    Add(QStringLiteral("letters.kst"), "Kestrum\r\n", false);
    // The size is passed explicitly because the literal holds NUL bytes; without it the array
    // would end at the first NUL and the file would be shorter than intended.
    Add(QStringLiteral("png.kst"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false);
    Add(QStringLiteral("negative.kst"), "-3 \r\n", false);
    // One more than the 128 of count-only-128.kst, which is accepted.
    Add(QStringLiteral("129.kst"), "129 \r\n", false);
    Add(QStringLiteral("past-int.kst"), "99999999999999999999 \r\n", false);
    Add(QStringLiteral("short.kst"), "3 \r\n10.0 10.0\r\n20.0 20.0\r\n", false);
    Add(QStringLiteral("not-a-number.kst"), "2 \r\n10.0 10.0\r\nnan 20.0\r\n", false);
    Add(QStringLiteral("infinite.kst"), "1 \r\ninf 20.0\r\n", false);
    Add(QStringLiteral("outside.kst"), "1 \r\n250.000000 20.000000\r\n", false);
    Add(QStringLiteral("decimal-comma.kst"), "1 \r\n5,5 6,5\r\n", false);
    // 2 << 20 is 2,097,152 digits forming a single coordinate, so the file is just over two
    // megabytes.
    Add(QStringLiteral("two-megabytes.kst"), "1 \r\n" + QByteArray(2 << 20, '5') + " 5\r\n", false);

    // The result of mkdir is not checked: the folder path is listed whether it was made now or
    // already existed.
    const QString directory = QDir(folder).filePath(QStringLiteral("folder.kst"));
    QDir().mkdir(directory);
    m_paths << directory;
    const QString pipe = QDir(folder).filePath(QStringLiteral("pipe.kst"));
    // The pipe is listed only if mkfifo succeeded; its mode 0600 gives only the owner read and
    // write access.
    if (mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0) m_paths << pipe;
    const QString device = QDir(folder).filePath(QStringLiteral("zero.kst"));
    // A link to /dev/zero, listed only if the link could be made.
    if (QFile::link(QStringLiteral("/dev/zero"), device)) m_paths << device;
    // Nothing is ever written under this name, so opening it finds no file.
    m_paths << QDir(folder).filePath(QStringLiteral("missing.kst"));
}

// WriteOnly truncates any earlier file of the same name; a failed open or a short write returns
// before the path is listed or counted.
void HostileFiles::Add(const QString& name, const QByteArray& bytes, bool accepted) {
    const QString path = QDir(m_folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return;
    m_paths << path;
    if (accepted) ++m_accepted;
}
