// The command line of kestrum-cli: one table of options drives the parsing,
// the refusals and the --help text.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "SimulationSettings.h"

struct CliOptions {
    // The settings New starts from; an option replaces one of them.
    SimulationSettings settings = NewSimulationSettings();
    // Set when any option of the Settings dialog was given: the arrangement is
    // then placed again, as the dialog's OK does.
    bool settingsGiven = false;

    std::optional<long long> seed;

    bool anneal = false;
    int maxLevels = 100000;
    bool potential = false;
    int maxSteps = 1000000;
    bool field = false;

    std::string notebookPath;
    std::string savePath;
    std::string potentialPngPath;
    std::string fieldPngPath;
    int palette = 0;
    // Pictures enlarged by 1, 2 or 4, optionally with the colour legend under them.
    int pictureScale = 1;
    bool legend = false;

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

std::string UsageText();

// Name of a relaxation method for the command line.
struct MethodChoice {
    const char* name;
    int method;
};
