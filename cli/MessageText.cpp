// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageText.h"

#include <cstdio>

namespace {

// Characters that draw nothing and yet change what a line shows: the format
// characters (bidirectional overrides and isolates such as U+202E and U+2066,
// zero-width spaces and joiners, the byte order mark, the tags), the line and
// paragraph separators U+2028 and U+2029, which some terminals and editors
// break a line at, and the noncharacters. Ranges are inclusive and sorted.
struct CodePointRange {
    char32_t first;
    char32_t last;
};
constexpr CodePointRange kUnprintable[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFDD0, 0xFDEF},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

bool IsNoncharacter(char32_t code) {
    return (code & 0xFFFE) == 0xFFFE;
}

void AppendHex(std::string& out, unsigned char byte) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    out += hex;
}

// Length of the well-formed UTF-8 sequence at the start of `text`, 0 if the
// bytes there are not one (overlong forms, surrogates and values past U+10FFFF
// included).
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

char32_t DecodeUtf8(std::string_view sequence) {
    const auto byte = [&sequence](std::size_t i) {
        return static_cast<unsigned char>(sequence[i]);
    };
    if (sequence.size() == 2) return (char32_t(byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    if (sequence.size() == 3)
        return (char32_t(byte(0) & 0x0F) << 12) | (char32_t(byte(1) & 0x3F) << 6) |
               (byte(2) & 0x3F);
    return (char32_t(byte(0) & 0x07) << 18) | (char32_t(byte(1) & 0x3F) << 12) |
           (char32_t(byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
}

void AppendCodePoint(std::string& out, char32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "\\u{%04X}", static_cast<unsigned>(code));
    out += text;
}

}  // namespace

bool IsPrintableCodePoint(char32_t code) {
    // C0 controls, DEL and the C1 controls, which some terminals obey.
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return false;
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    if (IsNoncharacter(code)) return false;
    for (const CodePointRange& range : kUnprintable) {
        if (code < range.first) break;
        if (code <= range.last) return false;
    }
    return true;
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    std::size_t at = 0;
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text.substr(at));
            if (length == 0) {
                AppendHex(out, c);
                ++at;
                continue;
            }
            const std::string_view sequence = text.substr(at, length);
            const char32_t code = DecodeUtf8(sequence);
            if (code <= 0x9F) {
                // The C1 controls keep the byte form they always had.
                for (const char byte : sequence) AppendHex(out, static_cast<unsigned char>(byte));
            } else if (!IsPrintableCodePoint(code)) {
                AppendCodePoint(out, code);
            } else {
                out.append(sequence);
            }
            at += length;
            continue;
        }
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    AppendHex(out, c);
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++at;
    }
    return out + "\"";
}
