// SPDX-License-Identifier: GPL-3.0-or-later
// The enlarged picture fill: a 202 x 202 grid drawn by nearest neighbour into
// a square as large as a maximised window, through the shipped fill ("fast")
// and through a plain per-pixel ColorOf loop ("reference"), and the whole
// export picture at four times with its legend; and the equipotential lines (traced, labelled
// and drawn) of 128 annealed charges on the finest grid over a picture as large as an enlarged
// window, the overlay a drag at Finest redraws for every frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "FinerPotential.h"
#include "GridResolution.h"
#include "ImageFill.h"
#include "Palette.h"
#include "PictureComposer.h"
#include "PictureOverlays.h"
#include "Simulation.h"
#include "SimulationSettings.h"

using namespace kestrum;

namespace {

std::vector<float> Potential() {
    std::vector<float> grid(FineCells);
    std::mt19937 generator(5);
    std::uniform_real_distribution<float> values(0.0f, 1.0f);
    // Smooth bands with some noise, like a settled potential seen through a palette.
    for (int x = 0; x < FineGridSize; ++x) {
        for (int y = 0; y < FineGridSize; ++y) {
            grid[x * FineGridSize + y] =
                0.5f * static_cast<float>(x + y) / 402.0f + 0.1f * values(generator);
        }
    }
    return grid;
}

void ScaledFill(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const std::vector<float> grid = Potential();
    const Palette palette(Spectrum);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side);
    for (auto _ : state) {
        FillScaledPaletteImage(grid.data(), palette, side, pixels.data(), side);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}

void ScaledFillReference(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const std::vector<float> grid = Potential();
    const Palette palette(Spectrum);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side);
    for (auto _ : state) {
        for (int py = 0; py < side; ++py) {
            const int cellY = py * FineGridSize / side;
            for (int px = 0; px < side; ++px) {
                const int cellX = px * FineGridSize / side;
                pixels[py * side + px] =
                    ToRgb32(palette.ColorOf(grid[cellX * FineGridSize + cellY]));
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}

void ExportPicture(benchmark::State& state) {
    const std::vector<float> grid = Potential();
    PictureRequest request;
    request.grid = grid.data();
    request.palette = Spectrum;
    request.scale = 4;
    request.legend = true;
    for (auto _ : state) benchmark::DoNotOptimize(ComposePicture(request));
}

// The 802 x 802 exact potential of 128 charges annealed with New's settings, made once.
const std::vector<float>& FinestPotentialOf128() {
    static const std::vector<float> potential = [] {
        Simulation sim;
        sim.clockSeconds = [] { return 20240601LL; };
        ApplyNewSimulationSettings(sim, 128);
        sim.annealStopped = 0;
        for (int level = 0; level < 1000 && !sim.annealStopped; ++level) sim.AnnealStep();
        FinerPotential finer(401);
        finer.Solve(sim);
        const float* values = finer.Potential();
        return std::vector<float>(
            values, values + static_cast<std::size_t>(finer.FineSide()) * finer.FineSide());
    }();
    return potential;
}

// Everything the lines add to a frame at Finest: trace, labels and both strokes.
void FinestLines(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int levels = static_cast<int>(state.range(1));
    const std::vector<float>& potential = FinestPotentialOf128();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side, 0xff808080u);
    PictureOverlayWork work;
    for (auto _ : state) {
        work.DrawContours(potential.data(), FineSideOf(401), levels, {pixels.data(), side, side});
        benchmark::ClobberMemory();
    }
    state.counters["lines"] = static_cast<double>(work.Contours().lines.size());
    state.counters["points"] = static_cast<double>(work.Contours().points.size());
    state.counters["labels"] = static_cast<double>(work.Labels().size());
}

}  // namespace

BENCHMARK(FinestLines)
    ->Name("FinestLines/grid:802/n:128")
    ->Args({870, 20})
    ->Args({870, 10})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaledFill)->Name("ScaledFill/fast")->Arg(1000)->Arg(606)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaledFillReference)
    ->Name("ScaledFill/reference")
    ->Arg(1000)
    ->Arg(606)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ExportPicture)->Name("ExportPicture/4x/legend")->Unit(benchmark::kMicrosecond);
