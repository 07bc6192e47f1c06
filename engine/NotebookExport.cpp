/*
 * Builds the Notebook's tab-separated export: a header line, then one line per annealing level,
 * with every value written by to_chars as six-decimal fixed text that does not depend on the
 * process locale.
 */
#include "NotebookExport.h"

#include <charconv>

namespace {

// printf's "%f" in the C locale: to_chars is locale-free and, like printf,
// rounds the exact binary value correctly.
void AppendFixed(std::string& out, float value) {
    // 400 characters hold any double in fixed form with six decimals (at most 309 integer digits
    // plus sign, point and decimals), so to_chars cannot run out of room.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::fixed, 6);
    out.append(buffer, result.ptr);
}

}  // namespace

std::string NotebookHeaderLine() {
    return "Iterations\tTemperature\tEnergy\tDelta X\r\n";
}

std::string NotebookLine(int level, const NotebookRow& row) {
    // Any int fits: the longest, "-2147483648", is 11 characters.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, level);
    std::string line(buffer, result.ptr);
    line += '\t';
    AppendFixed(line, row.temperature);
    line += '\t';
    AppendFixed(line, row.energy);
    line += '\t';
    AppendFixed(line, row.deltaX);
    line += "\r\n";
    return line;
}

std::string NotebookExportText(const std::vector<NotebookRow>& levels) {
    std::string text = NotebookHeaderLine();
    for (std::size_t k = 0; k < levels.size(); ++k) {
        // Labels start at 1, so levels[0] goes on the line labelled 1.
        text += NotebookLine(static_cast<int>(k + 1), levels[k]);
    }
    return text;
}
