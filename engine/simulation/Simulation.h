// SPDX-License-Identifier: GPL-3.0-or-later
// The one simulation of the program: up to 128 equal point charges in a square
// box with charged walls, the annealing search for their lowest-energy
// arrangement, and the relaxation of the potential on a grid.
//
// Storage is single precision; every formula is evaluated in double precision
// and rounded to float exactly where a value is stored. Fields are public on
// purpose: windows, dialogs, the command-line tool and the tests all read and
// drive the same state, on one thread, without locks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "SimulationSettings.h"

namespace kestrum {

class WavefrontSweeps;

constexpr int MaxCharges = 128;
// Side of the box in pixels; the walls are the lines x = 0, x = 202, y = 0, y = 202.
constexpr int BoxSize = 202;
// The relaxation grid has a spacing of two box pixels; cell (i, j) is box point (2i, 2j).
constexpr int CoarseGridSize = 101;
constexpr int CoarseCells = CoarseGridSize * CoarseGridSize;
// The fine grid has one cell per box pixel.
constexpr int FineGridSize = 202;
constexpr int FineCells = FineGridSize * FineGridSize;

// Grids are stored x-major: cell (x, y) of an N x N grid is element x * N + y.
using CoarseGrid = std::array<float, CoarseCells>;
using FineGrid = std::array<float, FineCells>;

// Mouse tools of the Electron Charges view. No Toolbox button selects ToolUnused; it is
// accepted and acts like ToolNone.
enum ToolMode : int {
    ToolNone = 0,
    ToolAdd = 1,
    ToolRemove = 2,
    ToolPin = 3,
    ToolUnused = 4,
    ToolMove = 5,
};

class Simulation {
public:
    Simulation();
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Clears every slot and the run state, derives the relaxation switches and
    // places the charges at random.
    void Reset();
    // New random positions for the unpinned charges, a new best arrangement, a
    // new starting temperature and step.
    void Randomize();
    // A run starts from the charges where they stand: their energy, which is also the best
    // seen, and the starting temperature and step that follow from it.
    void StartFromArrangement();

    float ComputeEnergy() const;

    // One annealing level: trialsPerTemperature Metropolis trials at one temperature.
    void AnnealStep();
    void KeepMinimum();
    void RestoreMinimum();
    // Folds one charge's coordinates back into the box after a trial move.
    void ConstrainToBox(float& x, float& y) const;
    void FillRandomBuffer(int count);

    // One relaxation iteration (two half-sweeps) with convergence test.
    void RelaxStep();
    void SetUpRelaxation();
    // Sets the relaxation up for the charges as they stand, going on from the last potential
    // instead of from zero: the walls are written again, the blocks of the charges are held,
    // and the cells held before that no block holds now are let go. The steps that follow are
    // ordinary RelaxSteps; they converge once every cell, not only the mean, meets the
    // tolerance.
    void WarmStartRelaxation();
    void FinishRelaxStep();
    // Writes the grid a set-up would start from for the charges and walls as they stand: 0
    // inside, the 3 x 3 block of every charge held at 1.0, the walls written last. Reads
    // nothing of the relaxation's state.
    void WriteSetUpGrid(float* grid) const;
    // Sets the relaxation switches from the settings' relaxMethod, as every set-up does.
    void DeriveRelaxSwitches();

    // Doubles the 101 x 101 source grid onto the 202 x 202 target grid.
    void InterpolateFine(const float* source, float* target) const;
    // Gradient magnitude of a 202 x 202 potential, normalised to 0..1.
    void ComputeField(const float* source, float* target) const;
    void NormaliseField(float* values) const;
    // Recomputes FieldStrength from FinePotential when the potential is valid.
    void UpdateField();

    // Charge-list edits; callers check the 128-charge limit and their indices.
    void AddCharge(float x, float y);
    void RemoveCharge(int index);
    void MoveCharge(int index, int x, int y);
    void TogglePin(int index);
    void ClearPins();
    void TogglePinAll();

    void SetToolMode(int mode);
    void SetTemperature(float t);
    void SetCoolingSlowness(float s);

    // A uniform float in 0..1, both ends included, from a 15-bit generator.
    float UniformRandom();
    // Seeds the generator with clockSeconds().
    void SeedRandom();

    int GetElectronCount() const { return settings->electronCount; }
    float GetChargeX(int i) const { return chargeX[i]; }
    float GetChargeY(int i) const { return chargeY[i]; }
    // Display coordinates: the origin at box pixel (100, 100), Y growing upward.
    float GetDisplayX(int i) const;
    float GetDisplayY(int i) const;
    float GetTemperature() const { return temperature; }
    float GetCoolingSlowness() const { return coolingSlowness; }
    float GetStepSize() const { return stepX; }
    float GetEnergy() const { return energy; }
    float GetRelaxChange() const { return relaxChange; }
    int GetAnnealLevel() const { return annealLevel < 0 ? 0 : annealLevel; }
    int GetRelaxIterations() const { return relaxIterations < 0 ? 0 : relaxIterations; }
    int GetRunState() const { return runState; }
    int GetToolMode() const { return toolMode; }

    // The clock that seeds the generator, in whole seconds. Replace it to make
    // a run repeatable.
    std::function<long long()> clockSeconds;

    float relaxChange = 0.0f;
    // A ToolMode.
    int toolMode = ToolNone;
    std::unique_ptr<SimulationSettings> settings;
    int relaxStopped = 1;
    int annealStopped = 1;
    std::array<float, MaxCharges> chargeX{};
    std::array<float, MaxCharges> chargeY{};
    std::array<float, MaxCharges> bestX{};
    std::array<float, MaxCharges> bestY{};
    FineGrid FieldStrength{};
    CoarseGrid PotentialGrid{};
    FineGrid FinePotential{};
    std::array<int, MaxCharges> pinned{};
    // The current trial's uniform numbers, two per charge; reused from trial to trial.
    std::array<float, 2 * MaxCharges> randomBuffer{};
    float energy = 0.0f;
    float bestEnergy = 0.0f;
    int annealLevel = 0;
    int relaxIterations = 0;
    // 0 idle, 1 annealing, 2 relaxing.
    int runState = 0;
    float temperature = 0.0f;
    float coolingSlowness = 0.0f;
    float stepX = 0.0f;
    float stepY = 0.0f;

    // Working state of the annealing level.
    std::array<float, MaxCharges> levelStartX{};
    std::array<float, MaxCharges> levelStartY{};
    std::array<float, MaxCharges> trialSaveX{};
    std::array<float, MaxCharges> trialSaveY{};
    float acceptedEnergy = 0.0f;
    int trialCount = 0;
    int acceptedCount = 0;
    float acceptanceRatio = 0.0f;
    float largestDisplacement = 0.0f;

    // Relaxation switches: Gauss-Seidel instead of Jacobi, and over-relaxation.
    int inPlaceSweep = 0;
    int overRelax = 0;
    int potentialValid = 0;
    // Set by a warm start, cleared by a set-up: the run converges only when no cell changes by
    // more than the tolerance, besides the mean change.
    int warmStarted = 0;
    CoarseGrid SweepGrid{};
    CoarseGrid HalfSweepGrid{};
    // Extra plain sweeps still to run before the next copy to PotentialGrid.
    std::int16_t finishupSweeps = 0;

private:
    void HoldChargesAndWriteWalls(float* grid) const;
    void CompactCharges(int removed);
    void RunFinishupSweeps();
    void PublishRelaxStep();

    std::uint32_t m_randomState = 1;
    // Working grids of the in-place sweeps; made once, so a step allocates nothing.
    std::unique_ptr<WavefrontSweeps> m_wavefront;
};

}  // namespace kestrum
