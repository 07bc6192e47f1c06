#include "RecentFileList.h"

#include <QFileInfo>
#include <QSettings>

namespace {
const char* const kGroup = "Recent File List";
}

void RecentFileList::Load() {
    QSettings settings;
    settings.beginGroup(kGroup);
    m_entries.clear();
    for (int i = 1; i <= m_nCapacity; ++i) {
        const QString path = settings.value(QStringLiteral("File%1").arg(i)).toString();
        if (!path.isEmpty()) m_entries.append(path);
    }
}

void RecentFileList::Save() const {
    QSettings settings;
    settings.beginGroup(kGroup);
    for (int i = 1; i <= m_nCapacity; ++i) {
        const QString key = QStringLiteral("File%1").arg(i);
        if (i <= m_entries.size())
            settings.setValue(key, m_entries.at(i - 1));
        else
            settings.remove(key);
    }
}

void RecentFileList::Remove(int index) {
    if (index >= 0 && index < m_entries.size()) m_entries.removeAt(index);
}

void RecentFileList::Add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_entries.removeAll(absolute);
    m_entries.prepend(absolute);
    while (m_entries.size() > m_nCapacity) m_entries.removeLast();
}
