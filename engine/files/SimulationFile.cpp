// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimulationFile.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <istream>
#include <optional>

#include "NumberText.h"
#include "Simulation.h"

namespace kestrum {

namespace {

bool IsScanfBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Blanks within a line: what may stand around and between the numbers.
bool IsLineBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// The line that starts at `pos`, without its line break; `pos` moves past the break. A line
// ends at LF, CR LF or a lone CR. CRs before a break belong to it (CR CR LF, from a file whose
// line breaks were converted twice, is one break, as it always was).
std::string_view NextLine(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    const std::size_t lineEnd = text.find_first_of("\r\n", start);
    if (lineEnd == std::string_view::npos) {
        pos = text.size();
        return text.substr(start);
    }
    pos = lineEnd;
    while (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
    return text.substr(start, lineEnd - start);
}

// "%d" at the start of a line: blanks, one sign, digits. Nothing when no digit follows; a
// value past the int range saturates.
std::optional<int> ScanCount(std::string_view line) {
    std::size_t pos = 0;
    while (pos < line.size() && IsScanfBlank(line[pos])) ++pos;
    bool negative = false;
    if (pos < line.size() && (line[pos] == '+' || line[pos] == '-')) {
        negative = line[pos] == '-';
        ++pos;
    }
    if (pos >= line.size() || line[pos] < '0' || line[pos] > '9') return std::nullopt;
    long long magnitude = 0;
    for (; pos < line.size() && line[pos] >= '0' && line[pos] <= '9'; ++pos) {
        // Stop growing once past the int range; the sign decides where it saturates.
        if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (line[pos] - '0');
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void SkipLineBlanks(std::string_view line, std::size_t& pos) {
    while (pos < line.size() && IsLineBlank(line[pos])) ++pos;
}

// One decimal number as "%lf" writes it (a '+' is allowed too), read without the locale.
std::optional<double> ScanNumber(std::string_view line, std::size_t& pos) {
    if (pos < line.size() && line[pos] == '+') ++pos;
    double value = 0.0;
    const char* begin = line.data() + pos;
    const auto result = std::from_chars(begin, line.data() + line.size(), value);
    if (result.ec != std::errc() || result.ptr == begin) return std::nullopt;
    pos += static_cast<std::size_t>(result.ptr - begin);
    return value;
}

// A coordinate line: x, blanks, y, and nothing else but blanks.
std::optional<ChargePosition> ScanPosition(std::string_view line) {
    std::size_t pos = 0;
    SkipLineBlanks(line, pos);
    const std::optional<double> x = ScanNumber(line, pos);
    if (!x || pos >= line.size() || !IsLineBlank(line[pos])) return std::nullopt;
    SkipLineBlanks(line, pos);
    const std::optional<double> y = ScanNumber(line, pos);
    if (!y) return std::nullopt;
    SkipLineBlanks(line, pos);
    if (pos != line.size()) return std::nullopt;
    if (!std::isfinite(*x) || !std::isfinite(*y)) return std::nullopt;
    // Stored in single precision, as every position is.
    return ChargePosition{static_cast<float>(*x), static_cast<float>(*y)};
}

bool InsideBox(const ChargePosition& p) {
    return p.x >= 0.0f && p.x <= static_cast<float>(BoxSize) && p.y >= 0.0f &&
           p.y <= static_cast<float>(BoxSize);
}

bool OnlyBlanksFrom(std::string_view text, std::size_t pos) {
    for (; pos < text.size(); ++pos) {
        if (!IsScanfBlank(text[pos])) return false;
    }
    return true;
}

SimulationFileReading Refused(SimulationFileFault fault, int line = 0, int count = 0,
                              int found = 0) {
    SimulationFileReading reading;
    reading.refusal = {fault, line, count, found};
    return reading;
}

}  // namespace

std::string SimulationFileText(const Simulation& sim) {
    const int count = sim.GetElectronCount();
    std::string text;
    AppendInt(text, count);
    text += " \r\n";
    for (int i = 0; i < count; ++i) {
        AppendFixed(text, static_cast<double>(sim.GetChargeX(i)));
        text += ' ';
        AppendFixed(text, static_cast<double>(sim.GetChargeY(i)));
        text += "\r\n";
    }
    return text;
}

std::string SimulationFileRefusalText(const SimulationFileRefusal& refusal) {
    const std::string line = "line " + std::to_string(refusal.line);
    switch (refusal.fault) {
        case SimulationFileFault::None:
            return std::string();
        case SimulationFileFault::TooLarge:
            return "it is larger than 1 MB";
        case SimulationFileFault::FirstLineNotACount:
            return "its first line is not a number of charges";
        case SimulationFileFault::CountOutOfRange:
            return "the number of charges on its first line is outside 0 to " +
                   std::to_string(MaxCharges);
        case SimulationFileFault::LineMissing:
            return line + " is missing: the first line gives " + std::to_string(refusal.count) +
                   " charges and only " + std::to_string(refusal.found) + " positions follow";
        case SimulationFileFault::LineNotAPosition:
            return line + " is not the x and y of a charge";
        case SimulationFileFault::OutsideTheBox:
            return line + " places a charge outside the box (0 to " + std::to_string(BoxSize) + ")";
    }
    return std::string();
}

SimulationFileReading ReadSimulationFile(std::string_view bytes) {
    if (bytes.size() > MaxSimulationFileBytes) return Refused(SimulationFileFault::TooLarge);
    // An empty file holds no charges.
    if (OnlyBlanksFrom(bytes, 0)) return SimulationFileReading();
    std::size_t pos = 0;
    const std::optional<int> count = ScanCount(NextLine(bytes, pos));
    if (!count) return Refused(SimulationFileFault::FirstLineNotACount);
    if (*count < 0 || *count > MaxCharges) return Refused(SimulationFileFault::CountOutOfRange);

    SimulationFileReading reading;
    reading.arrangement.count = *count;
    // A file of the count line alone gives that many charges at random places.
    if (OnlyBlanksFrom(bytes, pos)) return reading;

    reading.arrangement.positions.reserve(static_cast<std::size_t>(*count));
    for (int i = 0; i < *count; ++i) {
        const int line = i + 2;
        if (pos >= bytes.size()) return Refused(SimulationFileFault::LineMissing, line, *count, i);
        const std::optional<ChargePosition> position = ScanPosition(NextLine(bytes, pos));
        if (!position) return Refused(SimulationFileFault::LineNotAPosition, line);
        if (!InsideBox(*position)) return Refused(SimulationFileFault::OutsideTheBox, line);
        reading.arrangement.positions.push_back(*position);
    }
    return reading;
}

SimulationFileReading ReadSimulationFile(std::istream& in) {
    std::string bytes(MaxSimulationFileBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return ReadSimulationFile(bytes);
}

int ParseSimulationCount(std::string_view text) {
    std::size_t pos = 0;
    return ScanCount(NextLine(text, pos)).value_or(0);
}

int ClampChargeCount(int count) {
    if (count < 0) return 0;
    if (count > MaxCharges) return MaxCharges;
    return count;
}

}  // namespace kestrum
