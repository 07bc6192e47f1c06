// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "Contours.h"
#include "GridData.h"
#include "GridResolution.h"
#include "MessageText.h"
#include "Palette.h"
#include "PictureComposer.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

// The relaxation methods in the order of the Settings dialog's Method list.
constexpr std::array<MethodChoice, 3> kMethods{{
    {"direct-sor", RelaxDirectSor},
    {"normal", RelaxNormal},
    {"directional", RelaxDirectional},
}};

// The only values --finishup accepts. Its help and allowed texts spell out the same five
// separately.
constexpr std::array<int, 5> kFinishupChoices{0, 25, 50, 75, 100};

// Succeeds only when every character is consumed: "12" passes, but "12x", " 12" and "" fail.
// from_chars also refuses a leading plus sign, and for an integer type it refuses a value that
// overflows Number.
template <typename Number>
bool ParseWhole(std::string_view text, Number& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    if constexpr (std::is_floating_point_v<Number>) {
        const auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
        return result.ec == std::errc() && result.ptr == end;
    } else {
        const auto result = std::from_chars(text.data(), end, value);
        return result.ec == std::errc() && result.ptr == end;
    }
}

// Both bounds are inclusive. A number too large for long long fails inside from_chars, and
// anything else outside the bounds fails the comparison.
bool ParseIntIn(std::string_view text, long long low, long long high, long long& value) {
    return ParseWhole(text, value) && value >= low && value <= high;
}

// The int bounds widen to long long, so the narrowing cast below only sees a value already checked
// to lie between them.
bool ParseIntIn(std::string_view text, int low, int high, int& value) {
    long long wide = 0;
    if (!ParseIntIn(text, low, high, wide)) return false;
    value = static_cast<int>(wide);
    return true;
}

// The range test is written so that a not-a-number fails it.
bool ParseFloatIn(std::string_view text, double low, double high, float& value) {
    double wide = 0.0;
    // An infinity fails the upper bound. The float is written only after the check passes, so a
    // refused value leaves the setting as it was.
    if (!ParseWhole(text, wide) || !(wide >= low && wide <= high)) return false;
    value = static_cast<float>(wide);
    return true;
}

// One row of the option table. ParseCommandLine matches name exactly, UsageText prints argument,
// help and allowed, and DescribeOptions turns an allowed text that starts with "one of " into
// completion choices.
struct OptionEntry {
    std::string name;
    // Placeholder of the value in the help text; empty for a switch.
    std::string argument;
    std::string help;
    // What the option accepts, for the refusal message.
    std::string allowed;
    // Stores the value; false refuses it.
    std::function<bool(CliOptions&, std::string_view)> apply;
};

// These joiners build the help and refusal texts. Their ", " form also becomes the completion
// choices through DescribeOptions.
std::string JoinedMethodNames(const char* separator) {
    std::string names;
    for (const MethodChoice& choice : kMethods) {
        if (!names.empty()) names += separator;
        names += choice.name;
    }
    return names;
}

std::string JoinedGridSides(const char* separator) {
    std::string sides;
    for (const int side : kGridSides) {
        if (!sides.empty()) sides += separator;
        sides += std::to_string(side);
    }
    return sides;
}

std::string JoinedPaletteNames(const char* separator) {
    std::string names;
    for (int index = 0; index < PaletteCount; ++index) {
        if (!names.empty()) names += separator;
        names += PaletteName(index);
    }
    return names;
}

// The settings a run starts from, for the defaults the help text names.
const SimulationSettings kNew = NewSimulationSettings();

std::string Shown(double value) {
    char text[32];
    // %g drops trailing zeros, so a default of 0.5 shows as 0.5 and 100.0 as 100.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Shown(int value) {
    return std::to_string(value);
}

std::string MethodName(int method) {
    return MethodOptionName(method);
}

// Edits (insert, delete, replace, swap two neighbours) that turn one text into the other.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // d[i][j] is the distance between the first i characters of a and the first j of b. Row and
    // column zero count pure insertions or deletions.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t replace = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + replace});
            // The swap of two neighbours counts as one edit, so "--svae" is 1 from "--save" where
            // plain insert/delete/replace would give 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

const std::vector<OptionEntry>& OptionTable() {
    // Built once, on the first call. The row order is the order of --help and of the completion
    // list.
    static const std::vector<OptionEntry> table{
        {"--charges", "N", "number of charges, default " + Shown(kNew.electronCount),
         "an integer from 1 to 128",
         [](CliOptions& o, std::string_view v) {
             o.settingsGiven = true;
             // chargesGiven is kept apart from settingsGiven because --open allows every other
             // Settings option but not this one. The check runs after the parse loop.
             o.chargesGiven = true;
             return ParseIntIn(v, 1, MaxCharges, o.settings.electronCount);
         }},
        {"--walls", "T,B,L,R",
         "wall charges top, bottom, left, right, default " + Shown(kNew.wallTop) + "," +
             Shown(kNew.wallBottom) + "," + Shown(kNew.wallLeft) + "," + Shown(kNew.wallRight),
         "four numbers from 0 to 10000 separated by commas",
         [](CliOptions& o, std::string_view v) {
             o.settingsGiven = true;
             SimulationSettings& s = o.settings;
             const std::array<float*, 4> walls{&s.wallTop, &s.wallBottom, &s.wallLeft,
                                               &s.wallRight};
             // Each pass parses the text up to the next comma, then drops it and the comma. For
             // "1,2,3,4" the walls get 1, 2, 3 and 4 in turn.
             for (std::size_t wall = 0; wall < walls.size(); ++wall) {
                 const std::size_t comma = v.find(',');
                 const bool last = wall + 1 == walls.size();
                 // A comma must follow each of the first three numbers and not the last. "1,2,3"
                 // fails at the third wall, which has no comma after it, and "1,2,3,4,5" fails at
                 // the fourth, which has one.
                 if (last != (comma == std::string_view::npos)) return false;
                 if (!ParseFloatIn(v.substr(0, comma), 0.0, 10000.0, *walls[wall])) return false;
                 if (!last) v.remove_prefix(comma + 1);
             }
             return true;
         }},
        {"--cooling", "F",
         "cooling factor per annealing level, default " + Shown(kNew.coolingFactor),
         "a number from 0 to 1",
         [](CliOptions& o, std::string_view v) {
             o.settingsGiven = true;
             return ParseFloatIn(v, 0.0, 1.0, o.settings.coolingFactor);
         }},
        {"--trials", "N",
         "trial moves per annealing level, default " + Shown(kNew.trialsPerTemperature),
         "an integer from 0 to 1000",
         [](CliOptions& o, std::string_view v) {
             o.settingsGiven = true;
             return ParseIntIn(v, 0, 1000, o.settings.trialsPerTemperature);
         }},
        {"--ratio", "N", "temperature to step ratio, default " + Shown(kNew.tempToStepRatio),
         "an integer from 0 to 1000",
         [](CliOptions& o, std::string_view v) {
             o.settingsGiven = true;
             return ParseIntIn(v, 0, 1000, o.settings.tempToStepRatio);
         }},
        {"--no-auto-cooling", "", "keep the starting temperature for the whole annealing", "",
         [](CliOptions& o, std::string_view) {
             o.settingsGiven = true;
             o.settings.automaticCooling = 0;
             return true;
         }},
        {"--method", "NAME",
         "relaxation method: " + JoinedMethodNames(" | ") + ", default " +
             MethodName(kNew.relaxMethod),
         "one of " + JoinedMethodNames(", "),
         [](CliOptions& o, std::string_view v) {
             o.settingsGiven = true;
             // Only an exact, case-sensitive name from kMethods is taken.
             for (const MethodChoice& choice : kMethods) {
                 if (v == choice.name) {
                     o.settings.relaxMethod = choice.method;
                     return true;
                 }
             }
             return false;
         }},
        {"--finishup", "N",
         "extra sweeps after the relaxation converged: 0, 25, 50, 75 or 100, default " +
             Shown(kNew.finishupIterations),
         "one of 0, 25, 50, 75, 100",
         [](CliOptions& o, std::string_view v) {
             o.settingsGiven = true;
             int value = 0;
             // The value must parse first and then be one of the listed choices, so "30" parses
             // but is refused.
             if (!ParseWhole(v, value)) return false;
             for (const int choice : kFinishupChoices) {
                 if (value == choice) {
                     o.settings.finishupIterations = value;
                     return true;
                 }
             }
             return false;
         }},
        {"--tolerance", "T", "relaxation tolerance, default " + Shown(kNew.tolerance),
         "a number from 1e-9 to 1",
         [](CliOptions& o, std::string_view v) {
             o.settingsGiven = true;
             return ParseFloatIn(v, 1e-9, 1.0, o.settings.tolerance);
         }},
        {"--seed", "S",
         "fix the clock that seeds the generator; the same seed gives the same run, default "
         "the clock's seconds",
         "an integer from 0 to 4294967295",
         [](CliOptions& o, std::string_view v) {
             // Parsed as long long because the upper bound does not fit in int. The range is that
             // of an unsigned 32-bit value.
             long long value = 0;
             if (!ParseIntIn(v, 0LL, 4294967295LL, value)) return false;
             o.seed = value;
             return true;
         }},
        {"--open", "FILE",
         "start from the charges of a simulation file (.kst), read as the program's Open "
         "reads it; the other Settings options apply to it. A scenario (.kscenario) gives "
         "the charges with their pins and every setting, and takes no Settings options",
         "a file name",
         [](CliOptions& o, std::string_view v) {
             o.openPath = v;
             // The path is stored either way. An empty value, as from "--open=", refuses the
             // option.
             return !v.empty();
         }},
        {"--anneal", "", "anneal to convergence", "",
         [](CliOptions& o, std::string_view) {
             o.anneal = true;
             return true;
         }},
        {"--max-levels", "N", "anneal at most N levels (implies --anneal), default 100000",
         "an integer from 1 to 100000000",
         [](CliOptions& o, std::string_view v) {
             // anneal is set before the number is checked. A refused value ends the whole parse,
             // so that does no harm.
             o.anneal = true;
             return ParseIntIn(v, 1, 100000000, o.maxLevels);
         }},
        {"--restore-minimum", "",
         "after annealing, go back to the best arrangement found, as Restore Minimum does, "
         "before the potential, the pictures and --save",
         "",
         [](CliOptions& o, std::string_view) {
             o.restoreMinimum = true;
             return true;
         }},
        {"--potential", "", "relax the potential to convergence, after annealing if both", "",
         [](CliOptions& o, std::string_view) {
             o.potential = true;
             return true;
         }},
        {"--max-steps", "N", "relax at most N steps (implies --potential), default 1000000",
         "an integer from 1 to 100000000",
         [](CliOptions& o, std::string_view v) {
             o.potential = true;
             return ParseIntIn(v, 1, 100000000, o.maxSteps);
         }},
        {"--field", "", "compute the field (implies --potential)", "",
         [](CliOptions& o, std::string_view) {
             o.field = true;
             // The field is computed from the potential, so asking for it also asks for the
             // relaxation.
             o.potential = true;
             return true;
         }},
        {"--notebook", "FILE",
         "write the annealing table as the Notebook exports it (needs --anneal)", "a file name",
         [](CliOptions& o, std::string_view v) {
             o.notebookPath = v;
             return !v.empty();
         }},
        {"--save", "FILE", "write the final arrangement as a simulation file (.kst)", "a file name",
         [](CliOptions& o, std::string_view v) {
             o.savePath = v;
             return !v.empty();
         }},
        {"--potential-png", "FILE",
         "write the potential as a PNG picture, 202 x 202 pixels at --scale 1 (implies "
         "--potential)",
         "a file name",
         [](CliOptions& o, std::string_view v) {
             o.potentialPngPath = v;
             o.potential = true;
             return !v.empty();
         }},
        {"--field-png", "FILE",
         "write the field as a PNG picture, 202 x 202 pixels at --scale 1 (implies --field)",
         "a file name",
         [](CliOptions& o, std::string_view v) {
             o.fieldPngPath = v;
             o.field = true;
             o.potential = true;
             return !v.empty();
         }},
        {"--solver", "relax|exact",
         "how the potential is found: relax (the relaxation to its tolerance, default) or exact "
         "(the exact solution of the same grid problem, within a stated bound; always on a finer "
         "--grid)",
         "one of relax, exact",
         [](CliOptions& o, std::string_view v) {
             // solverGiven lets GridSolverRefusal tell an explicit --solver relax from the
             // default.
             if (v != "relax" && v != "exact") return false;
             o.exactSolver = v == "exact";
             o.solverGiven = true;
             return true;
         }},
        {"--grid", JoinedGridSides("|"),
         "cells a side of the grid the potential is computed on: 101 (the standard grid, "
         "default), 201 or 401 over the same box; at 201 and 401 the potential is always the "
         "exact solve, and the field, the pictures' cells and the data files have twice the "
         "grid's side (402 or 802 values a side)",
         "one of " + JoinedGridSides(", "),
         [](CliOptions& o, std::string_view v) {
             int value = 0;
             // The word must parse as a whole number and then be a side IsGridSide accepts.
             if (!ParseWhole(v, value) || !IsGridSide(value)) return false;
             o.gridSide = value;
             o.gridGiven = true;
             return true;
         }},
        {"--potential-data", "FILE",
         "write the potential's 202 x 202 values (402 or 802 a side with --grid 201 or 401): "
         "FILE.csv (a row per Y from the top, a column per X from the left) or FILE.npy "
         "(float32, [Y][X]) (implies --potential)",
         "a file name ending in .csv or .npy",
         [](CliOptions& o, std::string_view v) {
             o.potentialDataPath = v;
             o.potential = true;
             // The path is stored before the check. It is accepted only when GridDataFormatOf
             // recognises the name's format.
             return GridDataFormatOf(o.potentialDataPath) != GridDataFormat::Unknown;
         }},
        {"--field-data", "FILE",
         "write the field's values, as many and .csv or .npy as --potential-data (implies "
         "--field)",
         "a file name ending in .csv or .npy",
         [](CliOptions& o, std::string_view v) {
             o.fieldDataPath = v;
             o.field = true;
             o.potential = true;
             return GridDataFormatOf(o.fieldDataPath) != GridDataFormat::Unknown;
         }},
        {"--palette", "NAME",
         "colours of the pictures: " + JoinedPaletteNames(" | ") + ", default gray-scale",
         "one of " + JoinedPaletteNames(", "),
         [](CliOptions& o, std::string_view v) {
             o.palette = PaletteFromName(std::string(v).c_str());
             // A negative result refuses the name.
             return o.palette >= 0;
         }},
        {"--scale", "N", "enlarge the pictures and the plot: 1, 2 or 4 pixels a cell, default 1",
         "one of 1, 2, 4",
         [](CliOptions& o, std::string_view v) {
             int value = 0;
             if (!ParseWhole(v, value)) return false;
             // The value must parse and then be one of PictureScales.
             for (const int scale : PictureScales) {
                 if (value == scale) {
                     o.pictureScale = value;
                     return true;
                 }
             }
             return false;
         }},
        {"--legend", "", "draw the colour legend with its values under the pictures", "",
         [](CliOptions& o, std::string_view) {
             o.legend = true;
             return true;
         }},
        {"--units", "",
         "name what the legend shows and in which units above it, \"Potential (held charges = "
         "1)\" or \"Field strength\" (implies --legend)",
         "",
         [](CliOptions& o, std::string_view) {
             o.legend = true;
             // The units line sits above the legend, so asking for it turns the legend on.
             o.legendUnits = true;
             return true;
         }},
        {"--contours", "N",
         "draw equipotential lines at N evenly spaced levels over the potential picture: 5, 10 "
         "or 20, default none",
         "one of 5, 10, 20",
         [](CliOptions& o, std::string_view v) {
             int value = 0;
             if (!ParseWhole(v, value)) return false;
             for (const int levels : ContourLevelChoices) {
                 if (value == levels) {
                     o.contourLevels = value;
                     return true;
                 }
             }
             return false;
         }},
        {"--arrows", "", "draw arrows along the field over the field picture", "",
         [](CliOptions& o, std::string_view) {
             o.arrows = true;
             return true;
         }},
        {"--plot", "FILE",
         "write the energy and temperature against the annealing level as a PNG picture, 480 x "
         "300 pixels at --scale 1 (needs --anneal)",
         "a file name",
         [](CliOptions& o, std::string_view v) {
             o.plotPath = v;
             return !v.empty();
         }},
        {"--json", "", "print the summary as one JSON object", "",
         [](CliOptions& o, std::string_view) {
             o.json = true;
             return true;
         }},
        {"--quiet", "", "no progress on stderr", "",
         [](CliOptions& o, std::string_view) {
             o.quiet = true;
             return true;
         }},
    };
    return table;
}

// A word that names an option rather than a value: every long option starts
// with "--", and "-h" is the one short option. Negative numbers do not match.
bool LooksLikeAnOption(std::string_view word) {
    // So "-5" or "-x" after an option taking a value is read as that value, while "--" alone
    // counts as an option word.
    return word.substr(0, 2) == "--" || word == "-h";
}

ParsedCommandLine Refusal(std::string message) {
    ParsedCommandLine parsed;
    parsed.action = ParsedCommandLine::Action::Refuse;
    parsed.message = std::move(message);
    return parsed;
}

}  // namespace

// Words are read in order, and each option takes its value from "=", from the next word, or from
// the word after "--". The first refusal or a help or version request returns at once. Checks that
// tie options together run only after every word has been read.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine parsed;
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        // A help request wins over everything after it, but not over an earlier word: in "--bogus
        // --help" the unknown option is refused first.
        if (word == "--help" || word == "-h") {
            parsed.action = ParsedCommandLine::Action::Help;
            return parsed;
        }
        if (word == "--version") {
            parsed.action = ParsedCommandLine::Action::Version;
            return parsed;
        }
        // Both "--name value" and "--name=value" are accepted.
        std::string_view name = word;
        std::optional<std::string_view> inlineValue;
        const std::size_t equals = word.find('=');
        // Only a word starting with "--" is split, and only at its first "=", so "--save=a=b.kst"
        // gives the value "a=b.kst".
        if (word.substr(0, 2) == "--" && equals != std::string_view::npos) {
            name = word.substr(0, equals);
            inlineValue = word.substr(equals + 1);
        }
        const OptionEntry* entry = nullptr;
        // The scan covers every entry and keeps the last exact match.
        for (const OptionEntry& candidate : OptionTable()) {
            if (name == candidate.name) entry = &candidate;
        }
        if (entry == nullptr) {
            const std::string nearest = NearestOptionName(name);
            if (!nearest.empty())
                return Refusal("unknown option " + Quoted(word) + "; did you mean " + nearest +
                               "? (see --help)");
            return Refusal("unknown option " + Quoted(word) + " (see --help)");
        }
        std::string_view value;
        if (entry->argument.empty()) {
            // A switch refuses an inline value, so "--anneal=1" is refused.
            if (inlineValue) return Refusal(entry->name + " takes no value");
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < argc && std::string_view(argv[i + 1]) == "--" && i + 2 < argc) {
            // "--" before a value takes the next word as it is, dashes and all.
            value = argv[i + 2];
            // This skips both the "--" and the value. With "--save --" as the last two words the i
            // + 2 test fails, and the branch below refuses "--" as a forgotten value.
            i += 2;
        } else if (i + 1 < argc && !LooksLikeAnOption(argv[i + 1])) {
            value = argv[++i];
        } else if (i + 1 < argc) {
            // "--save --anneal" is a forgotten value far more often than a file
            // named "--anneal"; that file can still be named after "--" or "=".
            const std::string optionWord = Quoted(argv[i + 1]);
            return Refusal(entry->name + " needs a value: " + entry->allowed + " (got the option " +
                           optionWord + "; write " + entry->name + "=" + optionWord +
                           " if that is the value)");
        } else {
            return Refusal(entry->name + " needs a value: " + entry->allowed);
        }
        // apply may already have written to parsed.options before refusing. The refusal returns a
        // fresh result, so those writes are dropped.
        if (!entry->apply(parsed.options, value)) {
            return Refusal(entry->name + " must be " + entry->allowed + " (got " + Quoted(value) +
                           ")");
        }
    }
    // These checks run after the loop, so option order does not matter: "--plot p.png --anneal" is
    // accepted.
    if (const std::string refusal = GridSolverRefusal(parsed.options, "--grid"); !refusal.empty()) {
        return Refusal(refusal);
    }
    if (!parsed.options.openPath.empty() && parsed.options.chargesGiven) {
        return Refusal("--charges and --open both give the number of charges: give one of them");
    }
    if (!parsed.options.notebookPath.empty() && !parsed.options.anneal) {
        return Refusal("--notebook needs an annealing run: add --anneal or --max-levels");
    }
    if (!parsed.options.plotPath.empty() && !parsed.options.anneal) {
        return Refusal("--plot needs an annealing run: add --anneal or --max-levels");
    }
    if (parsed.options.contourLevels > 0 && parsed.options.potentialPngPath.empty()) {
        return Refusal("--contours draws over the potential picture: add --potential-png");
    }
    if (parsed.options.arrows && parsed.options.fieldPngPath.empty()) {
        return Refusal("--arrows draws over the field picture: add --field-png");
    }
    return parsed;
}

namespace {

// Help text broken at blanks to fit 80 columns, the lines after the first indented.
std::string Wrapped(const std::string& text, std::size_t indent) {
    // column starts at indent because the caller has already written that many columns. The first
    // word on a line is always placed, even when it alone would pass the width.
    constexpr std::size_t kWidth = 80;
    std::string out;
    std::size_t column = indent;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(pos, end - pos);
        // For example, at column 70 a ten-letter word would reach 81, so it starts a new line at
        // column indent.
        if (column > indent && column + 1 + word.size() > kWidth) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (column > indent) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        // After the last word, end is text.size(), so pos moves one past it and the loop stops.
        pos = end + 1;
    }
    return out;
}

}  // namespace

std::string GridSolverRefusal(const CliOptions& options, const std::string& gridSource) {
    // The only refusal is a finer grid together with an explicit --solver relax. "--grid 201
    // --solver relax" is refused, while "--grid 201" alone or "--grid 101 --solver relax" pass. An
    // empty string means accepted.
    if (options.gridSide == CoarseGridSize || !options.solverGiven || options.exactSolver)
        return std::string();
    return "--solver relax: the relaxation runs on the standard grid of " +
           std::to_string(CoarseGridSize) + " cells only, and " + gridSource + " " +
           std::to_string(options.gridSide) +
           " asks for a finer one, where the potential is always the exact solve; leave out "
           "--solver (or give --solver exact) for the finer grid, or --grid " +
           std::to_string(CoarseGridSize) + " to relax";
}

std::string MethodOptionName(int method) {
    for (const MethodChoice& choice : kMethods) {
        if (choice.method == method) return choice.name;
    }
    // A method not in kMethods is named by its number.
    return std::to_string(method);
}

std::string NearestOptionName(std::string_view word) {
    std::vector<std::string> names{"--help", "--version"};
    for (const OptionEntry& entry : OptionTable()) names.push_back(entry.name);
    // A word that begins exactly one option's name is that option cut short.
    if (word.size() >= 4 && word.substr(0, 2) == "--") {
        std::string only;
        int beginning = 0;
        for (const std::string& name : names) {
            // A name shorter than the word compares unequal here, so it never counts as a
            // beginning.
            if (name.compare(0, word.size(), word) == 0) {
                only = name;
                ++beginning;
            }
        }
        if (beginning == 1) return only;
    }
    // Otherwise a slip of one or two keys; a word that shares less than half of a name with
    // it is something else.
    std::string nearest;
    // Only distances of 0 to 2 can win. On a tie the earlier name is kept: --help, then --version,
    // then table order.
    std::size_t best = 3;
    for (const std::string& name : names) {
        const std::size_t distance = EditDistance(word, name);
        const std::size_t body = name.size() - 2;
        // The distance must also be under half the name without its dashes. For "--json" (body 4)
        // a distance of 1 passes, since 2 < 4, but 2 fails, since 4 < 4 is false.
        if (distance < best && 2 * distance < body) {
            best = distance;
            nearest = name;
        }
    }
    return nearest;
}

std::string UsageText() {
    std::string text =
        "Usage: kestrum-cli [options]\n"
        "Runs the Kestrum simulation without a display: starts from " +
        Shown(kNew.electronCount) +
        " random charges\n"
        "as the program does, applies the options, then anneals, relaxes the potential and\n"
        "computes the field as asked, and writes the requested files.\n\nOptions:\n";
    for (const OptionEntry& entry : OptionTable()) {
        std::string left = "  " + entry.name;
        if (!entry.argument.empty()) left += " " + entry.argument;
        // Padding to 24 columns lines the help texts up. A longer left side puts its help on the
        // next line, indented by 24.
        if (left.size() < 24)
            left.resize(24, ' ');
        else
            left += "\n" + std::string(24, ' ');
        text += left + Wrapped(entry.help, 24) + "\n";
        // The range of a number; a list of choices is in the help itself.
        const bool listed = entry.allowed.rfind("one of", 0) == 0;
        if (!entry.argument.empty() && !listed && entry.allowed != "a file name")
            text += std::string(24, ' ') + "(" + entry.allowed + ")\n";
    }
    text += "  --help                show this text\n";
    text += "  --version             show the version\n";
    text +=
        "\nA value that starts with \"--\" is taken only as --name=VALUE or after \"--\"\n"
        "(--save -- --odd.kst); otherwise it is refused as a forgotten value.\n"
        "\nEvery output is opened before the run. A file is written to a hidden\n"
        "temporary file beside it and renamed over it when complete; a symbolic link\n"
        "is written through to its file, and a link to a missing file is refused.\n"
        "A pipe (FIFO) or device is written in place. A pipe is opened without\n"
        "waiting: if no process is reading it when the run starts, the run is refused.\n"
        "The file standard output or standard error goes to (/dev/stdout > out.txt)\n"
        "is written through it, like a pipe: the summary follows the output.\n"
        "\nExit status: 0 done, 1 a file or standard output could not be written,\n"
        "2 an option was refused.\n";
    return text;
}

std::vector<OptionDescription> DescribeOptions() {
    // A value with a fixed set of words says so in what it accepts: "one of a, b, c".
    const std::string_view oneOf = "one of ";
    std::vector<OptionDescription> options;
    for (const OptionEntry& entry : OptionTable()) {
        // An option's choices come from its allowed text. "one of relax, exact" gives relax and
        // exact, and any other allowed text gives none.
        OptionDescription option{entry.name, entry.argument, {}};
        std::string_view allowed = entry.allowed;
        if (allowed.substr(0, oneOf.size()) == oneOf) {
            allowed.remove_prefix(oneOf.size());
            while (!allowed.empty()) {
                const std::size_t comma = allowed.find(", ");
                option.choices.emplace_back(allowed.substr(0, comma));
                // On the last piece find returns npos, substr takes the rest, and allowed is
                // emptied, which ends the loop.
                allowed = comma == std::string_view::npos ? std::string_view()
                                                          : allowed.substr(comma + 2);
            }
        }
        options.push_back(std::move(option));
    }
    // --help and --version are handled before the table lookup, so they are added here for
    // completion.
    options.push_back({"--help", "", {}});
    options.push_back({"--version", "", {}});
    return options;
}
