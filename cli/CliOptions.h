// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of kestrum-cli: one table of options drives the parsing,
// the refusals and the --help text.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SimulationSettings.h"

struct CliOptions {
    // The settings New starts from; an option replaces one of them.
    kestrum::SimulationSettings settings = kestrum::NewSimulationSettings();
    // Set when any option of the Settings dialog was given: the arrangement is
    // then placed again, as the dialog's OK does.
    bool settingsGiven = false;

    std::optional<long long> seed;

    // A simulation file to start from, read as the program's Open reads it; the Settings
    // options then apply to it, all but the number of charges, which the file gives.
    std::string openPath;
    bool chargesGiven = false;
    // After annealing, go back to the best arrangement found, as Restore Minimum does.
    bool restoreMinimum = false;

    bool anneal = false;
    int maxLevels = 100000;
    bool potential = false;
    int maxSteps = 1000000;
    bool field = false;
    // The potential as the exact solution of the relaxation's grid problem instead of the
    // relaxation run to its tolerance.
    bool exactSolver = false;
    // Set when --solver was given; a finer grid takes the exact solve unless --solver relax
    // asks for the relaxation, which is refused there.
    bool solverGiven = false;
    // Cells a side of the grid the potential is computed on (one of kGridSides); gridGiven
    // when --grid was given, so that it wins over a scenario's grid.
    int gridSide = 101;
    bool gridGiven = false;

    std::string notebookPath;
    std::string savePath;
    std::string potentialPngPath;
    std::string fieldPngPath;
    // The fine grid's values as numbers (202 x 202 on the standard grid), .csv or .npy.
    std::string potentialDataPath;
    std::string fieldDataPath;
    int palette = 0;
    // Pictures and the plot enlarged by 1, 2 or 4; the pictures optionally with the colour
    // legend under them.
    int pictureScale = 1;
    bool legend = false;
    // The legend's title above it: what it shows and in which units.
    bool legendUnits = false;
    // Equipotential lines on the potential picture at this many levels (0: none), and
    // arrows of the field on the field picture.
    int contourLevels = 0;
    bool arrows = false;
    // The annealing plot, enlarged like the pictures.
    std::string plotPath;

    bool json = false;
    bool quiet = false;
};

struct ParsedCommandLine {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    CliOptions options;
    // For Refuse: one line naming the option and what it accepts.
    std::string message;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// The refusal of --solver relax given together with a finer grid (named by `gridSource`, as
// "--grid" or the scenario that asks for it), or an empty text when the two agree.
std::string GridSolverRefusal(const CliOptions& options, const std::string& gridSource);

std::string UsageText();

// An option as a shell offers it while the user types: its name, the placeholder of its value
// (empty for a switch; "FILE" for a file name) and the words the value must be one of (empty
// when the value is free).
struct OptionDescription {
    std::string name;
    std::string argument;
    std::vector<std::string> choices;
};

// Every option the tool takes, --help and --version included, in the order --help lists them.
std::vector<OptionDescription> DescribeOptions();

// Name of a relaxation method for the command line.
struct MethodChoice {
    const char* name;
    int method;
};

// The command-line name of a relaxation method ("direct-sor"), or its number when it has none.
std::string MethodOptionName(int method);

// The known option nearest to a word that is not one, by the edits that turn one into the
// other; empty when none is near enough to be what was meant.
std::string NearestOptionName(std::string_view word);
