// SPDX-License-Identifier: GPL-3.0-or-later
// Progress of a run on stderr: one line rewritten in place on a terminal,
// plain lines in a log, nothing when quiet. Lines are throttled so that
// printing never slows the computation noticeably.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

class Progress {
public:
    enum class Mode { Quiet, UpdatingLine, PlainLines };

    Progress(Mode mode, std::FILE* stream);
    // Quiet when asked, otherwise an updating line exactly when the stream is a terminal.
    static Mode ModeFor(bool quiet, std::FILE* stream);

    void AnnealLevel(int level, float temperature, float energy, float step, bool last);
    void RelaxStep(int iterations, float change, bool last);

private:
    void Show(const std::string& line, bool last);

    Mode m_mode;
    std::FILE* m_stream;
    std::chrono::steady_clock::time_point m_lastShown{};
    bool m_shownAny = false;
    std::size_t m_lastLength = 0;
};
