// SPDX-License-Identifier: GPL-3.0-or-later
// The annealing run's log: every level once, recorded right after it ran. The
// Notebook window draws its table from it and Save Notebook exports it; the
// command-line tool streams the same rows to its file instead. It has no size
// limit (twelve bytes a level) and belongs to the run: it starts again when
// the level count does.
#pragma once

#include <vector>

#include "NotebookExport.h"

namespace kestrum {

class Simulation;

class NotebookLog {
public:
    // Records the level that just ran: the level count, temperature, energy and step of `sim`.
    void RecordLevel(const Simulation& sim);
    // Records `row` for `level`. The next level extends the log. A level the log already holds
    // means a new run has reached it, so the rows from there on are replaced; a level that
    // leaves a gap starts the log afresh there, since rows that were not seen cannot be made
    // up. Levels below 1 (a counter past its range) are not recorded.
    void Record(int level, const NotebookRow& row);
    void Clear();

    bool IsEmpty() const { return m_rows.empty(); }
    // The levels held run from FirstLevel() to LastLevel(): from 1 for a run recorded from its
    // start. An empty log has LastLevel() below FirstLevel().
    int FirstLevel() const { return m_firstLevel; }
    int LastLevel() const { return m_firstLevel - 1 + static_cast<int>(m_rows.size()); }
    // The row of `level`, or nullptr when the log does not hold it.
    const NotebookRow* Row(int level) const;
    // Row k holds level FirstLevel() + k.
    const std::vector<NotebookRow>& Rows() const { return m_rows; }
    // How often the log has started again (cleared, or rows replaced); whoever keeps something
    // derived from the rows can tell when to work it out anew.
    unsigned Restarts() const { return m_restarts; }

private:
    void StartAt(int level);

    std::vector<NotebookRow> m_rows;
    int m_firstLevel = 1;
    unsigned m_restarts = 0;
};

}  // namespace kestrum
