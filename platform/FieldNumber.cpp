#include "FieldNumber.h"

#include <QLocale>
#include <QRegularExpression>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// The C locale without its group separator.
QLocale FieldLocale() {
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    return locale;
}

// The shapes of numbers the C locale reads (Qt also takes the Unicode minus sign). Text of this
// shape that the locale refuses lies beyond the range of the type it was read as.
bool IsDecimalNumber(const QString& text) {
    static const QRegularExpression shape(QStringLiteral(
        "^[+\\-\\x{2212}]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+\\-\\x{2212}]?[0-9]+)?$"));
    return shape.match(text).hasMatch();
}

bool IsInteger(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^[+\\-\\x{2212}]?[0-9]+$"));
    return shape.match(text).hasMatch();
}

bool StartsWithMinus(const QString& text) {
    return text.startsWith(QLatin1Char('-')) || text.startsWith(QChar(0x2212));
}

}  // namespace

FieldText ReadFieldFloat(const QString& text, float& value) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    const double parsed = FieldLocale().toDouble(trimmed, &ok);
    if (!ok) {
        if (!IsDecimalNumber(trimmed)) return FieldText::NotANumber;
        // Past the double range: Qt gives an infinity for a number too large, 0 for one too small.
        if (std::isinf(parsed)) {
            value = static_cast<float>(parsed);
            return FieldText::TooLarge;
        }
        value = 0.0f;
        return FieldText::Number;
    }
    if (std::isnan(parsed) || std::isinf(parsed)) return FieldText::NotANumber;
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
    bool ok = false;
    const int parsed = FieldLocale().toInt(trimmed, &ok);
    if (ok) {
        value = parsed;
        return FieldText::Number;
    }
    if (!IsInteger(trimmed)) return FieldText::NotANumber;
    value = StartsWithMinus(trimmed) ? INT_MIN : INT_MAX;
    return FieldText::TooLarge;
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
    return QString::number(static_cast<double>(value), 'g', 6);
}

QString FieldTextOfInt(int value) {
    return QString::number(value);
}
