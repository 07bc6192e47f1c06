// SPDX-License-Identifier: GPL-3.0-or-later
// The Notebook's table as rows and cells: one row per annealing level, with
// its number, temperature, energy and step size under their headers, in the
// texts the window draws. Assistive technology reads the cells through it,
// and Ctrl+C copies its rows.
#pragma once

#include <QAbstractTableModel>
#include <QList>

namespace kestrum {
class NotebookLog;
class Simulation;
}  // namespace kestrum

// The columns of the Notebook, left to right; the charges' coordinates stand beside the table.
enum NotebookColumn : int {
    IterationsColumn = 0,
    TemperatureColumn,
    EnergyColumn,
    DeltaXColumn,
    ChargesColumn,
    NotebookColumnCount
};
constexpr int NotebookTableColumns = ChargesColumn;

// A column's header as the window draws it.
QString NotebookHeaderText(int column);
// The text the window draws in `column` of `level`'s row: the level's number, or its value as
// "%f" writes it with the user's decimal sign; empty for a value the log does not hold.
QString NotebookCellText(const kestrum::NotebookLog& log, int level, int column);
// A number as the Notebook shows it: "%f" with the user's decimal sign.
QString NotebookNumberText(float value);

class NotebookTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `simulation` and `log` outlive the model.
    NotebookTableModel(const kestrum::Simulation& simulation, const kestrum::NotebookLog& log,
                       QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Brings the rows up to the level count: new levels are added at the end; a run that
    // started again (the log restarted, or the count fell) gives every row anew.
    void Refresh();
    // The header line and the given rows (row r is level r + 1), tab-separated, one line each,
    // as the window shows them.
    QString RowsText(const QList<int>& rows) const;

private:
    const kestrum::Simulation& m_simulation;
    const kestrum::NotebookLog& m_log;
    int m_nRows = 0;
    unsigned m_nRestarts = 0;
};
