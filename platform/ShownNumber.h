// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers the program shows on screen (the read-outs, the Notebook's table,
// the numbers drawn in the picture windows and on the plot's axes) in the
// user's locale: its decimal sign, and never a group separator, so that no
// number on screen reads one way in one place and another way elsewhere
// (German "1.768" would be a thousands group to some and a decimal to others).
// Files, exported and copied pictures and the command-line tool keep the C
// form.
#pragma once

#include <QLocale>
#include <QString>

// The user's locale without group separators.
QLocale ShownLocale();

// `value` in the user's locale: `format` and `precision` as QString::number takes them.
QString ShownNumber(double value, char format = 'g', int precision = 6);

// A number written in the C form ("0.0833", "1.23e+04", "-12.500000") with the user's decimal
// sign.
QString ShownCFormNumber(const QString& cForm);

// The user's decimal sign where the pictures' pixel font can draw it ('.' or ','), else '.'.
char ShownDecimalMark();
