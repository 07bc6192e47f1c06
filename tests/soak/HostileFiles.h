// SPDX-License-Identifier: GPL-3.0-or-later
// Files a student might open by mistake or on purpose, made once in a folder
// of their own: simulation files good and bad, damaged text, binary files, a
// file past the size limit, a folder, a pipe, a device and a missing name.
#pragma once

#include <QString>
#include <QStringList>

class HostileFiles {
public:
    // Makes the files in `folder`, which must exist.
    explicit HostileFiles(const QString& folder);

    const QStringList& Paths() const { return m_paths; }
    // How many of them Open accepts.
    int Accepted() const { return m_accepted; }

private:
    void Add(const QString& name, const QByteArray& bytes, bool accepted);

    QString m_folder;
    QStringList m_paths;
    int m_accepted = 0;
};
