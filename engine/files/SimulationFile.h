// SPDX-License-Identifier: GPL-3.0-or-later
// The simulation file (.kst): the number of charges, then the box coordinates
// of each charge, as plain text. The writer gives the bytes the desktop
// program saves; the reader turns any bytes into either the arrangement they
// hold or the reason they are not a simulation file. Both stand alone (the
// simulation's accessors they use are inline), so the reader can be fuzzed by
// itself; opening a file puts it into force through ApplySavedArrangement.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace kestrum {

class Simulation;

// The whole file, byte for byte as the desktop program writes it in text mode:
// "%d \r\n" with the count, then "%lf %lf\r\n" per charge (box pixels, six
// decimals, C locale whatever the process locale is).
std::string SimulationFileText(const Simulation& sim);

// A file larger than this is not a simulation file: 128 charges take about 3 kB.
constexpr std::size_t MaxSimulationFileBytes = 1024 * 1024;

struct ChargePosition {
    float x = 0.0f;
    float y = 0.0f;
};

// What a simulation file holds.
struct SavedArrangement {
    int count = 0;
    // Where each charge stands, in box pixels; empty when the file holds the count line alone,
    // and the charges are then placed at random.
    std::vector<ChargePosition> positions;
    bool HasPositions() const { return !positions.empty(); }
};

// Why bytes are not a simulation file: a code with the values its sentence names. The program
// words each in the user's language; SimulationFileRefusalText gives the English.
enum class SimulationFileFault {
    None,
    // Larger than MaxSimulationFileBytes.
    TooLarge,
    // The first line does not start with a number.
    FirstLineNotACount,
    // The count on the first line is below 0 or above MaxCharges.
    CountOutOfRange,
    // `line` is missing: the first line gives `count` charges and only `found` positions follow.
    LineMissing,
    // `line` is not the x and y of a charge.
    LineNotAPosition,
    // `line` places a charge outside the box (0 to BoxSize).
    OutsideTheBox,
};

struct SimulationFileRefusal {
    SimulationFileFault fault = SimulationFileFault::None;
    // The line concerned, counted from 1.
    int line = 0;
    int count = 0;
    int found = 0;
};

// The reason as the end of an English sentence ("line 3 is not the x and y of a charge"),
// printable ASCII on one line; empty for None.
std::string SimulationFileRefusalText(const SimulationFileRefusal& refusal);

struct SimulationFileReading {
    SavedArrangement arrangement;
    // Why the bytes are not a simulation file; None when they are, and only then is
    // `arrangement` set.
    SimulationFileRefusal refusal;
    bool IsAccepted() const { return refusal.fault == SimulationFileFault::None; }
};

// Reads a simulation file. A file of nothing but blanks and line breaks holds no charges. Else
// the first line gives the count as "%d" reads it (leading blanks and a sign allowed, anything
// after the digits ignored), and it must be 0 to 128. Either nothing but blank lines follows,
// or a line with the x and y of each charge in turn, each from 0 to 202; lines after those are
// not read. A line ends at LF, CR LF or a lone CR (CRs before a break are part of it); numbers
// are read without the locale.
SimulationFileReading ReadSimulationFile(std::string_view bytes);
// The same from a stream, of which at most MaxSimulationFileBytes + 1 bytes are read.
SimulationFileReading ReadSimulationFile(std::istream& in);

// The count in the file's first line, read as "%d" reads it: leading blanks and
// one sign allowed, reading stops at the first other character, no number
// gives 0. Only the first line counts (ended by LF, CR LF or CR); a value
// beyond the int range saturates.
int ParseSimulationCount(std::string_view text);

// A count that the 128 charge slots can hold: below 0 gives 0, above 128 gives
// 128. A damaged or foreign file must not index past the charge arrays.
int ClampChargeCount(int count);

}  // namespace kestrum
