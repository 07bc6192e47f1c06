// SPDX-License-Identifier: GPL-3.0-or-later
// The scenario reader as Open Scenario and Ctrl+O use it: any bytes give either a scenario the
// program can hold, every value in its range, or one printable line of reason; an accepted
// scenario, written again, reads back as itself bit for bit, and put into force and taken
// again it is still itself.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "GridResolution.h"
#include "Palette.h"
#include "ScenarioFile.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

bool IsOnePrintableLine(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
}

bool InBox(float v) {
    return std::isfinite(v) && v >= 0.0f && v <= static_cast<float>(BoxSize);
}

bool InRange(float v, float low, float high) {
    return std::isfinite(v) && v >= low && v <= high;
}

void CheckHoldable(const Scenario& s) {
    const SimulationSettings& t = s.settings;
    FUZZ_CHECK(s.charges.size() <= static_cast<std::size_t>(MaxCharges));
    FUZZ_CHECK(t.electronCount == static_cast<int>(s.charges.size()));
    for (const ScenarioCharge& c : s.charges) FUZZ_CHECK(InBox(c.x) && InBox(c.y));
    FUZZ_CHECK(s.picture.probes.size() <= static_cast<std::size_t>(MaxScenarioProbes));
    for (const ChargePosition& p : s.picture.probes) FUZZ_CHECK(InBox(p.x) && InBox(p.y));
    for (const float wall : {t.wallTop, t.wallBottom, t.wallLeft, t.wallRight})
        FUZZ_CHECK(InRange(wall, 0.0f, 10000.0f));
    FUZZ_CHECK(InRange(t.coolingFactor, 0.0f, 1.0f));
    FUZZ_CHECK(InRange(t.tolerance, 1e-9f, 1.0f));
    FUZZ_CHECK(t.trialsPerTemperature >= 0 && t.trialsPerTemperature <= 1000);
    FUZZ_CHECK(t.tempToStepRatio >= 0 && t.tempToStepRatio <= 1000);
    FUZZ_CHECK(t.relaxMethod >= 0 && t.relaxMethod <= 2);
    FUZZ_CHECK(t.finishupIterations % 25 == 0 && t.finishupIterations >= 0 &&
               t.finishupIterations <= 100);
    FUZZ_CHECK((t.animateRelaxation | t.automaticCooling) <= 1);
    FUZZ_CHECK(s.picture.palette >= 0 && s.picture.palette < PaletteCount);
    FUZZ_CHECK(s.picture.lineLevels == 5 || s.picture.lineLevels == 10 ||
               s.picture.lineLevels == 20);
    FUZZ_CHECK(IsGridSide(s.picture.gridPoints));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ScenarioReading reading = ReadScenarioFile(bytes);
    if (!reading.IsAccepted()) {
        FUZZ_CHECK(IsOnePrintableLine(ScenarioRefusalText(reading.refusal)));
        return 0;
    }
    // Whatever is accepted claims to be a scenario.
    FUZZ_CHECK(LooksLikeScenario(bytes));
    const Scenario& scenario = reading.scenario;
    CheckHoldable(scenario);

    const std::string text = ScenarioFileText(scenario);
    const ScenarioReading again = ReadScenarioFile(text);
    FUZZ_CHECK(again.IsAccepted());
    FUZZ_CHECK(SameScenario(again.scenario, scenario));
    FUZZ_CHECK(ScenarioFileText(again.scenario) == text);

    // The grids make the simulation too large for the stack.
    static const auto sim = [] {
        auto made = std::make_unique<Simulation>();
        made->clockSeconds = [] { return 1LL; };
        return made;
    }();
    ApplyScenario(*sim, scenario);
    FUZZ_CHECK(SameScenario(CaptureScenario(*sim, scenario.picture), scenario));
    return 0;
}
