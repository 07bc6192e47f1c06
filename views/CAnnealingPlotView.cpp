// SPDX-License-Identifier: GPL-3.0-or-later
#include "CAnnealingPlotView.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPen>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "AnnealingPlot.h"
#include "ContextMenuOpener.h"
#include "FramePacer.h"
#include "NotebookLog.h"
#include "ReadOutText.h"
#include "ShownNumber.h"

using namespace kestrum;

namespace {

constexpr int kMaxValueTicks = 7;
constexpr int kMaxLevelTicks = 8;

QColor ColourOf(std::uint32_t word) {
    return QColor::fromRgb(static_cast<QRgb>(word));
}

// A printf format with as many decimals as the step between ticks needs, like the exported
// plot's tick labels.
QString TickFormat(double step, double largest) {
    if (std::fabs(largest) >= 1e7 || !(step > 0.0)) return QStringLiteral("%.3g");
    const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 12);
    return QStringLiteral("%.%1f").arg(decimals);
}

// Without two ticks the whole axis is one step: a fixed step of 1 over a range of millions
// would make the chart a million tick items.
double StepOf(const PlotAxis& axis) {
    if (axis.ticks.size() > 1) return axis.ticks[1] - axis.ticks[0];
    return axis.high > axis.low ? axis.high - axis.low : 1.0;
}

void ApplyLinearAxis(QValueAxis* target, const PlotAxis& axis) {
    // The chart lays its ticks out again at every change: with dynamic ticks a new range under
    // the old step (a range of millions under a step of 0.1) would be laid out in tens of
    // millions of tick items before the new step arrives. Range and step change while the
    // ticks are fixed in number.
    target->setTickType(QValueAxis::TicksFixed);
    target->setRange(axis.low, axis.high);
    target->setTickAnchor(axis.ticks.empty() ? axis.low : axis.ticks.front());
    target->setTickInterval(StepOf(axis));
    target->setTickType(QValueAxis::TicksDynamic);
    target->setLabelFormat(
        TickFormat(StepOf(axis), std::max(std::fabs(axis.low), std::fabs(axis.high))));
}

// One quantity's points: each bucket's first value, then for a bucket of several levels its
// lowest and highest in the middle and its last value, as the exported plot draws it.
template <class SpanOf>
QList<QPointF> PointsOf(const AnnealingSeries& series, SpanOf spanOf) {
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(series.Buckets().size()) * 4);
    for (const AnnealingSeries::Bucket& bucket : series.Buckets()) {
        const AnnealingSeries::Span& span = spanOf(bucket);
        if (!span.any) continue;
        points.append(QPointF(bucket.firstLevel, span.first));
        if (bucket.lastLevel > bucket.firstLevel) {
            const double middle = (bucket.firstLevel + bucket.lastLevel) / 2.0;
            points.append(QPointF(middle, span.lowest));
            points.append(QPointF(middle, span.highest));
            points.append(QPointF(bucket.lastLevel, span.last));
        }
    }
    return points;
}

}  // namespace

CAnnealingPlotView::CAnnealingPlotView(const NotebookLog& log, QMenu* popupMenu, QWidget* parent)
    : View(parent),
      m_log(log),
      m_pChart(new QChart()),
      m_pEnergy(new QLineSeries()),
      m_pTemperature(new QLineSeries()),
      m_pLevelAxis(new QValueAxis()),
      m_pEnergyAxis(new QValueAxis()),
      m_pTemperatureAxis(new QLogValueAxis()),
      m_pRefreshPacer(new FramePacer(this, [this] { Refresh(); })) {
    setObjectName(QStringLiteral("annealingPlotView"));
    setAccessibleName(tr("Annealing Plot"));

    m_pEnergy->setName(tr("Energy"));
    m_pEnergy->setPen(QPen(ColourOf(PlotEnergyColour), 2));
    m_pTemperature->setName(tr("Temperature"));
    m_pTemperature->setPen(QPen(ColourOf(PlotTemperatureColour), 2));
    m_pChart->addSeries(m_pEnergy);
    m_pChart->addSeries(m_pTemperature);

    m_pLevelAxis->setTitleText(tr("Annealing level"));
    m_pEnergyAxis->setTitleText(tr("Energy"));
    m_pEnergyAxis->setLabelsColor(ColourOf(PlotEnergyColour));
    m_pEnergyAxis->setTitleBrush(ColourOf(PlotEnergyColour));
    m_pTemperatureAxis->setTitleText(tr("Temperature (log)"));
    m_pTemperatureAxis->setBase(10.0);
    m_pTemperatureAxis->setLabelFormat(QStringLiteral("%g"));
    m_pTemperatureAxis->setMinorTickCount(8);
    m_pTemperatureAxis->setLabelsColor(ColourOf(PlotTemperatureColour));
    m_pTemperatureAxis->setTitleBrush(ColourOf(PlotTemperatureColour));
    m_pChart->addAxis(m_pLevelAxis, Qt::AlignBottom);
    m_pChart->addAxis(m_pEnergyAxis, Qt::AlignLeft);
    m_pChart->addAxis(m_pTemperatureAxis, Qt::AlignRight);
    m_pEnergy->attachAxis(m_pLevelAxis);
    m_pEnergy->attachAxis(m_pEnergyAxis);
    m_pTemperature->attachAxis(m_pLevelAxis);
    m_pTemperature->attachAxis(m_pTemperatureAxis);
    m_pChart->legend()->setAlignment(Qt::AlignBottom);
    // The axes' numbers in the user's locale, without group separators; Export Plot and Copy
    // Plot draw the engine's picture, whose numbers keep the C form.
    m_pChart->setLocale(ShownLocale());
    m_pChart->setLocalizeNumbers(true);
    // The plot takes the window; the chart's own frame and rounded corners would waste it.
    m_pChart->setMargins(QMargins(4, 4, 4, 0));
    m_pChart->setBackgroundRoundness(0.0);
    m_pChart->layout()->setContentsMargins(0, 0, 0, 0);

    m_pChartView = new QChartView(m_pChart, this);
    m_pChartView->setObjectName(QStringLiteral("annealingChart"));
    m_pChartView->setRenderHint(QPainter::Antialiasing);
    m_pChartView->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_pChartView);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pChartView);
    if (popupMenu) m_pMenuOpener = new ContextMenuOpener(m_pChartView, popupMenu);

    Refresh();
}

void CAnnealingPlotView::OnInitialUpdate() {
    if (QMdiSubWindow* frame = ParentFrame()) frame->setWindowTitle(tr("Annealing Plot"));
}

void CAnnealingPlotView::LogChanged() {
    m_pRefreshPacer->RunSoon();
}

void CAnnealingPlotView::Refresh() {
    m_pRefreshPacer->NoteRan();
    TakeNewLevels();
    m_pEnergy->replace(PointsOf(
        m_series, [](const AnnealingSeries::Bucket& b) -> const auto& { return b.energy; }));
    m_pTemperature->replace(PointsOf(
        m_series, [](const AnnealingSeries::Bucket& b) -> const auto& { return b.temperature; }));
    UpdateAxes();
    m_pChart->setTitle(m_series.IsEmpty() ? tr("No annealing levels yet: Anneal to plot them")
                                          : QString());
    UpdateDescription();
}

void CAnnealingPlotView::TakeNewLevels() {
    // A log that started again, or lost its first rows, is read whole; otherwise only the
    // levels since the last look are added.
    const bool followOn =
        !m_series.IsEmpty() && !m_log.IsEmpty() && m_log.Restarts() == m_nFollowedRestarts &&
        m_series.FirstLevel() == m_log.FirstLevel() && m_series.LastLevel() <= m_log.LastLevel();
    if (followOn) {
        for (int level = m_series.LastLevel() + 1; level <= m_log.LastLevel(); ++level)
            m_series.Add(level, *m_log.Row(level));
    } else {
        m_series.Fill(m_log);
    }
    m_nFollowedRestarts = m_log.Restarts();
}

void CAnnealingPlotView::UpdateAxes() {
    const PlotAxis levels =
        m_series.IsEmpty()
            ? LevelPlotAxis(1, 1, kMaxLevelTicks)
            : LevelPlotAxis(m_series.FirstLevel(), m_series.LastLevel(), kMaxLevelTicks);
    ApplyLinearAxis(m_pLevelAxis, levels);
    m_pLevelAxis->setLabelFormat(QStringLiteral("%.0f"));

    const AnnealingSeries::Span& energy = m_series.Energy();
    ApplyLinearAxis(m_pEnergyAxis,
                    energy.any ? LinearPlotAxis(energy.lowest, energy.highest, kMaxValueTicks)
                               : LinearPlotAxis(0.0, 1.0, kMaxValueTicks));
    const AnnealingSeries::Span& temperature = m_series.Temperature();
    const PlotAxis decades =
        temperature.any ? LogPlotAxis(temperature.lowest, temperature.highest, kMaxValueTicks)
                        : LogPlotAxis(1.0, 10.0, kMaxValueTicks);
    m_pTemperatureAxis->setRange(std::pow(10.0, decades.low), std::pow(10.0, decades.high));
}

void CAnnealingPlotView::UpdateDescription() {
    QString description = tr("Energy and temperature against the annealing level");
    if (m_series.IsEmpty()) {
        description += tr(": no annealing levels yet");
    } else {
        description += tr(": levels %1 to %2").arg(m_series.FirstLevel()).arg(m_series.LastLevel());
        if (m_series.Energy().any) {
            description +=
                tr(", energy from %1 to %2")
                    .arg(ValueText(m_series.Energy().lowest), ValueText(m_series.Energy().highest));
        }
        if (m_series.Temperature().any) {
            description += tr(", temperature from %1 to %2")
                               .arg(ValueText(m_series.Temperature().lowest),
                                    ValueText(m_series.Temperature().highest));
        }
    }
    if (accessibleDescription() != description) setAccessibleDescription(description);
}
