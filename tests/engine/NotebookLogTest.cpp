// SPDX-License-Identifier: GPL-3.0-or-later
// The notebook log: every annealing level once, however long the run, and a
// fresh log for each run.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "NotebookExport.h"
#include "NotebookLog.h"
#include "TestSimulation.h"

using namespace kestrum;

namespace {

NotebookRow RowFor(int level) {
    return {static_cast<float>(level), 1000.0f + static_cast<float>(level), 0.5f};
}

struct LogCase {
    const char* name;
    std::vector<int> levels;  // recorded in this order, each with RowFor(level)
    int firstLevel;
    int lastLevel;
};

void PrintTo(const LogCase& c, std::ostream* out) {
    *out << c.name;
}

class NotebookLogCase : public ::testing::TestWithParam<LogCase> {};

TEST_P(NotebookLogCase, HoldsEachLevelOfTheRunOnceWithItsLatestRow) {
    const LogCase& c = GetParam();
    NotebookLog log;
    for (int level : c.levels) log.Record(level, RowFor(level));
    ASSERT_EQ(log.FirstLevel(), c.firstLevel);
    ASSERT_EQ(log.LastLevel(), c.lastLevel);
    EXPECT_EQ(log.IsEmpty(), c.lastLevel < c.firstLevel);
    for (int level = c.firstLevel; level <= c.lastLevel; ++level) {
        ASSERT_NE(log.Row(level), nullptr) << level;
        EXPECT_EQ(log.Row(level)->energy, RowFor(level).energy);
    }
    EXPECT_EQ(log.Row(c.firstLevel - 1), nullptr);
    EXPECT_EQ(log.Row(c.lastLevel + 1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, NotebookLogCase,
    ::testing::Values(LogCase{"one_run", {1, 2, 3}, 1, 3},
                      // Randomize and Anneal again without the log being told: level 1 again.
                      LogCase{"new_run_reaches_an_old_level", {1, 2, 3, 1, 2}, 1, 2},
                      // Levels the log did not see cannot be made up as zeros.
                      LogCase{"gap", {1, 2, 5, 6}, 5, 6}, LogCase{"joined_mid_run", {4, 5}, 4, 5},
                      LogCase{"earlier_than_the_first", {4, 5, 2}, 2, 2},
                      // A counter past its range reads 0 and is not a level.
                      LogCase{"no_level", {0, -7}, 1, 0}),
    [](const ::testing::TestParamInfo<LogCase>& param) { return std::string(param.param.name); });

TEST(NotebookLog, ClearStartsAgainAndCountsTheRestart) {
    NotebookLog log;
    log.Record(1, RowFor(1));
    log.Record(2, RowFor(2));
    const unsigned restarts = log.Restarts();
    log.Clear();
    EXPECT_TRUE(log.IsEmpty());
    EXPECT_GT(log.Restarts(), restarts);
    log.Record(1, RowFor(1));
    EXPECT_EQ(log.LastLevel(), 1);
}

TEST(NotebookLog, ExportsTheGoldenBytes) {
    NotebookLog log;
    log.Record(1, {1.7f, 1916.10254f, 3.09922f});
    log.Record(2, {1.445f, 1905.5f, 2.656475f});
    log.Record(3, {1.22825f, -0.5f, 0.0000001f});
    std::ifstream in(std::string(KESTRUM_GOLDEN_DIR) + "/notebook-three-levels.txt",
                     std::ios::binary);
    std::ostringstream golden;
    golden << in.rdbuf();
    ASSERT_FALSE(golden.str().empty());
    EXPECT_EQ(NotebookLogText(log), golden.str());

    // A log that joined a run late labels its lines with the levels it holds.
    NotebookLog late;
    late.Record(7, {1.7f, 1916.10254f, 3.09922f});
    EXPECT_EQ(NotebookLogText(late),
              NotebookHeaderLine() + "7\t1.700000\t1916.102539\t3.099220\r\n");
}

TEST(NotebookLog, KeepsEveryLevelOfARunPastFiveHundred) {
    // Without automatic cooling the temperature stays up and the run never settles.
    auto sim = MakeSimulation(9, 31);
    sim->settings->automaticCooling = 0;
    sim->annealStopped = 0;
    NotebookLog log;
    std::vector<NotebookRow> seen;
    for (int level = 1; level <= 600; ++level) {
        sim->AnnealStep();
        ASSERT_EQ(sim->annealStopped, 0) << "the run settled at level " << level;
        log.RecordLevel(*sim);
        seen.push_back({sim->GetTemperature(), sim->GetEnergy(), sim->GetStepSize()});
    }
    ASSERT_EQ(log.FirstLevel(), 1);
    ASSERT_EQ(log.LastLevel(), 600);
    EXPECT_EQ(NotebookLogText(log), NotebookExportText(seen));
}

}  // namespace
