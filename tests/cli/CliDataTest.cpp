// SPDX-License-Identifier: GPL-3.0-or-later
// The potential and the field as numbers: --solver, --potential-data and --field-data,
// their two formats read back byte by byte against the same run done in this process.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "ExactPotential.h"
#include "FinerPotential.h"
#include "ScenarioFile.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Compares bit patterns instead of using ==, so 0.0 and -0.0 count as different, and a NaN matches
// a NaN with the same bits.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The values of a .npy file of float32 (side, side) in [Y][X] order, after checking its
// preamble; empty when it is not one.
std::vector<float> ReadNpy(const std::string& bytes, int side = FineGridSize) {
    // The first 8 bytes are the .npy magic and version 1.0; 10 bytes are needed before the header
    // length can be read.
    if (bytes.size() < 10 || bytes.compare(0, 8, std::string("\x93NUMPY\x01\x00", 8)) != 0) {
        ADD_FAILURE() << "no .npy magic";
        return {};
    }
    // The header length is a little-endian 16-bit number in bytes 8 and 9; for example, bytes 0x76
    // 0x00 give 118.
    const size_t headerLength = static_cast<unsigned char>(bytes[8]) |
                                (static_cast<size_t>(static_cast<unsigned char>(bytes[9])) << 8);
    const std::string header = bytes.substr(10, headerLength);
    // The format pads the header so the data starts on a 64-byte boundary; with the 118 above, 10
    // + 118 = 128.
    EXPECT_EQ((10 + headerLength) % 64, 0u);
    EXPECT_EQ(header.back(), '\n');
    EXPECT_TRUE(Contains(header, "'descr': '<f4'")) << header;
    EXPECT_TRUE(Contains(header, "'fortran_order': False")) << header;
    const std::string shape = std::to_string(side);
    EXPECT_TRUE(Contains(header, "'shape': (" + shape + ", " + shape + ")")) << header;
    // Everything after the header is taken as cell data.
    const std::string data = bytes.substr(10 + headerLength);
    const size_t cells = static_cast<size_t>(side) * side;
    // Four bytes per float32. A side of 402 has 161604 cells, so it needs 646416 bytes.
    if (data.size() != 4u * cells) {
        ADD_FAILURE() << "data of " << data.size() << " bytes";
        return {};
    }
    std::vector<float> values(cells);
    for (size_t k = 0; k < cells; ++k) {
        std::uint32_t bits = 0;
        // The loop assembles the little-endian bytes with byte 3 as the most significant, so the
        // result does not depend on the host's byte order.
        for (int b = 3; b >= 0; --b)
            bits = (bits << 8) | static_cast<unsigned char>(data[4 * k + b]);
        // Reinterprets the 32 bits as a float without any numeric conversion.
        std::memcpy(&values[k], &bits, sizeof bits);
    }
    return values;
}

// The values of the .csv text in [Y][X] order; empty when a line has not `side` numbers.
std::vector<float> ReadCsv(const std::string& text, int side = FineGridSize) {
    std::vector<float> values;
    std::istringstream lines(text);
    std::string line;
    int rows = 0;
    // Each line is one row, that is, one Y.
    while (std::getline(lines, line)) {
        ++rows;
        std::istringstream cells(line);
        std::string cell;
        int columns = 0;
        while (std::getline(cells, cell, ',')) {
            char* end = nullptr;
            // strtof must consume the whole cell, so text such as "1.5x" or an empty cell is
            // reported.
            values.push_back(std::strtof(cell.c_str(), &end));
            EXPECT_EQ(*end, '\0') << cell;
            ++columns;
        }
        // A wrong column count returns an empty vector, which then fails the size assertion in
        // ExpectGrid.
        if (columns != side) return {};
    }
    EXPECT_EQ(rows, side);
    // The file must end with a line break after its last row.
    EXPECT_EQ(text.back(), '\n');
    return values;
}

// `grid`: side x side values, x-major.
void ExpectGrid(const std::vector<float>& yx, const float* grid, int side) {
    // ASSERT stops here, so a short or empty read does not index past the vector.
    ASSERT_EQ(yx.size(), static_cast<size_t>(side) * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The file holds one row per Y, while the engine's grid is x-major, so the indices are
            // transposed. With side 3, the file's cell 5 (Y 1, X 2) is compared with grid[7].
            ASSERT_TRUE(SameBits(yx[static_cast<size_t>(y) * side + x],
                                 grid[static_cast<size_t>(x) * side + y]))
                << "X " << x << ", Y " << y;
        }
    }
}

// The engine's own fine grid always has the side FineGridSize.
void ExpectGrid(const std::vector<float>& yx, const FineGrid& grid) {
    ExpectGrid(yx, grid.data(), FineGridSize);
}

// Reads the number that follows the key; a missing key is reported and returns 0, which also fails
// any later positive-value check.
double NumberAfter(const std::string& text, const std::string& key) {
    const size_t at = text.find(key);
    if (at == std::string::npos) {
        ADD_FAILURE() << key << " not in " << text;
        return 0.0;
    }
    return std::strtod(text.c_str() + at + key.size(), nullptr);
}

}  // namespace

// f.CSV shows that extensions are matched regardless of case.
TEST(CliData, ExactSolverWritesBothFormatsAndStatesItsBound) {
    ScratchFolder folder;
    const CliResult result =
        RunCli(folder, {"--seed", "7", "--charges", "30", "--max-levels", "20", "--solver", "exact",
                        "--potential-data", "p.npy", "--field-data", "f.CSV", "--json", "--quiet"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(Contains(result.out, "\"solver\": \"exact\"")) << result.out;
    EXPECT_TRUE(Contains(result.out, "\"relaxConverged\": true")) << result.out;
    const size_t at = result.out.find("\"maxErrorBound\": ");
    ASSERT_NE(at, std::string::npos) << result.out;
    // 17 is the length of "\"maxErrorBound\": ", so strtod starts at the number itself.
    const double bound = std::strtod(result.out.c_str() + at + 17, nullptr);
    EXPECT_GT(bound, 0.0);
    EXPECT_LE(bound, 1e-6);

    // The same seed and settings are repeated in this process, and the exact potential and its
    // field are computed. The written files must match these values bit for bit.
    auto sim = std::make_unique<Simulation>();
    RunInProcess(*sim, 7, 30, 20, false);
    ExactSolver solver;
    ApplyExactPotential(*sim, solver);
    sim->UpdateField();
    ExpectGrid(ReadNpy(ReadFile(folder.File("p.npy"))), sim->FinePotential);
    ExpectGrid(ReadCsv(ReadFile(folder.File("f.CSV"))), sim->FieldStrength);
}

TEST(CliData, RelaxationIsTheDefaultAndItsDataAreWhatItComputed) {
    ScratchFolder folder;
    const CliResult result = RunCli(
        folder, {"--seed", "3", "--potential-data", "p.csv", "--field-data", "f.npy", "--quiet"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(Contains(result.out, "solver: relax\n")) << result.out;
    EXPECT_TRUE(Contains(result.out, "grid: 101\n")) << result.out;
    // A relaxation run does not report an error bound.
    EXPECT_FALSE(Contains(result.out, "max error bound")) << result.out;

    auto sim = std::make_unique<Simulation>();
    // No --charges option was given, so the run uses NewElectronCount charges, as the command line
    // did.
    RunInProcess(*sim, 3, NewElectronCount, 0, true);
    sim->UpdateField();
    ExpectGrid(ReadCsv(ReadFile(folder.File("p.csv"))), sim->FinePotential);
    ExpectGrid(ReadNpy(ReadFile(folder.File("f.npy"))), sim->FieldStrength);
}

// Bad extensions, case-changed solver names, sides other than 101, 201 and 401, and relax combined
// with a finer grid must all exit with 2 before any file appears.
TEST(CliData, OtherNamesAndSolversAreRefusedBeforeAnythingIsWritten) {
    const std::vector<std::vector<std::string>> refused = {
        {"--potential-data", "p.txt"},
        {"--potential-data", "p"},
        {"--field-data", "f.npy.png"},
        {"--field-data", "csv"},
        {"--solver", "fast"},
        {"--solver", "EXACT"},
        {"--potential-data=p.csv", "--field-data", "f.dat"},
        {"--grid", "202"},
        {"--grid", "100"},
        {"--grid", "fine"},
        {"--grid", "201", "--solver", "relax", "--potential-data", "p.npy"},
        {"--solver=relax", "--grid=401"},
    };
    // Each case gets a fresh folder, so an empty folder proves that this case wrote nothing.
    for (const auto& arguments : refused) {
        ScratchFolder folder;
        const CliResult result = RunCli(folder, arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments[0];
        EXPECT_TRUE(Contains(result.err, "--")) << result.err;
        EXPECT_TRUE(folder.Entries().empty()) << arguments[0];
    }
    ScratchFolder folder;
    const CliResult result = RunCli(folder, {"--field-data", "f.txt"});
    EXPECT_TRUE(Contains(result.err, "--field-data must be a file name ending in .csv or .npy"))
        << result.err;
    const CliResult grid = RunCli(folder, {"--grid", "802"});
    EXPECT_TRUE(Contains(grid.err, "--grid must be one of 101, 201, 401")) << grid.err;
    const CliResult relax = RunCli(folder, {"--solver", "relax", "--grid", "201"});
    EXPECT_TRUE(Contains(relax.err, "--solver relax")) << relax.err;
    EXPECT_TRUE(Contains(relax.err, "--grid 201")) << relax.err;
    EXPECT_TRUE(Contains(relax.err, "always the exact solve")) << relax.err;
}

// At 201 and 401 cells the potential is the exact solve of that grid: the data files hold
// the fine grid of twice the side, the same values as the engine's FinerPotential, and the
// summary names the grid and the bound.
TEST(CliData, FinerGridsWriteTheirLargerGridsAndNameTheGrid) {
    struct Row {
        std::vector<std::string> gridOptions;
        int gridSide;
        const char* potentialFile;
        const char* fieldFile;
    };
    // The first row gives no --solver, so it also checks that a finer grid chooses the exact
    // solve.
    const Row rows[] = {
        {{"--grid", "201"}, 201, "p.csv", "f.npy"},
        {{"--grid=401", "--solver", "exact"}, 401, "p.npy", "f.NPY"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.gridSide);
        ScratchFolder folder;
        std::vector<std::string> arguments = {
            "--seed",       "11",          "--charges",        "20",
            "--max-levels", "10",          "--potential-data", row.potentialFile,
            "--field-data", row.fieldFile, "--json",           "--quiet"};
        arguments.insert(arguments.end(), row.gridOptions.begin(), row.gridOptions.end());
        const CliResult result = RunCli(folder, arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_TRUE(Contains(result.out, "\"solver\": \"exact\"")) << result.out;
        EXPECT_TRUE(Contains(result.out, "\"grid\": " + std::to_string(row.gridSide) + ","))
            << result.out;
        EXPECT_TRUE(Contains(result.out, "\"relaxConverged\": true")) << result.out;
        const double bound = NumberAfter(result.out, "\"maxErrorBound\": ");
        EXPECT_GT(bound, 0.0);
        EXPECT_LE(bound, 1e-6);

        auto sim = std::make_unique<Simulation>();
        RunInProcess(*sim, 11, 20, 10, false);
        // Reproduces the exact solve at the row's grid side; its fine grid has twice that side,
        // 402 or 802.
        FinerPotential finer(row.gridSide);
        finer.Solve(*sim);
        finer.ComputeField();
        const int side = finer.FineSide();
        ASSERT_EQ(side, 2 * row.gridSide);
        const auto read = [&](const std::string& name) {
            const std::string bytes = ReadFile(folder.File(name));
            // Only a name ending in v is read as CSV, so f.NPY goes to ReadNpy.
            return name.back() == 'v' ? ReadCsv(bytes, side) : ReadNpy(bytes, side);
        };
        ExpectGrid(read(row.potentialFile), finer.Potential(), side);
        ExpectGrid(read(row.fieldFile), finer.Field(), side);
    }
}

// A scenario's grid is the run's unless --grid says otherwise; with --solver relax it is
// refused like --grid, naming the scenario.
TEST(CliData, AScenariosGridAppliesAndTheCommandLineWins) {
    ScratchFolder folder;
    Scenario scenario;
    scenario.settings.electronCount = 2;
    scenario.charges = {{60.0f, 100.0f, false}, {140.0f, 100.0f, true}};
    // The scenario's grid of 201 is the run's grid unless the command line gives another one.
    scenario.picture.gridPoints = 201;
    {
        std::ofstream file(folder.File("lesson.kscenario"), std::ios::binary);
        file << ScenarioFileText(scenario);
    }
    struct Row {
        std::vector<std::string> extra;
        int exitCode;
        const char* summary;  // in the output (exit 0) or the message (exit 2)
        int dataSide;         // 0: no file written
    };
    // A 201 grid writes a side of 402 and a 401 grid writes 802. Asking for 101 returns to
    // relaxation with a side of 202, and relax against the scenario's 201 is refused.
    const Row rows[] = {
        {{}, 0, "grid: 201\n", 402},
        {{"--grid", "401"}, 0, "grid: 401\n", 802},
        {{"--grid", "101"}, 0, "solver: relax\n", 202},
        {{"--solver", "relax"}, 2, "the scenario", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.summary);
        std::vector<std::string> arguments = {"--open", "lesson.kscenario", "--potential-data",
                                              "p.npy", "--quiet"};
        arguments.insert(arguments.end(), row.extra.begin(), row.extra.end());
        // Removes the previous row's output, so a run that writes nothing cannot pass on an old
        // file.
        std::remove(folder.File("p.npy").c_str());
        const CliResult result = RunCli(folder, arguments);
        ASSERT_EQ(result.exitCode, row.exitCode) << result.err;
        // A successful run names its grid or solver in the output; a refused one explains itself
        // in the error text.
        EXPECT_TRUE(Contains(row.exitCode == 0 ? result.out : result.err, row.summary))
            << result.out << result.err;
        if (row.dataSide == 0) {
            EXPECT_FALSE(FileExists(folder.File("p.npy")));
        } else {
            EXPECT_EQ(ReadNpy(ReadFile(folder.File("p.npy")), row.dataSide).size(),
                      static_cast<size_t>(row.dataSide) * row.dataSide);
        }
    }
}
