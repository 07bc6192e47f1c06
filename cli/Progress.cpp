// SPDX-License-Identifier: GPL-3.0-or-later
#include "Progress.h"

#include <unistd.h>

namespace {

// At most one line a second, on a terminal as in a log: the first and the last line of each
// run are always shown.
constexpr std::chrono::milliseconds kTerminalInterval{1000};
constexpr std::chrono::milliseconds kLogInterval{1000};

}  // namespace

Progress::Progress(Mode mode, std::FILE* stream) : m_mode(mode), m_stream(stream) {}

Progress::Mode Progress::ModeFor(bool quiet, std::FILE* stream) {
    if (quiet) return Mode::Quiet;
    return isatty(fileno(stream)) ? Mode::UpdatingLine : Mode::PlainLines;
}

void Progress::AnnealLevel(int level, float temperature, float energy, float step, bool last) {
    if (m_mode == Mode::Quiet) return;
    char line[200];
    std::snprintf(line, sizeof line, "annealing level %d  temperature %.6g  energy %.9g  step %.6g",
                  level, static_cast<double>(temperature), static_cast<double>(energy),
                  static_cast<double>(step));
    Show(line, last);
}

void Progress::RelaxStep(int iterations, float change, bool last) {
    if (m_mode == Mode::Quiet) return;
    char line[200];
    std::snprintf(line, sizeof line, "relaxation iterations %d  change %.6g", iterations,
                  static_cast<double>(change));
    Show(line, last);
}

void Progress::Show(const std::string& line, bool last) {
    const auto now = std::chrono::steady_clock::now();
    const auto interval = m_mode == Mode::UpdatingLine ? kTerminalInterval : kLogInterval;
    if (!last && m_shownAny && now - m_lastShown < interval) return;
    m_lastShown = now;
    m_shownAny = true;
    if (m_mode == Mode::UpdatingLine) {
        // Pad with blanks so a shorter line wipes the end of a longer one.
        std::string padded = line;
        if (padded.size() < m_lastLength) padded.append(m_lastLength - padded.size(), ' ');
        m_lastLength = line.size();
        std::fprintf(m_stream, "\r%s", padded.c_str());
        if (last) {
            std::fputc('\n', m_stream);
            m_lastLength = 0;
            m_shownAny = false;
        }
    } else {
        std::fprintf(m_stream, "%s\n", line.c_str());
        if (last) m_shownAny = false;
    }
    std::fflush(m_stream);
}
