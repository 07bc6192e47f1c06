// SPDX-License-Identifier: GPL-3.0-or-later
// The simulation-file reader as Open uses it: any bytes give either an
// arrangement the program can hold or a reason to refuse them, and an accepted
// arrangement, put into force and saved again, reads back as itself.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "Simulation.h"
#include "SimulationFile.h"
#include "SimulationSettings.h"

using namespace kestrum;

namespace {

// "%d" by another route: strtoll reads the same blanks, sign and digits, and
// reports a value past the long long range, which then saturates like the
// reader's. Nothing when no digit follows the blanks and the sign.
bool CountByStrtoll(const std::string& firstLine, long long& count) {
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(firstLine.c_str(), &end, 10);
    if (end == firstLine.c_str()) return false;
    count = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : value;
    return true;
}

// The reason is shown in a message box after "is not a simulation file: ".
bool IsOnePrintableLine(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
}

bool InsideBox(const ChargePosition& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0.0f && p.y >= 0.0f &&
           p.x <= static_cast<float>(BoxSize) && p.y <= static_cast<float>(BoxSize);
}

// Six decimals lose at most half a millionth, and the float keeps the nearest value to that.
bool WithinSixDecimals(float saved, float read) {
    return std::fabs(static_cast<double>(saved) - static_cast<double>(read)) <= 1e-6;
}

// The program's one simulation, reused from input to input as Open reuses it.
Simulation& Program() {
    static Simulation* simulation = [] {
        auto* made = new Simulation();
        made->clockSeconds = [] { return 20260101LL; };
        return made;
    }();
    return *simulation;
}

bool OnlyBlanks(std::string_view bytes) {
    for (const char c : bytes) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r') return false;
    }
    return true;
}

void CheckCountAsPercentD(std::string_view bytes, const SimulationFileReading& reading) {
    // A line ends at LF, CR LF or a lone CR. An empty file holds no charges.
    const std::string firstLine(bytes.substr(0, bytes.find_first_of("\r\n")));
    long long count = 0;
    const bool hasCount = CountByStrtoll(firstLine, count);
    if (reading.IsAccepted() && OnlyBlanks(bytes) && bytes.size() <= MaxSimulationFileBytes) {
        FUZZ_CHECK(reading.arrangement.count == 0 && !reading.arrangement.HasPositions());
    } else if (reading.IsAccepted()) {
        FUZZ_CHECK(hasCount && count == reading.arrangement.count);
        // Within the int range the C library's own "%d" must agree as well.
        int scanned = -1;
        FUZZ_CHECK(std::sscanf(firstLine.c_str(), "%d", &scanned) == 1);
        FUZZ_CHECK(scanned == reading.arrangement.count);
    } else if (reading.refusal.fault == SimulationFileFault::FirstLineNotACount) {
        FUZZ_CHECK(!hasCount && !OnlyBlanks(bytes));
    } else if (reading.refusal.fault == SimulationFileFault::CountOutOfRange) {
        FUZZ_CHECK(hasCount && (count < 0 || count > MaxCharges));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Open hands the reader the file's bytes, at most one more than a simulation file may hold.
    const std::string_view bytes(
        reinterpret_cast<const char*>(data),
        size > MaxSimulationFileBytes + 1 ? MaxSimulationFileBytes + 1 : size);
    const SimulationFileReading reading = ReadSimulationFile(bytes);
    CheckCountAsPercentD(bytes, reading);
    if (!reading.IsAccepted()) {
        FUZZ_CHECK(IsOnePrintableLine(SimulationFileRefusalText(reading.refusal)));
        return 0;
    }

    const SavedArrangement& read = reading.arrangement;
    FUZZ_CHECK(read.count >= 0 && read.count <= MaxCharges);
    FUZZ_CHECK(!read.HasPositions() || read.positions.size() == std::size_t(read.count));
    for (const ChargePosition& p : read.positions) FUZZ_CHECK(InsideBox(p));

    // Put into force as Open does: the count, and the charges where the file says.
    Simulation& simulation = Program();
    ApplySavedArrangement(simulation, read);
    FUZZ_CHECK(simulation.GetElectronCount() == read.count);
    for (int i = 0; i < read.count; ++i) {
        if (read.HasPositions()) {
            FUZZ_CHECK(simulation.chargeX[i] == read.positions[std::size_t(i)].x);
            FUZZ_CHECK(simulation.chargeY[i] == read.positions[std::size_t(i)].y);
        }
        FUZZ_CHECK(InsideBox({simulation.chargeX[i], simulation.chargeY[i]}));
    }

    // Saved again, the file reads back as the same arrangement within its six decimals, and a
    // second save of that gives the same bytes.
    const std::string saved = SimulationFileText(simulation);
    const SimulationFileReading again = ReadSimulationFile(saved);
    FUZZ_CHECK(again.IsAccepted());
    FUZZ_CHECK(again.arrangement.count == read.count);
    FUZZ_CHECK(again.arrangement.positions.size() == std::size_t(read.count));
    for (int i = 0; i < read.count; ++i) {
        const ChargePosition& back = again.arrangement.positions[std::size_t(i)];
        FUZZ_CHECK(WithinSixDecimals(simulation.chargeX[i], back.x));
        FUZZ_CHECK(WithinSixDecimals(simulation.chargeY[i], back.y));
    }
    ApplySavedArrangement(simulation, again.arrangement);
    FUZZ_CHECK(SimulationFileText(simulation) == saved);
    return 0;
}
