// SPDX-License-Identifier: GPL-3.0-or-later
// The overlays of the pictures and the annealing plot: tracing the
// equipotential lines of a settled potential of nine charges at 5, 10 and 20
// levels, the field arrows, both drawn whole (traced, labelled and drawn) over
// the one-to-one picture and over one filling a window three times as large,
// and the plot picture of a short and of a very long run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "AnnealingPlot.h"
#include "AnnealingSeries.h"
#include "Contours.h"
#include "FieldArrows.h"
#include "FieldProbe.h"
#include "PictureOverlays.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

// Nine charges at random, relaxed until the relaxation converges, as after Calculate Potential.
const std::vector<float>& SettledPotential() {
    static const std::vector<float> potential = [] {
        auto sim = std::make_unique<Simulation>();
        sim->clockSeconds = [] { return 2026LL; };
        sim->settings->SetElectronCount(9);
        sim->Randomize();
        sim->relaxStopped = 0;
        for (int step = 0; step < 100000 && !sim->relaxStopped; ++step) sim->RelaxStep();
        return std::vector<float>(sim->FinePotential.begin(), sim->FinePotential.end());
    }();
    return potential;
}

void TraceLines(benchmark::State& state) {
    const std::vector<float>& potential = SettledPotential();
    const int levels = static_cast<int>(state.range(0));
    ContourSet contours;
    for (auto _ : state) {
        TraceContours(potential.data(), levels, contours);
        benchmark::DoNotOptimize(contours.points.data());
    }
    state.counters["points"] = static_cast<double>(contours.points.size());
    state.counters["lines"] = static_cast<double>(contours.lines.size());
}

void FindArrows(benchmark::State& state) {
    const std::vector<float>& potential = SettledPotential();
    const float maximum = FieldMaximum(potential.data());
    std::vector<FieldArrow> arrows;
    for (auto _ : state) {
        FieldArrowsOf(potential.data(), maximum, arrows);
        benchmark::DoNotOptimize(arrows.data());
    }
    state.counters["arrows"] = static_cast<double>(arrows.size());
}

// What a paint of the picture adds for its overlay: everything but the palette fill.
void DrawLines(benchmark::State& state) {
    const std::vector<float>& potential = SettledPotential();
    const int side = static_cast<int>(state.range(0));
    const int levels = static_cast<int>(state.range(1));
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side, 0xff808080u);
    PictureOverlayWork work;
    for (auto _ : state) {
        work.DrawContours(potential.data(), levels, {pixels.data(), side, side});
        benchmark::ClobberMemory();
    }
    state.counters["labels"] = static_cast<double>(work.Labels().size());
}

void DrawArrows(benchmark::State& state) {
    const std::vector<float>& potential = SettledPotential();
    const float maximum = FieldMaximum(potential.data());
    const int side = static_cast<int>(state.range(0));
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side, 0xff808080u);
    PictureOverlayWork work;
    for (auto _ : state) {
        work.DrawArrows(potential.data(), maximum, {pixels.data(), side, side});
        benchmark::ClobberMemory();
    }
}

void PlotPicture(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    AnnealingSeries series;
    double temperature = 1.7;
    for (int level = 1; level <= levels; ++level) {
        temperature *= 0.9999;
        NotebookRow row;
        row.temperature = static_cast<float>(temperature);
        row.energy = static_cast<float>(400.0 + 30.0 * std::exp(-level / 1000.0));
        series.Add(level, row);
    }
    for (auto _ : state) benchmark::DoNotOptimize(ComposeAnnealingPlot(series, 1));
}

}  // namespace

BENCHMARK(TraceLines)
    ->Name("Overlays/TraceLines/levels")
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FindArrows)->Name("Overlays/FindArrows")->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawLines)
    ->Name("Overlays/DrawLines/side,levels")
    ->Args({202, 10})
    ->Args({202, 20})
    ->Args({606, 10})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawArrows)
    ->Name("Overlays/DrawArrows/side")
    ->Arg(202)
    ->Arg(606)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PlotPicture)
    ->Name("AnnealingPlot/levels")
    ->Arg(40)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
