// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of kestrum-cli: any words give a run within every range, a
// help or version request, or a refusal of one printable line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CliOptions.h"
#include "FuzzCheck.h"
#include "GridData.h"
#include "GridResolution.h"
#include "MessageText.h"
#include "Palette.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

// More words than any real command line needs; the options repeat anyway.
constexpr std::size_t kMaxWords = 64;

bool InRange(double value, double low, double high) {
    return value >= low && value <= high;
}

void CheckRun(const CliOptions& o) {
    const SimulationSettings& s = o.settings;
    FUZZ_CHECK(s.electronCount >= 1 && s.electronCount <= MaxCharges);
    for (const float wall : {s.wallTop, s.wallBottom, s.wallLeft, s.wallRight}) {
        FUZZ_CHECK(InRange(wall, 0.0, 10000.0));
    }
    FUZZ_CHECK(InRange(s.coolingFactor, 0.0, 1.0));
    FUZZ_CHECK(s.trialsPerTemperature >= 0 && s.trialsPerTemperature <= 1000);
    FUZZ_CHECK(s.tempToStepRatio >= 0 && s.tempToStepRatio <= 1000);
    FUZZ_CHECK(s.automaticCooling == 0 || s.automaticCooling == 1);
    FUZZ_CHECK(s.relaxMethod == RelaxDirectSor || s.relaxMethod == RelaxNormal ||
               s.relaxMethod == RelaxDirectional);
    FUZZ_CHECK(s.finishupIterations == 0 || s.finishupIterations == 25 ||
               s.finishupIterations == 50 || s.finishupIterations == 75 ||
               s.finishupIterations == 100);
    FUZZ_CHECK(InRange(s.tolerance, static_cast<double>(1e-9f), 1.0));
    FUZZ_CHECK(!o.seed || (*o.seed >= 0 && *o.seed <= 4294967295LL));
    FUZZ_CHECK(o.maxLevels >= 1 && o.maxLevels <= 100000000);
    FUZZ_CHECK(o.maxSteps >= 1 && o.maxSteps <= 100000000);
    FUZZ_CHECK(o.palette >= 0 && o.palette < PaletteCount);
    // What the outputs need has been switched on.
    FUZZ_CHECK(o.notebookPath.empty() || o.anneal);
    FUZZ_CHECK(o.potentialPngPath.empty() || o.potential);
    FUZZ_CHECK(o.fieldPngPath.empty() || (o.field && o.potential));
    FUZZ_CHECK(!o.field || o.potential);
    // The number of charges comes from one place: the option or the opened file.
    FUZZ_CHECK(o.openPath.empty() || !o.chargesGiven);
    FUZZ_CHECK(o.potentialDataPath.empty() ||
               (o.potential && GridDataFormatOf(o.potentialDataPath) != GridDataFormat::Unknown));
    FUZZ_CHECK(
        o.fieldDataPath.empty() ||
        (o.field && o.potential && GridDataFormatOf(o.fieldDataPath) != GridDataFormat::Unknown));
    // A grid the potential can be computed on, and the relaxation only on the standard one.
    FUZZ_CHECK(IsGridSide(o.gridSide));
    FUZZ_CHECK(o.gridSide == CoarseGridSize || !o.solverGiven || o.exactSolver);
}

// Every character of the refusal is shown as itself: well-formed UTF-8 (anything else is
// escaped) of printable characters only.
void CheckRefusal(const std::string& message) {
    FUZZ_CHECK(!message.empty());
    std::size_t at = 0;
    while (at < message.size()) {
        const auto lead = static_cast<unsigned char>(message[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        FUZZ_CHECK(lead < 0x80 || lead >= 0xC2);
        FUZZ_CHECK(at + length <= message.size());
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(message[at + i]);
            FUZZ_CHECK((next & 0xC0) == 0x80);
            code = (code << 6) | (next & 0x3F);
        }
        FUZZ_CHECK(IsPrintableCodePoint(code));
        at += length;
    }
}

}  // namespace

// The input is the words after the program's name, separated by NUL bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"kestrum-cli", ""};
    for (std::size_t i = 0; i < size && words.size() <= kMaxWords; ++i) {
        if (data[i] == 0) {
            words.emplace_back();
        } else {
            words.back() += static_cast<char>(data[i]);
        }
    }
    if (size == 0) words.pop_back();
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    argv.push_back(nullptr);

    const ParsedCommandLine parsed = ParseCommandLine(static_cast<int>(words.size()), argv.data());
    switch (parsed.action) {
        case ParsedCommandLine::Action::Run:
            CheckRun(parsed.options);
            break;
        case ParsedCommandLine::Action::Refuse:
            CheckRefusal(parsed.message);
            break;
        case ParsedCommandLine::Action::Help:
        case ParsedCommandLine::Action::Version:
            break;
    }
    return 0;
}
