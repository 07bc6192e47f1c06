// SPDX-License-Identifier: GPL-3.0-or-later
// Probes: their numbers and places, values read as the engine reads a cell
// (at the walls and corners too), differences and distances, values that
// follow a charge moved and relaxed again, and their marks on a picture.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GridKernel.h"
#include "PictureComposer.h"
#include "PictureOverlays.h"
#include "ProbeSet.h"
#include "TestSimulation.h"

using namespace kestrum;

namespace {

// Cells are indexed x * F + y throughout, as in the grid itself.
constexpr int F = FineGridSize;

// Two charges off the middle, walls of four different charges, relaxed to a tight tolerance.
std::unique_ptr<Simulation> RelaxedBox() {
    auto sim = MakeSimulation(2);
    PlaceCharges(*sim, {{60.0f, 70.0f}, {140.0f, 150.0f}});
    // Tests below read the first wall charge on the top wall (100, 0) and the third on the left
    // wall (0, 100), as charge / 99.
    sim->settings->SetWallCharges(10, 40, 70, 99);
    sim->settings->SetRelaxationParameters(RelaxDirectSor, 50, 1e-5f);
    // The potential is marked out of date after these changes, as is done again after MoveCharge
    // below.
    sim->potentialValid = 0;
    RelaxToConvergence(*sim);
    return sim;
}

// The field strength before scaling, as the Energy Field picture forms it.
std::vector<float> UnscaledStrength(const float* potential) {
    // Zero-filled, so any cell FieldMagnitudeInterior leaves unwritten reads 0, as the ring's
    // probe readings must.
    std::vector<float> strength(FineCells, 0.0f);
    kestrum::FieldMagnitudeInterior(potential, strength.data());
    return strength;
}

}  // namespace

// Add returns the smallest free number from 1 up to MaxProbes, and 0 once all are taken. Remove
// returns false for a number already gone or for 0.
TEST(ProbeSetTest, NumbersAreTheSmallestFreeUpToEight) {
    ProbeSet probes;
    for (int expected = 1; expected <= ProbeSet::MaxProbes; ++expected)
        EXPECT_EQ(probes.Add(expected * 10, 5), expected);
    EXPECT_TRUE(probes.Full());
    EXPECT_EQ(probes.Add(1, 1), 0) << "a ninth probe is refused";
    EXPECT_EQ(probes.Probes().size(), 8u);

    EXPECT_TRUE(probes.Remove(3));
    EXPECT_FALSE(probes.Remove(3));
    EXPECT_FALSE(probes.Remove(0));
    EXPECT_EQ(probes.Find(3), nullptr);
    // With 3 removed, 3 is the smallest free number, even though numbers up to 8 were given later.
    EXPECT_EQ(probes.Add(77, 88), 3) << "a freed number is given again";
    ASSERT_NE(probes.Find(3), nullptr);
    EXPECT_EQ(probes.Find(3)->x, 77);
    EXPECT_EQ(probes.Find(3)->y, 88);
    // Listed in order of their numbers whatever order they came in.
    for (std::size_t i = 0; i < probes.Probes().size(); ++i)
        EXPECT_EQ(probes.Probes()[i].number, static_cast<int>(i) + 1);
    // Clear drops every probe, so numbering starts again at 1.
    probes.Clear();
    EXPECT_TRUE(probes.Empty());
    EXPECT_EQ(probes.Add(5, 5), 1);
}

// Add clamps each coordinate to 0..201 on its own. For example, (-50, 999) is held at (0, 201),
// and (250, -3) at (201, 0).
TEST(ProbeSetTest, PlacesAreHeldInsideTheBox) {
    struct Case {
        int x, y;
        int heldX, heldY;
    };
    const Case cases[] = {
        {0, 0, 0, 0},         {201, 201, 201, 201}, {-1, 100, 0, 100},
        {100, 202, 100, 201}, {-50, 999, 0, 201},   {250, -3, 201, 0},
    };
    for (const Case& c : cases) {
        ProbeSet probes;
        ASSERT_EQ(probes.Add(c.x, c.y), 1);
        EXPECT_EQ(probes.Probes()[0].x, c.heldX) << c.x << ", " << c.y;
        EXPECT_EQ(probes.Probes()[0].y, c.heldY) << c.x << ", " << c.y;
    }
}

// Each cell case covers corners, walls, cells next to walls, a held charge block and open space.
// There a reading must equal the grid's float potential widened to double, FieldAt's vector and
// its direction.
TEST(ProbeSetTest, ReadingsAreTheGridsOwnValuesEverywhere) {
    const auto sim = RelaxedBox();
    const float* potential = sim->FinePotential.data();
    const std::vector<float> strength = UnscaledStrength(potential);
    struct Case {
        const char* where;
        int x, y;
    };
    const Case cases[] = {
        {"top-left corner", 0, 0},
        {"top-right corner", 201, 0},
        {"bottom-left corner", 0, 201},
        {"bottom-right corner", 201, 201},
        {"top wall", 100, 0},
        {"bottom wall", 100, 201},
        {"left wall", 0, 100},
        {"right wall", 201, 100},
        {"next to the top wall", 100, 1},
        {"next to the right wall", 200, 57},
        {"in a charge's held block", 119, 139},
        {"between the charges", 100, 110},
        {"middle", 101, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ProbeSet probes;
        probes.Add(c.x, c.y);
        const ProbeReading reading = kestrum::ReadProbe(potential, probes.Probes()[0]);
        const int cell = c.x * F + c.y;
        EXPECT_EQ(reading.potential, static_cast<double>(potential[cell]));
        const FieldVector field = FieldAt(potential, c.x, c.y);
        EXPECT_EQ(reading.field.x, field.x);
        EXPECT_EQ(reading.field.y, field.y);
        EXPECT_EQ(reading.directionDegrees, FieldDirectionDegrees(field));
        // The picture's strength is formed in float; the probe's in double from the same
        // differences.
        EXPECT_NEAR(reading.strength, strength[cell], 1e-6 * (1.0 + strength[cell]));
        // Ring cells have no neighbours on one side, so they read strength 0 and direction -1.
        const bool onTheRing = c.x == 0 || c.y == 0 || c.x == F - 1 || c.y == F - 1;
        if (onTheRing) {
            EXPECT_EQ(reading.strength, 0.0);
            EXPECT_EQ(reading.directionDegrees, -1);
        }
    }
    // The walls read their own charges' potentials (charge / 99).
    ProbeSet walls;
    walls.Add(100, 0);
    walls.Add(0, 100);
    // The top wall holds charge 10, so it reads about 0.101; the left wall holds 70, about 0.707.
    EXPECT_NEAR(kestrum::ReadProbe(potential, walls.Probes()[0]).potential, 10.0 / 99, 1e-6);
    EXPECT_NEAR(kestrum::ReadProbe(potential, walls.Probes()[1]).potential, 70.0 / 99, 1e-6);
}

// PotentialDifference is the first probe's potential minus the second's. It must match that
// subtraction exactly and change sign when the probes swap.
TEST(ProbeSetTest, DifferenceAndDistanceOfTwoProbes) {
    const auto sim = RelaxedBox();
    const float* potential = sim->FinePotential.data();
    ProbeSet probes;
    probes.Add(119, 139);  // in a charge's held block: 1
    probes.Add(30, 40);
    probes.Add(0, 0);
    probes.Add(201, 201);
    const std::vector<Probe>& p = probes.Probes();
    for (const Probe& from : p) {
        for (const Probe& to : p) {
            const double expected = kestrum::ReadProbe(potential, from).potential -
                                    kestrum::ReadProbe(potential, to).potential;
            EXPECT_EQ(kestrum::PotentialDifference(potential, from, to), expected);
            EXPECT_EQ(kestrum::PotentialDifference(potential, from, to),
                      -kestrum::PotentialDifference(potential, to, from));
        }
    }
    EXPECT_EQ(kestrum::PotentialDifference(potential, p[0], p[0]), 0.0);
    EXPECT_EQ(kestrum::ProbeDistance(p[0], p[0]), 0.0);
    // From (119, 139) to (30, 40) the steps are 89 and 99, so the distance is their hypotenuse,
    // about 133.1.
    EXPECT_DOUBLE_EQ(kestrum::ProbeDistance(p[0], p[1]), std::hypot(89.0, 99.0));
    EXPECT_DOUBLE_EQ(kestrum::ProbeDistance(p[2], p[3]), std::hypot(201.0, 201.0));
}

// A probe keeps its cell while charges move. Before the move, the first charge's block reads
// exactly 1.
TEST(ProbeSetTest, ValuesFollowAChargeMovedAndRelaxedAgain) {
    auto sim = RelaxedBox();
    ProbeSet probes;
    probes.Add(59, 69);  // the first charge's held block
    probes.Add(90, 100);
    const ProbeReading heldBefore =
        kestrum::ReadProbe(sim->FinePotential.data(), probes.Probes()[0]);
    const ProbeReading nearBefore =
        kestrum::ReadProbe(sim->FinePotential.data(), probes.Probes()[1]);
    EXPECT_EQ(heldBefore.potential, 1.0);

    // Charge 0 moves to (100, 100); the probe at (90, 100) is then much nearer to it.
    sim->MoveCharge(0, 100, 100);
    sim->potentialValid = 0;
    RelaxToConvergence(*sim);
    const float* potential = sim->FinePotential.data();
    const ProbeReading heldAfter = kestrum::ReadProbe(potential, probes.Probes()[0]);
    const ProbeReading nearAfter = kestrum::ReadProbe(potential, probes.Probes()[1]);
    // The old block is no longer held, so after relaxing again it drops below 0.99.
    EXPECT_LT(heldAfter.potential, 0.99) << "the probe stayed where it was put";
    EXPECT_GT(nearAfter.potential, nearBefore.potential) << "the charge came closer";
    // After the move the readings still equal the relaxed grid's cells at the probes' unchanged
    // places.
    EXPECT_EQ(heldAfter.potential, static_cast<double>(potential[59 * F + 69]));
    EXPECT_EQ(nearAfter.potential, static_cast<double>(potential[90 * F + 100]));
    EXPECT_EQ(probes.Probes()[0].x, 59);
    EXPECT_EQ(probes.Probes()[0].y, 69);
}

// The probes sit at the middle and at three corners, so their marks must be clipped to the
// picture.
TEST(ProbeSetTest, MarksGoAroundTheCellAndStayInsideThePicture) {
    std::vector<float> grid(FineCells, 0.5f);
    ProbeSet probes;
    probes.Add(100, 100);
    probes.Add(0, 0);
    probes.Add(201, 201);
    probes.Add(201, 0);
    for (const int scale : {1, 2, 4}) {
        SCOPED_TRACE(scale);
        PictureRequest request;
        request.grid = grid.data();
        request.scale = scale;
        const ComposedPicture plain = ComposePicture(request);
        // The request holds a pointer into the set's vector, which must outlive ComposePicture.
        request.probes = &probes.Probes();
        const ComposedPicture marked = ComposePicture(request);
        ASSERT_EQ(marked.pixels.size(), plain.pixels.size());
        const int side = plain.width;
        // Pixels go row by row, width side, so (x, y) is at y * side + x.
        const auto pixel = [side](const ComposedPicture& picture, int x, int y) {
            return picture.pixels[static_cast<std::size_t>(y) * side + x];
        };
        // Each probe's own cell shows its colour; something is drawn near it.
        for (const Probe& probe : probes.Probes()) {
            // The probe's cell begins at (x × scale, y × scale); that pixel keeps the grid's
            // colour, so the mark goes around it.
            const int x = probe.x * scale;
            const int y = probe.y * scale;
            EXPECT_EQ(pixel(marked, x, y), pixel(plain, x, y));
            int changed = 0;
            // Only pixels inside the picture are counted within ±6 × scale of the cell. Yet even
            // corner probes must change more than 8 × scale of them.
            for (int dy = -6 * scale; dy <= 6 * scale; ++dy) {
                for (int dx = -6 * scale; dx <= 6 * scale; ++dx) {
                    const int px = x + dx;
                    const int py = y + dy;
                    if (px < 0 || py < 0 || px >= side || py >= side) continue;
                    if (pixel(marked, px, py) != pixel(plain, px, py)) ++changed;
                }
            }
            EXPECT_GT(changed, 8 * scale) << probe.number;
        }
        // Far from every probe nothing changed.
        EXPECT_EQ(pixel(marked, 50 * scale, 150 * scale), pixel(plain, 50 * scale, 150 * scale));
    }
}
