// SPDX-License-Identifier: GPL-3.0-or-later
// The small modal dialog in which the user types one charge's position in
// display coordinates (X to the right, Y upward, origin at the box's centre).
// It only edits two numbers; the caller moves the charge.
#pragma once

#include "DataDialog.h"

class QLabel;
class QLineEdit;

class CPointSettingsDlg : public DataDialog {
    Q_OBJECT
public:
    explicit CPointSettingsDlg(QWidget* parent = nullptr);

    // Which charge the dialog edits, numbered from 1 as the charges window numbers them: shown
    // above the coordinates (the caption stays "Point Settings") and given to assistive
    // technology as the dialog's description. 0 names none.
    void SetChargeNumber(int number);

    float m_fX = 0.0f;
    float m_fY = 0.0f;

protected:
    void DoDataExchange(DataExchange& exchange) override;
    void OnInitDialog() override;

private:
    QLabel* m_pChargeLabel;
    QLineEdit* m_pEditX;
    QLineEdit* m_pEditY;
};
