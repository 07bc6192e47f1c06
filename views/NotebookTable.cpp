// SPDX-License-Identifier: GPL-3.0-or-later
#include "NotebookTable.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>
#include <iterator>

#include "NotebookTableModel.h"

NotebookTable::NotebookTable(NotebookTableModel& model, QWidget* parent)
    : QTableView(parent), m_model(model) {
    setObjectName(QStringLiteral("notebookTable"));
    setAccessibleName(tr("Annealing table"));
    setAccessibleDescription(
        tr("One row per annealing level with its temperature, energy and "
           "step size"));
    setModel(&m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next window's control, as it leaves the page.
    setTabKeyNavigation(false);
    // The page scrolls the rows, so the table shows no scroll bars of its own.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setWordWrap(false);
    // The headers stay for assistive technology (each cell names its column's header); the
    // page draws the header line itself.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Fixed sections with a minimum of one pixel keep whatever size they are set to, down to a
    // single pixel.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Nothing of the table shows over the page.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
}

void NotebookTable::SetPageRows(std::function<int()> pageRows) {
    m_pageRows = std::move(pageRows);
}

QList<int> NotebookTable::RowsToCopy() const {
    QList<int> rows;
    // selectedRows gives only rows selected across every column, as SelectRows makes them.
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows.append(index.row());
    // Falls back to the cursor's row; with neither, nothing is copied.
    if (rows.isEmpty() && currentIndex().isValid()) rows.append(currentIndex().row());
    // Sorted so the copy follows the table's order, not the order the rows were selected in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString NotebookTable::CopyText() const {
    return m_model.RowsText(RowsToCopy());
}

bool NotebookTable::event(QEvent* event) {
    // Ctrl+C copies the rows here, before any shortcut of the main window takes the key.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void NotebookTable::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        // Accepted even with no rows, so an empty copy does not reach any other handler.
        if (!RowsToCopy().isEmpty()) QApplication::clipboard()->setText(CopyText());
        event->accept();
        return;
    }
    static const int kMoveKeys[] = {Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Left, Qt::Key_Right,
                                    Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    // Which key this is is decided before the base class moves the cursor.
    const bool moveKey =
        std::find(std::begin(kMoveKeys), std::end(kMoveKeys), event->key()) != std::end(kMoveKeys);
    QTableView::keyPressEvent(event);
    // Checked after the base class ran, so currentIndex is the cursor's new place.
    if (moveKey && currentIndex().isValid()) {
        m_bCursorShown = true;
        emit cursorMoved();
        emit marksChanged();
    }
}

void NotebookTable::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    // A click outside any cell leaves the cursor hidden.
    m_bCursorShown = currentIndex().isValid();
    emit marksChanged();
}

QModelIndex NotebookTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const int rows = m_model.rowCount();
    // An empty model gives an invalid index, so no key moves the cursor.
    if (rows == 0) return QModelIndex();
    const QModelIndex current = currentIndex();
    // With no cursor yet, moves start from the first cell.
    const int row = current.isValid() ? current.row() : 0;
    const int column = current.isValid() ? current.column() : 0;
    // At least one row, even without a callback or when it gives zero; with 50 rows, Page Down
    // from row 45 by 10 stops at 49.
    const int page = std::max(1, m_pageRows ? m_pageRows() : 1);
    switch (action) {
        // Home and End go to the first and the last level, Page Up and Page Down by what the
        // window shows: the rows are what the page scrolls through.
        case MoveHome:
            return m_model.index(0, column);
        case MoveEnd:
            return m_model.index(rows - 1, column);
        case MovePageUp:
            return m_model.index(std::max(0, row - page), column);
        case MovePageDown:
            return m_model.index(std::min(rows - 1, row + page), column);
        default:
            // Arrow keys and the rest keep the table's own movement.
            return QTableView::moveCursor(action, modifiers);
    }
}

void NotebookTable::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Every cursor or selection change has the page redraw its marks.
    emit marksChanged();
}

void NotebookTable::selectionChanged(const QItemSelection& selected,
                                     const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    emit marksChanged();
}

void NotebookTable::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    // The page draws the marks differently without focus, so it is told to redraw.
    emit marksChanged();
}

void NotebookTable::paintEvent(QPaintEvent*) {}

void NotebookTable::keyboardSearch(const QString&) {}
