// SPDX-License-Identifier: GPL-3.0-or-later
// kestrum-cli: the Kestrum simulation without a display. Starts like the
// program, applies the options, runs what was asked and writes the files.
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AnnealingPlot.h"
#include "ArrangementFile.h"
#include "AtomicFile.h"
#include "CliOptions.h"
#include "CliRun.h"
#include "ColourLegend.h"
#include "ExactPotential.h"
#include "FieldProbe.h"
#include "FinerPotential.h"
#include "GridData.h"
#include "MessageText.h"
#include "NotebookExport.h"
#include "OutputIdentity.h"
#include "PictureComposer.h"
#include "PngImage.h"
#include "Progress.h"
#include "Simulation.h"
#include "SimulationFile.h"
#include "Summary.h"
#include "TemporaryFiles.h"

using namespace kestrum;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitWriteFailed = 1;
constexpr int kExitBadOption = 2;

// One requested output: where it goes, the file open for it from the start of
// the run, and how its bytes are made once the run is over. The notebook has no
// such function: its lines are written as the levels run.
struct Output {
    const char* option;
    std::string path;
    std::function<std::string(std::string& error)> finalBytes;
    OutputFile file;
};

// The potential and the field the outputs are made of: the simulation's own 202 x 202 grids
// on the standard grid, a finer grid's where one was asked for.
struct ShownGrids {
    const Simulation& sim;
    const FinerPotential* finer = nullptr;

    int Side() const { return finer ? finer->FineSide() : FineGridSize; }
    const float* Potential() const { return finer ? finer->Potential() : sim.FinePotential.data(); }
    const float* Field() const { return finer ? finer->Field() : sim.FieldStrength.data(); }
    // What turns the field's central differences into a strength per 2 box pixels, the
    // standard grid's unit.
    double PerTwoPixels() const { return finer ? finer->PerTwoPixels() : 1.0; }
};

// What both pictures take from the options: the palette, the scale, and the legend with its
// title (`legendTitle`) while --units is given.
PictureRequest RequestFor(const float* grid, const char* legendTitle, const ShownGrids& grids,
                          const CliOptions& options) {
    PictureRequest request;
    request.grid = grid;
    request.gridSide = grids.Side();
    request.palette = options.palette;
    request.scale = options.pictureScale;
    request.legend = options.legend;
    if (options.legendUnits) request.legendTitle = legendTitle;
    return request;
}

// The pictures as the program's Export Picture makes them: the potential's
// legend runs from 0 to 1, the field's from 0 to its largest strength.
ComposedPicture PotentialPicture(const ShownGrids& grids, const CliOptions& options) {
    PictureRequest request = RequestFor(grids.Potential(), PotentialLegendTitle, grids, options);
    request.contourLevels = options.contourLevels;
    return ComposePicture(request);
}

ComposedPicture FieldPicture(const ShownGrids& grids, const CliOptions& options) {
    PictureRequest request = RequestFor(grids.Field(), FieldLegendTitle, grids, options);
    // The field was computed from the potential as it stands at the end of the run; its
    // largest strength is stated per 2 box pixels at every grid (a power of two, exact).
    request.legendMaximum =
        static_cast<float>(FieldMaximum(grids.Potential(), grids.Side()) * grids.PerTwoPixels());
    if (options.arrows) request.arrowPotential = grids.Potential();
    return ComposePicture(request);
}

std::vector<Output> RequestedOutputs(const CliOptions& options, const Simulation& sim,
                                     const ShownGrids& grids, const AnnealingSeries& plotSeries) {
    std::vector<Output> outputs;
    outputs.push_back({"--notebook", options.notebookPath, nullptr, {}});
    outputs.push_back(
        {"--save", options.savePath, [&sim](std::string&) { return SimulationFileText(sim); }, {}});
    outputs.push_back({"--potential-png",
                       options.potentialPngPath,
                       [&grids, &options](std::string& error) {
                           return EncodePicturePng(PotentialPicture(grids, options), error);
                       },
                       {}});
    outputs.push_back({"--field-png",
                       options.fieldPngPath,
                       [&grids, &options](std::string& error) {
                           return EncodePicturePng(FieldPicture(grids, options), error);
                       },
                       {}});
    outputs.push_back({"--potential-data",
                       options.potentialDataPath,
                       [&grids, &options](std::string&) {
                           return GridDataBytes(grids.Potential(), grids.Side(),
                                                GridDataFormatOf(options.potentialDataPath));
                       },
                       {}});
    outputs.push_back({"--field-data",
                       options.fieldDataPath,
                       [&grids, &options](std::string&) {
                           return GridDataBytes(grids.Field(), grids.Side(),
                                                GridDataFormatOf(options.fieldDataPath));
                       },
                       {}});
    outputs.push_back({"--plot",
                       options.plotPath,
                       [&plotSeries, &options](std::string& error) {
                           return EncodePicturePng(
                               ComposeAnnealingPlot(plotSeries, options.pictureScale), error);
                       },
                       {}});
    std::vector<Output> requested;
    for (Output& output : outputs) {
        if (!output.path.empty()) requested.push_back(std::move(output));
    }
    return requested;
}

void ReportWriteFailure(const Output& output, const std::string& reason) {
    std::fprintf(stderr, "kestrum-cli: %s: cannot write %s: %s\n", output.option,
                 Quoted(output.path).c_str(), reason.c_str());
}

// Two outputs that name one file would leave only the one written last: the
// refusal of the first such pair, or an empty text.
std::string SameFileRefusal(const std::vector<Output>& outputs) {
    std::vector<OutputIdentity> identities;
    for (const Output& output : outputs) identities.push_back(IdentityOf(output.path));
    for (std::size_t second = 1; second < outputs.size(); ++second) {
        for (std::size_t first = 0; first < second; ++first) {
            if (!SameFile(identities[first], identities[second])) continue;
            return std::string(outputs[first].option) + " " + Quoted(outputs[first].path) +
                   " and " + outputs[second].option + " " + Quoted(outputs[second].path) +
                   " name the same file; give each output a file of its own";
        }
    }
    return std::string();
}

// Standard output is checked like any other file: a summary that did not reach
// it is a failure, not a success.
bool PrintToStdout(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    const int errorNumber = errno;
    std::fprintf(stderr, "kestrum-cli: cannot write to standard output: %s\n",
                 std::strerror(errorNumber));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    InstallTemporaryFileCleanup();
    const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
    switch (parsed.action) {
        case ParsedCommandLine::Action::Help:
            return PrintToStdout(UsageText()) ? kExitOk : kExitWriteFailed;
        case ParsedCommandLine::Action::Version:
            return PrintToStdout(std::string("kestrum-cli ") + KESTRUM_VERSION + "\n")
                       ? kExitOk
                       : kExitWriteFailed;
        case ParsedCommandLine::Action::Refuse:
            std::fprintf(stderr, "kestrum-cli: %s\n", parsed.message.c_str());
            return kExitBadOption;
        case ParsedCommandLine::Action::Run:
            break;
    }
    // A scenario's grid may still change the grid the run computes on.
    CliOptions options = parsed.options;
    const auto started = std::chrono::steady_clock::now();

    // The file to start from is read before anything is written: a file that is not a
    // simulation file is refused like a bad option.
    ArrangementFile opened;
    if (!options.openPath.empty()) {
        opened = ReadArrangementFile(options.openPath);
        if (opened.outcome != ArrangementFile::Outcome::Read) {
            std::fprintf(stderr, "kestrum-cli: %s\n",
                         ArrangementFileMessage(options.openPath, opened).c_str());
            return kExitBadOption;
        }
        // A scenario gives every setting itself; options that would replace some of them are
        // refused rather than mixed in.
        if (opened.scenario && options.settingsGiven) {
            std::fprintf(stderr,
                         "kestrum-cli: --open: %s is a scenario, which gives every setting; leave "
                         "out the Settings options or change them in the scenario\n",
                         Quoted(options.openPath).c_str());
            return kExitBadOption;
        }
    }

    // A scenario names its grid; --grid on the command line wins over it.
    if (opened.scenario && !options.gridGiven) {
        options.gridSide = opened.scenario->picture.gridPoints;
        const std::string refusal =
            GridSolverRefusal(options, "the scenario " + Quoted(options.openPath) + " with grid");
        if (!refusal.empty()) {
            std::fprintf(stderr, "kestrum-cli: %s\n", refusal.c_str());
            return kExitBadOption;
        }
    }
    // On a finer grid the potential is always the exact solve.
    if (options.gridSide != CoarseGridSize) options.exactSolver = true;

    // The grids make the simulation too large for the stack.
    auto sim = std::make_unique<Simulation>();
    // A finer grid's arrays, made before the run like the output files.
    std::unique_ptr<FinerPotential> finer;
    if (options.gridSide != CoarseGridSize)
        finer = std::make_unique<FinerPotential>(options.gridSide);
    const ShownGrids grids{*sim, finer.get()};
    // The plot's levels, gathered as they run in a fixed amount of memory.
    AnnealingSeries plotSeries;
    std::vector<Output> outputs = RequestedOutputs(options, *sim, grids, plotSeries);
    if (const std::string refusal = SameFileRefusal(outputs); !refusal.empty()) {
        std::fprintf(stderr, "kestrum-cli: %s\n", refusal.c_str());
        return kExitBadOption;
    }

    // Every file is opened before the run, as the final write will open it, so
    // that a long run never ends in a file that cannot be written. A refusal
    // here abandons the files already opened.
    for (Output& output : outputs) {
        std::string reason;
        if (!output.file.Open(output.path, reason)) {
            ReportWriteFailure(output, reason);
            return kExitWriteFailed;
        }
    }
    Output* notebook = nullptr;
    for (Output& output : outputs) {
        if (!output.finalBytes) notebook = &output;
    }

    // Without --seed the clock is read once, so every Randomize of this run
    // uses the same seed and the summary names it for a repeat.
    const long long seed =
        options.seed ? *options.seed : static_cast<long long>(std::time(nullptr));
    StartLikeTheProgram(*sim, seed);
    if (options.openPath.empty())
        ApplySettingsOptions(*sim, options);
    else if (opened.scenario)
        kestrum::ApplyScenario(*sim, *opened.scenario);
    else
        OpenArrangement(*sim, opened.arrangement, options);

    Progress progress(Progress::ModeFor(options.quiet, stderr), stderr);
    RunSummary summary;
    summary.seed = seed;
    if (options.anneal) {
        // The notebook goes to its file line by line as the levels run. Its
        // first failed write (a full disk, a reader that went away) stops the
        // run: nothing of the rest could reach the file.
        AnnealLevelSink sink;
        const bool plotting = !options.plotPath.empty();
        std::string notebookFailure;
        if (notebook != nullptr) notebook->file.Write(NotebookHeaderLine(), notebookFailure);
        if (notebook != nullptr || plotting) {
            sink = [notebook, plotting, &plotSeries, &notebookFailure](int level,
                                                                       const NotebookRow& row) {
                if (plotting) plotSeries.Add(level, row);
                return notebook == nullptr ||
                       notebook->file.Write(NotebookLine(level, row), notebookFailure);
            };
        }
        summary.annealRan = true;
        if (notebookFailure.empty())
            summary.annealConverged = Anneal(*sim, options.maxLevels, progress, sink);
        if (!notebookFailure.empty()) {
            // The other outputs would describe a run cut short: every output
            // is abandoned and the old files stay.
            ReportWriteFailure(*notebook, notebookFailure +
                                              "; the run stopped at annealing level " +
                                              std::to_string(sim->GetAnnealLevel()));
            for (Output& output : outputs) output.file.Abandon();
            return kExitWriteFailed;
        }
    }
    // The best arrangement comes back before the potential, the pictures and the saved file
    // are made from the charges.
    if (options.restoreMinimum) sim->RestoreMinimum();
    summary.exactSolver = options.exactSolver;
    summary.gridSide = options.gridSide;
    if (options.potential && finer) {
        // The finer grid's exact solve; the simulation's own grids stay as they were.
        summary.relaxRan = true;
        summary.maxErrorBound = finer->Solve(*sim).maxErrorBound;
        summary.relaxConverged = std::isfinite(summary.maxErrorBound);
    } else if (options.potential && options.exactSolver) {
        // The exact solve stands where the relaxation would have converged.
        ExactSolver solver;
        summary.relaxRan = true;
        summary.maxErrorBound = ApplyExactPotential(*sim, solver).maxErrorBound;
        summary.relaxConverged = std::isfinite(summary.maxErrorBound);
    } else if (options.potential) {
        summary.relaxRan = true;
        summary.relaxConverged = Relax(*sim, options.maxSteps, progress);
    }
    if (options.field && finer)
        finer->ComputeField();
    else if (options.field)
        sim->UpdateField();

    int status = kExitOk;
    for (Output& output : outputs) {
        std::string reason;
        bool written = true;
        if (output.finalBytes) {
            const std::string bytes = output.finalBytes(reason);
            written = reason.empty() && output.file.Write(bytes, reason);
        }
        if (!written || !output.file.Commit(reason)) {
            output.file.Abandon();
            ReportWriteFailure(output, reason);
            status = kExitWriteFailed;
        }
    }

    summary.charges = sim->GetElectronCount();
    summary.levels = sim->GetAnnealLevel();
    summary.energy = sim->GetEnergy();
    summary.bestEnergy = sim->bestEnergy;
    summary.temperature = sim->GetTemperature();
    summary.step = sim->GetStepSize();
    summary.relaxIterations = sim->GetRelaxIterations();
    summary.relaxChange = sim->GetRelaxChange();
    summary.parameters.settings = *sim->settings;
    summary.parameters.openPath = options.openPath;
    summary.parameters.anneal = options.anneal;
    summary.parameters.maxLevels = options.maxLevels;
    summary.parameters.restoreMinimum = options.restoreMinimum;
    summary.parameters.potential = options.potential;
    summary.parameters.maxSteps = options.maxSteps;
    summary.parameters.field = options.field;
    for (int i = 0; i < sim->GetElectronCount(); ++i) {
        summary.positions.push_back({sim->GetChargeX(i), sim->GetChargeY(i)});
        if (sim->pinned[static_cast<std::size_t>(i)]) summary.pinned.push_back(i);
    }
    summary.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!PrintToStdout(options.json ? SummaryJson(summary) : SummaryText(summary))) {
        status = kExitWriteFailed;
    }
    return status;
}
