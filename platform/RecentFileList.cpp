// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecentFileList.h"

#include <QFileInfo>

void RecentFileList::SetEntries(const QStringList& entries) {
    // Keeps at most capacity entries, the first ones.
    m_entries = entries.mid(0, m_nCapacity);
}

void RecentFileList::Remove(int index) {
    if (index >= 0 && index < m_entries.size()) m_entries.removeAt(index);
}

void RecentFileList::Add(const QString& path) {
    // Made absolute so relative paths to one file match, and removeAll drops every older copy
    // before it goes first.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_entries.removeAll(absolute);
    m_entries.prepend(absolute);
    while (m_entries.size() > m_nCapacity) m_entries.removeLast();
}
