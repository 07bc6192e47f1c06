// SPDX-License-Identifier: GPL-3.0-or-later
#include "NotebookTableModel.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

#include "NotebookExport.h"
#include "NotebookLog.h"
#include "ShownNumber.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

// Untranslated header texts, marked for extraction under the "CNotebookView" context;
// NotebookHeaderText translates them on each call.
const char* const kHeaders[] = {QT_TRANSLATE_NOOP("CNotebookView", "Iterations"),
                                QT_TRANSLATE_NOOP("CNotebookView", "Temperature"),
                                QT_TRANSLATE_NOOP("CNotebookView", "Energy"),
                                QT_TRANSLATE_NOOP("CNotebookView", "Delta X")};
// Ties the array to NotebookTableColumns, which stops before ChargesColumn, so a new table column
// without a header fails to compile.
static_assert(std::size(kHeaders) == NotebookTableColumns, "a header for every column");

}  // namespace

QString NotebookHeaderText(int column) {
    // Guards the array index: headerData passes any horizontal section here, and one out of range
    // gets an empty header.
    if (column < 0 || column >= NotebookTableColumns) return QString();
    return QCoreApplication::translate("CNotebookView", kHeaders[column]);
}

QString NotebookNumberText(float value) {
    return ShownCFormNumber(QString::fromStdString(FixedText(static_cast<double>(value))));
}

QString NotebookCellText(const NotebookLog& log, int level, int column) {
    // The level number comes from the argument alone, so this column shows even when the log holds
    // no row for that level.
    if (column == IterationsColumn) return QString::number(level);
    const NotebookRow* row = log.Row(level);
    if (!row) return QString();
    switch (column) {
        case TemperatureColumn:
            return NotebookNumberText(row->temperature);
        case EnergyColumn:
            return NotebookNumberText(row->energy);
        case DeltaXColumn:
            return NotebookNumberText(row->deltaX);
        default:
            return QString();
    }
}

NotebookTableModel::NotebookTableModel(const Simulation& simulation, const NotebookLog& log,
                                       QObject* parent)
    : QAbstractTableModel(parent), m_simulation(simulation), m_log(log) {
    // The row count is cached from the simulation's anneal level; views see rows only through
    // rowCount, so Refresh must keep it in step.
    m_nRows = m_simulation.GetAnnealLevel();
    // The remembered restart count lets Refresh tell a run that started again (reset) from one
    // that grew (insert).
    m_nRestarts = m_log.Restarts();
}

int NotebookTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_nRows;
}

int NotebookTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : NotebookTableColumns;
}

QVariant NotebookTableModel::data(const QModelIndex& index, int role) const {
    // Rows past the cached count are refused even if the log already holds them, until Refresh
    // announces them.
    if (!index.isValid() || index.row() >= m_nRows) return QVariant();
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return QVariant();
    // Rows are zero-based and levels start at 1: row 0 shows level 1.
    return NotebookCellText(m_log, index.row() + 1, index.column());
}

QVariant NotebookTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Horizontal) return NotebookHeaderText(section);
    // Vertical headers number rows from 1, matching the level numbers in the Iterations column.
    return QString::number(section + 1);
}

Qt::ItemFlags NotebookTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void NotebookTableModel::Refresh() {
    const int levels = m_simulation.GetAnnealLevel();
    // A restart or a falling level count cannot be told as insertions, so the whole model resets;
    // a run restarted at level 3 after reaching 40 resets to 3 rows.
    if (m_log.Restarts() != m_nRestarts || levels < m_nRows) {
        beginResetModel();
        m_nRows = levels;
        m_nRestarts = m_log.Restarts();
        endResetModel();
    } else if (levels > m_nRows) {
        // Growth appends at the end: with 5 rows and 8 levels, rows 5..7 are inserted. Equal
        // counts with no restart emit no signal.
        beginInsertRows(QModelIndex(), m_nRows, levels - 1);
        m_nRows = levels;
        endInsertRows();
    }
}

QString NotebookTableModel::RowsText(const QList<int>& rows) const {
    QStringList lines;
    QStringList cells;
    for (int column = 0; column < NotebookTableColumns; ++column)
        cells.append(NotebookHeaderText(column));
    lines.append(cells.join(QLatin1Char('\t')));
    QList<int> ordered = rows;
    // Sorting and dropping duplicates puts the copy in table order, once per row: {4, 1, 4} copies
    // rows 1 and 4.
    std::sort(ordered.begin(), ordered.end());
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    for (int row : ordered) {
        // Indices outside the current row count are skipped.
        if (row < 0 || row >= m_nRows) continue;
        cells.clear();
        for (int column = 0; column < NotebookTableColumns; ++column)
            cells.append(NotebookCellText(m_log, row + 1, column));
        lines.append(cells.join(QLatin1Char('\t')));
    }
    // The final newline completes the last line; an empty selection still gives the header line.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
