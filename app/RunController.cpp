// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunController.h"

#include <QLoggingCategory>
#include <QUndoCommand>

#include <algorithm>
#include <chrono>
#include <climits>
#include <iterator>

#include "Scenario.h"
#include "Simulation.h"
#include "WrappingCounter.h"

using namespace kestrum;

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

// How many steps the history keeps: a step holds two snapshots of a few kilobytes, so a day of
// editing stays within a few megabytes.
constexpr int kHistorySteps = 500;

// One step of the history: the arrangement before and after it. It is pushed once the change
// is made, so its first redo does nothing.
class ArrangementStep : public QUndoCommand {
public:
    ArrangementStep(const QString& name, const ArrangementSnapshot& before,
                    const ArrangementSnapshot& after,
                    std::function<void(const ArrangementSnapshot&)> putBack)
        : QUndoCommand(name), m_before(before), m_after(after), m_putBack(std::move(putBack)) {}

    void undo() override { m_putBack(m_before); }
    void redo() override {
        if (m_bDone) {
            m_bDone = false;
            return;
        }
        m_putBack(m_after);
    }

private:
    ArrangementSnapshot m_before;
    ArrangementSnapshot m_after;
    std::function<void(const ArrangementSnapshot&)> m_putBack;
    bool m_bDone = true;
};

// One line per live relaxation frame (steps, time, change); switch it on with
// QT_LOGGING_RULES="kestrum.live.debug=true".
Q_LOGGING_CATEGORY(lcLiveFrames, "kestrum.live", QtWarningMsg)

}  // namespace

RunController::RunController(Simulation& simulation, WindowLookUps lookUps, QObject* parent)
    : QObject(parent), m_simulation(simulation), m_lookUps(std::move(lookUps)) {
    m_history.setUndoLimit(kHistorySteps);
    connect(&m_history, &QUndoStack::indexChanged, this, &RunController::historyChanged);
}

void RunController::Anneal() {
    // Each Anneal command starts a step of its own.
    CloseOpenSteps();
    m_bAnnealRequested = 1;
    m_simulation.annealStopped = 0;
    m_bPotentialReady = 0;
}

void RunController::StartRelaxation() {
    // A relaxation asked for by hand leaves the run state at 0 as it always did.
    m_bLevelFollowed = false;
    m_bRelaxRequested = 1;
    m_simulation.relaxStopped = 0;
    m_bPotentialAwaited = true;
    if (SolvesExactly()) SolveExactly();
}

void RunController::Stop() {
    m_simulation.annealStopped = 1;
    m_simulation.relaxStopped = 1;
    m_bPotentialAwaited = false;
    CloseOpenSteps();
}

void RunController::SetLivePotential(bool on) {
    const bool switchedOn = on && !m_bLive;
    m_bLive = on;
    // The exact potential follows the arrangement by itself.
    if (switchedOn && !SolvesExactly()) FollowArrangement();
}

void RunController::SetExactPotential(bool on) {
    const bool switchedOn = on && !SolvesExactly();
    m_bExact = on;
    if (switchedOn) FollowExactly();
}

void RunController::SetGridSide(int side) {
    if (!IsGridSide(side)) side = kStandardGridSide;
    if (side == GridSide()) return;
    m_finer.reset();
    if (side != kStandardGridSide) m_finer = std::make_unique<FinerPotential>(side);
    m_bFinerSolved = false;
    emit gridSideChanged();
    // A potential on show is solved again on the new grid. Back on the standard grid without
    // Exact Potential, the exact potential a finer grid put in force on the standard grid too
    // stays on show until the next Calculate Potential relaxes.
    if (SolvesExactly()) FollowExactly();
}

void RunController::ComputeFinerField() {
    if (!m_finer) return;
    // A grid chosen while no potential was on show has not been solved yet: its field would be
    // of nothing. It is solved for the charges as they stand; the results still count it as of
    // the potential in force, so an out-of-date field stays marked so.
    if (!m_bFinerSolved) {
        m_finer->Solve(m_simulation);
        m_bFinerSolved = true;
    }
    m_finer->ComputeField();
}

void RunController::SetFramePeriod(int milliseconds) {
    m_nFramePeriod = std::max(1, milliseconds);
}

void RunController::Randomize() {
    Record(tr("Randomize"), ArrangementChange::Randomized, [this] { m_simulation.Randomize(); });
}

void RunController::RestoreMinimum() {
    Record(tr("Restore Minimum"), ArrangementChange::MinimumRestored,
           [this] { m_simulation.RestoreMinimum(); });
}

void RunController::StartNewSimulation(int electronCount) {
    Record(tr("New"), ArrangementChange::NewSettings,
           [this, electronCount] { ApplyNewSimulationSettings(m_simulation, electronCount); });
}

void RunController::OpenArrangement(const SavedArrangement& arrangement) {
    Record(tr("Open"), ArrangementChange::NewSettings,
           [this, &arrangement] { ApplySavedArrangement(m_simulation, arrangement); });
}

void RunController::OpenScenario(const kestrum::Scenario& scenario) {
    Record(tr("Open Scenario"), ArrangementChange::NewSettings,
           [this, &scenario] { kestrum::ApplyScenario(m_simulation, scenario); });
}

void RunController::ApplySettings(const SimulationSettings& settings) {
    Record(tr("Settings"), ArrangementChange::NewSettings,
           [this, &settings] { ::ApplySettings(m_simulation, settings); });
}

void RunController::ArrangementEdited() {
    ChangedArrangement(ArrangementChange::Edited);
}

void RunController::SetToolMode(int mode) {
    m_simulation.SetToolMode(mode);
}

void RunController::AddCharge(int x, int y) {
    if (m_simulation.GetElectronCount() >= MaxCharges) return;
    Record(tr("Add Charge"), ArrangementChange::Edited,
           [this, x, y] { m_simulation.AddCharge(static_cast<float>(x), static_cast<float>(y)); });
}

void RunController::RemoveCharge(int index) {
    if (index < 0 || index >= m_simulation.GetElectronCount()) return;
    Record(tr("Remove Charge"), ArrangementChange::Edited,
           [this, index] { m_simulation.RemoveCharge(index); });
}

void RunController::MoveCharge(int index, int x, int y) {
    if (index < 0 || index >= m_simulation.GetElectronCount()) return;
    // A move that leaves the charge on its pixel changes nothing that depends on it.
    if (m_simulation.chargeX[index] == static_cast<float>(x) &&
        m_simulation.chargeY[index] == static_cast<float>(y))
        return;
    if (m_dragStart) {
        m_simulation.MoveCharge(index, x, y);
        ChangedArrangement(ArrangementChange::Edited);
        return;
    }
    Record(tr("Move Charge"), ArrangementChange::Edited,
           [this, index, x, y] { m_simulation.MoveCharge(index, x, y); });
}

void RunController::BeginDrag() {
    CloseOpenSteps();
    m_dragStart = TakeSnapshot(m_simulation);
    emit historyChanged();
}

void RunController::EndDrag() {
    if (!m_dragStart) return;
    const ArrangementSnapshot start = *m_dragStart;
    m_dragStart.reset();
    PushStep(tr("Move Charge"), start);
    emit historyChanged();
}

void RunController::PlaceCharge(int index, int x, int y) {
    if (index < 0 || index >= m_simulation.GetElectronCount()) return;
    Record(tr("Point Settings"), ArrangementChange::Edited,
           [this, index, x, y] { m_simulation.MoveCharge(index, x, y); });
}

void RunController::TogglePin(int index) {
    if (index < 0 || index >= m_simulation.GetElectronCount()) return;
    CloseOpenSteps();
    const ArrangementSnapshot before = TakeSnapshot(m_simulation);
    m_simulation.TogglePin(index);
    PushStep(m_simulation.pinned[index] != 0 ? tr("Pin Charge") : tr("Unpin Charge"), before);
    emit pinsChanged();
}

void RunController::TogglePinAll() {
    CloseOpenSteps();
    const ArrangementSnapshot before = TakeSnapshot(m_simulation);
    m_simulation.TogglePinAll();
    const int count = std::min(m_simulation.GetElectronCount(), MaxCharges);
    const bool anyPinned =
        std::any_of(m_simulation.pinned.begin(), m_simulation.pinned.begin() + std::max(0, count),
                    [](int pin) { return pin != 0; });
    PushStep(anyPinned ? tr("Set All Pins") : tr("Remove All Pins"), before);
    emit pinsChanged();
}

void RunController::Record(const QString& name, ArrangementChange kind,
                           const std::function<void()>& change) {
    CloseOpenSteps();
    const ArrangementSnapshot before = TakeSnapshot(m_simulation);
    change();
    PushStep(name, before);
    ChangedArrangement(kind);
}

void RunController::PushStep(const QString& name, const ArrangementSnapshot& before) {
    const ArrangementSnapshot after = TakeSnapshot(m_simulation);
    if (SameSnapshot(before, after)) return;
    m_history.push(new ArrangementStep(
        name, before, after, [this](const ArrangementSnapshot& snapshot) { PutBack(snapshot); }));
}

void RunController::CloseAnnealStep() {
    if (!m_annealStart) return;
    const ArrangementSnapshot start = *m_annealStart;
    m_annealStart.reset();
    PushStep(tr("Anneal"), start);
    emit historyChanged();
}

void RunController::CloseOpenSteps() {
    CloseAnnealStep();
    EndDrag();
}

void RunController::PutBack(const ArrangementSnapshot& snapshot) {
    const bool pinsOnly = SamePositions(TakeSnapshot(m_simulation), snapshot);
    RestoreSnapshot(m_simulation, snapshot);
    if (pinsOnly)
        emit pinsChanged();
    else
        ChangedArrangement(ArrangementChange::Edited);
}

void RunController::Undo() {
    Stop();
    m_history.undo();
}

void RunController::Redo() {
    Stop();
    m_history.redo();
}

void RunController::ForgetHistory() {
    m_annealStart.reset();
    m_dragStart.reset();
    m_history.clear();
    emit historyChanged();
}

bool RunController::CanUndo() const {
    return m_annealStart || m_dragStart || m_history.canUndo();
}

bool RunController::CanRedo() const {
    return !m_annealStart && !m_dragStart && m_history.canRedo();
}

QString RunController::UndoText() const {
    if (m_annealStart) return tr("Anneal");
    if (m_dragStart) return tr("Move Charge");
    return m_history.undoText();
}

QString RunController::RedoText() const {
    return CanRedo() ? m_history.redoText() : QString();
}

int RunController::RunState() const {
    return m_simulation.GetRunState();
}

bool RunController::AnnealStopped() const {
    return m_simulation.annealStopped != 0;
}

bool RunController::RelaxStopped() const {
    return m_simulation.relaxStopped != 0;
}

void RunController::ChangedArrangement(ArrangementChange change) {
    const auto index = static_cast<std::size_t>(change);
    const ChangeRule& rule = kChangeRules[index];
    if (rule.clearsPotentialReady) m_bPotentialReady = 0;
    if (rule.clearsRelaxationGrid) m_simulation.potentialValid = 0;
    if (rule.resetsRunState) m_bLevelFollowed = false;
    if (m_bLive && !SolvesExactly()) FollowArrangement();
    emit arrangementChanged();
    // After the news of the change, so the solve is not taken for the result of the old charges.
    if (SolvesExactly()) FollowExactly();
}

void RunController::FollowArrangement() {
    m_simulation.WarmStartRelaxation();
    m_nRunSteps = 0;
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
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    ExactSolveResult solve = ApplyExactPotential(m_simulation, m_exactSolver);
    // The standard grid stays the exact potential too, so the relaxation, the field and the
    // files that read it agree with the finer picture.
    if (m_finer) {
        solve = m_finer->Solve(m_simulation);
        m_bFinerSolved = true;
    }
    qCDebug(lcLiveFrames, "exact solve on %d cells a side: %d iterations in %.2f ms", GridSide(),
            solve.iterations,
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    m_bPotentialExact = true;
    emit relaxStepRan(true);
    m_bPotentialReady = 1;
    emit potentialReady();
    PotentialConverged(solve.iterations, true);
}

void RunController::PotentialConverged(int steps, bool exact) {
    if (!m_bPotentialAwaited) return;
    m_bPotentialAwaited = false;
    emit potentialConverged(steps, exact);
}

void RunController::CountRelaxSteps(int steps) {
    m_nRunSteps = steps > INT_MAX - m_nRunSteps ? INT_MAX : m_nRunSteps + steps;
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
            if (SolvesExactly())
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
    // The levels of one run are one step; a drag going on takes them into its own.
    const bool opensStep = !m_annealStart && !m_dragStart;
    if (opensStep) m_annealStart = TakeSnapshot(m_simulation);
    m_simulation.AnnealStep();
    // The potential follows each level within the same idle pass.
    // Either follow sets the run state back to 0 between levels.
    m_bLevelFollowed = m_bLive || SolvesExactly();
    if (m_bLive && !SolvesExactly()) FollowArrangement();
    const bool converged = m_simulation.annealStopped != 0;
    if (converged) CloseAnnealStep();
    if (opensStep) emit historyChanged();
    emit annealLevelRan();
    if (converged) emit annealingConverged();
    if (SolvesExactly()) FollowExactly();
}

void RunController::RelaxSlice() {
    if (m_simulation.relaxStopped) return;
    // A step on a grid that is not set up sets it up from zero: a new run of steps.
    if (!m_simulation.potentialValid) m_nRunSteps = 0;
    m_simulation.RelaxStep();
    CountRelaxSteps(1);
    m_bPotentialExact = false;
    kestrum::AddWrapping(m_nRelaxSlices, 1);
    emit relaxStepRan(m_nRelaxSlices % m_nRelaxRedrawPeriod == 0);
    if (m_simulation.relaxStopped) {
        m_bPotentialReady = 1;
        emit potentialReady();
        PotentialConverged(m_nRunSteps, false);
    }
}

void RunController::RelaxFrame() {
    if (m_simulation.relaxStopped) return;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const std::chrono::microseconds budget(
        std::min(LiveBudgetMicroseconds, m_nFramePeriod * 1000 / 2));
    if (!m_simulation.potentialValid) m_nRunSteps = 0;
    int steps = 0;
    do {
        m_simulation.RelaxStep();
        ++steps;
    } while (!m_simulation.relaxStopped && Clock::now() - start < budget);
    m_bPotentialExact = false;
    m_nLastFrameSteps = steps;
    CountRelaxSteps(steps);
    kestrum::AddWrapping(m_nRelaxSlices, 1);
    qCDebug(lcLiveFrames, "frame: %d steps in %.2f ms, change %g%s", steps,
            std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
            static_cast<double>(m_simulation.relaxChange),
            m_simulation.relaxStopped ? ", converged" : "");
    emit relaxStepRan(true);
    if (m_simulation.relaxStopped) {
        m_bPotentialReady = 1;
        emit potentialReady();
        PotentialConverged(m_nRunSteps, false);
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
    return m_bLive && !SolvesExactly() && m_bRelaxRequested == 1 ? m_nFramePeriod : 0;
}
