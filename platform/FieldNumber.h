// The numbers typed into dialog fields and shown in them, in the user's locale
// (QLocale's default): a field reads what it shows, and it also reads the C
// form, so a German user may type 0,85 or 0.85. Group separators are neither
// shown nor read. Files and the command-line tool never come here: they keep
// the C locale.
#pragma once

#include <QString>

#include <optional>

// The float in `text`, blanks around it allowed; nothing for empty text,
// text that is not a number, not-a-number, and a value beyond the float range.
// A value too small for a float becomes 0 or the nearest subnormal.
std::optional<float> ParseFieldFloat(const QString& text);

// The int in `text`, blanks around it allowed; nothing for empty text, text
// that is not an integer and a value beyond the int range.
std::optional<int> ParseFieldInt(const QString& text);

// How a field shows a float: 6 significant digits in general notation.
QString FieldTextOfFloat(float value);
QString FieldTextOfInt(int value);
