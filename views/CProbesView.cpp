// SPDX-License-Identifier: GPL-3.0-or-later
#include "CProbesView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include "BoxCells.h"
#include "FramePacer.h"
#include "ProbeTableModel.h"
#include "ReadOutText.h"
#include "ResultState.h"
#include "ShownNumber.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

// How the potential shown stands to the exact one of the charges as they stand.
Accuracy PotentialAccuracy(const ResultState& results) {
    // RowTexts and DifferenceText both judge accuracy through this, so the table and the
    // difference line always agree.
    return AccuracyOf(results.PotentialIsExact(), results.PotentialOutOfDate());
}

}  // namespace

// Every widget is parented to the view; the pacer calls Refresh when it runs, and ProbesChanged at
// the end fills the table, the choices and the selection for the first time.
CProbesView::CProbesView(const kestrum::Simulation& simulation, const ResultState& results,
                         const kestrum::ProbeSet& probes, QWidget* parent)
    : View(parent),
      m_simulation(simulation),
      m_results(results),
      m_probes(probes),
      m_pHint(new QLabel(this)),
      m_pState(new QLabel(this)),
      m_pTable(new QTableView(this)),
      m_pModel(new ProbeTableModel(this)),
      m_pFrom(new QComboBox(this)),
      m_pTo(new QComboBox(this)),
      m_pDifference(new QLabel(this)),
      m_pRemove(new QPushButton(tr("&Delete Probe"), this)),
      m_pRefreshPacer(new FramePacer(this, [this] { Refresh(); })) {
    setObjectName(QStringLiteral("probesView"));
    setAccessibleName(tr("Probes"));
    m_pHint->setWordWrap(true);
    m_pHint->setText(
        tr("Ctrl+click the potential or field picture, or press P at its keyboard cursor (arrow "
           "keys), to drop a probe; at most %1. Probes are not part of the arrangement: they have "
           "no Undo.")
            .arg(kestrum::ProbeSet::MaxProbes));
    m_pState->setWordWrap(true);

    m_pTable->setObjectName(QStringLiteral("probeTable"));
    m_pTable->setAccessibleName(tr("Probes"));
    m_pTable->setModel(m_pModel);
    // One whole row is selected at a time and never edited; with Tab navigation off, Tab leaves
    // the table instead of walking its cells.
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setTabKeyNavigation(false);
    m_pTable->verticalHeader()->hide();
    // Every text whole on one line; a narrow window scrolls.
    m_pTable->setWordWrap(false);
    m_pTable->setTextElideMode(Qt::ElideNone);
    m_pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* fromLabel = new QLabel(tr("&Difference of probe"), this);
    // The buddies let the & mnemonics of the labels put the focus on the choices.
    fromLabel->setBuddy(m_pFrom);
    auto* toLabel = new QLabel(tr("&less probe"), this);
    toLabel->setBuddy(m_pTo);
    m_pFrom->setObjectName(QStringLiteral("probeFrom"));
    m_pTo->setObjectName(QStringLiteral("probeTo"));
    m_pFrom->setAccessibleName(tr("Difference of probe"));
    m_pTo->setAccessibleName(tr("less probe"));
    m_pDifference->setObjectName(QStringLiteral("probeDifference"));
    m_pDifference->setWordWrap(true);
    m_pDifference->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* choice = new QHBoxLayout;
    choice->addWidget(fromLabel);
    choice->addWidget(m_pFrom);
    choice->addWidget(toLabel);
    choice->addWidget(m_pTo);
    choice->addStretch(1);
    choice->addWidget(m_pRemove);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pHint);
    layout->addWidget(m_pState);
    layout->addWidget(m_pTable, 1);
    layout->addLayout(choice);
    layout->addWidget(m_pDifference);
    // Focusing the view focuses the table, which the widget shortcut for Delete needs.
    setFocusProxy(m_pTable);

    // Delete in the table removes the probe of the selected row, as the button does.
    auto* remove =
        new QShortcut(QKeySequence::Delete, m_pTable, nullptr, nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, &CProbesView::RemoveSelected);
    connect(m_pRemove, &QPushButton::clicked, this, &CProbesView::RemoveSelected);
    // RefreshChoices blocks these signals while it rebuilds and calls RefreshDifference once
    // itself.
    connect(m_pFrom, &QComboBox::currentIndexChanged, this, &CProbesView::RefreshDifference);
    connect(m_pTo, &QComboBox::currentIndexChanged, this, &CProbesView::RefreshDifference);
    ProbesChanged();
}

void CProbesView::OnInitialUpdate() {
    if (QMdiSubWindow* frame = ParentFrame()) frame->setWindowTitle(tr("Probes"));
}

QString CProbesView::AccessibleSummary() const {
    return tr("Probes: %1 of %2.").arg(m_probes.Probes().size()).arg(kestrum::ProbeSet::MaxProbes);
}

// 0 stands for no selection; ProbesChanged and RemoveSelected both test for it.
int CProbesView::SelectedProbe() const {
    const QModelIndexList rows = m_pTable->selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : m_pModel->NumberAt(rows.constFirst().row());
}

// A non-zero `select` picks that probe; 0 keeps the current one. Refresh runs first, so RowOf
// searches the new rows. If the kept probe is gone, the first row is taken: with probes 3, 5 and 7
// and probe 5 deleted, RowOf(5) is -1 and row 0 selects probe 3. An empty table selects nothing.
void CProbesView::ProbesChanged(int select) {
    const int keep = select != 0 ? select : SelectedProbe();
    Refresh();
    RefreshChoices();
    int row = m_pModel->RowOf(keep);
    if (row < 0 && m_pModel->rowCount() > 0) row = 0;
    if (row >= 0) {
        m_pTable->selectRow(row);
        m_pTable->setCurrentIndex(m_pModel->index(row, 0));
    }
    m_pRemove->setEnabled(!m_probes.Empty());
    NotifySummaryChanged();
}

// Many value changes, such as the steps of a relaxation, ask the pacer for one Refresh; Refresh
// calls NoteRan even when it is called directly.
void CProbesView::ValuesChanged() {
    m_pRefreshPacer->RunSoon();
}

// Gives the number, position, potential, strength and direction, each followed by its accuracy
// text; when the potential is exact, `exact` stays default-built and exactNow drops its texts.
QStringList CProbesView::RowTexts(const Probe& probe) const {
    const Accuracy accuracy = PotentialAccuracy(m_results);
    const int side = m_results.PotentialSide();
    ProbeReading shown = kestrum::ReadProbe(m_results.ShownPotential(), side, probe);
    // The exact solve is only asked for when the value shown is not it.
    ProbeReading exact;
    if (accuracy != Accuracy::Exact)
        exact = kestrum::ReadProbe(m_results.ExactPotential(side), side, probe);
    // Strengths per 2 box pixels at every resolution.
    shown.strength *= kestrum::StrengthPerTwoBoxPixels(side);
    exact.strength *= kestrum::StrengthPerTwoBoxPixels(side);
    const auto exactNow = [accuracy](const QString& text) {
        return accuracy == Accuracy::Exact ? QString() : text;
    };
    QStringList texts;
    texts << QString::number(probe.number) << PositionText(QPoint(probe.x, probe.y))
          << ValueText(shown.potential) +
                 AccuracyText(accuracy, exactNow(ValueText(exact.potential)))
          << ValueText(shown.strength) + AccuracyText(accuracy, exactNow(ValueText(exact.strength)))
          << DirectionText(shown.directionDegrees) +
                 AccuracyText(accuracy, exactNow(DirectionText(exact.directionDegrees)));
    return texts;
}

// Every row is rebuilt from the probe set; the state label hides when empty so it leaves no blank
// line.
void CProbesView::Refresh() {
    m_pRefreshPacer->NoteRan();
    QList<int> numbers;
    QList<QStringList> rows;
    for (const Probe& probe : m_probes.Probes()) {
        numbers.append(probe.number);
        rows.append(RowTexts(probe));
    }
    m_pModel->SetRows(numbers, rows);
    const QString state =
        m_results.PotentialOutOfDate()
            ? tr("The charges have moved since the potential was computed: the values are out of "
                 "date; Calculate Potential to update.")
            : QString();
    m_pState->setText(state);
    m_pState->setVisible(!state.isEmpty());
    RefreshDifference();
}

// Each choice keeps its probe by number, not by index; when that probe is gone, the first item
// added to the cleared box becomes current. Signals are blocked so the rebuild does not refresh
// the difference once per item.
void CProbesView::RefreshChoices() {
    for (QComboBox* box : {m_pFrom, m_pTo}) {
        const int keep = box->currentData().toInt();
        QSignalBlocker blocker(box);
        box->clear();
        for (const Probe& probe : m_probes.Probes())
            box->addItem(tr("Probe %1").arg(probe.number), probe.number);
        const int index = box->findData(keep);
        if (index >= 0) box->setCurrentIndex(index);
    }
    // Two probes or more: unless picked otherwise, the first less the second.
    if (m_pFrom->count() >= 2 && m_pFrom->currentIndex() == m_pTo->currentIndex()) {
        QSignalBlocker fromBlocker(m_pFrom);
        QSignalBlocker toBlocker(m_pTo);
        m_pFrom->setCurrentIndex(0);
        m_pTo->setCurrentIndex(1);
    }
    // With fewer than two probes there is no pair to choose.
    m_pFrom->setEnabled(m_pFrom->count() >= 2);
    m_pTo->setEnabled(m_pTo->count() >= 2);
    RefreshDifference();
}

// Falls back to the prompt when there are fewer than two probes or either choice names no probe;
// the distance is shown to one decimal.
QString CProbesView::DifferenceText() const {
    const Probe* from = m_probes.Find(m_pFrom->currentData().toInt());
    const Probe* to = m_probes.Find(m_pTo->currentData().toInt());
    if (m_probes.Probes().size() < 2 || !from || !to)
        return tr("Drop two probes to see their potential difference and distance.");
    const Accuracy accuracy = PotentialAccuracy(m_results);
    const int side = m_results.PotentialSide();
    const double shown = kestrum::PotentialDifference(m_results.ShownPotential(), side, *from, *to);
    const QString exactNow = accuracy == Accuracy::Exact
                                 ? QString()
                                 : ValueText(kestrum::PotentialDifference(
                                       m_results.ExactPotential(side), side, *from, *to));
    return tr("Probe %1 less probe %2: potential difference %3; distance %4 box pixels")
        .arg(from->number)
        .arg(to->number)
        .arg(ValueText(shown) + AccuracyText(accuracy, exactNow),
             ShownNumber(kestrum::ProbeDistance(*from, *to), 'f', 1));
}

// Unchanged text returns early, so paced refreshes do not reset the label and the accessible
// descriptions each time.
void CProbesView::RefreshDifference() {
    const QString text = DifferenceText();
    if (m_pDifference->text() == text) return;
    m_pDifference->setText(text);
    // Whoever is on either choice hears the result with it.
    m_pFrom->setAccessibleDescription(text);
    m_pTo->setAccessibleDescription(text);
}

// The view holds the probe set read-only, so the removal is left to whoever handles the signal.
void CProbesView::RemoveSelected() {
    const int number = SelectedProbe();
    if (number != 0) emit removeProbeRequested(number);
}
