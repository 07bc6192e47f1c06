// The idle-time driver: annealing and relaxation advance one slice per idle
// call, so the pictures move while the interface stays live.
#include <cmath>

#include "CElectronChargesDoc.h"
#include "CElectronChargesView.h"
#include "CNotebookView.h"
#include "CPotentialDoc.h"
#include "CPotentialView.h"
#include "CToolboxDlg.h"
#include "CVelaApp.h"
#include "SimulationInstance.h"
#include "WindowGlobals.h"

namespace {

// An idle period makes at most this many calls before it waits for input.
constexpr int kIdleCallsPerPeriod = 1000;

enum ToolboxSlider : int { TemperatureSlider = 1029, StepSlider = 1030, CoolingSlider = 1031 };

// Truncation toward zero, limited to what an int holds (the sliders clamp to their ranges anyway).
int SliderValue(double value) {
    if (!(value > -1.0e9)) return -1000000000;
    if (value > 1.0e9) return 1000000000;
    return static_cast<int>(value);
}

void FeedToolboxSliders(CToolboxDlg& toolbox, const Simulation& simulation) {
    const double temperature = simulation.GetTemperature();
    // The logarithm has no value at or below zero; such a temperature shows at the lower end.
    const int temperaturePosition =
        temperature > 0.0 ? SliderValue(100.0 * std::log(temperature)) : 0;
    toolbox.SetSliderPosition(TemperatureSlider, temperaturePosition);
    toolbox.SetSliderPosition(StepSlider,
                              SliderValue(100.0 * static_cast<double>(simulation.GetStepSize())));
    toolbox.SetSliderPosition(CoolingSlider, SliderValue(simulation.GetCoolingSlowness()));
}

}  // namespace

bool CVelaApp::OnIdle(int count) {
    const bool baseResult = BaseOnIdle(count);
    if (count >= kIdleCallsPerPeriod) return count == kIdleCallsPerPeriod ? baseResult : true;

    Simulation& simulation = TheSimulation();
    if (simulation.annealStopped == 0) {
        // Only what is found replaces a pointer; a missing window ends the request.
        Document* document = m_pChargesTemplate->GetFirstDocument();
        View* view = document ? document->GetFirstView() : nullptr;
        if (document) g_pChargesDoc = static_cast<CElectronChargesDoc*>(document);
        if (view) g_pChargesView = static_cast<CElectronChargesView*>(view);
        if (!document || !view) m_bAnnealRequested = 0;
        if (m_bAnnealRequested == 1 && simulation.annealStopped == 0 && g_pChargesView) {
            g_pChargesView->AnnealSlice();
            if (m_pNotebookTemplate->GetFirstDocument() && simulation.annealStopped == 0 &&
                g_pNotebookView)
                g_pNotebookView->update();
            if (g_pToolbox) FeedToolboxSliders(*g_pToolbox, simulation);
        }
    }

    if (simulation.relaxStopped == 0) {
        Document* document = m_pPotentialTemplate->GetFirstDocument();
        View* view = document ? document->GetFirstView() : nullptr;
        if (document) g_pPotentialDoc = static_cast<CPotentialDoc*>(document);
        if (view) g_pPotentialView = static_cast<CPotentialView*>(view);
        if (!document || !view) m_bRelaxRequested = 0;
        if (m_bRelaxRequested == 1 && simulation.relaxStopped == 0 && g_pPotentialView) {
            g_pPotentialView->RelaxSlice();
            if (m_pNotebookTemplate->GetFirstDocument() && simulation.relaxStopped == 0 &&
                g_pNotebookView)
                g_pNotebookView->update();
        }
    }
    return true;
}
