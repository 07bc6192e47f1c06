// SPDX-License-Identifier: GPL-3.0-or-later
// The Notebook view: the table of the annealing levels (temperature, energy and
// step size, one row per level) and beside it the charges in display
// coordinates, on a white page that scrolls. The rows come from the run's
// notebook log, which records every level as it runs; what the window draws,
// and when, follows the run state seen at each paint: nothing while the
// simulation is idle, and the table only when the previous paint that drew saw
// an annealing.
#pragma once

#include <QFont>
#include <QSize>

#include <array>
#include <functional>

#include "DocTemplate.h"

namespace kestrum {
class NotebookLog;
}  // namespace kestrum
class QPainter;
class QScrollArea;
namespace kestrum {
class Simulation;
}  // namespace kestrum

// The columns, left to right.
enum NotebookColumn : int {
    IterationsColumn = 0,
    TemperatureColumn,
    EnergyColumn,
    DeltaXColumn,
    ChargesColumn,
    NotebookColumnCount
};

class CNotebookView : public View {
    Q_OBJECT
public:
    // `simulation` and `log` outlive the view.
    CNotebookView(const kestrum::Simulation& simulation, const kestrum::NotebookLog& log,
                  QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    // Where the paints read the run state; the simulation's own until this is called.
    void FollowRunState(std::function<int()> runState);

    // Left edge of a column after the last paint that drew the table.
    int ColumnX(NotebookColumn column) const { return m_columnX[column]; }
    // The size of what can be scrolled to.
    QSize ScrollSize() const { return m_scrollSize; }
    QScrollArea* Scroller() const { return m_pScroller; }
    const QFont& TableFont() const { return m_font; }
    QWidget* Page() const { return m_pPage; }
    // The paint's work for the part of the page in `exposed` (page coordinates).
    void PaintPage(QPainter& painter, const QRect& exposed);

    QAccessible::Role AccessibleRole() const override { return QAccessible::Document; }
    // The number of rows of the table.
    QString AccessibleSummary() const override;

public slots:
    // A repaint with the next pass of the event loop.
    void Invalidate();

protected:
    // The arrow, page, Home and End keys scroll the page.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DrawTable(QPainter& painter, const QRect& exposed);
    void MeasureColumns(int levelCount);
    void LayOutColumns();
    void SetScrollSizes(const QSize& total);

    const kestrum::Simulation& m_simulation;
    const kestrum::NotebookLog& m_log;
    std::function<int()> m_runState;
    QScrollArea* m_pScroller = nullptr;
    QWidget* m_pPage = nullptr;
    QFont m_font;

    // Lines the scroll extent covers.
    int m_nLines = 3;
    // Line pitch in pixels, set by the first table paint.
    int m_nLineHeight = 0;
    // The run state at the end of the previous paint that drew.
    int m_nLastRunState = 0;

    QSize m_scrollSize;
    std::array<int, NotebookColumnCount> m_columnX{};
    // Widest text of each column so far.
    std::array<int, NotebookColumnCount> m_columnWidth{};
    // The log's rows measured so far: through this level (-1 before the first measure), of
    // this start of the log.
    int m_nMeasuredLevel = -1;
    unsigned m_nMeasuredRestarts = 0;
};
