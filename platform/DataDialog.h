// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog data exchange: a dialog's members are copied into its edits when it
// opens (in the user's locale) and read back (in that locale or the C form), parsed and
// range-checked (both ends allowed) when the user presses OK. Text that is empty, not a number or
// out of range is refused with a message that names the field (its accessible name, else the text
// of the label that names it) and the range; the focus goes back to the offending edit and the
// dialog stays open. The first refusal ends the exchange. A number too large for the member's type
// is out of range too: it is held at the type's end for the range check, which must follow every
// numeric exchange.
#pragma once

#include <QDialog>

class QAbstractButton;
class QLineEdit;

class DataExchange {
public:
    DataExchange(QWidget* dialog, bool saveAndValidate)
        : m_pDialog(dialog), m_bSaveAndValidate(saveAndValidate) {}

    bool IsSaving() const { return m_bSaveAndValidate; }
    bool Failed() const { return m_bFailed; }

    // Float shown with 6 significant digits in general notation.
    void Float(QLineEdit* edit, float& value);
    void Int(QLineEdit* edit, int& value);
    // A check box and a flag: 1 when ticked, 0 when not.
    void Check(QAbstractButton* box, int& value);
    // Range checks of the value just exchanged; only when saving.
    void MinMax(float value, float minimum, float maximum);
    void MinMax(int value, int minimum, int maximum);

    // Shows the refusal (a sentence that names the field), puts the focus back on the last edit
    // and ends the exchange.
    void Fail(const QString& text);

private:
    QWidget* m_pDialog;
    QLineEdit* m_pLastEdit = nullptr;
    bool m_bSaveAndValidate;
    bool m_bFailed = false;
};

class DataDialog : public QDialog {
    Q_OBJECT
public:
    explicit DataDialog(QWidget* parent = nullptr);

    // Copies members to controls (false) or controls to members with checks (true).
    bool UpdateData(bool saveAndValidate);

    void accept() override;

protected:
    virtual void DoDataExchange(DataExchange& exchange) = 0;
    // Runs once when the dialog first opens, right after the members were shown.
    virtual void OnInitDialog() {}
    void showEvent(QShowEvent* event) override;

private:
    bool m_bFilled = false;
};
