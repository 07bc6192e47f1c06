#include "RunController.h"

#include <iterator>

#include "Simulation.h"
#include "WrappingCounter.h"

namespace {

// What a change of the arrangement takes back besides the arrangement itself.
struct ChangeRule {
    // Calculate Field waits for the next converged relaxation.
    bool clearsPotentialReady;
    // The relaxation sets its grid up again from the new positions instead of going on
    // from the grid of the old ones (Randomize clears it by itself).
    bool clearsRelaxationGrid;
};

// Indexed by RunController::ArrangementChange. New, Open and Settings leave Calculate Field
// enabled (the field then shows the last one computed); by-hand edits and Restore Minimum move
// charges without a Randomize, so they drop the grid themselves.
constexpr ChangeRule kChangeRules[] = {
    {true, false},   // Randomized
    {false, false},  // NewSettings
    {true, true},    // MinimumRestored
    {true, true},    // Edited
};
static_assert(std::size(kChangeRules) == 4, "one rule for each kind of change");

}  // namespace

RunController::RunController(Simulation& simulation, WindowLookUps lookUps, QObject* parent)
    : QObject(parent), m_simulation(simulation), m_lookUps(std::move(lookUps)) {}

void RunController::Anneal() {
    m_bAnnealRequested = 1;
    m_simulation.annealStopped = 0;
    m_bPotentialReady = 0;
}

void RunController::StartRelaxation() {
    m_bRelaxRequested = 1;
    m_simulation.relaxStopped = 0;
}

void RunController::Stop() {
    m_simulation.annealStopped = 1;
    m_simulation.relaxStopped = 1;
}

void RunController::Randomize() {
    m_simulation.Randomize();
    ChangedArrangement(ArrangementChange::Randomized);
}

void RunController::RestoreMinimum() {
    m_simulation.RestoreMinimum();
    ChangedArrangement(ArrangementChange::MinimumRestored);
}

void RunController::StartNewSimulation(int electronCount) {
    ApplyNewSimulationSettings(m_simulation, electronCount);
    ChangedArrangement(ArrangementChange::NewSettings);
}

void RunController::OpenArrangement(const SavedArrangement& arrangement) {
    ApplySavedArrangement(m_simulation, arrangement);
    ChangedArrangement(ArrangementChange::NewSettings);
}

void RunController::ApplySettings(const SimulationSettings& settings) {
    ::ApplySettings(m_simulation, settings);
    ChangedArrangement(ArrangementChange::NewSettings);
}

void RunController::ArrangementEdited() {
    ChangedArrangement(ArrangementChange::Edited);
}

void RunController::ChangedArrangement(ArrangementChange change) {
    const auto index = static_cast<std::size_t>(change);
    const ChangeRule& rule = kChangeRules[index];
    if (rule.clearsPotentialReady) m_bPotentialReady = 0;
    if (rule.clearsRelaxationGrid) m_simulation.potentialValid = 0;
    emit arrangementChanged();
}

void RunController::RunIdleSlices() {
    // Each part looks its window up only while it has not stopped, and looks again on every
    // pass, so a window closed mid-run ends its request before a slice would reach it.
    if (m_simulation.annealStopped == 0) {
        if (!m_lookUps.chargesWindow()) m_bAnnealRequested = 0;
        if (m_bAnnealRequested == 1 && m_simulation.annealStopped == 0) AnnealSlice();
    }
    if (m_simulation.relaxStopped == 0) {
        if (!m_lookUps.potentialWindow()) m_bRelaxRequested = 0;
        if (m_bRelaxRequested == 1 && m_simulation.relaxStopped == 0) RelaxSlice();
    }
}

void RunController::AnnealSlice() {
    if (m_simulation.annealStopped) return;
    m_simulation.AnnealStep();
    emit annealLevelRan();
}

void RunController::RelaxSlice() {
    if (m_simulation.relaxStopped) return;
    m_simulation.RelaxStep();
    kestrum::AddWrapping(m_nRelaxSlices, 1);
    emit relaxStepRan(m_nRelaxSlices % m_nRelaxRedrawPeriod == 0);
    if (m_simulation.relaxStopped) {
        m_bPotentialReady = 1;
        emit potentialReady();
    }
}

bool RunController::Annealing() const {
    return m_bAnnealRequested == 1 && m_simulation.annealStopped == 0;
}

int RunController::IdleCallSpacing() const {
    return Annealing() ? AnnealFrameMilliseconds : 0;
}
