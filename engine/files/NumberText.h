// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as text, the same on every machine: printf's "%f" and "%d" in the C
// locale, for everything the programs write to files and pictures; and the
// one change a number drawn on screen may take, its decimal mark.
#pragma once

#include <string>

namespace kestrum {

// Appends `value` as "%f" prints it in the C locale: six decimals, rounded from the exact binary
// value as printf rounds it, whatever the process locale is.
void AppendFixed(std::string& out, double value);

// Appends `value` as "%d" prints it.
void AppendInt(std::string& out, int value);

// A number written in the C form with its decimal point replaced by `decimalMark`, for a number
// shown in the user's language ("0.25" with ',' gives "0,25"). Nothing else changes: digits,
// signs and exponents read the same in every language the pictures' font can draw.
std::string WithDecimalMark(std::string cFormText, char decimalMark);

}  // namespace kestrum
