// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers typed into dialog fields and shown in them, in the user's locale
// (QLocale's default): a field reads what it shows, and it also reads the C
// form, so a German user may type 0,85 or 0.85. Group separators are neither
// shown nor read; a text that would mean one number with them and another in
// the C form ("1.000" in German) is refused rather than guessed. Files and the command-line tool
// never come here: they keep the C locale.
#pragma once

#include <QString>

#include <optional>

// What the text of a field holds.
enum class FieldText {
    // A number the field's type holds.
    Number,
    // A number too large in magnitude for the field's type: outside every field's range.
    TooLarge,
    // Empty text, text that is not a number (of the field's kind), not-a-number, infinity.
    NotANumber,
    // A number that reads two ways: where the user's locale groups digits with the C form's
    // decimal point (German "1.000" is one thousand, the C form's one). `value` holds the C
    // form's reading; AmbiguousReadings gives both.
    Ambiguous,
};

// The two readings of a text that is a number with group separators in the user's locale and a
// different number in the C form; nothing for any other text.
struct FieldReadings {
    double grouped = 0.0;
    double cForm = 0.0;
};
std::optional<FieldReadings> AmbiguousReadings(const QString& text);

// Reads a float, blanks around it allowed; `value` is set for a Number and a TooLarge. A number
// too large for a float gives the float's infinity of its sign, which every range refuses; one
// too small gives 0 or the nearest subnormal. Minus zero gives 0.
FieldText ReadFieldFloat(const QString& text, float& value);

// Reads an int the same way; a TooLarge integer gives INT_MIN or INT_MAX by its sign.
FieldText ReadFieldInt(const QString& text, int& value);

// The value of a Number, nothing otherwise.
std::optional<float> ParseFieldFloat(const QString& text);
std::optional<int> ParseFieldInt(const QString& text);

// How a field shows a float: 6 significant digits in general notation.
QString FieldTextOfFloat(float value);
QString FieldTextOfInt(int value);
