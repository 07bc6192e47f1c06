// SPDX-License-Identifier: GPL-3.0-or-later
// The enlarged picture fill: a 202 x 202 grid drawn by nearest neighbour into
// a square as large as a maximised window, through the shipped fill ("fast")
// and through a plain per-pixel ColorOf loop ("reference"), and the whole
// export picture at four times with its legend.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "ImageFill.h"
#include "Palette.h"
#include "PictureComposer.h"
#include "Simulation.h"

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

}  // namespace

BENCHMARK(ScaledFill)->Name("ScaledFill/fast")->Arg(1000)->Arg(606)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaledFillReference)
    ->Name("ScaledFill/reference")
    ->Arg(1000)
    ->Arg(606)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ExportPicture)->Name("ExportPicture/4x/legend")->Unit(benchmark::kMicrosecond);
