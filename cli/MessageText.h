// SPDX-License-Identifier: GPL-3.0-or-later
// Text taken from the command line or the file system, made safe to print in a
// one-line message: a newline would split the message and an escape sequence
// would reach the terminal.
#pragma once

#include <string>
#include <string_view>

// `text` in double quotes with every character that is not printable escaped:
// \n, \r, \t, \" and \\ by name, other control bytes (C0, DEL and the C1
// controls of UTF-8) and bytes that are not UTF-8 as \xHH, and the characters
// that draw nothing but change how the line reads (U+202E, U+2028, U+2066 and
// the other format characters, the line and paragraph separators, the
// noncharacters) as \u{XXXX}. Printable UTF-8 stays as it is.
std::string Quoted(std::string_view text);

// Whether a Unicode code point is shown as itself in a message.
bool IsPrintableCodePoint(char32_t code);
