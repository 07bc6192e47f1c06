#include "DataDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include "FieldNumber.h"
#include "ModalPrompts.h"

namespace {

QString FormatBound(double value) {
    return QString::number(value, 'g', 6);
}

// What the user knows a field by: its accessible name, else the text of the label whose buddy it
// is (without its mnemonic and closing colon); empty when it has neither.
QString FieldName(const QWidget* dialog, const QWidget* field) {
    if (!field) return QString();
    if (!field->accessibleName().isEmpty()) return field->accessibleName();
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->buddy() != field) continue;
        QString text = label->text();
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        if (text.endsWith(QLatin1Char(':'))) text.chop(1);
        return text.trimmed();
    }
    return QString();
}

}  // namespace

void DataExchange::Float(QLineEdit* edit, float& value) {
    if (m_bFailed) return;
    m_pLastEdit = edit;
    if (!m_bSaveAndValidate) {
        edit->setText(FieldTextOfFloat(value));
        return;
    }
    float parsed = 0.0f;
    if (ReadFieldFloat(edit->text(), parsed) == FieldText::NotANumber) {
        Fail(QStringLiteral("enter a number"));
        return;
    }
    // A number too large for a float is held at infinity, which the range check then refuses
    // naming the range.
    value = parsed;
}

void DataExchange::Int(QLineEdit* edit, int& value) {
    if (m_bFailed) return;
    m_pLastEdit = edit;
    if (!m_bSaveAndValidate) {
        edit->setText(FieldTextOfInt(value));
        return;
    }
    int parsed = 0;
    if (ReadFieldInt(edit->text(), parsed) == FieldText::NotANumber) {
        Fail(QStringLiteral("enter an integer"));
        return;
    }
    // An integer too large for an int is held at the int's end, which the range check refuses.
    value = parsed;
}

void DataExchange::Check(QAbstractButton* box, int& value) {
    if (m_bFailed) return;
    if (!m_bSaveAndValidate) {
        box->setChecked(value != 0);
        return;
    }
    value = box->isChecked() ? 1 : 0;
}

void DataExchange::MinMax(float value, float minimum, float maximum) {
    if (m_bFailed || !m_bSaveAndValidate) return;
    if (value >= minimum && value <= maximum) return;
    Fail(QStringLiteral("enter a number between %1 and %2")
             .arg(FormatBound(minimum), FormatBound(maximum)));
}

void DataExchange::MinMax(int value, int minimum, int maximum) {
    if (m_bFailed || !m_bSaveAndValidate) return;
    if (value >= minimum && value <= maximum) return;
    Fail(QStringLiteral("enter an integer between %1 and %2").arg(minimum).arg(maximum));
}

void DataExchange::Fail(const QString& request) {
    m_bFailed = true;
    const QString field = FieldName(m_pDialog, m_pLastEdit);
    const QString text = field.isEmpty() ? QStringLiteral("Please %1.").arg(request)
                                         : QStringLiteral("%1: please %2.").arg(field, request);
    Prompts().ShowMessage(m_pDialog, QMessageBox::Warning, ApplicationTitle(), text,
                          QMessageBox::Ok);
    if (m_pLastEdit) {
        m_pLastEdit->setFocus(Qt::OtherFocusReason);
        m_pLastEdit->selectAll();
    }
}

DataDialog::DataDialog(QWidget* parent) : QDialog(parent) {}

bool DataDialog::UpdateData(bool saveAndValidate) {
    DataExchange exchange(this, saveAndValidate);
    DoDataExchange(exchange);
    return !exchange.Failed();
}

void DataDialog::accept() {
    if (UpdateData(true)) QDialog::accept();
}

void DataDialog::showEvent(QShowEvent* event) {
    // The members are shown once, when the dialog first opens.
    if (!m_bFilled) {
        m_bFilled = true;
        UpdateData(false);
        OnInitDialog();
    }
    QDialog::showEvent(event);
}
