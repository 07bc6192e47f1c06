// SPDX-License-Identifier: GPL-3.0-or-later
// The Notebook's table as a keyboard and a screen reader meet it: a table view
// over the notebook's rows that lies exactly over the rows the page draws and
// draws nothing itself. The arrow keys move a cursor from cell to cell (a
// screen reader reads each cell with its column's header), Shift with them
// selects rows, and Ctrl+C copies the selected rows as tab-separated text.
// The page draws the selection and the cursor once the user has moved it.
#pragma once

#include <QTableView>

#include <functional>

class NotebookTableModel;

class NotebookTable : public QTableView {
    Q_OBJECT
public:
    NotebookTable(NotebookTableModel& model, QWidget* parent = nullptr);

    // How many rows Page Up and Page Down move: what the window shows at once.
    void SetPageRows(std::function<int()> pageRows);
    // The rows to copy: the selected ones, or the cursor's row when none is selected.
    QList<int> RowsToCopy() const;
    // The header line and the rows to copy, as Ctrl+C puts them on the clipboard.
    QString CopyText() const;
    // Whether the user has moved the cursor (by key or click), so it is drawn.
    bool CursorShown() const { return m_bCursorShown; }

signals:
    // The cursor was moved by the user: the window scrolls to it.
    void cursorMoved();
    // The selection or the cursor changed: the page draws them anew.
    void marksChanged();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The page beneath draws the rows, the selection and the cursor.
    void paintEvent(QPaintEvent* event) override;
    // Typing a number does not jump to a row.
    void keyboardSearch(const QString& search) override;

private:
    NotebookTableModel& m_model;
    std::function<int()> m_pageRows;
    bool m_bCursorShown = false;
};
