#include "FieldNumber.h"

#include <QLocale>

#include <cmath>
#include <limits>

std::optional<float> ParseFieldFloat(const QString& text) {
    bool ok = false;
    const double parsed = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || std::isnan(parsed) || std::fabs(parsed) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(parsed);
}

std::optional<int> ParseFieldInt(const QString& text) {
    bool ok = false;
    const int parsed = QLocale::c().toInt(text.trimmed(), &ok);
    if (!ok) return std::nullopt;
    return parsed;
}

QString FieldTextOfFloat(float value) {
    return QString::number(static_cast<double>(value), 'g', 6);
}

QString FieldTextOfInt(int value) {
    return QString::number(value);
}
