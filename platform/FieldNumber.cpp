// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldNumber.h"

#include <QLocale>
#include <QRegularExpression>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Group separators are neither shown nor accepted: "1.000" would mean one thousand in German
// and one in the C form.
QLocale WithoutGroups(QLocale locale) {
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QString Escaped(const QString& text) {
    return QRegularExpression::escape(text);
}

// A sign as `locale` writes it; Qt also takes the ASCII signs and the Unicode minus sign.
QString SignPattern(const QLocale& locale) {
    return QStringLiteral("(?:[+\\-\\x{2212}]|%1|%2)")
        .arg(Escaped(locale.negativeSign()), Escaped(locale.positiveSign()));
}

// The shapes of numbers `locale` reads. Text of this shape that the locale refuses lies beyond
// the range of the type it was read as.
struct NumberShapes {
    QLocale locale;
    QRegularExpression decimal;
    QRegularExpression integer;
};

NumberShapes MakeShapes(const QLocale& locale) {
    const QString sign = SignPattern(locale);
    const QString point = Escaped(locale.decimalPoint());
    return {locale,
            QRegularExpression(
                QStringLiteral("^%1?([0-9]+(?:%2)?[0-9]*|(?:%2)[0-9]+)(?:(?:[eE]|%3)%1?[0-9]+)?$")
                    .arg(sign, point, Escaped(locale.exponential()))),
            QRegularExpression(QStringLiteral("^%1?[0-9]+$").arg(sign))};
}

// Fields read with two locales, the user's and C; the shapes of each are made once, and again
// when the user's locale changes. Dialogs read their fields on the GUI thread only.
const NumberShapes& ShapesOf(const QLocale& locale) {
    static std::vector<NumberShapes> made;
    for (const NumberShapes& shapes : made) {
        if (shapes.locale == locale) return shapes;
    }
    if (made.size() >= 4) made.clear();
    made.push_back(MakeShapes(locale));
    return made.back();
}

bool IsDecimalNumber(const QLocale& locale, const QString& text) {
    return ShapesOf(locale).decimal.match(text).hasMatch();
}

bool IsInteger(const QLocale& locale, const QString& text) {
    return ShapesOf(locale).integer.match(text).hasMatch();
}

bool StartsWithMinus(const QLocale& locale, const QString& text) {
    return text.startsWith(QLatin1Char('-')) || text.startsWith(QChar(0x2212)) ||
           text.startsWith(locale.negativeSign());
}

// A double as `locale` writes it. Past the double range Qt refuses the text and gives an
// infinity for a number too large, 0 for one too small.
FieldText ReadDouble(const QLocale& locale, const QString& text, double& value) {
    bool ok = false;
    const double parsed = locale.toDouble(text, &ok);
    if (ok) {
        value = parsed;
        return FieldText::Number;
    }
    if (!IsDecimalNumber(locale, text)) return FieldText::NotANumber;
    value = std::isinf(parsed) ? parsed : 0.0;
    return std::isinf(parsed) ? FieldText::TooLarge : FieldText::Number;
}

FieldText ReadInt(const QLocale& locale, const QString& text, int& value) {
    bool ok = false;
    const int parsed = locale.toInt(text, &ok);
    if (ok) {
        value = parsed;
        return FieldText::Number;
    }
    if (!IsInteger(locale, text)) return FieldText::NotANumber;
    value = StartsWithMinus(locale, text) ? INT_MIN : INT_MAX;
    return FieldText::TooLarge;
}

}  // namespace

std::optional<FieldReadings> AmbiguousReadings(const QString& text) {
    const QLocale locale;
    const QString trimmed = text.trimmed();
    if (locale.groupSeparator() != QStringLiteral(".") || !trimmed.contains(QLatin1Char('.')))
        return std::nullopt;
    // Digits are never grouped after a leading 0: "0.850" is a decimal in every reading.
    const QRegularExpression leadingZero(QStringLiteral("^%1?0").arg(SignPattern(locale)));
    if (leadingZero.match(trimmed).hasMatch()) return std::nullopt;
    bool grouped = false;
    bool cForm = false;
    QLocale withGroups = locale;
    withGroups.setNumberOptions(QLocale::OmitGroupSeparator);
    const FieldReadings readings{withGroups.toDouble(trimmed, &grouped),
                                 QLocale::c().toDouble(trimmed, &cForm)};
    if (!grouped || !cForm || readings.grouped == readings.cForm) return std::nullopt;
    return readings;
}

FieldText ReadFieldFloat(const QString& text, float& value) {
    const QString trimmed = text.trimmed();
    if (const std::optional<FieldReadings> readings = AmbiguousReadings(trimmed)) {
        value = static_cast<float>(readings->cForm);
        return FieldText::Ambiguous;
    }
    double parsed = 0.0;
    FieldText read = ReadDouble(WithoutGroups(QLocale()), trimmed, parsed);
    if (read == FieldText::NotANumber)
        read = ReadDouble(WithoutGroups(QLocale::c()), trimmed, parsed);
    if (read == FieldText::NotANumber) return read;
    if (read == FieldText::Number && (std::isnan(parsed) || std::isinf(parsed))) {
        return FieldText::NotANumber;
    }
    if (std::fabs(parsed) > std::numeric_limits<float>::max()) {
        value = parsed < 0.0 ? -std::numeric_limits<float>::infinity()
                             : std::numeric_limits<float>::infinity();
        return FieldText::TooLarge;
    }
    // Minus zero would show as "-0" the next time the field opens.
    value = parsed == 0.0 ? 0.0f : static_cast<float>(parsed);
    return FieldText::Number;
}

FieldText ReadFieldInt(const QString& text, int& value) {
    const QString trimmed = text.trimmed();
    const FieldText read = ReadInt(WithoutGroups(QLocale()), trimmed, value);
    if (read != FieldText::NotANumber) return read;
    return ReadInt(WithoutGroups(QLocale::c()), trimmed, value);
}

std::optional<float> ParseFieldFloat(const QString& text) {
    float value = 0.0f;
    if (ReadFieldFloat(text, value) != FieldText::Number) return std::nullopt;
    return value;
}

std::optional<int> ParseFieldInt(const QString& text) {
    int value = 0;
    if (ReadFieldInt(text, value) != FieldText::Number) return std::nullopt;
    return value;
}

QString FieldTextOfFloat(float value) {
    return WithoutGroups(QLocale()).toString(static_cast<double>(value), 'g', 6);
}

QString FieldTextOfInt(int value) {
    return WithoutGroups(QLocale()).toString(value);
}
