// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberText.h"

#include <algorithm>
#include <charconv>

namespace kestrum {

void AppendFixed(std::string& out, double value) {
    // to_chars is locale-free and, like printf, rounds the exact binary value correctly; 400
    // characters hold the largest double with six decimals.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    out.append(buffer, result.ptr);
}

void AppendInt(std::string& out, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

std::string WithDecimalMark(std::string cFormText, char decimalMark) {
    std::replace(cFormText.begin(), cFormText.end(), '.', decimalMark);
    return cFormText;
}

}  // namespace kestrum
