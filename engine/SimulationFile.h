// The simulation file (.kst): the number of charges, then the box coordinates
// of each charge, as plain text. Only the count is ever read back; opening a
// file places that many charges at random.
#pragma once

#include <string>
#include <string_view>

class Simulation;

// The whole file, byte for byte as the desktop program writes it in text mode:
// "%d \r\n" with the count, then "%lf %lf\r\n" per charge (box pixels, six
// decimals, C locale whatever the process locale is).
std::string SimulationFileText(const Simulation& sim);

// The count in the file's first line, read as "%d" reads it: leading blanks and
// one sign allowed, reading stops at the first other character, no number
// gives 0. Only the first line counts (LF or CRLF); a value beyond the int
// range saturates.
int ParseSimulationCount(std::string_view text);

// A count that the 128 charge slots can hold: below 0 gives 0, above 128 gives
// 128. A damaged or foreign file must not index past the charge arrays.
int ClampChargeCount(int count);
