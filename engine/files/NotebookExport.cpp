// SPDX-License-Identifier: GPL-3.0-or-later
#include "NotebookExport.h"

#include "NotebookLog.h"
#include "NumberText.h"
#include "Simulation.h"

namespace kestrum {

NotebookRow NotebookRowOf(const Simulation& sim) {
    return {sim.GetTemperature(), sim.GetEnergy(), sim.GetStepSize()};
}

std::string FixedText(double value) {
    std::string text;
    AppendFixed(text, value);
    return text;
}

std::string NotebookHeaderLine() {
    return "Iterations\tTemperature\tEnergy\tDelta X\r\n";
}

std::string NotebookLine(int level, const NotebookRow& row) {
    std::string line;
    AppendInt(line, level);
    line += '\t';
    // Widening a float to double is exact, so the six decimals round the float's own value.
    AppendFixed(line, static_cast<double>(row.temperature));
    line += '\t';
    AppendFixed(line, static_cast<double>(row.energy));
    line += '\t';
    AppendFixed(line, static_cast<double>(row.deltaX));
    line += "\r\n";
    return line;
}

std::string NotebookExportText(const std::vector<NotebookRow>& levels) {
    std::string text = NotebookHeaderLine();
    for (std::size_t k = 0; k < levels.size(); ++k) {
        // Labels count from 1 here, whatever level the rows came from.
        text += NotebookLine(static_cast<int>(k + 1), levels[k]);
    }
    return text;
}

std::string NotebookLogText(const NotebookLog& log) {
    std::string text = NotebookHeaderLine();
    const std::vector<NotebookRow>& rows = log.Rows();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Labels continue from the log's first recorded level, so a log starting at level 5 labels
        // its first row 5, not 1.
        text += NotebookLine(log.FirstLevel() + static_cast<int>(k), rows[k]);
    }
    return text;
}

}  // namespace kestrum
