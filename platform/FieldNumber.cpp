#include "FieldNumber.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// Group separators are neither shown nor accepted: "1.000" would mean one thousand in German
// and one in the C form.
QLocale WithoutGroups(QLocale locale) {
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

}  // namespace

std::optional<float> ParseFieldFloat(const QString& text) {
    bool ok = false;
    double parsed = WithoutGroups(QLocale()).toDouble(text.trimmed(), &ok);
    if (!ok) parsed = WithoutGroups(QLocale::c()).toDouble(text.trimmed(), &ok);
    if (!ok || std::isnan(parsed) || std::fabs(parsed) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(parsed);
}

std::optional<int> ParseFieldInt(const QString& text) {
    bool ok = false;
    int parsed = WithoutGroups(QLocale()).toInt(text.trimmed(), &ok);
    if (!ok) parsed = WithoutGroups(QLocale::c()).toInt(text.trimmed(), &ok);
    if (!ok) return std::nullopt;
    return parsed;
}

QString FieldTextOfFloat(float value) {
    return WithoutGroups(QLocale()).toString(static_cast<double>(value), 'g', 6);
}

QString FieldTextOfInt(int value) {
    return WithoutGroups(QLocale()).toString(value);
}
