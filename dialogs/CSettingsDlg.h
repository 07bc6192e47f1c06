// SPDX-License-Identifier: GPL-3.0-or-later
// The modal Settings dialog: the wall charges, the number of electrons, the
// annealing parameters, the relaxation method with its finish-up count and
// tolerance, and two options. It is preset from a settings record and, after
// OK, hands back the whole record to put into force; it changes nothing
// itself. "Defaults" fills the fields with a new simulation's values without
// applying them.
#pragma once

#include <QString>

#include <map>

#include "DataDialog.h"
#include "SimulationSettings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class CSettingsDlg : public DataDialog {
    Q_OBJECT
public:
    explicit CSettingsDlg(QWidget* parent = nullptr);

    // The command's preset: every member from the record.
    void Preset(const kestrum::SimulationSettings& settings);
    // The settings the user confirmed; meaningful after the dialog ended with OK.
    kestrum::SimulationSettings Settings() const;

    // The OK button: the lists are read, the fields checked in exchange order (the first bad
    // one is refused and the dialog stays open), the relaxation parameters kept, and the
    // dialog ends with OK.
    void OnOK();
    void accept() override { OnOK(); }
    // Puts a new simulation's values into the fields; nothing is applied.
    void OnDefaults();

    // The list entry a stored finish-up count opens on: trunc(count x 0.04), held to the list.
    static int FinishupIndex(int finishupIterations);
    // The list entry a stored method opens on, held to the list.
    static int MethodIndex(int relaxMethod);

    float m_fWallTop = 0.0f;
    float m_fWallLeft = 0.0f;
    float m_fWallRight = 0.0f;
    float m_fWallBottom = 0.0f;
    int m_nElectrons = 0;
    float m_fCoolingFactor = 0.0f;
    int m_nTrials = 0;
    int m_nTempToStepRatio = 0;
    int m_bAnimateRelaxation = 0;
    int m_bAutomaticCooling = 0;
    float m_fTolerance = 0.0f;

protected:
    void DoDataExchange(DataExchange& exchange) override;
    // Fills the two lists and selects the entries of the preset.
    void OnInitDialog() override;

private:
    QWidget* Control(int id) const;
    QLineEdit* Edit(int id) const;
    QComboBox* List(int id) const;
    void SelectListEntries();

    std::map<int, QWidget*> m_controls;
    // Entries the lists open on; set by Preset and by Defaults.
    int m_nMethodIndex = 0;
    int m_nFinishupIndex = 0;
    // Stored by OnOK once every field has passed.
    int m_nRelaxMethod = 0;
    int m_nFinishupIterations = 0;
};
