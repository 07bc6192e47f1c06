// SPDX-License-Identifier: GPL-3.0-or-later
// The tool as a user meets it: defaults, the summary, progress, help, and the
// refusal of bad options.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CliTestSupport.h"

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// With only --seed, the summary must report 9 charges, no levels, a step of 6 and both runs "not
// run". Because captured stdout and stderr live beside the folder, any entry in it would be a file
// the tool wrote.
TEST(CliTool, DefaultsRunNineChargesAndWriteNothing) {
    ScratchFolder folder;
    const CliResult result = RunCli(folder, {"--seed", "5"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(Contains(result.out, "charges: 9\n"));
    EXPECT_TRUE(Contains(result.out, "seed: 5\n"));
    EXPECT_TRUE(Contains(result.out, "levels: 0\n"));
    EXPECT_TRUE(Contains(result.out, "annealing converged: not run\n"));
    EXPECT_TRUE(Contains(result.out, "relaxation converged: not run\n"));
    for (const char* label : {"energy: ", "best energy: ", "temperature: ", "step: 6\n",
                              "relaxation iterations: 0\n", "relaxation change: ", "seconds: "}) {
        EXPECT_TRUE(Contains(result.out, label)) << label;
    }
    EXPECT_TRUE(folder.Entries().empty());
}

// Two runs share one folder. The first run is uncapped. The second expects 4 relaxation iterations
// under --max-steps 2, and it reports a relaxation even though --potential was not given.
TEST(CliTool, SummaryNamesBothRunsAndTheirConvergence) {
    ScratchFolder folder;
    const CliResult converged =
        RunCli(folder, {"--seed", "11", "--anneal", "--potential", "--quiet"});
    ASSERT_EQ(converged.exitCode, 0) << converged.err;
    EXPECT_TRUE(Contains(converged.out, "annealing converged: yes\n"));
    EXPECT_TRUE(Contains(converged.out, "relaxation converged: yes\n"));

    const CliResult capped =
        RunCli(folder, {"--seed", "11", "--max-levels", "3", "--max-steps", "2", "--quiet"});
    ASSERT_EQ(capped.exitCode, 0) << capped.err;
    EXPECT_TRUE(Contains(capped.out, "levels: 3\n"));
    EXPECT_TRUE(Contains(capped.out, "annealing converged: no\n"));
    EXPECT_TRUE(Contains(capped.out, "relaxation iterations: 4\n"));
    EXPECT_TRUE(Contains(capped.out, "relaxation converged: no\n"));
}

// Annealing was asked for and relaxation was not. Relaxation therefore reports null for
// convergence and 0 iterations.
TEST(CliTool, JsonSummaryIsOneObjectWithNullForARunNotAsked) {
    ScratchFolder folder;
    const CliResult result = RunCli(folder, {"--seed", "11", "--anneal", "--json", "--quiet"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_FALSE(result.out.empty());
    EXPECT_EQ(result.out.front(), '{');
    EXPECT_EQ(result.out.substr(result.out.size() - 2), "}\n");
    // The first newline is also the last character, so the whole summary is exactly one line.
    EXPECT_EQ(result.out.find('\n'), result.out.size() - 1);
    for (const char* part :
         {"\"charges\": 9", "\"seed\": 11", "\"levels\": ", "\"energy\": ", "\"bestEnergy\": ",
          "\"temperature\": ", "\"step\": ", "\"annealConverged\": true", "\"relaxIterations\": 0",
          "\"relaxChange\": ", "\"relaxConverged\": null", "\"seconds\": "}) {
        EXPECT_TRUE(Contains(result.out, part)) << part;
    }
}

// Because stderr is captured to a file, progress must be written as whole lines without
// carriage-return redraws. The level 4 line proves every level up to --max-levels was reported.
TEST(CliTool, ProgressGoesToStderrAsPlainLinesUnlessQuiet) {
    ScratchFolder folder;
    const CliResult loud = RunCli(folder, {"--seed", "2", "--max-levels", "4", "--potential"});
    ASSERT_EQ(loud.exitCode, 0) << loud.err;
    EXPECT_FALSE(Contains(loud.err, "\r")) << "stderr is a file here, not a terminal";
    EXPECT_TRUE(Contains(loud.err, "annealing level 4 "));
    EXPECT_TRUE(Contains(loud.err, "relaxation iterations "));
    EXPECT_FALSE(Contains(loud.out, "annealing level")) << "stdout carries only the summary";

    const CliResult quiet = RunCli(folder, {"--seed", "2", "--max-levels", "4", "--quiet"});
    ASSERT_EQ(quiet.exitCode, 0);
    // --quiet must silence stderr completely, not just the progress lines.
    EXPECT_EQ(quiet.err, "");
}

TEST(CliTool, HelpListsEveryOptionAndVersionAnswers) {
    ScratchFolder folder;
    const CliResult help = RunCli(folder, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Besides the option spellings, the list checks some accepted values ("gray-scale-inverse",
    // "directional") and phrases from the help's prose and exit-status section.
    for (const char* option : {"--charges N",      "--walls T,B,L,R", "--cooling F",
                               "--trials N",       "--ratio N",       "--no-auto-cooling",
                               "--method NAME",    "--finishup N",    "--tolerance T",
                               "--seed S",         "--anneal",        "--max-levels N",
                               "--potential",      "--max-steps N",   "--field",
                               "--notebook FILE",  "--save FILE",     "--potential-png FILE",
                               "--field-png FILE", "--palette NAME",  "--scale N",
                               "--legend",         "--contours N",    "--arrows",
                               "--plot FILE",      "--json",          "--quiet",
                               "--help",           "--version",       "gray-scale-inverse",
                               "--units",          "directional",     "opened without",
                               "Exit status"}) {
        EXPECT_TRUE(Contains(help.out, option)) << option;
    }
    const CliResult version = RunCli(folder, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(Contains(version.out, "kestrum-cli "));
}

// One refused command line, plus two fragments its error message must contain.
struct BadOption {
    std::vector<std::string> arguments;
    // Must appear in the message: the option and what it accepts.
    std::string option;
    std::string allowed;
};

// gtest uses this to print a failing case's arguments, separated by spaces, instead of raw bytes.
void PrintTo(const BadOption& bad, std::ostream* out) {
    for (const std::string& argument : bad.arguments) *out << argument << ' ';
}

class CliBadOption : public ::testing::TestWithParam<BadOption> {};

TEST_P(CliBadOption, IsRefusedWithOneLineAndExitTwoBeforeAnyWork) {
    const BadOption& bad = GetParam();
    ScratchFolder folder;
    std::vector<std::string> arguments = bad.arguments;
    // Adding --save gives the tool a file it would write if it did any work. The empty-folder
    // check below then proves the tool refused before starting.
    arguments.insert(arguments.end(), {"--save", "out.kst"});
    const CliResult result = RunCli(folder, arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    ASSERT_FALSE(result.err.empty());
    // The first newline being the last character means the refusal is exactly one line.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    EXPECT_TRUE(Contains(result.err, bad.option)) << result.err;
    EXPECT_TRUE(Contains(result.err, bad.allowed)) << result.err;
    EXPECT_TRUE(folder.Entries().empty());
}

// The cases cover out-of-range and malformed values ("9x", "nan", a missing value), wrong wall
// counts, and flags given a value. They also include an option name taken as a value, a "--"
// before the value, and options that depend on another: --notebook and --plot on --anneal,
// --contours on --potential-png, and --arrows on --field-png.
INSTANTIATE_TEST_SUITE_P(
    EveryLimit, CliBadOption,
    ::testing::Values(
        BadOption{{"--charges", "0"}, "--charges", "1 to 128"},
        BadOption{{"--charges", "129"}, "--charges", "1 to 128"},
        BadOption{{"--charges", "9x"}, "--charges", "1 to 128"},
        BadOption{{"--charges"}, "--charges", "1 to 128"},
        BadOption{{"--walls", "1,2,3"}, "--walls", "0 to 10000"},
        BadOption{{"--walls", "1,2,3,4,5"}, "--walls", "0 to 10000"},
        BadOption{{"--walls", "1,2,3,10001"}, "--walls", "0 to 10000"},
        BadOption{{"--walls", "-1,2,3,4"}, "--walls", "0 to 10000"},
        BadOption{{"--cooling", "1.01"}, "--cooling", "0 to 1"},
        BadOption{{"--cooling", "nan"}, "--cooling", "0 to 1"},
        BadOption{{"--trials", "-1"}, "--trials", "0 to 1000"},
        BadOption{{"--trials", "1001"}, "--trials", "0 to 1000"},
        BadOption{{"--ratio", "1001"}, "--ratio", "0 to 1000"},
        BadOption{{"--method", "sor"}, "--method", "direct-sor, normal, directional"},
        BadOption{{"--finishup", "30"}, "--finishup", "0, 25, 50, 75, 100"},
        BadOption{{"--tolerance", "0"}, "--tolerance", "1e-9 to 1"},
        BadOption{{"--tolerance", "1.5"}, "--tolerance", "1e-9 to 1"},
        BadOption{{"--seed", "-1"}, "--seed", "0 to 4294967295"},
        BadOption{{"--seed", "4294967296"}, "--seed", "0 to 4294967295"},
        BadOption{{"--max-levels", "0"}, "--max-levels", "1 to 100000000"},
        BadOption{{"--max-steps", "0"}, "--max-steps", "1 to 100000000"},
        BadOption{{"--palette", "pink"}, "--palette", "gray-scale, gray-scale-inverse"},
        BadOption{{"--scale", "3"}, "--scale", "one of 1, 2, 4"},
        BadOption{{"--scale", "0"}, "--scale", "one of 1, 2, 4"},
        BadOption{{"--legend=yes"}, "--legend", "takes no value"},
        BadOption{{"--anneal=yes"}, "--anneal", "takes no value"},
        BadOption{{"--frobnicate"}, "--frobnicate", "unknown option"},
        BadOption{{"--save", "--anneal"}, "--save", "got the option \"--anneal\""},
        BadOption{{"--notebook", "--save"}, "--notebook", "got the option \"--save\""},
        BadOption{{"--palette", "-h"}, "--palette", "got the option \"-h\""},
        BadOption{{"--charges", "--", "0"}, "--charges", "1 to 128"},
        BadOption{{"--notebook", "n.txt"}, "--notebook", "--anneal"},
        BadOption{{"--contours", "7", "--potential-png", "p.png"}, "--contours", "5, 10, 20"},
        BadOption{{"--contours", "10"}, "--contours", "--potential-png"},
        BadOption{{"--arrows", "--field"}, "--arrows", "--field-png"},
        BadOption{{"--plot", "plot.png"}, "--plot", "--anneal"}));

}  // namespace
