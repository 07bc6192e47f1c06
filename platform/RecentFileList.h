// The profile's list of recently opened files, newest first, kept in the
// user's settings under "Recent File List" (File1 .. FileN).
#pragma once

#include <QStringList>

class RecentFileList {
public:
    explicit RecentFileList(int capacity) : m_nCapacity(capacity) {}

    void Load();
    void Save() const;
    // Puts the path first, dropping an older entry of the same file and the oldest beyond capacity.
    void Add(const QString& path);
    void Remove(int index);
    const QStringList& Entries() const { return m_entries; }
    int Capacity() const { return m_nCapacity; }

private:
    int m_nCapacity;
    QStringList m_entries;
};
