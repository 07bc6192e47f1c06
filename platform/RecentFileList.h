// SPDX-License-Identifier: GPL-3.0-or-later
// The profile's list of recently opened files, newest first. The program's
// settings module loads and stores it.
#pragma once

#include <QStringList>

class RecentFileList {
public:
    explicit RecentFileList(int capacity) : m_nCapacity(capacity) {}

    // The entries as stored, the first `Capacity()` of them.
    void SetEntries(const QStringList& entries);
    // Puts the path first, dropping an older entry of the same file and the oldest beyond capacity.
    void Add(const QString& path);
    void Remove(int index);
    const QStringList& Entries() const { return m_entries; }
    int Capacity() const { return m_nCapacity; }

private:
    int m_nCapacity;
    QStringList m_entries;
};
