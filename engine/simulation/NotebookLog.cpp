// SPDX-License-Identifier: GPL-3.0-or-later
#include "NotebookLog.h"

#include "Simulation.h"

namespace kestrum {

// Reads the level through GetAnnealLevel, which reports a wrapped, negative counter as 0, so such
// a level is dropped by Record's first test.
void NotebookLog::RecordLevel(const Simulation& sim) {
    Record(sim.GetAnnealLevel(), NotebookRowOf(sim));
}

void NotebookLog::Record(int level, const NotebookRow& row) {
    // A level below 1 leaves the rows, the first level and the restart count as they were.
    if (level < 1) return;
    if (m_rows.empty()) {
        m_firstLevel = level;
    } else if (level >= m_firstLevel && level <= LastLevel()) {
        // With levels 1 to 5 held and level 3 recorded again, the rows are cut to two (levels 1
        // and 2), the restart count goes up and the pushed row becomes level 3.
        m_rows.resize(static_cast<std::size_t>(level - m_firstLevel));
        ++m_restarts;
    } else if (level != LastLevel() + 1) {
        // Any other level, above LastLevel() + 1 or below FirstLevel(), clears the log and makes
        // that level the first.
        StartAt(level);
    }
    m_rows.push_back(row);
}

void NotebookLog::Clear() {
    StartAt(1);
}

void NotebookLog::StartAt(int level) {
    m_rows.clear();
    m_firstLevel = level;
    ++m_restarts;
}

const NotebookRow* NotebookLog::Row(int level) const {
    // An empty log has LastLevel() one below FirstLevel(), so every level gives nullptr.
    if (level < m_firstLevel || level > LastLevel()) return nullptr;
    return &m_rows[static_cast<std::size_t>(level - m_firstLevel)];
}

}  // namespace kestrum
