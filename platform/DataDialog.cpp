#include "DataDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>

#include <cmath>
#include <limits>

#include "ModalPrompts.h"

namespace {

QString FormatBound(double value) {
    return QString::number(value, 'g', 6);
}

}  // namespace

void DataExchange::Float(QLineEdit* edit, float& value) {
    if (m_bFailed) return;
    m_pLastEdit = edit;
    if (!m_bSaveAndValidate) {
        edit->setText(QString::number(static_cast<double>(value), 'g', 6));
        return;
    }
    bool ok = false;
    const double parsed = QLocale::c().toDouble(edit->text().trimmed(), &ok);
    if (!ok || std::isnan(parsed) || std::fabs(parsed) > std::numeric_limits<float>::max()) {
        Fail(QStringLiteral("Please enter a number."));
        return;
    }
    value = static_cast<float>(parsed);
}

void DataExchange::Int(QLineEdit* edit, int& value) {
    if (m_bFailed) return;
    m_pLastEdit = edit;
    if (!m_bSaveAndValidate) {
        edit->setText(QString::number(value));
        return;
    }
    bool ok = false;
    const int parsed = QLocale::c().toInt(edit->text().trimmed(), &ok);
    if (!ok) {
        Fail(QStringLiteral("Please enter an integer."));
        return;
    }
    value = parsed;
}

void DataExchange::MinMax(float value, float minimum, float maximum) {
    if (m_bFailed || !m_bSaveAndValidate) return;
    if (value >= minimum && value <= maximum) return;
    Fail(QStringLiteral("Please enter a number between %1 and %2.")
             .arg(FormatBound(minimum), FormatBound(maximum)));
}

void DataExchange::MinMax(int value, int minimum, int maximum) {
    if (m_bFailed || !m_bSaveAndValidate) return;
    if (value >= minimum && value <= maximum) return;
    Fail(QStringLiteral("Please enter an integer between %1 and %2.").arg(minimum).arg(maximum));
}

void DataExchange::Fail(const QString& message) {
    m_bFailed = true;
    Prompts().ShowMessage(m_pDialog, QMessageBox::Warning, ApplicationTitle(), message,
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
    }
    QDialog::showEvent(event);
}
