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

struct SimulationFileReading {
    SavedArrangement arrangement;
    // Why the bytes are not a simulation file, as the end of a sentence ("its first line is
    // not a number of charges"); empty when they are, and only then is `arrangement` set.
    std::string refusal;
    bool IsAccepted() const { return refusal.empty(); }
};

// Reads a simulation file. The first line gives the count as "%d" reads it (leading blanks
// and a sign allowed, anything after the digits ignored), and it must be 0 to 128. Either
// nothing but blank lines follows, or a line with the x and y of each charge in turn, each
// from 0 to 202; lines after those are not read. Line breaks may be CR LF or LF; numbers are
// read without the locale.
SimulationFileReading ReadSimulationFile(std::string_view bytes);
// The same from a stream, of which at most MaxSimulationFileBytes + 1 bytes are read.
SimulationFileReading ReadSimulationFile(std::istream& in);

// The count in the file's first line, read as "%d" reads it: leading blanks and
// one sign allowed, reading stops at the first other character, no number
// gives 0. Only the first line counts (LF or CRLF); a value beyond the int
// range saturates.
int ParseSimulationCount(std::string_view text);

// A count that the 128 charge slots can hold: below 0 gives 0, above 128 gives
// 128. A damaged or foreign file must not index past the charge arrays.
int ClampChargeCount(int count);
