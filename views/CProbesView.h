// SPDX-License-Identifier: GPL-3.0-or-later
// The Probes view: every probe with its position, the potential there, the
// field's strength (before the Energy Field picture scales it) and direction,
// each saying whether it is exact or relaxed as the read-out does; below the
// table, the potential difference of two probes the user picks and their
// distance. The values follow the potential as it changes, at most once a
// frame. The view reads the probes; dropping and removing them is the
// application's, asked for by signal.
#pragma once

#include "DocTemplate.h"
#include "ProbeSet.h"

class FramePacer;
class ProbeTableModel;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class ResultState;
namespace kestrum {
class Simulation;
}  // namespace kestrum

class CProbesView : public View {
    Q_OBJECT
public:
    // `simulation`, `results` and `probes` outlive the view.
    CProbesView(const kestrum::Simulation& simulation, const ResultState& results,
                const kestrum::ProbeSet& probes, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    QAccessible::Role AccessibleRole() const override { return QAccessible::Pane; }
    // "Probes: 2 of 8."
    QString AccessibleSummary() const override;

    QTableView* Table() const { return m_pTable; }
    ProbeTableModel* Model() const { return m_pModel; }
    QComboBox* FromBox() const { return m_pFrom; }
    QComboBox* ToBox() const { return m_pTo; }
    // The difference of the two probes picked and their distance, as the window shows it.
    QString DifferenceText() const;
    // The probe of the selected row, or 0.
    int SelectedProbe() const;

public slots:
    // Probes were dropped or removed; `select` (when not 0) becomes the selected one.
    void ProbesChanged(int select = 0);
    // The potential, or how it stands to the exact one, changed: the values follow within a frame.
    void ValuesChanged();

signals:
    // The user asked to take the probe with this number away.
    void removeProbeRequested(int number);

private:
    void Refresh();
    void RefreshChoices();
    void RefreshDifference();
    void RemoveSelected();
    QStringList RowTexts(const kestrum::Probe& probe) const;

    const kestrum::Simulation& m_simulation;
    const ResultState& m_results;
    const kestrum::ProbeSet& m_probes;
    QLabel* m_pHint;
    QLabel* m_pState;
    QTableView* m_pTable;
    ProbeTableModel* m_pModel;
    QComboBox* m_pFrom;
    QComboBox* m_pTo;
    QLabel* m_pDifference;
    QPushButton* m_pRemove;
    FramePacer* m_pRefreshPacer;
};
