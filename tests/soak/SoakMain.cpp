// SPDX-License-Identifier: GPL-3.0-or-later
// kestrum_soak: the desktop program driven offscreen for a given number of idle
// passes (scripts/soak.sh runs it). It prints resident memory at the start and
// at the end and fails on a not-a-number drawn where the value is defined, on
// a failed save, on a dialog that took a refused value, or on memory growth
// past the bound; a crash ends it with the signal.
//
//   kestrum_soak [--passes N] [--seed S] [--bound-kib K] [--live-bound-kib-per-hour K]
#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <malloc.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "SoakDriver.h"

namespace {

// Qt's own warnings, counted rather than printed: the offscreen platform warns at every
// raise() of a window.
std::map<QString, long long> g_qtMessages;

void CountQtMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
    ++g_qtMessages[text];
}

bool ReadNumber(const char* text, long long minimum, long long& value) {
    char* end = nullptr;
    const long long parsed = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || parsed < minimum) return false;
    value = parsed;
    return true;
}

bool ParseArguments(int argc, char** argv, SoakOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        long long value = 0;
        if (i + 1 >= argc || !ReadNumber(argv[i + 1], name == "--seed" ? 0 : 1, value))
            return false;
        ++i;
        if (name == "--passes")
            options.passes = value;
        else if (name == "--seed" && value <= 0xffffffffLL)
            options.seed = static_cast<unsigned>(value);
        else if (name == "--bound-kib")
            options.growthBoundKiB = value;
        else if (name == "--live-bound-kib-per-hour")
            options.liveGrowthKiBPerHour = value;
        else if (name == "--leak-bytes-per-level")
            options.leakBytesPerLevel = value;
        else
            return false;
    }
    return true;
}

void Print(const SoakResult& result, const SoakOptions& options) {
    QTextStream out(stdout);
    out << "soak: seed " << options.seed << ", " << result.passes << " idle passes, "
        << result.actions << " commands and mouse actions, " << result.levels
        << " annealing levels, " << result.relaxSteps << " relaxation steps, "
        << QString::number(result.seconds, 'f', 1) << " s\n";
    out << "resident memory: " << result.residentAtStartKiB << " KiB at the start, "
        << result.residentAfterWarmUpKiB << " KiB after the warm-up of " << result.warmUpPasses
        << " passes, " << result.residentAtEndKiB << " KiB at the end (peak "
        << result.peakResidentKiB << " KiB); growth after the warm-up " << result.GrowthKiB()
        << " KiB, bound " << options.growthBoundKiB << " KiB\n";
    const long long firstLive = result.liveKiB.empty() ? 0 : result.liveKiB.front();
    const long long lastLive = result.liveKiB.empty() ? 0 : result.liveKiB.back();
    out << "memory held: " << QString::number(result.HoursOfUse() * 60.0, 'f', 1)
        << " minutes of use; " << firstLive << " KiB after the warm-up, " << lastLive
        << " KiB at the end, growth of the least held " << result.LiveGrowthKiB() << " KiB, bound "
        << kLiveMemoryNoiseKiB << " KiB and " << options.liveGrowthKiBPerHour
        << " KiB an hour; the notebook log (by design, 12 bytes a level) up to "
        << result.notebookLogKiB << " KiB for " << result.longestLog << " levels\n";
    out << "actions:\n";
    for (const auto& [name, count] : result.actionCounts)
        out << "  " << count << "  " << name << "\n";
    out << "messages:\n";
    for (const auto& [kind, count] : result.messageCounts)
        out << "  " << count << "  " << kind << "\n";
    out << "Qt messages:\n";
    for (const auto& [text, count] : g_qtMessages) out << "  " << count << "  " << text << "\n";
    out << "checked: the potential and the charges after every pass and action, "
        << result.rowsChecked << " notebook rows, " << result.fieldsChecked
        << " field pictures; not-a-number where the value is undefined (allowed): "
        << result.allowedNotANumbers << "\n";
    if (result.faults.isEmpty()) {
        out << "result: passed\n";
        return;
    }
    out << "result: FAILED, " << result.faults.size() << " faults; the first ones:\n";
    for (int i = 0; i < result.faults.size() && i < 20; ++i)
        out << "  " << result.faults[i] << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    SoakOptions options;
    if (!ParseArguments(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: kestrum_soak [--passes N] [--seed S] [--bound-kib K] "
                     "[--live-bound-kib-per-hour K]\n");
        return 2;
    }
#if defined(__GLIBC__)
    // As the program's main() does.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(CountQtMessage);
    QApplication application(argc, argv);
    // The recent-file list and other settings go to a test location, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "kestrum_soak: cannot make a temporary folder\n");
        return 1;
    }
    SoakResult result;
    {
        SoakDriver driver(options, folder.path());
        result = driver.Run();
    }
    Print(result, options);
    return result.faults.isEmpty() ? 0 : 1;
}
