// SPDX-License-Identifier: GPL-3.0-or-later
// The Annealing Plot view: the energy and the temperature of the annealing run
// against the level, the temperature on a log axis, drawn with Qt Charts from
// the run's notebook log, so a level that ran while the window was closed is
// there too. It follows the run at most once a frame. Its pop-up menu has Export
// Plot and Copy Plot, which the application serves with the same plot picture
// the command-line tool writes.
#pragma once

#include "AnnealingSeries.h"
#include "DocTemplate.h"

class ContextMenuOpener;
class FramePacer;
namespace kestrum {
class NotebookLog;
}  // namespace kestrum
class QChart;
class QChartView;
class QLineSeries;
class QLogValueAxis;
class QMenu;
class QValueAxis;

class CAnnealingPlotView : public View {
    Q_OBJECT
public:
    // `log` outlives the view.
    CAnnealingPlotView(const kestrum::NotebookLog& log, QMenu* popupMenu,
                       QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    QAccessible::Role AccessibleRole() const override { return QAccessible::Chart; }

    // The levels as the plot shows them: every level of the log, in buckets once there are
    // many.
    const kestrum::AnnealingSeries& Series() const { return m_series; }
    QChart* Chart() const { return m_pChart; }
    QChartView* ChartView() const { return m_pChartView; }
    // Points of the energy and temperature lines.
    QLineSeries* EnergyLine() const { return m_pEnergy; }
    QLineSeries* TemperatureLine() const { return m_pTemperature; }

public slots:
    // The log grew or started again: the plot follows at most once a frame.
    void LogChanged();
    // Brings the plot up to the log now.
    void Refresh();

private:
    void TakeNewLevels();
    void UpdateAxes();
    void UpdateDescription();

    const kestrum::NotebookLog& m_log;
    kestrum::AnnealingSeries m_series;
    // The log's restart count when the series last followed it.
    unsigned m_nFollowedRestarts = 0;
    QChart* m_pChart;
    QChartView* m_pChartView = nullptr;
    QLineSeries* m_pEnergy;
    QLineSeries* m_pTemperature;
    QValueAxis* m_pLevelAxis;
    QValueAxis* m_pEnergyAxis;
    QLogValueAxis* m_pTemperatureAxis;
    FramePacer* m_pRefreshPacer;
    ContextMenuOpener* m_pMenuOpener = nullptr;
};
