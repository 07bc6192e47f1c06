/*
 * Writes the simulation file text and reads its count line. SimulationFileText emits the count
 * followed by a space and CR LF, then each charge's x and y in six-decimal fixed form on its own
 * CR LF line. ParseSimulationCount reads the first line as "%d" would, and ClampChargeCount limits
 * any count to the charge slots.
 */
#include "SimulationFile.h"

#include <charconv>
#include <climits>

#include "Simulation.h"

namespace {

// printf's "%f" for a double in the C locale: to_chars is locale-free and, like
// printf, rounds the exact binary value correctly.
void AppendFixed(std::string& out, double value) {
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

// The same six characters isspace treats as blank in the C locale, tested directly so the process
// locale plays no part.
bool IsScanfBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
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

int ParseSimulationCount(std::string_view text) {
    const std::size_t lineEnd = text.find('\n');
    // A count is never continued past the first line break; a CR before it simply stops the
    // digits.
    if (lineEnd != std::string_view::npos) text = text.substr(0, lineEnd);

    std::size_t pos = 0;
    while (pos < text.size() && IsScanfBlank(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    long long magnitude = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        // Stop growing once past the int range; the sign decides where it saturates.
        if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (text[pos] - '0');
    }
    // Negation happens in long long: "-2147483648" gives magnitude 2147483648, one past INT_MAX,
    // and still comes out as INT_MIN exactly, while magnitude never exceeds INT_MAX * 10 + 9, so
    // nothing overflows.
    const long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int ClampChargeCount(int count) {
    if (count < 0) return 0;
    if (count > MaxCharges) return MaxCharges;
    return count;
}
