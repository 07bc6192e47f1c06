// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the engine's hot paths. Every piece of work runs twice, once
// through the shipped kernel ("fast") and once through the plain scalar code
// it must match ("reference"), so each run measures its own speedups side by
// side; the summary at the end prints them with the goals. The exact potential is the
// exception: its "reference" is the relaxation run it replaces.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "EnergyKernel.h"
#include "EnergyReference.h"
#include "ExactPotential.h"
#include "FinerPotential.h"
#include "GridReference.h"
#include "GridResolution.h"
#include "ImageFill.h"
#include "ReferenceAnneal.h"
#include "ScaledSetUp.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

enum class Kernel { Reference, Fast };

constexpr long long kFixedClock = 20240601;

constexpr long long kInteriorCells = (CoarseGridSize - 2) * (CoarseGridSize - 2);

long long Pairs(int n) {
    return static_cast<long long>(n) * (n - 1) / 2;
}

// A repeatable arrangement of n charges inside the box.
void PlaceCharges(Simulation& sim, int n, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> inside(2.0f, 200.0f);
    sim.settings->SetElectronCount(n);
    for (int i = 0; i < n; ++i) {
        sim.chargeX[i] = inside(generator);
        sim.chargeY[i] = inside(generator);
    }
}

std::unique_ptr<Simulation> NewSimulation(int n) {
    auto sim = std::make_unique<Simulation>();
    sim->clockSeconds = [] { return kFixedClock; };
    sim->settings->SetElectronCount(n);
    sim->Randomize();
    return sim;
}

void EnergyWork(benchmark::State& state, Kernel kernel, int n) {
    auto sim = NewSimulation(0);
    PlaceCharges(*sim, n, 7);
    const kestrum::WallCharges walls{10.0f, 10.0f, 10.0f, 10.0f};
    for (auto _ : state) {
        const float e =
            kernel == Kernel::Fast
                ? kestrum::FastEnergy(sim->chargeX.data(), sim->chargeY.data(), n, walls)
                : kestrum::ReferenceEnergy(sim->chargeX.data(), sim->chargeY.data(), n, walls);
        benchmark::DoNotOptimize(e);
    }
    state.SetItemsProcessed(state.iterations() * Pairs(n));
}

void PairTermWork(benchmark::State& state, Kernel kernel, int n) {
    auto sim = NewSimulation(0);
    PlaceCharges(*sim, n, 7);
    for (auto _ : state) {
        const double sum =
            kernel == Kernel::Fast
                ? kestrum::FastPairSum(sim->chargeX.data(), sim->chargeY.data(), n)
                : kestrum::ReferencePairSum(sim->chargeX.data(), sim->chargeY.data(), n);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Pairs(n));
}

void AnnealWork(benchmark::State& state, Kernel kernel, int n) {
    auto sim = NewSimulation(n);
    sim->settings->trialsPerTemperature = 50;
    for (auto _ : state) {
        kernel == Kernel::Fast ? sim->AnnealStep() : ReferenceAnnealStep(*sim);
        // A long run cools toward zero temperature; start afresh now and then
        // so every level measured is an ordinary one.
        if (sim->annealLevel >= 100) {
            state.PauseTiming();
            sim->Randomize();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * 51 * Pairs(n));
}

void RelaxWork(benchmark::State& state, Kernel kernel, int method) {
    auto sim = NewSimulation(9);
    // No convergence and no finish-up sweeps: every step is an ordinary one.
    sim->settings->SetRelaxationParameters(method, 0, 0.0f);
    sim->potentialValid = 0;
    for (auto _ : state) {
        kernel == Kernel::Fast ? sim->RelaxStep() : kestrum::ReferenceRelaxStep(*sim);
    }
    state.SetItemsProcessed(state.iterations() * 2 * (CoarseGridSize - 2) * (CoarseGridSize - 2));
}

// n charges annealed with New's settings until a level moves none of them (or 1000 levels),
// made once per n.
const Simulation& AnnealedSimulation(int n) {
    static std::map<int, std::unique_ptr<Simulation>> made;
    std::unique_ptr<Simulation>& sim = made[n];
    if (!sim) {
        sim = std::make_unique<Simulation>();
        sim->clockSeconds = [] { return kFixedClock; };
        ApplyNewSimulationSettings(*sim, n);
        sim->annealStopped = 0;
        for (int level = 0; level < 1000 && !sim->annealStopped; ++level) sim->AnnealStep();
    }
    return *sim;
}

// A simulation of its own with the charges of AnnealedSimulation(n), New's settings for n
// charges, so a bench may change it.
std::unique_ptr<Simulation> CopyOfAnnealed(int n) {
    const Simulation& annealed = AnnealedSimulation(n);
    auto sim = NewSimulation(0);
    ApplyNewSimulationSettings(*sim, n);
    sim->chargeX = annealed.chargeX;
    sim->chargeY = annealed.chargeY;
    return sim;
}

// The solver's iterations per call, a column of the report.
void ReportIterations(benchmark::State& state, long long iterations) {
    state.counters["iterations"] =
        static_cast<double>(iterations) / static_cast<double>(state.iterations());
}

// The grid side and the charges of a finer-grid bench, whose argument is side * 1000 + n.
struct GridArgument {
    int side;
    int n;
    explicit GridArgument(int argument) : side(argument / 1000), n(argument % 1000) {}
};

// The exact potential of n annealed charges ("fast"), against the run that New's settings
// make (Jacobi to the tolerance 0.0005, then 50 finish-up sweeps) from the set-up to its
// own stop ("reference"), both with the shipped code.
void ExactWork(benchmark::State& state, Kernel kernel, int n) {
    auto sim = CopyOfAnnealed(n);
    ExactSolver solver;
    long long iterations = 0;
    for (auto _ : state) {
        if (kernel == Kernel::Fast) {
            iterations += ApplyExactPotential(*sim, solver).iterations;
        } else {
            const int before = sim->relaxIterations;
            sim->potentialValid = 0;
            sim->relaxStopped = 0;
            while (!sim->relaxStopped) sim->RelaxStep();
            iterations += (sim->relaxIterations - before) / 2;
        }
    }
    ReportIterations(state, iterations);
    state.SetItemsProcessed(state.iterations() * kInteriorCells);
}

// The exact potential of n annealed charges on a finer grid of `side` cells a side, each
// charge holding the same 6 x 6 box pixels ("fast"), against the standard grid's exact
// solve of the same charges ("reference"). The argument is side * 1000 + n.
void ExactGridWork(benchmark::State& state, Kernel kernel, int argument) {
    const auto [side, n] = GridArgument(argument);
    auto sim = CopyOfAnnealed(n);
    long long iterations = 0;
    if (kernel == Kernel::Fast) {
        ExactSolver solver(side);
        std::vector<float> grid(static_cast<size_t>(side) * side);
        for (auto _ : state) {
            WriteSetUpGridOfSide(*sim, side, grid.data());
            iterations += solver.SolveSetUp(grid.data(), grid.data()).iterations;
            benchmark::ClobberMemory();
        }
    } else {
        ExactSolver solver;
        for (auto _ : state) iterations += ApplyExactPotential(*sim, solver).iterations;
    }
    ReportIterations(state, iterations);
    const long long interior = static_cast<long long>(side - 2) * (side - 2);
    state.SetItemsProcessed(state.iterations() *
                            (kernel == Kernel::Fast ? interior : kInteriorCells));
}

// FinerPotential's exact solve and field of n annealed charges on a grid of `side` cells a
// side ("fast"), against the standard grid's exact solve, interpolation and field of the same
// charges ("reference"). The argument is side * 1000 + n.
void FinerWork(benchmark::State& state, Kernel kernel, int argument) {
    const auto [side, n] = GridArgument(argument);
    auto sim = CopyOfAnnealed(n);
    long long iterations = 0;
    if (kernel == Kernel::Fast) {
        FinerPotential finer(side);
        for (auto _ : state) {
            iterations += finer.Solve(*sim).iterations;
            finer.ComputeField();
            benchmark::ClobberMemory();
        }
    } else {
        ExactSolver solver;
        for (auto _ : state) {
            iterations += ApplyExactPotential(*sim, solver).iterations;
            sim->UpdateField();
            benchmark::ClobberMemory();
        }
    }
    ReportIterations(state, iterations);
    const int measured = kernel == Kernel::Fast ? side : CoarseGridSize;
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(measured - 2) *
                            (measured - 2));
}

// A settled potential for the fine-grid work.
std::unique_ptr<Simulation> RelaxedSimulation() {
    auto sim = NewSimulation(9);
    sim->settings->SetRelaxationParameters(RelaxDirectSor, 0, 0.0f);
    sim->potentialValid = 0;
    for (int step = 0; step < 200; ++step) sim->RelaxStep();
    sim->UpdateField();
    return sim;
}

void InterpolateWork(benchmark::State& state, Kernel kernel) {
    auto sim = RelaxedSimulation();
    for (auto _ : state) {
        if (kernel == Kernel::Fast) {
            sim->InterpolateFine(sim->PotentialGrid.data(), sim->FinePotential.data());
        } else {
            kestrum::ReferenceInterpolateFine(sim->PotentialGrid.data(), sim->FinePotential.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * FineCells);
}

void FieldWork(benchmark::State& state, Kernel kernel) {
    auto sim = RelaxedSimulation();
    for (auto _ : state) {
        if (kernel == Kernel::Fast) {
            sim->ComputeField(sim->FinePotential.data(), sim->FieldStrength.data());
        } else {
            kestrum::ReferenceComputeField(sim->FinePotential.data(), sim->FieldStrength.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * FineCells);
}

void ImageFillWork(benchmark::State& state, Kernel kernel) {
    auto sim = RelaxedSimulation();
    const Palette palette(Earth);
    std::vector<std::uint32_t> pixels(FineCells);
    for (auto _ : state) {
        if (kernel == Kernel::Fast) {
            FillPaletteImage(sim->FinePotential.data(), palette, pixels.data(), FineGridSize);
        } else {
            kestrum::ReferenceFillPaletteImage(sim->FinePotential.data(), palette, pixels.data(),
                                               FineGridSize);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * FineCells);
}

// One row per piece of work: its name, what an item is, how to run it, and
// its goals (a speedup over the reference, a time per call, or both).
struct Work {
    std::string name;
    const char* item;
    void (*run)(benchmark::State&, Kernel, int);
    int argument;
    double goalSpeedup;  // 0: none
    double goalMicros;   // median time per call; 0: none
};

const std::vector<Work>& WorkTable() {
    static const std::vector<Work> table = {
        {"PairTerm/n:128", "pair", PairTermWork, 128, 0, 0},
        {"ComputeEnergy/n:9", "pair", EnergyWork, 9, 0, 0},
        {"ComputeEnergy/n:32", "pair", EnergyWork, 32, 0, 0},
        {"ComputeEnergy/n:128", "pair", EnergyWork, 128, 8.0, 0},
        {"AnnealStep/n:9/trials:50", "pair", AnnealWork, 9, 0, 0},
        {"AnnealStep/n:128/trials:50", "pair", AnnealWork, 128, 0, 300.0},
        // A relaxation step includes building the fine grid.
        {"RelaxStep/Jacobi", "cell", RelaxWork, RelaxDirectSor, 6.0, 22.0},
        {"RelaxStep/GaussSeidel", "cell", RelaxWork, RelaxNormal, 5.0, 35.0},
        {"RelaxStep/OverRelaxed", "cell", RelaxWork, RelaxDirectional, 5.0, 35.0},
        // The exact potential: its time per solve, and its speed-up over the documented
        // run to that run's own (far less accurate) stop.
        {"ExactPotential/n:30", "cell", ExactWork, 30, 15.0, 300.0},
        {"ExactPotential/n:128", "cell", ExactWork, 128, 15.0, 300.0},
        // The same on the finer grids, against the standard grid's exact solve: ns/item per
        // interior cell stays level while the time grows no faster than the cells.
        {"ExactPotential/grid:201/n:30", "cell", ExactGridWork, 201030, 0, 3000.0},
        {"ExactPotential/grid:201/n:128", "cell", ExactGridWork, 201128, 0, 3000.0},
        {"ExactPotential/grid:401/n:30", "cell", ExactGridWork, 401030, 0, 12000.0},
        {"ExactPotential/grid:401/n:128", "cell", ExactGridWork, 401128, 0, 12000.0},
        // A resolution's whole exact potential and field, against the standard grid's, for
        // the growth of the time with the cells (401 : 201 : 101 after the table).
        {"FinerPotential/grid:101/n:30", "cell", FinerWork, 101030, 0, 0},
        {"FinerPotential/grid:201/n:30", "cell", FinerWork, 201030, 0, 0},
        {"FinerPotential/grid:401/n:30", "cell", FinerWork, 401030, 0, 0},
        {"FinerPotential/grid:101/n:128", "cell", FinerWork, 101128, 0, 0},
        {"FinerPotential/grid:201/n:128", "cell", FinerWork, 201128, 0, 0},
        {"FinerPotential/grid:401/n:128", "cell", FinerWork, 401128, 0, 0},
        {"InterpolateFine", "cell",
         [](benchmark::State& s, Kernel k, int) { InterpolateWork(s, k); }, 0, 0, 0},
        {"ComputeField", "cell", [](benchmark::State& s, Kernel k, int) { FieldWork(s, k); }, 0, 0,
         0},
        {"ImageFill/202x202", "cell",
         [](benchmark::State& s, Kernel k, int) { ImageFillWork(s, k); }, 0, 0, 200.0},
    };
    return table;
}

double Smallest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double Largest(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

const char* KernelSuffix(Kernel k) {
    return k == Kernel::Fast ? "/fast" : "/reference";
}

void RegisterAll() {
    for (const Work& work : WorkTable()) {
        for (const Kernel kernel : {Kernel::Reference, Kernel::Fast}) {
            const auto run = work.run;
            const int argument = work.argument;
            benchmark::RegisterBenchmark(
                (work.name + KernelSuffix(kernel)).c_str(),
                [run, kernel, argument](benchmark::State& state) { run(state, kernel, argument); })
                ->Unit(benchmark::kMicrosecond)
                ->ComputeStatistics("min", Smallest)
                ->ComputeStatistics("max", Largest);
        }
    }
}

// Times per call in microseconds: min, median and max over the repetitions
// (all three the same value for a single run).
struct Spread {
    double min = 0, median = 0, max = 0;
    // Processor time of the median: on a busy machine it shows what the
    // wall-clock figures lose to other processes.
    double cpuMedian = 0;
    bool seen = false;
};

// The console table, followed by the side-by-side summary.
class SpeedupReporter : public benchmark::ConsoleReporter {
public:
    SpeedupReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            Spread& spread = m_spreads[run.run_name.function_name];
            const double micros = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Iteration) {
                // Single runs: the spread of what was seen so far, until aggregates arrive.
                if (!spread.seen) spread.min = spread.median = spread.max = micros;
                if (!spread.seen) spread.cpuMedian = run.GetAdjustedCPUTime();
                spread.min = std::min(spread.min, micros);
                spread.max = std::max(spread.max, micros);
                spread.seen = true;
            } else if (run.aggregate_name == "median") {
                spread.median = micros;
                spread.cpuMedian = run.GetAdjustedCPUTime();
            } else if (run.aggregate_name == "min") {
                spread.min = micros;
            } else if (run.aggregate_name == "max") {
                spread.max = micros;
            }
        }
    }

    void Finalize() override {
        std::FILE* out = stdout;
        std::fflush(out);
        std::fprintf(out,
                     "\nSide by side, wall-clock microseconds per call as min / median / max "
                     "(fast cpu: processor time of the median; energy kernel: %s)\n",
                     kestrum::EnergyKernelTarget());
        // Other work on the machine slows the wall-clock figures; say how much there was.
        double load[3];
        if (getloadavg(load, 3) == 3) {
            std::fprintf(out, "Load average at the end: %.2f %.2f %.2f (1, 5, 15 minutes)\n",
                         load[0], load[1], load[2]);
        }
        std::fprintf(out, "%-30s %-26s %-26s %8s %9s %10s  %s\n", "work", "reference", "fast",
                     "speedup", "fast cpu", "ns/item", "goal");
        for (const Work& work : WorkTable()) {
            const auto ref = m_spreads.find(work.name + KernelSuffix(Kernel::Reference));
            const auto fast = m_spreads.find(work.name + KernelSuffix(Kernel::Fast));
            if (ref == m_spreads.end() || fast == m_spreads.end()) continue;
            const Spread& r = ref->second;
            const Spread& f = fast->second;
            const double speedup = r.median / f.median;
            const double items = ItemsPerCall(work);
            char refText[64];
            char fastText[64];
            std::snprintf(refText, sizeof refText, "%.2f / %.2f / %.2f", r.min, r.median, r.max);
            std::snprintf(fastText, sizeof fastText, "%.2f / %.2f / %.2f", f.min, f.median, f.max);
            std::string goal;
            if (work.goalSpeedup > 0) {
                goal = ">= " + Format(work.goalSpeedup) +
                       "x: " + (speedup >= work.goalSpeedup ? "met" : "missed");
            }
            if (work.goalMicros > 0) {
                goal += std::string(goal.empty() ? "" : ", ") + "<= " + Format(work.goalMicros) +
                        " us: " + (f.median <= work.goalMicros ? "met" : "missed");
            }
            std::fprintf(out, "%-30s %-26s %-26s %7.2fx %9.2f %10.3f  %s\n", work.name.c_str(),
                         refText, fastText, speedup, f.cpuMedian, 1000.0 * f.median / items,
                         goal.c_str());
        }
        PrintResolutionRatios(out);
        std::fflush(out);
    }

private:
    // FinerPotential's median times at 401 and 201 cells a side against 101, beside the
    // ratio of their interior cells.
    void PrintResolutionRatios(std::FILE* out) const {
        for (const int n : {30, 128}) {
            double micros[3] = {};
            double cells[3] = {};
            bool complete = true;
            for (int k = 0; k < 3; ++k) {
                const int side = kGridSides[k];
                const std::string name = "FinerPotential/grid:" + std::to_string(side) +
                                         "/n:" + std::to_string(n) + KernelSuffix(Kernel::Fast);
                const auto found = m_spreads.find(name);
                if (found == m_spreads.end()) {
                    complete = false;
                    break;
                }
                micros[k] = found->second.median;
                cells[k] = static_cast<double>(side - 2) * (side - 2);
            }
            if (!complete) continue;
            std::fprintf(out,
                         "FinerPotential n:%d, 401 : 201 : 101 cells a side: time %.2f : %.2f : 1, "
                         "cells %.2f : %.2f : 1\n",
                         n, micros[2] / micros[0], micros[1] / micros[0], cells[2] / cells[0],
                         cells[1] / cells[0]);
        }
    }

    static double ItemsPerCall(const Work& work) {
        if (work.run == EnergyWork || work.run == PairTermWork) {
            return static_cast<double>(Pairs(work.argument));
        }
        if (work.run == AnnealWork) return 51.0 * static_cast<double>(Pairs(work.argument));
        if (work.run == RelaxWork) return 2.0 * kInteriorCells;
        if (work.run == ExactWork) return kInteriorCells;
        if (work.run == ExactGridWork || work.run == FinerWork) {
            const double side = work.argument / 1000;
            return (side - 2) * (side - 2);
        }
        return FineCells;
    }
    static std::string Format(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }

    std::map<std::string, Spread> m_spreads;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::AddCustomContext("energy_kernel", kestrum::EnergyKernelTarget());
    RegisterAll();
    SpeedupReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
