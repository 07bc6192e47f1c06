// kestrum-cli: the Kestrum simulation without a display. Starts like the
// program, applies the options, runs what was asked and writes the files.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "CliOptions.h"
#include "CliRun.h"
#include "NotebookExport.h"
#include "NotebookLog.h"
#include "PngImage.h"
#include "Progress.h"
#include "Simulation.h"
#include "SimulationFile.h"
#include "Summary.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitWriteFailed = 1;
constexpr int kExitBadOption = 2;

// One requested output: where it goes and how its bytes are made once the run is over.
struct Output {
    const char* option;
    std::string path;
    std::function<std::string(std::string& error)> bytes;
};

std::vector<Output> RequestedOutputs(const CliOptions& options, const Simulation& sim,
                                     const NotebookLog& notebook) {
    std::vector<Output> outputs{
        {"--notebook", options.notebookPath,
         [&notebook](std::string&) { return NotebookLogText(notebook); }},
        {"--save", options.savePath, [&sim](std::string&) { return SimulationFileText(sim); }},
        {"--potential-png", options.potentialPngPath,
         [&sim, &options](std::string& error) {
             return EncodeGridPng(sim.FinePotential.data(), options.palette, error);
         }},
        {"--field-png", options.fieldPngPath,
         [&sim, &options](std::string& error) {
             return EncodeGridPng(sim.FieldStrength.data(), options.palette, error);
         }},
    };
    std::vector<Output> requested;
    for (Output& output : outputs) {
        if (!output.path.empty()) requested.push_back(std::move(output));
    }
    return requested;
}

void ReportWriteFailure(const Output& output, const std::string& reason) {
    std::fprintf(stderr, "kestrum-cli: %s: cannot write %s: %s\n", output.option,
                 output.path.c_str(), reason.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
    switch (parsed.action) {
        case ParsedCommandLine::Action::Help:
            std::fputs(UsageText().c_str(), stdout);
            return kExitOk;
        case ParsedCommandLine::Action::Version:
            std::printf("kestrum-cli %s\n", KESTRUM_VERSION);
            return kExitOk;
        case ParsedCommandLine::Action::Refuse:
            std::fprintf(stderr, "kestrum-cli: %s\n", parsed.message.c_str());
            return kExitBadOption;
        case ParsedCommandLine::Action::Run:
            break;
    }
    const CliOptions& options = parsed.options;
    const auto started = std::chrono::steady_clock::now();

    // The grids make the simulation too large for the stack.
    auto sim = std::make_unique<Simulation>();
    NotebookLog notebook;
    const std::vector<Output> outputs = RequestedOutputs(options, *sim, notebook);

    // A long run should not end in a file that cannot be written.
    for (const Output& output : outputs) {
        std::string reason;
        if (!CanCreateFileBeside(output.path, reason)) {
            ReportWriteFailure(output, reason);
            return kExitWriteFailed;
        }
    }

    // Without --seed the clock is read once, so every Randomize of this run
    // uses the same seed and the summary names it for a repeat.
    const long long seed =
        options.seed ? *options.seed : static_cast<long long>(std::time(nullptr));
    StartLikeTheProgram(*sim, seed);
    ApplySettingsOptions(*sim, options);

    Progress progress(Progress::ModeFor(options.quiet, stderr), stderr);
    RunSummary summary;
    summary.seed = seed;
    if (options.anneal) {
        AnnealOutcome outcome = Anneal(*sim, options.maxLevels, progress);
        notebook = std::move(outcome.notebook);
        summary.annealRan = true;
        summary.annealConverged = outcome.converged;
    }
    if (options.potential) {
        summary.relaxRan = true;
        summary.relaxConverged = Relax(*sim, options.maxSteps, progress);
    }
    if (options.field) sim->UpdateField();

    int status = kExitOk;
    for (const Output& output : outputs) {
        std::string reason;
        const std::string bytes = output.bytes(reason);
        if (!reason.empty() || !WriteFileAtomically(output.path, bytes, reason)) {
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
    summary.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fputs((options.json ? SummaryJson(summary) : SummaryText(summary)).c_str(), stdout);
    return status;
}
