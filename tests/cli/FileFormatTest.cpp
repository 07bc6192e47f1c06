// SPDX-License-Identifier: GPL-3.0-or-later
// The two text formats shared with the desktop program.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "NotebookExport.h"
#include "Simulation.h"
#include "SimulationFile.h"

using namespace kestrum;

namespace {

TEST(SimulationFileText, WritesTheCountLineAndSixDecimalsPerCoordinate) {
    auto sim = std::make_unique<Simulation>();
    sim->settings->SetElectronCount(2);
    sim->chargeX[0] = 100.0f;
    sim->chargeY[0] = 50.5f;
    sim->chargeX[1] = 12.25f;
    sim->chargeY[1] = 180.0f;
    EXPECT_EQ(SimulationFileText(*sim), "2 \r\n100.000000 50.500000\r\n12.250000 180.000000\r\n");

    sim->settings->SetElectronCount(0);
    EXPECT_EQ(SimulationFileText(*sim), "0 \r\n");
}

// The expected text is built with snprintf's "%lf" on each float widened to double, so the file
// must round exactly as C printf does. That covers values such as 0.1f and 1e-7f, which have no
// exact six-decimal form.
TEST(SimulationFileText, RoundsAsPrintfDoesForAwkwardFloats) {
    auto sim = std::make_unique<Simulation>();
    const float values[] = {0.1f, 201.999999f, 1e-7f, 2.0000005f, 123.4567891f, 0.0000005f};
    sim->settings->SetElectronCount(3);
    for (int i = 0; i < 3; ++i) {
        sim->chargeX[i] = values[2 * i];
        sim->chargeY[i] = values[2 * i + 1];
    }
    std::string expected = "3 \r\n";
    // Each formatted line holds only two short coordinates, so 180 bytes is ample for one line.
    char line[180];
    for (int i = 0; i < 3; ++i) {
        std::snprintf(line, sizeof line, "%lf %lf\r\n", static_cast<double>(values[2 * i]),
                      static_cast<double>(values[2 * i + 1]));
        expected += line;
    }
    EXPECT_EQ(SimulationFileText(*sim), expected);
}

// Pairs a first-line text with the count ParseSimulationCount must return for it.
struct CountCase {
    const char* text;
    int count;
};

// Lets gtest print the case as its quoted text rather than as raw bytes when a case fails.
void PrintTo(const CountCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class ParseSimulationCountCase : public ::testing::TestWithParam<CountCase> {};

// The cases fix how the count is read. Leading blanks and a sign are taken, and digits stop at the
// first non-digit ("12abc" gives 12, "7\r8\r" gives 7). No number on the first line gives 0, as do
// an empty text, "- 4" and a leading "\r" or "\n". Values past int saturate to INT_MAX or INT_MIN.
TEST_P(ParseSimulationCountCase, ReadsTheFirstLineAsPercentD) {
    EXPECT_EQ(ParseSimulationCount(GetParam().text), GetParam().count) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Lines, ParseSimulationCountCase,
                         ::testing::Values(CountCase{"9 \r\n1.0 2.0\r\n", 9}, CountCase{"9 \n", 9},
                                           CountCase{"0 \r\n", 0}, CountCase{"12abc\n", 12},
                                           CountCase{"  \t+7\n", 7}, CountCase{"-3\n", -3},
                                           CountCase{"", 0}, CountCase{"text\n", 0},
                                           CountCase{"\r\n5\r\n", 0}, CountCase{"\n5\n", 0},
                                           CountCase{"7\r8\r", 7}, CountCase{"\r5\r", 0},
                                           CountCase{"- 4", 0}, CountCase{"99999999999\n", INT_MAX},
                                           CountCase{"-99999999999\n", INT_MIN}));

// Counts are held to the range 0 to 128: negatives become 0 and anything above 128, up to INT_MAX,
// becomes 128.
TEST(ClampChargeCount, KeepsCountsWithinTheChargeSlots) {
    EXPECT_EQ(ClampChargeCount(-5), 0);
    EXPECT_EQ(ClampChargeCount(0), 0);
    EXPECT_EQ(ClampChargeCount(128), 128);
    EXPECT_EQ(ClampChargeCount(129), 128);
    EXPECT_EQ(ClampChargeCount(INT_MAX), 128);
}

// An empty list still yields the header line of four tab-separated column names.
TEST(NotebookExportText, HeaderThenOneTabSeparatedLinePerLevel) {
    EXPECT_EQ(NotebookExportText({}), "Iterations\tTemperature\tEnergy\tDelta X\r\n");
    const std::vector<NotebookRow> rows{
        {1.7f, 386.25f, 3.09922f}, {1.445f, -0.5f, 2.656475f}, {0.0000001f, 1e9f, 0.0f}};
    std::string expected = "Iterations\tTemperature\tEnergy\tDelta X\r\n";
    char line[256];
    // Iterations are numbered from 1, so row k is written as level k + 1, with the three values in
    // "%f" form.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        std::snprintf(line, sizeof line, "%d\t%f\t%f\t%f\r\n", static_cast<int>(k + 1),
                      static_cast<double>(rows[k].temperature), static_cast<double>(rows[k].energy),
                      static_cast<double>(rows[k].deltaX));
        expected += line;
    }
    EXPECT_EQ(NotebookExportText(rows), expected);
    // NotebookLine formats a single row with the level it is given, here 2, independent of any
    // list.
    EXPECT_EQ(NotebookLine(2, rows[1]), "2\t1.445000\t-0.500000\t2.656475\r\n");
}

}  // namespace
