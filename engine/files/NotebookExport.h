// SPDX-License-Identifier: GPL-3.0-or-later
// The Notebook's export: the annealing table as tab-separated text, one line
// per annealing level.
#pragma once

#include <string>
#include <vector>

namespace kestrum {

class NotebookLog;
class Simulation;

// What the Notebook records for one annealing level, right after it ran.
struct NotebookRow {
    float temperature = 0.0f;
    float energy = 0.0f;
    // The step size after the level, shown as "Delta X".
    float deltaX = 0.0f;
};

// The row of the level that just ran: the temperature, energy and step of `sim` now.
NotebookRow NotebookRowOf(const Simulation& sim);

// A value as "%f" prints it in the C locale (six decimals), whatever the process locale is:
// the Notebook's table and its export show the same text.
std::string FixedText(double value);

// The header line, "Iterations\tTemperature\tEnergy\tDelta X\r\n".
std::string NotebookHeaderLine();

// One table line, "%d\t%f\t%f\t%f\r\n" in the C locale whatever the process
// locale is.
std::string NotebookLine(int level, const NotebookRow& row);

// The whole export, byte for byte as the desktop program writes it in text
// mode: the header, then levels[k - 1] on the line labelled k.
std::string NotebookExportText(const std::vector<NotebookRow>& levels);

// The export of a run's log: the header, then each recorded level on the line
// labelled with its number.
std::string NotebookLogText(const NotebookLog& log);

}  // namespace kestrum
