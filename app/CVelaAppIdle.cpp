// SPDX-License-Identifier: GPL-3.0-or-later
// The idle-time driver: annealing and relaxation advance one slice per idle
// call, so the pictures move while the interface stays live.
#include <cmath>

#include "CToolboxDlg.h"
#include "CVelaApp.h"
#include "Simulation.h"
#include "WindowGlobals.h"

using namespace kestrum;

namespace {

// An idle period makes at most this many calls before it waits for input.
constexpr int kIdleCallsPerPeriod = 1000;

// Truncation toward zero, limited to what an int holds (the sliders clamp to their ranges anyway).
int SliderValue(double value) {
    if (!(value > -1.0e9)) return -1000000000;
    if (value > 1.0e9) return 1000000000;
    return static_cast<int>(value);
}

}  // namespace

bool CVelaApp::OnIdle(int count) {
    const bool baseResult = BaseOnIdle(count);
    // Counts 0 to 999 run the slices and always ask for more. The call with count 1000 ends the
    // period: it hands back the base work's answer, which is "no more" by then, so the host waits
    // for the next input (the status bar's tick at the latest). A host that went on calling
    // past 1000 would be told to keep calling, with nothing run.
    if (count >= kIdleCallsPerPeriod) return count == kIdleCallsPerPeriod ? baseResult : true;
    m_run.RunIdleSlices();
    return true;
}

void CVelaApp::FeedToolboxSliders() {
    if (!g_pToolbox) return;
    const double temperature = m_simulation.GetTemperature();
    // The logarithm has no value at or below zero; such a temperature shows at the lower end.
    const int temperaturePosition =
        temperature > 0.0 ? SliderValue(100.0 * std::log(temperature)) : 0;
    g_pToolbox->SetSliderPosition(CToolboxDlg::TemperatureSlider, temperaturePosition);
    g_pToolbox->SetSliderPosition(
        CToolboxDlg::StepSlider,
        SliderValue(100.0 * static_cast<double>(m_simulation.GetStepSize())));
    g_pToolbox->SetSliderPosition(CToolboxDlg::CoolingSlider,
                                  SliderValue(m_simulation.GetCoolingSlowness()));
}
