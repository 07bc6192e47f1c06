// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers typed into dialog fields: any text is refused, or is a number too
// large for the field's type, or gives a value that the field shows and reads
// back unchanged. Each text is tried in the C locale and in German, whose
// decimal and group separators are the other way round.
#include <QLocale>
#include <QString>

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "FieldNumber.h"
#include "FuzzCheck.h"

namespace {

void CheckText(const QString& text) {
    float number = 0.0f;
    const FieldText asFloat = ReadFieldFloat(text, number);
    if (asFloat == FieldText::Number) {
        FUZZ_CHECK(std::isfinite(number));
        // What the field shows after OK must pass OK again and show the same.
        const QString shown = FieldTextOfFloat(number);
        const std::optional<float> again = ParseFieldFloat(shown);
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(FieldTextOfFloat(*again) == shown);
    } else if (asFloat == FieldText::TooLarge) {
        // Held at infinity, so every range refuses it.
        FUZZ_CHECK(std::isinf(number));
    } else if (asFloat == FieldText::Ambiguous) {
        // Two different finite readings, the refusal names both.
        const std::optional<FieldReadings> readings = AmbiguousReadings(text);
        FUZZ_CHECK(readings.has_value());
        FUZZ_CHECK(std::isfinite(readings->grouped) && std::isfinite(readings->cForm));
        FUZZ_CHECK(readings->grouped != readings->cForm);
    }

    int integer = 0;
    const FieldText asInt = ReadFieldInt(text, integer);
    if (asInt == FieldText::Number) {
        const std::optional<int> again = ParseFieldInt(FieldTextOfInt(integer));
        FUZZ_CHECK(again == integer);
        // An integer is a number too, with the same value.
        FUZZ_CHECK(asFloat == FieldText::Number);
        FUZZ_CHECK(number == static_cast<float>(integer));
    } else if (asInt == FieldText::TooLarge) {
        // Held at an end of the int range, and a number past it as a float as well.
        FUZZ_CHECK(integer == INT_MIN || integer == INT_MAX);
        FUZZ_CHECK(asFloat != FieldText::NotANumber);
        FUZZ_CHECK(std::fabs(static_cast<double>(number)) > static_cast<double>(INT_MAX) - 1.0);
        FUZZ_CHECK((integer < 0) == (number < 0.0f));
    }

    // Blanks around the text change nothing.
    const QString padded = QStringLiteral(" \t") + text + QStringLiteral(" ");
    float paddedNumber = 0.0f;
    FUZZ_CHECK(ReadFieldFloat(padded, paddedNumber) == asFloat);
    FUZZ_CHECK(asFloat == FieldText::NotANumber || paddedNumber == number);
    int paddedInteger = 0;
    FUZZ_CHECK(ReadFieldInt(padded, paddedInteger) == asInt);
    FUZZ_CHECK(asInt == FieldText::NotANumber || paddedInteger == integer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const QLocale locales[] = {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)};
    for (const QLocale& locale : locales) {
        QLocale::setDefault(locale);
        CheckText(text);
    }
    return 0;
}
