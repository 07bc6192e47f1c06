// SPDX-License-Identifier: GPL-3.0-or-later
// Scenario files: written then read gives back every value bit for bit; damaged, hostile and
// foreign bytes are refused with the line and the reason; a scenario put into force is the
// simulation it describes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "Palette.h"
#include "ScenarioFile.h"
#include "TestSimulation.h"

using namespace kestrum;

namespace {

// Charges over the whole box: its edges, the smallest steps a float takes, thirds.
Scenario WithAwkwardCharges(Scenario scenario, int count) {
    // Spreads the charges along a diagonal of the box with t running from 0 to 1. For count 3, t
    // is 0, 0.5 and 1, which gives x of 0, 101 and 202 and y of 202, 168.5 and 135. Every third
    // charge, starting with the second, is pinned.
    for (int i = 0; i < count; ++i) {
        // The std::max keeps the divisor at 1 when count is 1, so the one charge gets t = 0
        // instead of a division by zero. A count of 0 never enters the loop.
        const float t = static_cast<float>(i) / static_cast<float>(std::max(1, count - 1));
        scenario.charges.push_back({t * 202.0f, 202.0f - t * 201.0f / 3.0f, i % 3 == 1});
    }
    // The overwrites need three charges, so the default count of 3 in Case always gets them. They
    // put a charge on the left edge with the smallest positive float as its y, one at the largest
    // float below 202, and two values (0.1 and 1/3) that a binary float cannot hold exactly.
    if (count > 2) {
        scenario.charges[0] = {0.0f, std::numeric_limits<float>::denorm_min(), true};
        scenario.charges[1] = {std::nextafter(202.0f, 0.0f), 202.0f, false};
        scenario.charges[2] = {0.1f, 1.0f / 3.0f, true};
    }
    return scenario;
}

// The name does two jobs: the instantiation's name generator makes it the test's suffix, and
// PrintTo shows it in failure output.
struct RoundTripCase {
    const char* name;
    Scenario scenario;
};

// googletest finds this overload by argument lookup and prints the case's name in place of the raw
// bytes of the Scenario.
void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.name;
}

// The change is made to a default Scenario before the charges are added, so each case differs from
// the defaults only in what its lambda sets.
RoundTripCase Case(const char* name, void (*change)(Scenario&), int charges = 3) {
    Scenario scenario;
    change(scenario);
    return {name, WithAwkwardCharges(scenario, charges)};
}

class ScenarioRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// The round trip goes from the written Scenario to text, from that text back to a Scenario, and
// from that Scenario to text again. Both the values and the bytes must come back the same.
TEST_P(ScenarioRoundTrip, ReadsBackEveryValueBitForBit) {
    Scenario written = GetParam().scenario;
    // The hand-written test expects electronCount to be the number of charges read. The written
    // scenario is given the same count, or SameScenario would fail on that field alone.
    written.settings.electronCount = static_cast<int>(written.charges.size());
    const std::string text = ScenarioFileText(written);
    // The writer's output must pass the same first-line check that any file gets.
    ASSERT_TRUE(LooksLikeScenario(text));
    const ScenarioReading reading = ReadScenarioFile(text);
    // A refusal prints its reason together with the whole text, so the bad line can be found.
    ASSERT_TRUE(reading.IsAccepted()) << ScenarioRefusalText(reading.refusal) << "\n" << text;
    EXPECT_TRUE(SameScenario(reading.scenario, written)) << text;
    // Written again, the same bytes.
    EXPECT_EQ(ScenarioFileText(reading.scenario), text);
}

// The last lambda names each case by its name field, which googletest only accepts if it holds
// letters, digits and underscores; hence the underscores in the names.
INSTANTIATE_TEST_SUITE_P(
    Values, ScenarioRoundTrip,
    ::testing::Values(
        Case("new_settings", [](Scenario&) {}),
        Case(
            "no_charges", [](Scenario&) {}, 0),
        Case(
            "all_128_charges_some_pinned", [](Scenario&) {}, MaxCharges),
        Case("lowest_settings",
             [](Scenario& s) {
                 // The second wall is -0.0, which checks that the sign of zero survives;
                 // ShortestFloatText writes it as "-0".
                 s.settings.SetWallCharges(0.0f, -0.0f, 0.0f, 0.0f);
                 s.settings.SetAnnealingParameters(0.0f, 0, 0);
                 // 1e-9 is the lowest tolerance the reader takes, as the tolerance_zero refusal
                 // text states.
                 s.settings.SetRelaxationParameters(RelaxNormal, 0, 1e-9f);
                 s.settings.animateRelaxation = 0;
                 s.settings.automaticCooling = 0;
             }),
        Case("highest_settings",
             [](Scenario& s) {
                 // 10000 is the wall limit named in the huge_number refusal; the others sit just
                 // below it and far down near zero.
                 s.settings.SetWallCharges(10000.0f, 9999.999f, 1e-7f, 123.456f);
                 // A cooling factor of 1 and 1000 trials are the upper ends of their accepted
                 // ranges.
                 s.settings.SetAnnealingParameters(1.0f, 1000, 1000);
                 s.settings.SetRelaxationParameters(RelaxDirectional, 100, 1.0f);
             }),
        Case("odd_floats",
             [](Scenario& s) {
                 // These are the largest float below the wall limit, two values with no exact
                 // binary form, and the smallest positive float.
                 s.settings.SetWallCharges(std::nextafter(10000.0f, 0.0f), 0.1f, 1.0f / 3.0f,
                                           std::numeric_limits<float>::denorm_min());
                 // Both are one float step inside the limit, so a writer that rounded to fewer
                 // digits would move them onto or past it.
                 s.settings.coolingFactor = std::nextafter(1.0f, 0.0f);
                 s.settings.tolerance = std::nextafter(1e-9f, 1.0f);
             }),
        Case("every_switch_on",
             [](Scenario& s) {
                 // This uses the last palette index and the largest grid of 101, 201 and 401.
                 s.picture.palette = PaletteCount - 1;
                 s.picture.legend = true;
                 s.picture.equipotentialLines = true;
                 s.picture.lineLevels = 20;
                 s.picture.fieldArrows = true;
                 s.picture.exactPotential = true;
                 s.picture.gridPoints = 401;
             }),
        Case("fine_grid", [](Scenario& s) { s.picture.gridPoints = 201; }),
        Case("five_levels_and_earth",
             [](Scenario& s) {
                 // Earth, the lowest line level of 5 and a finish-up count of 75 are all values
                 // from the middle of their lists.
                 s.picture.palette = Earth;
                 s.picture.lineLevels = 5;
                 s.settings.finishupIterations = 75;
             }),
        Case("eight_probes",
             [](Scenario& s) {
                 // This fills all MaxScenarioProbes slots. The x values step by 25.25 and y is
                 // 202/7, which is not exact in a float.
                 for (int i = 0; i < MaxScenarioProbes; ++i)
                     s.picture.probes.push_back({static_cast<float>(i) * 25.25f, 202.0f / 7.0f});
             })),
    [](const ::testing::TestParamInfo<RoundTripCase>& param) { return param.param.name; });

// A small file written by hand: comments, blank lines, any order, keys left out.
TEST(ScenarioFile, HandWrittenFileTakesNewsValuesForWhatItLeavesOut) {
    // The hand-written text starts with a UTF-8 byte order mark and uses CR LF breaks. It pads
    // keys and values with spaces and tabs, has comments before and after "end", and writes a
    // number with an exponent.
    const ScenarioReading reading = ReadScenarioFile(
        "\xEF\xBB\xBF"
        "Kestrum scenario 1\r\n"
        "# Two charges and a strong top wall\r\n"
        "\r\n"
        "  charge =  50   101 \r\n"
        "charge = 152 101 pinned\r\n"
        "wall-top = 1e2\r\n"
        "\tlegend\t=\ton\r\n"
        "end\r\n"
        "# after the end only comments\r\n");
    ASSERT_TRUE(reading.IsAccepted()) << ScenarioRefusalText(reading.refusal);
    const Scenario& s = reading.scenario;
    // Apart from the values below, the reading must equal a default Scenario. The count of 2 comes
    // from the two charge lines, and "1e2" reads as exactly 100.
    Scenario expected;
    expected.settings.wallTop = 100.0f;
    expected.settings.electronCount = 2;
    expected.picture.legend = true;
    expected.charges = {{50.0f, 101.0f, false}, {152.0f, 101.0f, true}};
    EXPECT_TRUE(SameScenario(s, expected)) << ScenarioFileText(s);
}

// A line of 0 leaves the line number unchecked; the cases use it for faults of the whole file,
// such as a missing end or too many bytes.
struct RefusalCase {
    const char* name;
    std::string bytes;
    ScenarioFault fault;
    int line;
    // A part of the English reason.
    const char* reason;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class ScenarioRefusalCase : public ::testing::TestWithParam<RefusalCase> {};

// Each case must be refused with its fault kind and, where one is given, its line. The English
// text must also contain the given fragment.
TEST_P(ScenarioRefusalCase, IsRefusedWithTheLineAndTheReason) {
    const RefusalCase& c = GetParam();
    const ScenarioReading reading = ReadScenarioFile(c.bytes);
    ASSERT_FALSE(reading.IsAccepted());
    EXPECT_EQ(reading.refusal.fault, c.fault);
    if (c.line > 0) {
        EXPECT_EQ(reading.refusal.line, c.line);
    }
    const std::string text = ScenarioRefusalText(reading.refusal);
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    // One printable line, whatever the bytes held.
    for (const char ch : text) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << text;
}

const std::string kHead = "Kestrum scenario 1\n";
// A key is shown up to its 40th character.
const char* const kFortyKs = "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk";

// The padding goes on until the text is past MaxScenarioFileBytes, and "end" follows, so only the
// size can be at fault.
std::string Huge() {
    std::string bytes = kHead;
    while (bytes.size() <= MaxScenarioFileBytes) bytes += "# padding padding padding padding\n";
    return bytes + "end\n";
}

std::string TooManyCharges() {
    std::string bytes = kHead;
    for (int i = 0; i <= MaxCharges; ++i) bytes += "charge = 1 1\n";
    return bytes + "end\n";
}

// This works the same way for probes. The refused probe is on line MaxScenarioProbes + 2.
std::string TooManyProbes() {
    std::string bytes = kHead;
    for (int i = 0; i <= MaxScenarioProbes; ++i) bytes += "probe = 1 1\n";
    return bytes + "end\n";
}

INSTANTIATE_TEST_SUITE_P(
    Files, ScenarioRefusalCase,
    ::testing::Values(
        RefusalCase{"empty", "", ScenarioFault::NotAScenario, 1, "first line"},
        RefusalCase{"simulation_file", "2 \r\n1 1\r\n2 2\r\n", ScenarioFault::NotAScenario, 1,
                    "Kestrum scenario"},
        RefusalCase{"no_version", "Kestrum scenario\nend\n", ScenarioFault::NotAScenario, 1,
                    "version number"},
        RefusalCase{"version_zero", "Kestrum scenario 0\nend\n", ScenarioFault::NotAScenario, 1,
                    "version number"},
        RefusalCase{"newer_version", "Kestrum scenario 2\nmagnets = on\nend\n",
                    ScenarioFault::NewerVersion, 1, "version 2, and this program reads version 1"},
        RefusalCase{"huge_version", "Kestrum scenario 99999999999999999999\nend\n",
                    ScenarioFault::NewerVersion, 1, "2147483647"},
        RefusalCase{"unknown_key", kHead + "wall-top = 5\nmagnets = on\nend\n",
                    ScenarioFault::UnknownKey, 3, "\"magnets\" is unknown"},
        RefusalCase{"repeated_key", kHead + "trials = 5\n\ntrials = 6\nend\n",
                    ScenarioFault::RepeatedKey, 4, "trials again (first on line 2)"},
        RefusalCase{"not_key_value", kHead + "walls 10 10 10 10\nend\n", ScenarioFault::NotKeyValue,
                    2, "not a key"},
        RefusalCase{"no_key", kHead + " = 4\nend\n", ScenarioFault::NotKeyValue, 2, "not a key"},
        RefusalCase{"huge_number", kHead + "wall-top = 1e300\nend\n", ScenarioFault::BadValue, 2,
                    "wall-top must be a number from 0 to 10000"},
        RefusalCase{"nan", kHead + "cooling-factor = nan\nend\n", ScenarioFault::BadValue, 2,
                    "from 0 to 1"},
        RefusalCase{"infinity", kHead + "wall-left = inf\nend\n", ScenarioFault::BadValue, 2,
                    "wall-left"},
        RefusalCase{"negative_wall", kHead + "wall-right = -1\nend\n", ScenarioFault::BadValue, 2,
                    "wall-right"},
        RefusalCase{"tolerance_zero", kHead + "tolerance = 0\nend\n", ScenarioFault::BadValue, 2,
                    "from 1e-09 to 1"},
        RefusalCase{"trials_fraction", kHead + "trials = 2.5\nend\n", ScenarioFault::BadValue, 2,
                    "a whole number from 0 to 1000"},
        RefusalCase{"trials_huge", kHead + "trials = 99999999999999999999\nend\n",
                    ScenarioFault::BadValue, 2, "trials"},
        RefusalCase{"number_with_text", kHead + "wall-top = 10 volts\nend\n",
                    ScenarioFault::BadValue, 2, "wall-top"},
        RefusalCase{"decimal_comma", kHead + "cooling-factor = 0,85\nend\n",
                    ScenarioFault::BadValue, 2, "cooling-factor"},
        RefusalCase{"empty_value", kHead + "legend =\nend\n", ScenarioFault::BadValue, 2,
                    "on or off"},
        RefusalCase{"unknown_method", kHead + "method = fastest\nend\n", ScenarioFault::BadValue, 2,
                    "one of direct-sor, normal, directional"},
        RefusalCase{"finishup_not_listed", kHead + "finishup = 60\nend\n", ScenarioFault::BadValue,
                    2, "one of 0, 25, 50, 75, 100"},
        RefusalCase{"unknown_palette", kHead + "palette = rainbow\nend\n", ScenarioFault::BadValue,
                    2, "gray-scale"},
        RefusalCase{"levels_not_offered", kHead + "line-levels = 7\nend\n", ScenarioFault::BadValue,
                    2, "one of 5, 10, 20"},
        // The fine grid's side of the standard grid is not a grid the potential is computed on.
        RefusalCase{"other_grid", kHead + "grid = 202\nend\n", ScenarioFault::BadValue, 2,
                    "grid must be one of 101, 201, 401"},
        RefusalCase{"charge_outside", kHead + "charge = 203 5\nend\n", ScenarioFault::BadValue, 2,
                    "from 0 to 202"},
        RefusalCase{"charge_one_number", kHead + "charge = 5\nend\n", ScenarioFault::BadValue, 2,
                    "charge must be"},
        RefusalCase{"charge_bad_word", kHead + "charge = 5 5 held\nend\n", ScenarioFault::BadValue,
                    2, "\"pinned\""},
        RefusalCase{"probe_pinned", kHead + "probe = 5 5 pinned\nend\n", ScenarioFault::BadValue, 2,
                    "probe must be"},
        RefusalCase{"too_many_charges", TooManyCharges(), ScenarioFault::TooManyCharges,
                    MaxCharges + 2, "at most 128"},
        RefusalCase{"too_many_probes", TooManyProbes(), ScenarioFault::TooManyProbes,
                    MaxScenarioProbes + 2, "at most 8"},
        RefusalCase{"cut_short_in_a_charge", kHead + "charge = 10 20\ncharge = 10 2",
                    ScenarioFault::MissingEnd, 0, "cut short"},
        RefusalCase{"cut_short_after_the_head", kHead, ScenarioFault::MissingEnd, 0, "cut short"},
        RefusalCase{"after_end", kHead + "end\ncharge = 1 1\n", ScenarioFault::AfterEnd, 3,
                    "follows the last line"},
        RefusalCase{"nul_byte", kHead + "legend = o" + std::string(1, '\0') + "n\nend\n",
                    ScenarioFault::NotText, 2, "control character"},
        RefusalCase{"binary",
                    "Kestrum scenario 1\n\x7F"
                    "ELF\x02\x01\nend\n",
                    ScenarioFault::NotText, 2, "binary"},
        RefusalCase{"escape_in_comment", kHead + "# \x1B[2J\nend\n", ScenarioFault::NotText, 2,
                    "control character"},
        RefusalCase{"key_not_ascii", kHead + "w\xC3\xA4nde = 5\nend\n", ScenarioFault::NotKeyValue,
                    2, "not a key"},
        RefusalCase{"overlong_line",
                    kHead + "# " + std::string(MaxScenarioLineBytes, 'x') + "\nend\n",
                    ScenarioFault::LineTooLong, 2, "longer than 1000 bytes"},
        RefusalCase{"overlong_key", kHead + std::string(300, 'k') + " = 1\nend\n",
                    ScenarioFault::UnknownKey, 2, kFortyKs},
        RefusalCase{"too_large", Huge(), ScenarioFault::TooLarge, 0, "larger than 1 MB"}),
    [](const ::testing::TestParamInfo<RefusalCase>& param) { return param.param.name; });

// Each float is written with the fewest digits that read back as the same float. Whole numbers get
// no decimal point, and 1e-9 takes an exponent while 1e-4 does not.
TEST(ScenarioFile, NumbersAreWrittenAsAPersonReadsThem) {
    const std::pair<float, const char*> cases[] = {
        {0.0005f, "0.0005"}, {10000.0f, "10000"}, {0.85f, "0.85"},   {1e-9f, "1e-09"},
        {0.0f, "0"},         {-0.0f, "-0"},       {1e-4f, "0.0001"}, {202.0f, "202"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(ShortestFloatText(value), text) << text;
}

// Only the start of the text is checked: a byte order mark may come first, but a leading space may
// not. Any version number passes here and is judged later by the reader.
TEST(ScenarioFile, IsRecognisedByItsFirstLineOnly) {
    EXPECT_TRUE(LooksLikeScenario("Kestrum scenario 1\n"));
    EXPECT_TRUE(LooksLikeScenario("\xEF\xBB\xBFKestrum scenario 7\n"));
    // A newer version is still a scenario; the reader says why it cannot read it.
    EXPECT_TRUE(LooksLikeScenario("Kestrum scenario 2"));
    EXPECT_FALSE(LooksLikeScenario("9 \r\n"));
    EXPECT_FALSE(LooksLikeScenario(""));
    EXPECT_FALSE(LooksLikeScenario(" Kestrum scenario 1\n"));
}

// Put into force and taken again, a scenario is the simulation it describes: its settings, its
// charges where it says with their pins, no pin left above them, and the run starting there.
TEST(ScenarioFile, AppliedScenarioIsTheSimulationItDescribes) {
    auto sim = MakeSimulation(40);
    // Pins of an earlier arrangement, above and below the scenario's count.
    for (int i = 0; i < 40; ++i) sim->pinned[i] = 1;
    Scenario scenario;
    // The y values of 190 - 1/(i+3) are not exact in a float, and every fourth charge is pinned.
    for (int i = 0; i < 20; ++i)
        scenario.charges.push_back({10.0f + 9.1f * static_cast<float>(i),
                                    190.0f - 1.0f / static_cast<float>(i + 3), i % 4 == 0});
    scenario.settings.SetWallCharges(100.0f, 10.0f, 10.0f, 10.0f);
    scenario.settings.SetAnnealingParameters(0.5f, 200, 3);
    scenario.settings.SetRelaxationParameters(RelaxDirectional, 25, 1e-6f);
    scenario.settings.automaticCooling = 0;
    scenario.settings.electronCount = 20;
    scenario.picture.exactPotential = true;

    ApplyScenario(*sim, scenario);

    // The simulation is read back into a Scenario, which must equal the one applied in its
    // settings, charges and pins.
    EXPECT_TRUE(SameScenario(CaptureScenario(*sim, scenario.picture), scenario));
    for (int i = 20; i < MaxCharges; ++i) EXPECT_EQ(sim->pinned[i], 0) << i;
    // The energy must be computed afresh for the new places, and the best energy and best
    // positions must start at those same places.
    EXPECT_EQ(sim->energy, sim->ComputeEnergy());
    EXPECT_EQ(sim->bestEnergy, sim->energy);
    EXPECT_EQ(sim->bestX[5], scenario.charges[5].x);
    // Applying a scenario resets annealing to level 0, so the run starts from the scenario.
    EXPECT_EQ(sim->GetAnnealLevel(), 0);
}

}  // namespace
