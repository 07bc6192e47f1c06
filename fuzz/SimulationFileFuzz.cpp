// The simulation-file reader as Open uses it: any bytes give a charge count
// the 128 slots hold, read from the first line exactly as "%d" reads it.
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "Simulation.h"
#include "SimulationFile.h"

namespace {

// "%d" by another route: strtoll reads the same blanks, sign and digits, and
// reports a value past the long long range, which then saturates like the
// reader's.
long long CountByStrtoll(const std::string& firstLine) {
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(firstLine.c_str(), &end, 10);
    if (end == firstLine.c_str()) return 0;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const int count = ParseSimulationCount(text);
    const int slots = ClampChargeCount(count);
    FUZZ_CHECK(slots >= 0 && slots <= MaxCharges);
    FUZZ_CHECK(slots == (count < 0 ? 0 : count > MaxCharges ? MaxCharges : count));

    // Only the first line counts: what follows its line break changes nothing.
    const std::string firstLine(text.substr(0, text.find('\n')));
    FUZZ_CHECK(ParseSimulationCount(firstLine + "\n12\r\n") == count);

    const long long expected = CountByStrtoll(firstLine);
    FUZZ_CHECK(count == expected);
    // Within the int range the C library's own "%d" must agree as well.
    if (expected > INT_MIN && expected < INT_MAX) {
        int scanned = 0;
        if (std::sscanf(firstLine.c_str(), "%d", &scanned) != 1) scanned = 0;
        FUZZ_CHECK(count == scanned);
    }
    return 0;
}
