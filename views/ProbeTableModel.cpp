// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProbeTableModel.h"

void ProbeTableModel::SetRows(const QList<int>& numbers, const QList<QStringList>& rows) {
    // A different set or order of probe numbers changes which row is which, so the model resets
    // and views drop their selection.
    if (numbers != m_numbers) {
        beginResetModel();
        m_numbers = numbers;
        m_rows = rows;
        endResetModel();
        return;
    }
    // Repeated calls with unchanged texts emit no signal.
    if (rows == m_rows) return;
    m_rows = rows;
    // Same probes with new texts: one dataChanged over the whole table keeps rows and selection.
    if (!m_rows.isEmpty()) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int ProbeTableModel::NumberAt(int row) const {
    return row >= 0 && row < m_numbers.size() ? m_numbers.at(row) : 0;
}

int ProbeTableModel::rowCount(const QModelIndex& parent) const {
    // The count follows m_rows, not m_numbers; SetRows expects one text row per number.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ProbeTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProbeTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= ColumnCount)
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_rows.at(index.row()).value(index.column());
    if (role == Qt::TextAlignmentRole && index.column() == NumberColumn)
        return int(Qt::AlignCenter);
    return QVariant();
}

QVariant ProbeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    // No vertical header text; rows are named by the Probe column.
    if (orientation == Qt::Vertical) return QVariant();
    switch (section) {
        case NumberColumn:
            return tr("Probe");
        case PositionColumn:
            return tr("Position");
        case PotentialColumn:
            return tr("Potential");
        case StrengthColumn:
            return tr("Field strength");
        case DirectionColumn:
            return tr("Direction");
        default:
            return QVariant();
    }
}
