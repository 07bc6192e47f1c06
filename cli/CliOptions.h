// The command line of kestrum-cli: one table of options drives the parsing,
// the refusals and the --help text.
#pragma once

#include <array>
#include <optional>
#include <string>

struct CliOptions {
    // The values New sets at start-up; an option replaces one of them.
    int charges = 9;
    std::array<float, 4> walls{10.0f, 10.0f, 10.0f, 10.0f};  // top, bottom, left, right
    float coolingFactor = 0.85f;
    int trials = 50;
    int ratio = 10;
    int automaticCooling = 1;
    int method = 0;
    int finishup = 50;
    float tolerance = 0.0005f;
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
