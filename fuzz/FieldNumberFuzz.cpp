// The numbers typed into dialog fields: any text is refused or gives a value
// that the field shows and reads back unchanged.
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "FieldNumber.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    if (const std::optional<float> value = ParseFieldFloat(text)) {
        FUZZ_CHECK(std::isfinite(*value));
        // What the field shows after OK must pass OK again and show the same.
        const QString shown = FieldTextOfFloat(*value);
        const std::optional<float> again = ParseFieldFloat(shown);
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(FieldTextOfFloat(*again) == shown);
    }
    if (const std::optional<int> value = ParseFieldInt(text)) {
        const std::optional<int> again = ParseFieldInt(FieldTextOfInt(*value));
        FUZZ_CHECK(again == value);
        // An integer is a number too, with the same value.
        const std::optional<float> asFloat = ParseFieldFloat(text);
        FUZZ_CHECK(asFloat.has_value());
        FUZZ_CHECK(*asFloat == static_cast<float>(*value));
    }
    // Blanks around the text change nothing.
    const QString padded = QStringLiteral(" \t") + text + QStringLiteral(" ");
    FUZZ_CHECK(ParseFieldFloat(padded) == ParseFieldFloat(text));
    FUZZ_CHECK(ParseFieldInt(padded) == ParseFieldInt(text));
    return 0;
}
