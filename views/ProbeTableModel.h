// SPDX-License-Identifier: GPL-3.0-or-later
// The table of the Probes window: one row a probe, its texts made by the view.
// Values that change keep the rows (and so the selection); a probe dropped or
// removed starts the table again.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class ProbeTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        NumberColumn,
        PositionColumn,
        PotentialColumn,
        StrengthColumn,
        DirectionColumn,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    // One row of `ColumnCount` texts for each probe number, in the order given.
    void SetRows(const QList<int>& numbers, const QList<QStringList>& rows);
    // The probe number of a row, or 0.
    int NumberAt(int row) const;
    // The row of a probe number, or -1.
    int RowOf(int number) const { return static_cast<int>(m_numbers.indexOf(number)); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<int> m_numbers;
    QList<QStringList> m_rows;
};
