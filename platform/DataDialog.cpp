// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

#include "FieldNumber.h"
#include "ModalPrompts.h"

namespace {

QString FormatBound(double value) {
    // Range bounds are shown in the same form as a float field, after narrowing to float.
    return FieldTextOfFloat(static_cast<float>(value));
}

// The refusals, with and without the name of the field they concern.
enum class Request { Number, Integer, NumberBetween, IntegerBetween };

QString RefusalText(const QString& field, Request request) {
    const bool named = !field.isEmpty();
    const char* text = nullptr;
    // QT_TRANSLATE_NOOP only marks the source texts for extraction; the lookup happens in
    // translate below.
    switch (request) {
        case Request::Number:
            text = named ? QT_TRANSLATE_NOOP("DataExchange", "%1: please enter a number.")
                         : QT_TRANSLATE_NOOP("DataExchange", "Please enter a number.");
            break;
        case Request::Integer:
            text = named ? QT_TRANSLATE_NOOP("DataExchange", "%1: please enter an integer.")
                         : QT_TRANSLATE_NOOP("DataExchange", "Please enter an integer.");
            break;
        case Request::NumberBetween:
            text = named ? QT_TRANSLATE_NOOP("DataExchange",
                                             "%1: please enter a number between %2 and %3.")
                         : QT_TRANSLATE_NOOP("DataExchange",
                                             "Please enter a number between %2 and %3.");
            break;
        case Request::IntegerBetween:
            text = named ? QT_TRANSLATE_NOOP("DataExchange",
                                             "%1: please enter an integer between %2 and %3.")
                         : QT_TRANSLATE_NOOP("DataExchange",
                                             "Please enter an integer between %2 and %3.");
            break;
    }
    QString translated = QCoreApplication::translate("DataExchange", text);
    // %1 is replaced directly, leaving %2 and %3 for the caller's arg, which fills the
    // lowest-numbered markers first. This works for both the named and unnamed sentences.
    return named ? translated.replace(QStringLiteral("%1"), field) : translated;
}

// A number that reads as two different numbers, with both readings in the form the field shows.
QString AmbiguityText(const QString& field, const QString& text) {
    const std::optional<FieldReadings> readings = AmbiguousReadings(text);
    // When AmbiguousReadings gives nothing, both readings appear as empty text.
    const QString grouped =
        readings ? FieldTextOfFloat(static_cast<float>(readings->grouped)) : QString();
    const QString cForm =
        readings ? FieldTextOfFloat(static_cast<float>(readings->cForm)) : QString();
    QString sentence =
        field.isEmpty()
            ? QCoreApplication::translate(
                  "DataExchange",
                  "\"%2\" could mean %3 or %4. Please enter the number without a thousands "
                  "separator, with %5 as the decimal sign.")
            : QCoreApplication::translate(
                  "DataExchange",
                  "%1: \"%2\" could mean %3 or %4. Please enter the number without a thousands "
                  "separator, with %5 as the decimal sign.");
    if (!field.isEmpty()) sentence.replace(QStringLiteral("%1"), field);
    // %1 is already gone, so the four arguments fill %2 to %5 in order. The decimal sign comes
    // from the default locale.
    return sentence.arg(text, grouped, cForm, QLocale().decimalPoint());
}

// What the user knows a field by: its accessible name, else the text of the label whose buddy it
// is (without its mnemonic and closing colon); empty when it has neither.
QString FieldName(const QWidget* dialog, const QWidget* field) {
    if (!field) return QString();
    if (!field->accessibleName().isEmpty()) return field->accessibleName();
    // The first label whose buddy is this field gives its name.
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->buddy() != field) continue;
        QString text = label->text();
        // Removes each & not followed by another &, so "&Tolerance:" becomes "Tolerance" and "&&"
        // becomes the literal "&".
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        if (text.endsWith(QLatin1Char(':'))) text.chop(1);
        return text.trimmed();
    }
    return QString();
}

}  // namespace

void DataExchange::Float(QLineEdit* edit, float& value) {
    // After the first refusal, every later call does nothing, so only one message box appears and
    // focus stays on the first bad field.
    if (m_bFailed) return;
    // Recorded in both directions so that a following MinMax, and Fail, know which field they
    // concern.
    m_pLastEdit = edit;
    if (!m_bSaveAndValidate) {
        edit->setText(FieldTextOfFloat(value));
        return;
    }
    float parsed = 0.0f;
    const FieldText read = ReadFieldFloat(edit->text(), parsed);
    // On any refusal the bound value stays untouched; only Number and TooLarge reach the
    // assignment.
    if (read == FieldText::NotANumber) {
        Fail(RefusalText(FieldName(m_pDialog, m_pLastEdit), Request::Number));
        return;
    }
    if (read == FieldText::Ambiguous) {
        Fail(AmbiguityText(FieldName(m_pDialog, m_pLastEdit), edit->text().trimmed()));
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
    // Only NotANumber is refused here; every other result stores the parsed value.
    if (ReadFieldInt(edit->text(), parsed) == FieldText::NotANumber) {
        Fail(RefusalText(FieldName(m_pDialog, m_pLastEdit), Request::Integer));
        return;
    }
    // An integer too large for an int is held at the int's end, which the range check refuses.
    value = parsed;
}

void DataExchange::Check(QAbstractButton* box, int& value) {
    if (m_bFailed) return;
    if (!m_bSaveAndValidate) {
        // Any nonzero value shows as checked; saving stores exactly 0 or 1.
        box->setChecked(value != 0);
        return;
    }
    value = box->isChecked() ? 1 : 0;
}

void DataExchange::MinMax(float value, float minimum, float maximum) {
    if (m_bFailed || !m_bSaveAndValidate) return;
    // An infinity stored by Float fails the upper bound, so a too-large entry is refused with the
    // range named.
    if (value >= minimum && value <= maximum) return;
    Fail(RefusalText(FieldName(m_pDialog, m_pLastEdit), Request::NumberBetween)
             .arg(FormatBound(minimum), FormatBound(maximum)));
}

void DataExchange::MinMax(int value, int minimum, int maximum) {
    if (m_bFailed || !m_bSaveAndValidate) return;
    if (value >= minimum && value <= maximum) return;
    // Bounds appear in the same integer form the field shows.
    Fail(RefusalText(FieldName(m_pDialog, m_pLastEdit), Request::IntegerBetween)
             .arg(FieldTextOfInt(minimum), FieldTextOfInt(maximum)));
}

void DataExchange::Fail(const QString& text) {
    m_bFailed = true;
    // The user sees the warning first, then focus returns to the last field with its text selected
    // so it can be retyped.
    Prompts().ShowMessage(m_pDialog, QMessageBox::Warning, ApplicationTitle(), text,
                          QMessageBox::Ok);
    if (m_pLastEdit) {
        m_pLastEdit->setFocus(Qt::OtherFocusReason);
        m_pLastEdit->selectAll();
    }
}

DataDialog::DataDialog(QWidget* parent) : QDialog(parent) {}

bool DataDialog::UpdateData(bool saveAndValidate) {
    // A fresh exchange on each call, so an earlier failure never blocks a later one. Passing false
    // fills the fields from the members.
    DataExchange exchange(this, saveAndValidate);
    DoDataExchange(exchange);
    return !exchange.Failed();
}

void DataDialog::accept() {
    // The dialog closes only when every field has been read and passes its range; otherwise it
    // stays open on the refused field.
    if (UpdateData(true)) QDialog::accept();
}

void DataDialog::showEvent(QShowEvent* event) {
    // The members are shown once, when the dialog first opens.
    if (!m_bFilled) {
        m_bFilled = true;
        // Filled before OnInitDialog, so that step sees the members' values in the fields. A later
        // show after hiding leaves the user's edits in place.
        UpdateData(false);
        OnInitDialog();
    }
    QDialog::showEvent(event);
}
