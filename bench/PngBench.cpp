// SPDX-License-Identifier: GPL-3.0-or-later
// PNG encoding of the potential picture as kestrum-cli writes it: libpng's default (row
// filters chosen per row, zlib's default level) against its fast mode (no filters, level
// 3), on the potential of thirty annealed charges, 202 x 202 and at four times with the
// legend. The counter "bytes" is the size of the file.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "CliRun.h"
#include "PictureComposer.h"
#include "PngImage.h"
#include "Progress.h"
#include "Simulation.h"
#include "SimulationSettings.h"

using namespace kestrum;

namespace {

const Simulation& SettledPotential() {
    static const std::unique_ptr<Simulation> sim = [] {
        auto made = std::make_unique<Simulation>();
        StartLikeTheProgram(*made, 7);
        ApplySettings(*made, NewSimulationSettings(30));
        Progress quiet(Progress::Mode::Quiet, stderr);
        Anneal(*made, 100000, quiet, nullptr);
        Relax(*made, 1000000, quiet);
        return made;
    }();
    return *sim;
}

void BM_PotentialPng(benchmark::State& state) {
    const auto effort = static_cast<PngEffort>(state.range(0));
    PictureRequest request;
    request.grid = SettledPotential().FinePotential.data();
    request.palette = 4;
    request.scale = static_cast<int>(state.range(1));
    request.legend = request.scale > 1;
    const ComposedPicture picture = ComposePicture(request);
    std::size_t size = 0;
    for (auto _ : state) {
        std::string error;
        const std::string bytes = EncodePicturePng(picture, error, effort);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_PotentialPng)
    ->ArgNames({"fast", "scale"})
    ->Args({static_cast<int>(PngEffort::Small), 1})
    ->Args({static_cast<int>(PngEffort::Fast), 1})
    ->Args({static_cast<int>(PngEffort::Small), 4})
    ->Args({static_cast<int>(PngEffort::Fast), 4})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
