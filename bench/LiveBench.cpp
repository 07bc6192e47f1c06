// SPDX-License-Identifier: GPL-3.0-or-later
// The relaxation behind Live Potential: one of 30 annealed charges moved 5
// pixels, then relaxed to the tolerance from the last potential ("warm") and,
// for comparison, from zero ("cold"), with New's settings in each scheme. The
// counters give the steps to the tolerance (finish-up sweeps not counted) and
// the time per step; the time per iteration is the relaxation that follows the
// move, finish-up sweeps included, which a live frame runs within its 8 ms.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "Simulation.h"

using namespace kestrum;

namespace {

struct Settled {
    std::unique_ptr<Simulation> sim;
    CoarseGrid potential{};
    std::array<float, MaxCharges> chargeX{};
    std::array<float, MaxCharges> chargeY{};
};

void RelaxToTolerance(Simulation& sim) {
    sim.relaxStopped = 0;
    while (!sim.relaxStopped) sim.RelaxStep();
}

// 30 charges annealed with New's settings in the given scheme, and their potential as a live run
// leaves it: relaxed from zero, then settled by a warm start of its own.
Settled SettledThirty(int method) {
    Settled settled;
    settled.sim = std::make_unique<Simulation>();
    Simulation& sim = *settled.sim;
    sim.clockSeconds = [] { return 2026LL; };
    ApplyNewSimulationSettings(sim, 30);
    sim.settings->relaxMethod = method;
    sim.annealStopped = 0;
    for (int level = 0; level < 1000 && !sim.annealStopped; ++level) sim.AnnealStep();
    sim.potentialValid = 0;
    RelaxToTolerance(sim);
    sim.WarmStartRelaxation();
    RelaxToTolerance(sim);
    settled.potential = sim.PotentialGrid;
    settled.chargeX = sim.chargeX;
    settled.chargeY = sim.chargeY;
    return settled;
}

void FollowFiveMove(benchmark::State& state, bool warm) {
    Settled settled = SettledThirty(static_cast<int>(state.range(0)));
    Simulation& sim = *settled.sim;
    const int finishup = sim.settings->finishupIterations;
    long long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sim.chargeX = settled.chargeX;
        sim.chargeY = settled.chargeY;
        sim.PotentialGrid = settled.potential;
        const int x = static_cast<int>(sim.chargeX[0]);
        sim.MoveCharge(0, x > 100 ? x - 5 : x + 5, static_cast<int>(sim.chargeY[0]));
        const int iterationsBefore = sim.relaxIterations;
        state.ResumeTiming();
        if (warm)
            sim.WarmStartRelaxation();
        else
            sim.SetUpRelaxation();
        RelaxToTolerance(sim);
        steps += (sim.relaxIterations - iterationsBefore) / 2 - finishup;
    }
    const double perRestart = static_cast<double>(steps) / static_cast<double>(state.iterations());
    state.counters["steps"] = perRestart;
    // Processor time per step: each finish-up sweep is two half-sweeps, a step of its own.
    const double stepsTimed = perRestart + finishup;
    state.counters["step_time"] =
        benchmark::Counter(stepsTimed * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Warm(benchmark::State& state) {
    FollowFiveMove(state, true);
}
void Cold(benchmark::State& state) {
    FollowFiveMove(state, false);
}

}  // namespace

// Argument: the scheme (0 Jacobi as New sets it, 1 Gauss-Seidel, 2 over-relaxation).
BENCHMARK(Warm)->Name("LiveFollow/move5/warm")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(Cold)->Name("LiveFollow/move5/cold")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
