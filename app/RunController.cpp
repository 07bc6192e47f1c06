#include "RunController.h"

#include <QLoggingCategory>

#include <algorithm>
#include <chrono>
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
    // The simulation's run state goes back to 0 (idle): the Notebook's table goes too.
    bool resetsRunState;
};

// Indexed by RunController::ArrangementChange. New, Open and Settings leave Calculate Field
// enabled (the field then shows the last one computed); by-hand edits and Restore Minimum move
// charges without a Randomize, so they drop the grid themselves.
constexpr ChangeRule kChangeRules[] = {
    {true, false, true},   // Randomized
    {false, false, true},  // NewSettings
    {true, true, true},    // MinimumRestored
    {true, true, false},   // Edited
};
static_assert(std::size(kChangeRules) == 4, "one rule for each kind of change");

// One line per live relaxation frame (steps, time, change); switch it on with
// QT_LOGGING_RULES="kestrum.live.debug=true".
Q_LOGGING_CATEGORY(lcLiveFrames, "kestrum.live", QtWarningMsg)

}  // namespace

RunController::RunController(Simulation& simulation, WindowLookUps lookUps, QObject* parent)
    : QObject(parent), m_simulation(simulation), m_lookUps(std::move(lookUps)) {}

void RunController::Anneal() {
    m_bAnnealRequested = 1;
    m_simulation.annealStopped = 0;
    m_bPotentialReady = 0;
}

void RunController::StartRelaxation() {
    // A relaxation asked for by hand leaves the run state at 0 as it always did.
    m_bLevelFollowed = false;
    m_bRelaxRequested = 1;
    m_simulation.relaxStopped = 0;
    if (m_bExact) SolveExactly();
}

void RunController::Stop() {
    m_simulation.annealStopped = 1;
    m_simulation.relaxStopped = 1;
}

void RunController::SetLivePotential(bool on) {
    const bool switchedOn = on && !m_bLive;
    m_bLive = on;
    // The exact potential follows the arrangement by itself.
    if (switchedOn && !m_bExact) FollowArrangement();
}

void RunController::SetExactPotential(bool on) {
    const bool switchedOn = on && !m_bExact;
    m_bExact = on;
    if (switchedOn) FollowExactly();
}

void RunController::SetFramePeriod(int milliseconds) {
    m_nFramePeriod = std::max(1, milliseconds);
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
    if (rule.resetsRunState) m_bLevelFollowed = false;
    if (m_bLive && !m_bExact) FollowArrangement();
    emit arrangementChanged();
    // After the news of the change, so the solve is not taken for the result of the old charges.
    if (m_bExact) FollowExactly();
}

void RunController::FollowArrangement() {
    m_simulation.WarmStartRelaxation();
    // Without the window nothing would show the run; the next Calculate Potential goes on from
    // the potential set up here.
    if (!m_lookUps.potentialWindow()) return;
    m_bRelaxRequested = 1;
    m_simulation.relaxStopped = 0;
}

void RunController::FollowExactly() {
    // Without the window nothing would show it; the next Calculate Potential solves.
    if (m_lookUps.potentialWindow()) SolveExactly();
}

void RunController::SolveExactly() {
    ApplyExactPotential(m_simulation, m_exactSolver);
    m_bPotentialExact = true;
    emit relaxStepRan(true);
    m_bPotentialReady = 1;
    emit potentialReady();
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
        if (m_bRelaxRequested == 1 && m_simulation.relaxStopped == 0) {
            if (m_bExact)
                SolveExactly();
            else if (m_bLive)
                RelaxFrame();
            else
                RelaxSlice();
        }
    }
}

void RunController::AnnealSlice() {
    if (m_simulation.annealStopped) return;
    m_simulation.AnnealStep();
    // The potential follows each level within the same idle pass.
    // Either follow sets the run state back to 0 between levels.
    m_bLevelFollowed = m_bLive || m_bExact;
    if (m_bLive && !m_bExact) FollowArrangement();
    emit annealLevelRan();
    if (m_bExact) FollowExactly();
}

void RunController::RelaxSlice() {
    if (m_simulation.relaxStopped) return;
    m_simulation.RelaxStep();
    m_bPotentialExact = false;
    kestrum::AddWrapping(m_nRelaxSlices, 1);
    emit relaxStepRan(m_nRelaxSlices % m_nRelaxRedrawPeriod == 0);
    if (m_simulation.relaxStopped) {
        m_bPotentialReady = 1;
        emit potentialReady();
    }
}

void RunController::RelaxFrame() {
    if (m_simulation.relaxStopped) return;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const std::chrono::microseconds budget(
        std::min(LiveBudgetMicroseconds, m_nFramePeriod * 1000 / 2));
    int steps = 0;
    do {
        m_simulation.RelaxStep();
        ++steps;
    } while (!m_simulation.relaxStopped && Clock::now() - start < budget);
    m_bPotentialExact = false;
    m_nLastFrameSteps = steps;
    kestrum::AddWrapping(m_nRelaxSlices, 1);
    qCDebug(lcLiveFrames, "frame: %d steps in %.2f ms, change %g%s", steps,
            std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
            static_cast<double>(m_simulation.relaxChange),
            m_simulation.relaxStopped ? ", converged" : "");
    emit relaxStepRan(true);
    if (m_simulation.relaxStopped) {
        m_bPotentialReady = 1;
        emit potentialReady();
    }
}

bool RunController::Annealing() const {
    return m_bAnnealRequested == 1 && m_simulation.annealStopped == 0;
}

int RunController::NotebookRunState() const {
    const int runState = m_simulation.GetRunState();
    return m_bLevelFollowed && runState == 0 ? 1 : runState;
}

int RunController::IdleCallSpacing() const {
    if (Annealing()) return AnnealFrameMilliseconds;
    // While the potential follows the charges, the moves of a frame are relaxed and shown
    // together at its end, so the picture repaints at most once a frame however fast they come.
    // An exact potential follows within the change itself and leaves nothing to follow.
    return m_bLive && !m_bExact && m_bRelaxRequested == 1 ? m_nFramePeriod : 0;
}
