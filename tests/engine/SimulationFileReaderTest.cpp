// SPDX-License-Identifier: GPL-3.0-or-later
// Reading simulation files: what a file gives, why a foreign one is refused,
// and how Open puts a read arrangement into force.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "SimulationFile.h"
#include "SimulationSettings.h"
#include "TestSimulation.h"

using namespace kestrum;

namespace {

// The golden file is read in binary so its CR bytes are kept. A missing file gives an empty
// string, which the golden test asserts against.
std::string Golden(const char* name) {
    std::ifstream in(std::string(KESTRUM_GOLDEN_DIR) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A null refusal marks a case the reader must accept; then count and positions are checked,
// otherwise only the fragment of the refusal text.
struct ReaderCase {
    const char* name;
    std::string bytes;
    // Accepted: the count and whether positions came with it. Refused: a part of the reason in
    // English.
    int count;
    bool positions;
    const char* refusal;
};

void PrintTo(const ReaderCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadSimulationFileCase : public ::testing::TestWithParam<ReaderCase> {};

// For accepted files with positions, the number of positions must equal the count on the first
// line; a file with a count only has no positions at all.
TEST_P(ReadSimulationFileCase, GivesTheArrangementOrTheReasonItIsNone) {
    const ReaderCase& c = GetParam();
    const SimulationFileReading reading = ReadSimulationFile(c.bytes);
    if (c.refusal) {
        ASSERT_FALSE(reading.IsAccepted());
        const std::string text = SimulationFileRefusalText(reading.refusal);
        EXPECT_NE(text.find(c.refusal), std::string::npos) << text;
        return;
    }
    ASSERT_TRUE(reading.IsAccepted()) << SimulationFileRefusalText(reading.refusal);
    EXPECT_EQ(reading.arrangement.count, c.count);
    EXPECT_EQ(reading.arrangement.HasPositions(), c.positions);
    if (c.positions) {
        EXPECT_EQ(reading.arrangement.positions.size(), std::size_t(c.count));
    }
}

// These two fragments are shared by the many cases that fail on the first line.
const char* const kNotACount = "first line is not a number of charges";
const char* const kOutOfRange = "outside 0 to 128";

// The last two cases sit on either side of the size limit. "1 \r\n", MaxSimulationFileBytes - 7
// sevens and " 1\r\n" add up to one byte over it. "0 \r\n" and MaxSimulationFileBytes - 4 spaces
// add up to exactly the limit, which the reader accepts.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadSimulationFileCase,
    ::testing::Values(
        ReaderCase{"saved_crlf", "2 \r\n100.000000 50.500000\r\n12.250000 180.000000\r\n", 2, true,
                   nullptr},
        ReaderCase{"saved_lf", "2 \n100.000000 50.500000\n12.250000 180.000000\n", 2, true,
                   nullptr},
        ReaderCase{"no_final_break", "1 \n0 202", 1, true, nullptr},
        ReaderCase{"blanks_and_exponent", "  +2\t\r\n\t1e2   +5.5 \r\n0.0\t202\r\n\r\n", 2, true,
                   nullptr},
        ReaderCase{"lines_after_the_charges_unread", "1 \n3 4\nnot read\n", 1, true, nullptr},
        ReaderCase{"zero_charges", "0 \r\n", 0, false, nullptr},
        ReaderCase{"count_only", "9 \r\n", 9, false, nullptr},
        ReaderCase{"count_then_blank_lines", "9\n\n \r\n\t\n", 9, false, nullptr},
        ReaderCase{"count_then_letters", "12abc\r\n", 12, false, nullptr},
        // Lone CRs end lines as LF and CR LF do; CRs before a break belong to it.
        ReaderCase{"cr_breaks", "2\r150 150\r50 50\r", 2, true, nullptr},
        ReaderCase{"mixed_breaks", "3\r\n1 1\r2 2\n3 3", 3, true, nullptr},
        ReaderCase{"cr_cr_lf", "2 \r\r\n1 1\r\r\n2 2\r\r\n", 2, true, nullptr},
        ReaderCase{"cr_count_only", "9 \r\r", 9, false, nullptr},
        ReaderCase{"cr_short", "3\r1 1\r2 2\r", 0, false, "line 4 is missing"},
        ReaderCase{"cr_blank_line_among_charges", "2\r1 1\r\n\n2 2\r", 0, false, "line 3 is not"},
        // An empty file holds no charges; so does one of blanks alone.
        ReaderCase{"empty", "", 0, false, nullptr}, ReaderCase{"only_cr", "\r", 0, false, nullptr},
        ReaderCase{"only_blanks", " \t\r\n \n", 0, false, nullptr},
        ReaderCase{"blank_first_line", "\n5\n", 0, false, kNotACount},
        ReaderCase{"letters", "charges\r\n", 0, false, kNotACount},
        ReaderCase{"sign_alone", "- 4\n", 0, false, kNotACount},
        ReaderCase{"binary_junk",
                   std::string("\x7f"
                               "ELF\x02\x01\x00\x00\xff\xfe",
                               10),
                   0, false, kNotACount},
        ReaderCase{"negative", "-3 \r\n", 0, false, kOutOfRange},
        ReaderCase{"above_the_slots", "129 \r\n", 0, false, kOutOfRange},
        ReaderCase{"past_int", "2147483648 \r\n", 0, false, kOutOfRange},
        ReaderCase{"below_int", "-99999999999\n", 0, false, kOutOfRange},
        ReaderCase{"short", "3 \r\n1.0 2.0\r\n3.0 4.0\r\n", 0, false,
                   "line 4 is missing: the first line gives 3 charges and only 2 positions"},
        ReaderCase{"blank_line_among_charges", "2\n1 1\n\n2 2\n", 0, false,
                   "line 3 is not the x and y of a charge"},
        ReaderCase{"one_number", "1\n5\n", 0, false, "line 2 is not"},
        ReaderCase{"three_numbers", "1\n5 6 7\n", 0, false, "line 2 is not"},
        ReaderCase{"no_blank_between", "1\n5,6\n", 0, false, "line 2 is not"},
        ReaderCase{"decimal_comma", "1\n5,5 6,5\n", 0, false, "line 2 is not"},
        ReaderCase{"not_a_number", "1\nnan 100\n", 0, false, "line 2 is not"},
        ReaderCase{"infinite", "1\n100 -inf\n", 0, false, "line 2 is not"},
        ReaderCase{"hexadecimal", "1\n0x10 5\n", 0, false, "line 2 is not"},
        ReaderCase{"past_the_double_range", "1\n1e999 5\n", 0, false, "line 2 is not"},
        ReaderCase{"left_of_the_box", "2\n1 1\n-0.5 100\n", 0, false,
                   "line 3 places a charge outside the box (0 to 202)"},
        ReaderCase{"below_the_box", "1\n100 202.0001\n", 0, false, "outside the box"},
        // One byte past the limit (the table is made in every test process, so it stays small).
        ReaderCase{"past_one_megabyte",
                   "1 \r\n" + std::string(MaxSimulationFileBytes - 7, '7') + " 1\r\n", 0, false,
                   "larger than 1 MB"},
        ReaderCase{"at_one_megabyte", "0 \r\n" + std::string(MaxSimulationFileBytes - 4, ' '), 0,
                   false, nullptr}),
    [](const ::testing::TestParamInfo<ReaderCase>& param) {
        return std::string(param.param.name);
    });

// Each seed and count is written and read back. Counts 0 and 128 are the two ends of the accepted
// range.
TEST(ReadSimulationFile, GivesBackWhatTheWriterWroteForEverySavedArrangement) {
    for (long long seed : {1LL, 77LL, 2026LL}) {
        for (int charges : {0, 1, 9, 128}) {
            auto sim = MakeSimulation(charges, seed);
            // A few annealing levels leave positions other than Randomize's.
            sim->annealStopped = 0;
            // Annealing is skipped for 0 charges.
            for (int level = 0; level < 3 && charges > 0; ++level) sim->AnnealStep();
            const SimulationFileReading reading = ReadSimulationFile(SimulationFileText(*sim));
            ASSERT_TRUE(reading.IsAccepted());
            ASSERT_EQ(reading.arrangement.count, charges);
            ASSERT_EQ(reading.arrangement.positions.size(), std::size_t(charges));
            // The file keeps six decimals: half a millionth, and the rounding to float.
            for (int i = 0; i < charges; ++i) {
                // A tolerance of 1e-6 covers the six decimals the writer keeps plus the rounding
                // of the read value to float.
                EXPECT_NEAR(reading.arrangement.positions[std::size_t(i)].x, sim->chargeX[i], 1e-6);
                EXPECT_NEAR(reading.arrangement.positions[std::size_t(i)].y, sim->chargeY[i], 1e-6);
            }
        }
    }
}

// 50.25 is exact in a float, so exact comparison checks that lone CRs end lines without cutting
// the number after them.
TEST(ReadSimulationFile, LoneCarriageReturnsKeepThePositions) {
    const SimulationFileReading reading = ReadSimulationFile("2\r150 150\r50 50.25\r");
    ASSERT_TRUE(reading.IsAccepted());
    ASSERT_EQ(reading.arrangement.positions.size(), 2u);
    EXPECT_EQ(reading.arrangement.positions[0].x, 150.0f);
    EXPECT_EQ(reading.arrangement.positions[0].y, 150.0f);
    EXPECT_EQ(reading.arrangement.positions[1].x, 50.0f);
    EXPECT_EQ(reading.arrangement.positions[1].y, 50.25f);
}

// Each refusal as a code with its values, and the English sentence the command-line tool
// prints, word for word.
TEST(ReadSimulationFile, RefusalsCarryTheirValuesAndTheirEnglishText) {
    struct Case {
        std::string bytes;
        SimulationFileRefusal refusal;
        const char* english;
    };
    const Case cases[] = {
        {std::string(MaxSimulationFileBytes + 1, ' '),
         {SimulationFileFault::TooLarge, 0, 0, 0},
         "it is larger than 1 MB"},
        {"x\n",
         {SimulationFileFault::FirstLineNotACount, 0, 0, 0},
         "its first line is not a number of charges"},
        {"129\n",
         {SimulationFileFault::CountOutOfRange, 0, 0, 0},
         "the number of charges on its first line is outside 0 to 128"},
        {"3\r1 1\r2 2\r",
         {SimulationFileFault::LineMissing, 4, 3, 2},
         "line 4 is missing: the first line gives 3 charges and only 2 positions follow"},
        {"2\n1 1\n2\n",
         {SimulationFileFault::LineNotAPosition, 3, 0, 0},
         "line 3 is not the x and y of a charge"},
        {"1\n1 203\n",
         {SimulationFileFault::OutsideTheBox, 2, 0, 0},
         "line 2 places a charge outside the box (0 to 202)"},
    };
    for (const Case& c : cases) {
        const SimulationFileRefusal refusal = ReadSimulationFile(c.bytes).refusal;
        EXPECT_EQ(refusal.fault, c.refusal.fault) << c.english;
        EXPECT_EQ(refusal.line, c.refusal.line) << c.english;
        EXPECT_EQ(refusal.count, c.refusal.count) << c.english;
        EXPECT_EQ(refusal.found, c.refusal.found) << c.english;
        EXPECT_EQ(SimulationFileRefusalText(refusal), c.english);
    }
    // A default refusal, which is no fault, gives empty text.
    EXPECT_EQ(SimulationFileRefusalText({}), "");
}

// Dropping every CR turns the CR LF file into LF breaks, and dropping every LF turns it into lone
// CRs; all three must read the same.
TEST(ReadSimulationFile, ReadsTheGoldenFileWithEachLineBreak) {
    std::string crlf = Golden("nine-charges.kst");
    ASSERT_FALSE(crlf.empty());
    std::string lf;
    std::string cr;
    for (char c : crlf) {
        if (c != '\r') lf += c;
        if (c != '\n') cr += c;
    }
    for (const std::string& bytes : {crlf, lf, cr}) {
        const SimulationFileReading reading = ReadSimulationFile(bytes);
        ASSERT_TRUE(reading.IsAccepted());
        ASSERT_EQ(reading.arrangement.positions.size(), 9u);
        EXPECT_EQ(reading.arrangement.positions[2].x, 0.1f);
        // The comparison is against float literals, so it checks that the longer decimal in the
        // file rounds to the same float the literal does.
        EXPECT_EQ(reading.arrangement.positions[3].x, 123.4567891f);
        EXPECT_EQ(reading.arrangement.positions[8].x, 202.0f);
        EXPECT_EQ(reading.arrangement.positions[8].y, 0.0f);
    }
}

TEST(ReadSimulationFile, StreamReadsNoMoreThanAFileCanHold) {
    std::istringstream saved(Golden("nine-charges.kst"));
    EXPECT_TRUE(ReadSimulationFile(saved).IsAccepted());

    // An endless source such as a device stops being read just past the limit.
    std::istringstream endless("3 \n" + std::string(2 * MaxSimulationFileBytes, ' '));
    const SimulationFileReading reading = ReadSimulationFile(endless);
    EXPECT_EQ(reading.refusal.fault, SimulationFileFault::TooLarge);
    EXPECT_EQ(endless.tellg(), std::streampos(MaxSimulationFileBytes + 1));
}

TEST(ApplySavedArrangement, PutsNewSettingsAndTheSavedPlacesIntoForce) {
    auto sim = MakeSimulation(4, 99);
    // Settings other than the defaults and one annealing level are set up first, so the checks
    // below can see both being replaced.
    sim->settings->SetWallCharges(50, 60, 70, 80);
    sim->settings->SetAnnealingParameters(0.5f, 7, 3);
    sim->annealStopped = 0;
    sim->AnnealStep();
    ASSERT_EQ(sim->GetAnnealLevel(), 1);

    SavedArrangement saved;
    saved.count = 3;
    saved.positions = {{10.5f, 20.25f}, {150.0f, 30.0f}, {101.0f, 190.0f}};
    ApplySavedArrangement(*sim, saved);

    // After applying, the settings are the new settings for the saved count of 3, not the ones set
    // up before.
    const SimulationSettings news = NewSimulationSettings(3);
    EXPECT_EQ(sim->GetElectronCount(), 3);
    EXPECT_EQ(sim->settings->wallTop, news.wallTop);
    EXPECT_EQ(sim->settings->wallRight, news.wallRight);
    EXPECT_EQ(sim->settings->coolingFactor, news.coolingFactor);
    EXPECT_EQ(sim->settings->trialsPerTemperature, news.trialsPerTemperature);
    EXPECT_EQ(sim->settings->relaxMethod, news.relaxMethod);
    EXPECT_EQ(sim->GetAnnealLevel(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sim->chargeX[i], saved.positions[std::size_t(i)].x);
        EXPECT_EQ(sim->chargeY[i], saved.positions[std::size_t(i)].y);
        EXPECT_EQ(sim->bestX[i], sim->chargeX[i]);
        EXPECT_EQ(sim->bestY[i], sim->chargeY[i]);
    }
    // The run starts from the saved arrangement, not from the random one placed on the way.
    const float energy = sim->ComputeEnergy();
    EXPECT_EQ(sim->GetEnergy(), energy);
    EXPECT_EQ(sim->bestEnergy, energy);
    EXPECT_EQ(sim->GetTemperature(), std::min(2.0f, static_cast<float>(energy * 0.0078125)));
    EXPECT_EQ(sim->GetStepSize(), 6.0f);
}

// With no positions, opening a file with a count alone must place charges as
// ApplyNewSimulationSettings does. Both simulations use seed 5, so their random placements agree.
TEST(ApplySavedArrangement, CountAloneGivesWhatNewGivesForThatCount) {
    auto opened = MakeSimulation(4, 5);
    auto fresh = MakeSimulation(4, 5);
    SavedArrangement saved;
    saved.count = 12;
    ApplySavedArrangement(*opened, saved);
    ApplyNewSimulationSettings(*fresh, 12);
    ASSERT_EQ(opened->GetElectronCount(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(opened->chargeX[i], fresh->chargeX[i]);
        EXPECT_EQ(opened->chargeY[i], fresh->chargeY[i]);
    }
    EXPECT_EQ(opened->GetTemperature(), fresh->GetTemperature());
}

}  // namespace
