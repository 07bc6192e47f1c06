// SPDX-License-Identifier: GPL-3.0-or-later
// The one owner of the run state of the desktop program. Commands ask it to
// start, stop or change things; the idle-time driver asks it to run the slices;
// everything else only reads its state and connects to its signals. It is the
// only code of the program that writes the request flags, the stopped flags,
// the potential-ready flag, the relaxation slice counter, the arrangement, the
// pins and the tool mode: the windows and the Toolbox ask for their edits
// through the ChargeEditor it is, and read the run state through the
// RunStateSource it is. Every edit of the arrangement is one step of its undo
// history; a whole annealing run is one step too.
#pragma once

#include <QObject>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <optional>

#include "ArrangementSnapshot.h"
#include "ChargeEditor.h"
#include "ExactPotential.h"
#include "FinerPotential.h"
#include "RunStateSource.h"
#include "SimulationSettings.h"

namespace kestrum {
class Simulation;
struct SavedArrangement;
struct Scenario;
}  // namespace kestrum

class RunController : public QObject, public ChargeEditor, public RunStateSource {
    Q_OBJECT
public:
    // Look-ups of the window a part of the run needs, made before that part runs: true when
    // the window exists. They never create a window.
    struct WindowLookUps {
        std::function<bool()> chargesWindow;
        std::function<bool()> potentialWindow;
    };

    RunController(kestrum::Simulation& simulation, WindowLookUps lookUps,
                  QObject* parent = nullptr);

    // Commands.
    // Anneal: requested, not stopped, and the potential no longer counts as ready.
    void Anneal();
    // Calculate Potential: requested and not stopped; a converged potential stays ready. With
    // Exact Potential on, the exact potential is put in force at once instead.
    void StartRelaxation();
    // Stop: both parts stop; the requests stay, so Anneal and Calculate Potential resume.
    // An annealing run that was going on becomes one step of the history.
    void Stop();
    // Live Potential: while on, every change of the arrangement and every annealing level sets
    // the relaxation going again from the last potential, and each idle pass relaxes for a
    // frame's budget and repaints once. Switching it on brings an open potential up to date.
    void SetLivePotential(bool on);
    // Exact Potential: while on, Calculate Potential puts the exact potential in force at once,
    // and while the Potential Energy window is open every change of the arrangement and every
    // annealing level does so again (Live Potential's frames are these solves). Switching it on
    // brings an open potential up to date.
    void SetExactPotential(bool on);
    // Grid Resolution: cells a side of the grid the potential is computed on (a side of
    // kestrum::kGridSides; anything else is taken as the standard grid). On a finer grid the
    // potential is always the exact solve, as with Exact Potential on, solved on the finer grid
    // as well as on the standard one (which the simulation, its relaxation and its field keep).
    // The finer grid's arrays are made here, once for each change of resolution; an open
    // potential is solved again at once.
    void SetGridSide(int side);
    int GridSide() const { return m_finer ? m_finer->GridSide() : kestrum::kStandardGridSide; }
    // The finer grid's potential and field while a finer grid is in force; null on the standard
    // grid.
    const kestrum::FinerPotential* Finer() const { return m_finer.get(); }
    // Computes the finer grid's field from its potential; nothing on the standard grid.
    void ComputeFinerField();

    // Every change of the arrangement comes through one of these.
    void Randomize();
    void RestoreMinimum();
    // New: New's settings with the given number of charges, and a new arrangement.
    void StartNewSimulation(int electronCount = kestrum::NewElectronCount);
    // Open: New's settings with the file's number of charges, placed where the file says.
    void OpenArrangement(const kestrum::SavedArrangement& arrangement);
    // Open of a scenario: its settings, and its charges where it says with their pins. The
    // step takes back the settings, the charges and the pins; the palette and the picture
    // switches belong to the application.
    void OpenScenario(const kestrum::Scenario& scenario);
    // The Settings dialog's OK: every setting put into force, and a new arrangement.
    void ApplySettings(const kestrum::SimulationSettings& settings);
    // The arrangement was changed in place by its owner's own code (tests move charges so):
    // the results go out of date as after any edit. Not a step of the history.
    void ArrangementEdited();

    // The edits of the charges picture and the Toolbox, each a step of the history (a drag one
    // step from BeginDrag to EndDrag).
    void SetToolMode(int mode) override;
    void AddCharge(int x, int y) override;
    void RemoveCharge(int index) override;
    void MoveCharge(int index, int x, int y) override;
    void BeginDrag() override;
    void EndDrag() override;
    void PlaceCharge(int index, int x, int y) override;
    void TogglePin(int index) override;
    void TogglePinAll() override;

    // Undo and redo stop a running annealing or relaxation first; what they put back reaches
    // the windows and the results like any edit.
    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    // The name of the step Undo (Redo) would take back ("Move Charge"); empty for none.
    QString UndoText() const;
    QString RedoText() const;
    const QUndoStack& History() const { return m_history; }
    // The arrangement as it stands becomes where the history begins.
    void ForgetHistory();

    // The run state as the engine leaves it, read here so that nothing else reads the
    // simulation's flags.
    int RunState() const override;
    bool AnnealStopped() const override;
    bool RelaxStopped() const override;

    // The idle pass below its pause: at most one annealing slice, then at most one relaxation
    // slice, each only while requested, not stopped and with its window open. A part whose
    // window is missing drops its request.
    void RunIdleSlices();
    // One annealing level, unless the annealing has stopped; annealLevelRan follows.
    void AnnealSlice();
    // One relaxation iteration, unless the relaxation has stopped; relaxStepRan follows,
    // and potentialReady when the step converged.
    void RelaxSlice();
    // Live Potential's slice: relaxation steps until the run converges or the frame's budget
    // is spent, then one relaxStepRan(true), and potentialReady when the run converged.
    void RelaxFrame();

    int AnnealRequested() const { return m_bAnnealRequested; }
    int RelaxRequested() const { return m_bRelaxRequested; }
    // Set when a relaxation converges; enables Calculate Field.
    bool PotentialReady() const { return m_bPotentialReady != 0; }
    // Relaxation slices that ran a step since start-up; never reset.
    int RelaxSlices() const { return m_nRelaxSlices; }
    int RelaxRedrawPeriod() const { return m_nRelaxRedrawPeriod; }
    // Whether an annealing is requested and not stopped.
    bool Annealing() const;
    bool LivePotential() const { return m_bLive; }
    bool ExactPotential() const { return m_bExact; }
    // Whether the potential follows the charges by exact solves: Exact Potential, or a finer grid.
    bool SolvesExactly() const { return m_bExact || m_finer != nullptr; }
    // Whether the potential in the grids is the exact solve, not a relaxation's step.
    bool PotentialIsExact() const { return m_bPotentialExact; }
    // The run state as the Notebook reads it: the simulation's, except that the relaxation
    // Live Potential runs after each annealing level leaves it as the level left it (1), so
    // the table follows the levels as it does with Live Potential off.
    int NotebookRunState() const;
    // Milliseconds the idle calls should keep between them: a frame while an annealing runs,
    // so each level shows on screen (a level takes well under a millisecond); the display's
    // frame while Live Potential has a relaxation to follow, so the picture repaints at the
    // display's rate; else none.
    int IdleCallSpacing() const;
    // The display's frame period; a live relaxation frame spends at most half of it, and at most
    // LiveBudgetMicroseconds, on steps.
    void SetFramePeriod(int milliseconds);
    int FramePeriod() const { return m_nFramePeriod; }
    // Steps the last live relaxation frame ran.
    int LastFrameSteps() const { return m_nLastFrameSteps; }

    static constexpr int AnnealFrameMilliseconds = 20;
    static constexpr int LiveBudgetMicroseconds = 8000;

signals:
    // The grid the potential is computed on changed (Finer() is the new one), before its first
    // solve.
    void gridSideChanged();
    // An annealing slice ran a level (it may have converged: see annealStopped).
    void annealLevelRan();
    // A relaxation slice ran a step, `redrawDue` every RelaxRedrawPeriod() slices; or the exact
    // potential was put in force, with `redrawDue` set.
    void relaxStepRan(bool redrawDue);
    // The relaxation converged: Calculate Field may run.
    void potentialReady();
    // The stop test ended an annealing run in the level that just ran (after annealLevelRan).
    void annealingConverged();
    // The potential that Calculate Potential asked for is there: a relaxation converged after
    // `steps` steps, or with Exact Potential the exact potential was solved in `steps` solver
    // iterations. The potentials that follow the charges by themselves are not told here.
    void potentialConverged(int steps, bool exact);
    // The arrangement was replaced or edited by a command or by hand (not by annealing).
    void arrangementChanged();
    // Pins were set or removed; the positions stayed.
    void pinsChanged();
    // The names of the steps Undo and Redo would take back changed.
    void historyChanged();

private:
    enum class ArrangementChange { Randomized, NewSettings, MinimumRestored, Edited };
    void ChangedArrangement(ArrangementChange change);
    // Runs `change` on the simulation and records what it did as one step named `name`.
    void Record(const QString& name, ArrangementChange kind, const std::function<void()>& change);
    // One step from `before` to the arrangement as it stands now; nothing when nothing changed.
    void PushStep(const QString& name, const ArrangementSnapshot& before);
    // The annealing run going on becomes a step of its own.
    void CloseAnnealStep();
    // So do the annealing run and the drag going on.
    void CloseOpenSteps();
    // Undo's and redo's way back to a snapshot, told to the windows like any edit.
    void PutBack(const ArrangementSnapshot& snapshot);
    // Live Potential: the relaxation sets up again from the last potential, and runs while the
    // Potential Energy window is open to show it.
    void FollowArrangement();
    // Exact Potential: the exact potential of the arrangement as it stands, while the Potential
    // Energy window is open to show it.
    void FollowExactly();
    // Puts the exact potential in force; relaxStepRan(true) and potentialReady follow.
    void SolveExactly();
    // The potential is there: potentialConverged, if Calculate Potential waits for it.
    void PotentialConverged(int steps, bool exact);
    void CountRelaxSteps(int steps);

    kestrum::Simulation& m_simulation;
    WindowLookUps m_lookUps;
    int m_bAnnealRequested = 0;
    int m_bRelaxRequested = 0;
    int m_bPotentialReady = 0;
    int m_nRelaxSlices = 0;
    const int m_nRelaxRedrawPeriod = 2;
    bool m_bLive = false;
    bool m_bExact = false;
    bool m_bPotentialExact = false;
    // Relaxation steps since the relaxation last set up (from zero or from the last potential).
    int m_nRunSteps = 0;
    // Calculate Potential waits for its potential; a stop or an edit lets it go.
    bool m_bPotentialAwaited = false;
    // Its work arrays are made once, so a solve allocates nothing.
    kestrum::ExactSolver m_exactSolver;
    // The finer grid in force; null on the standard grid.
    std::unique_ptr<kestrum::FinerPotential> m_finer;
    // Whether the finer grid has been solved since it was made.
    bool m_bFinerSolved = false;
    // The last annealing level was followed by Live Potential, and nothing has reset the run
    // state since: a run state of 0 is the follow's, not the program's.
    bool m_bLevelFollowed = false;
    int m_nFramePeriod = 16;
    int m_nLastFrameSteps = 0;
    QUndoStack m_history;
    // Where the annealing run going on started, while its levels are not yet a step.
    std::optional<ArrangementSnapshot> m_annealStart;
    // Where the drag going on started.
    std::optional<ArrangementSnapshot> m_dragStart;
};
