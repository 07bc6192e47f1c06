// SPDX-License-Identifier: GPL-3.0-or-later
// The potential and the field as numbers: --solver, --potential-data and --field-data,
// their two formats read back byte by byte against the same run done in this process.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "ExactPotential.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The values of a .npy file of float32 (202, 202) in [Y][X] order, after checking its
// preamble; empty when it is not one.
std::vector<float> ReadNpy(const std::string& bytes) {
    if (bytes.size() < 10 || bytes.compare(0, 8, std::string("\x93NUMPY\x01\x00", 8)) != 0) {
        ADD_FAILURE() << "no .npy magic";
        return {};
    }
    const size_t headerLength = static_cast<unsigned char>(bytes[8]) |
                                (static_cast<size_t>(static_cast<unsigned char>(bytes[9])) << 8);
    const std::string header = bytes.substr(10, headerLength);
    EXPECT_EQ((10 + headerLength) % 64, 0u);
    EXPECT_EQ(header.back(), '\n');
    EXPECT_TRUE(Contains(header, "'descr': '<f4'")) << header;
    EXPECT_TRUE(Contains(header, "'fortran_order': False")) << header;
    EXPECT_TRUE(Contains(header, "'shape': (202, 202)")) << header;
    const std::string data = bytes.substr(10 + headerLength);
    if (data.size() != 4u * FineCells) {
        ADD_FAILURE() << "data of " << data.size() << " bytes";
        return {};
    }
    std::vector<float> values(FineCells);
    for (int k = 0; k < FineCells; ++k) {
        std::uint32_t bits = 0;
        for (int b = 3; b >= 0; --b)
            bits = (bits << 8) | static_cast<unsigned char>(data[4 * k + b]);
        std::memcpy(&values[k], &bits, sizeof bits);
    }
    return values;
}

// The values of the .csv text in [Y][X] order; empty when a line has not 202 numbers.
std::vector<float> ReadCsv(const std::string& text) {
    std::vector<float> values;
    std::istringstream lines(text);
    std::string line;
    int rows = 0;
    while (std::getline(lines, line)) {
        ++rows;
        std::istringstream cells(line);
        std::string cell;
        int columns = 0;
        while (std::getline(cells, cell, ',')) {
            char* end = nullptr;
            values.push_back(std::strtof(cell.c_str(), &end));
            EXPECT_EQ(*end, '\0') << cell;
            ++columns;
        }
        if (columns != FineGridSize) return {};
    }
    EXPECT_EQ(rows, FineGridSize);
    EXPECT_EQ(text.back(), '\n');
    return values;
}

void ExpectGrid(const std::vector<float>& yx, const FineGrid& grid) {
    ASSERT_EQ(yx.size(), static_cast<size_t>(FineCells));
    for (int y = 0; y < FineGridSize; ++y) {
        for (int x = 0; x < FineGridSize; ++x) {
            ASSERT_TRUE(SameBits(yx[y * FineGridSize + x], grid[x * FineGridSize + y]))
                << "X " << x << ", Y " << y;
        }
    }
}

}  // namespace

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
    const double bound = std::strtod(result.out.c_str() + at + 17, nullptr);
    EXPECT_GT(bound, 0.0);
    EXPECT_LE(bound, 1e-6);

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
    EXPECT_FALSE(Contains(result.out, "max error bound")) << result.out;

    auto sim = std::make_unique<Simulation>();
    RunInProcess(*sim, 3, NewElectronCount, 0, true);
    sim->UpdateField();
    ExpectGrid(ReadCsv(ReadFile(folder.File("p.csv"))), sim->FinePotential);
    ExpectGrid(ReadNpy(ReadFile(folder.File("f.npy"))), sim->FieldStrength);
}

TEST(CliData, OtherNamesAndSolversAreRefusedBeforeAnythingIsWritten) {
    const std::vector<std::vector<std::string>> refused = {
        {"--potential-data", "p.txt"},
        {"--potential-data", "p"},
        {"--field-data", "f.npy.png"},
        {"--field-data", "csv"},
        {"--solver", "fast"},
        {"--solver", "EXACT"},
        {"--potential-data=p.csv", "--field-data", "f.dat"},
    };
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
}
