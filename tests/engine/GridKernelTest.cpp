// SPDX-License-Identifier: GPL-3.0-or-later
// The optimised relaxation step, interpolation, field and image fill against
// plain copies of the loops, bit for bit, under every instruction set
// this machine can run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "EnergyKernel.h"
#include "FieldNormalisation.h"
#include "GridKernel.h"
#include "GridReference.h"
#include "ImageFill.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

template <class Grid>
bool SameBits(const Grid& a, const Grid& b) {
    return std::memcmp(a.data(), b.data(), sizeof(a)) == 0;
}

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Runs `check` once per instruction set available here.
template <class Check>
void ForEveryTarget(Check check) {
    for (const std::string& target : kestrum::AvailableEnergyTargets()) {
        ASSERT_TRUE(kestrum::ForceEnergyTarget(target));
        SCOPED_TRACE("instruction set " + target);
        check();
    }
    ASSERT_TRUE(kestrum::ForceEnergyTarget(""));
}

struct RelaxCase {
    int method;
    int charges;  // placed at random, or on and beside the walls (kEdgeCharges)
    float walls[4];
    int finishup;
    float tolerance;
    bool converges;  // within the steps run, so that the finish-up sweeps run too
    int steps = 30;
};

// Charges whose blocks reach the walls and corners: columns and rows 0, 1,
// 99 and 100.
constexpr int kEdgeCharges = -1;
const std::pair<float, float> kEdgePoints[] = {
    {0.5f, 0.5f},   {1.5f, 100.0f}, {201.9f, 201.9f}, {100.0f, 201.0f},
    {200.5f, 3.0f}, {37.9f, 0.2f},  {2.0f, 199.0f},   {198.0f, 2.5f},
};

// Two simulations in the same state: one steps with the shipped code, the
// other with the plain copy.
std::unique_ptr<Simulation> MakeRelaxing(const RelaxCase& c, unsigned seed) {
    auto sim = std::make_unique<Simulation>();
    sim->clockSeconds = [seed] { return static_cast<long long>(seed); };
    sim->settings->SetElectronCount(c.charges == kEdgeCharges ? 0 : c.charges);
    sim->settings->SetWallCharges(c.walls[0], c.walls[1], c.walls[2], c.walls[3]);
    sim->settings->SetRelaxationParameters(c.method, c.finishup, c.tolerance);
    sim->Randomize();
    if (c.charges == kEdgeCharges) {
        int k = 0;
        for (const auto& [x, y] : kEdgePoints) {
            sim->chargeX[k] = x;
            sim->chargeY[k] = y;
            ++k;
        }
        sim->settings->SetElectronCount(k);
    }
    return sim;
}

// Every grid, counter and flag a step leaves behind, bit for bit.
void ExpectSameStep(const Simulation& fast, const Simulation& plain) {
    ASSERT_TRUE(SameBits(fast.relaxChange, plain.relaxChange))
        << fast.relaxChange << " against " << plain.relaxChange;
    ASSERT_TRUE(SameBits(fast.SweepGrid, plain.SweepGrid));
    ASSERT_TRUE(SameBits(fast.HalfSweepGrid, plain.HalfSweepGrid));
    ASSERT_TRUE(SameBits(fast.PotentialGrid, plain.PotentialGrid));
    ASSERT_TRUE(SameBits(fast.FinePotential, plain.FinePotential));
    ASSERT_EQ(fast.relaxStopped, plain.relaxStopped);
    ASSERT_EQ(fast.potentialValid, plain.potentialValid);
    ASSERT_EQ(fast.relaxIterations, plain.relaxIterations);
    ASSERT_EQ(fast.finishupSweeps, plain.finishupSweeps);
    ASSERT_EQ(fast.runState, plain.runState);
}

// Walls of 1e-40 and 1e-45 put subnormal potentials on the walls, and the
// sweeps spread subnormal values over the grid; walls of 1e30 give potentials
// whose differences from the held cells no float can hold exactly.
TEST(GridKernel, RelaxStepMatchesThePlainStepBitForBit) {
    const std::vector<RelaxCase> cases = {
        {RelaxDirectSor, 9, {10, 10, 10, 10}, 0, 0.0f, false},
        {RelaxDirectSor, 128, {-20, 35.5f, 0, 7}, 25, 1e-2f, true},
        {RelaxDirectSor, 0, {99, 99, 99, 99}, 50, 2e-3f, true},
        {RelaxNormal, 40, {10, 0, 99, -3}, 0, 0.0f, false},
        {RelaxNormal, 3, {1e30f, 10, 10, 10}, 25, 1e-3f, false},
        {RelaxDirectional, 64, {5, 60, 10, 10}, 0, 0.0f, false},
        {RelaxDirectional, 17, {10, 10, 10, 10}, 100, 5e-3f, true},
        // Each scheme to convergence and through its finish-up sweeps (a few:
        // they are plain Jacobi sweeps, compared above at length).
        {RelaxNormal, 9, {10, 10, 10, 10}, 2, 2e-3f, true, 12},
        {RelaxNormal, 9, {99, 99, 99, 99}, 2, 5e-3f, true, 12},
        {RelaxDirectional, kEdgeCharges, {99, 99, 99, 99}, 2, 5e-3f, true, 12},
        {RelaxNormal, kEdgeCharges, {0, 0, 0, 0}, 2, 2.5e-4f, true, 12},
        {RelaxDirectSor, kEdgeCharges, {10, 0, 99, 1e30f}, 0, 0.0f, false, 8},
        {RelaxDirectional, 0, {1e30f, 1e30f, 0, 99}, 0, 0.0f, false, 8},
        {RelaxNormal, 5, {1e-40f, 1e-40f, 1e-45f, 3e-39f}, 0, 0.0f, false, 8},
        {RelaxDirectional, kEdgeCharges, {1e-40f, 0, 1e-45f, 1e-38f}, 0, 0.0f, false, 8},
    };
    // One plain run per case, and one shipped run per instruction set in
    // step with it.
    const std::vector<std::string> targets = kestrum::AvailableEnergyTargets();
    unsigned seed = 11;
    for (const RelaxCase& c : cases) {
        ++seed;
        auto plain = MakeRelaxing(c, seed);
        std::vector<std::unique_ptr<Simulation>> fast;
        for (size_t t = 0; t < targets.size(); ++t) fast.push_back(MakeRelaxing(c, seed));
        bool converged = false;
        int stepsAfterConvergence = 0;
        for (int step = 0; step < c.steps && stepsAfterConvergence < 2; ++step) {
            kestrum::ReferenceRelaxStep(*plain);
            for (size_t t = 0; t < targets.size(); ++t) {
                ASSERT_TRUE(kestrum::ForceEnergyTarget(targets[t]));
                fast[t]->RelaxStep();
                SCOPED_TRACE("instruction set " + targets[t] + ", method " +
                             std::to_string(c.method) + ", " + std::to_string(c.charges) +
                             " charges, walls " + std::to_string(c.walls[0]) + ", step " +
                             std::to_string(step));
                ASSERT_NO_FATAL_FAILURE(ExpectSameStep(*fast[t], *plain));
            }
            if (plain->relaxStopped) {
                converged = true;
                ++stepsAfterConvergence;
            }
        }
        EXPECT_EQ(c.converges, converged) << "method " << c.method << ", case " << seed - 11;
    }
    ASSERT_TRUE(kestrum::ForceEnergyTarget(""));
}

// Grid values of every kind: ordinary potentials, signed zeros, subnormals,
// huge values, infinities and NaN.
float AnyValue(std::mt19937& random) {
    std::uniform_int_distribution<int> kind(0, 39);
    std::uniform_real_distribution<float> ordinary(-2.0f, 2.0f);
    switch (kind(random)) {
        case 0:
            return std::numeric_limits<float>::quiet_NaN();
        case 1:
            return std::numeric_limits<float>::infinity();
        case 2:
            return -0.0f;
        case 3:
            return std::numeric_limits<float>::denorm_min() * 7.0f;
        case 4:
            return 3.0e38f;
        case 5:
            return 1.0f;
        default:
            return ordinary(random);
    }
}

// Bits equal, or both not a number: which NaN a sum of two NaNs keeps depends
// on the order in which the compiler hands the operands to the adder.
template <class Grid>
bool SameValues(const Grid& a, const Grid& b) {
    for (size_t k = 0; k < a.size(); ++k) {
        if (!SameBits(a[k], b[k]) && !(std::isnan(a[k]) && std::isnan(b[k]))) return false;
    }
    return true;
}

// Steps from grids that no relaxation leaves behind: values of every kind,
// potential cells of 1.0 where the sweep grid has none, walls that differ
// from grid to grid. Each scheme, including Jacobi with over-relaxation,
// which no method selects.
TEST(GridKernel, RelaxStepFromAnyGridsMatchesThePlainStep) {
    ForEveryTarget([] {
        std::mt19937 random(8);
        for (int round = 0; round < 8; ++round) {
            const bool inPlace = (round & 1) != 0;
            const bool blend = (round & 2) != 0;
            // Even rounds of four: the potential is the sweep grid's copy, as
            // after every step; odd ones: a grid of its own.
            const bool ownPotential = round >= 4;
            auto fast = std::make_unique<Simulation>();
            auto plain = std::make_unique<Simulation>();
            for (Simulation* sim : {fast.get(), plain.get()}) {
                sim->potentialValid = 1;
                sim->inPlaceSweep = inPlace;
                sim->overRelax = blend;
                sim->settings->finishupIterations = 0;
            }
            for (int k = 0; k < CoarseCells; ++k) {
                fast->SweepGrid[k] = AnyValue(random);
                fast->HalfSweepGrid[k] = AnyValue(random);
                fast->PotentialGrid[k] = ownPotential ? AnyValue(random) : fast->SweepGrid[k];
            }
            plain->SweepGrid = fast->SweepGrid;
            plain->HalfSweepGrid = fast->HalfSweepGrid;
            plain->PotentialGrid = fast->PotentialGrid;
            for (int step = 0; step < 3; ++step) {
                SCOPED_TRACE("round " + std::to_string(round) + ", step " + std::to_string(step));
                fast->RelaxStep();
                kestrum::ReferenceRelaxStep(*plain);
                ASSERT_TRUE(SameValues(fast->SweepGrid, plain->SweepGrid));
                ASSERT_TRUE(SameValues(fast->HalfSweepGrid, plain->HalfSweepGrid));
                ASSERT_TRUE(SameValues(fast->PotentialGrid, plain->PotentialGrid));
                ASSERT_TRUE(SameValues(fast->FinePotential, plain->FinePotential));
                ASSERT_TRUE(SameBits(fast->relaxChange, plain->relaxChange) ||
                            (std::isnan(fast->relaxChange) && std::isnan(plain->relaxChange)));
            }
        }
    });
}

// The plain change sum: |S - H| formed in double, the running sum rounded to
// float after every term, in row order.
float PlainChangeSum(const CoarseGrid& sweep, const CoarseGrid& half) {
    float sum = 0.0f;
    for (int i = 1; i < CoarseGridSize - 1; ++i) {
        for (int j = 1; j < CoarseGridSize - 1; ++j) {
            const int k = i * CoarseGridSize + j;
            sum = static_cast<float>(sum + std::fabs(static_cast<double>(sweep[k]) - half[k]));
        }
    }
    return sum;
}

// Terms that round the running sum in every way: halfway cases between two
// floats (ties go to the even one), terms below half a unit of the sum, terms
// that are no float at all (values far apart in size, beyond the float
// range), alone or among exact ones anywhere in a row.
TEST(GridKernel, ChangeSumMatchesThePlainSumBitForBit) {
    const float tie = std::ldexp(1.0f, -24);  // half a unit of 1.0
    const std::vector<std::function<void(std::mt19937&, float&, float&)>> cells = {
        // Ordinary differences of nearby potentials.
        [](std::mt19937& r, float& s, float& h) {
            s = std::uniform_real_distribution<float>(0, 1)(r);
            h = s + std::uniform_real_distribution<float>(-1e-3f, 1e-3f)(r);
        },
        // A sum near 1 met by terms of half a unit and a little more or less.
        [tie](std::mt19937& r, float& s, float& h) {
            const float terms[] = {
                1.0f, tie,  3 * tie, std::nextafter(tie, 0.0f), std::nextafter(tie, 1.0f),
                0.0f, 0.75f};
            s = terms[std::uniform_int_distribution<int>(0, 6)(r)];
            h = -0.0f;
        },
        // Mostly exact terms, now and then one of more than 24 bits.
        [](std::mt19937& r, float& s, float& h) {
            s = std::uniform_real_distribution<float>(0, 1)(r);
            h = std::uniform_int_distribution<int>(0, 60)(r) == 0 ? 1e-12f * s + 3e8f : s * 0.5f;
        },
        // Huge and tiny together, subnormals, and sums beyond the float range.
        [](std::mt19937& r, float& s, float& h) {
            const float values[] = {3e38f, -3e38f, 1e30f, 1.0f, 1e-40f, -1e-45f, 0.0f, 2.5e-3f};
            s = values[std::uniform_int_distribution<int>(0, 7)(r)];
            h = values[std::uniform_int_distribution<int>(0, 7)(r)];
        },
        // Infinities and NaN.
        [](std::mt19937& r, float& s, float& h) {
            s = AnyValue(r);
            h = AnyValue(r);
        },
    };
    ForEveryTarget([&] {
        std::mt19937 random(9);
        for (size_t kind = 0; kind < cells.size(); ++kind) {
            for (int round = 0; round < 4; ++round) {
                CoarseGrid sweep;
                CoarseGrid half;
                for (int k = 0; k < CoarseCells; ++k) cells[kind](random, sweep[k], half[k]);
                // One row on its own: a single inexact term at the start, the
                // end of a group, and in the short last group.
                if (round == 3) {
                    for (int j : {1, 16, 17, 97, 99}) {
                        sweep[50 * CoarseGridSize + j] = 1e10f;
                        half[50 * CoarseGridSize + j] = 1e-3f;
                    }
                }
                FineGrid fast;
                FineGrid plain;
                const float sum =
                    kestrum::ChangeSumAndInterpolate(sweep.data(), half.data(), fast.data());
                kestrum::ReferenceInterpolateFine(sweep.data(), plain.data());
                const float expected = PlainChangeSum(sweep, half);
                SCOPED_TRACE("kind " + std::to_string(kind) + ", round " + std::to_string(round));
                EXPECT_TRUE(SameBits(sum, expected) || (std::isnan(sum) && std::isnan(expected)))
                    << sum << " against " << expected;
                EXPECT_TRUE(SameValues(fast, plain));
            }
        }
    });
}

// Every grid side, with fewer rounds on the larger grids; at 101 both the simulation's
// interpolation and the kernel of a run-time side.
struct SideRounds {
    int side;
    int rounds;
};
const SideRounds kSideRounds[] = {{101, 20}, {201, 6}, {401, 4}};

TEST(GridKernel, InterpolateFineMatchesThePlainLoop) {
    ForEveryTarget([] {
        Simulation sim;
        std::mt19937 random(3);
        for (const SideRounds& size : kSideRounds) {
            SCOPED_TRACE("grid side " + std::to_string(size.side));
            const size_t cells = static_cast<size_t>(size.side) * size.side;
            std::vector<float> coarse(cells);
            std::vector<float> fast(4 * cells);
            std::vector<float> plain(4 * cells);
            for (int round = 0; round < size.rounds; ++round) {
                for (float& v : coarse)
                    v = round < size.rounds / 2
                            ? std::uniform_real_distribution<float>(0, 1)(random)
                            : AnyValue(random);
                for (float& v : fast) v = AnyValue(random);
                plain = fast;
                kestrum::ReferenceInterpolateFineOfSide(coarse.data(), plain.data(), size.side);
                kestrum::InterpolateFromCoarseOfSide(coarse.data(), fast.data(), size.side);
                ASSERT_EQ(fast.size(), plain.size());
                ASSERT_EQ(std::memcmp(fast.data(), plain.data(), fast.size() * sizeof(float)), 0)
                    << "round " << round;
                if (size.side == CoarseGridSize) {
                    std::fill(fast.begin(), fast.end(), 7.0f);
                    sim.InterpolateFine(coarse.data(), fast.data());
                    ASSERT_EQ(std::memcmp(fast.data(), plain.data(), fast.size() * sizeof(float)),
                              0)
                        << "round " << round;
                }
            }
        }
    });
}

TEST(GridKernel, ComputeFieldMatchesThePlainLoop) {
    ForEveryTarget([] {
        Simulation sim;
        std::mt19937 random(4);
        for (const SideRounds& size : kSideRounds) {
            const int F = 2 * size.side;
            SCOPED_TRACE("fine side " + std::to_string(F));
            const size_t cells = static_cast<size_t>(F) * F;
            std::vector<float> potential(cells);
            std::vector<float> fast(cells);
            std::vector<float> plain(cells);
            const int rounds = size.rounds / 2 + 2;
            for (int round = 0; round < rounds; ++round) {
                for (size_t k = 0; k < cells; ++k) {
                    const double smooth = std::sin(0.05 * (static_cast<double>(k) / F)) *
                                          std::cos(0.03 * static_cast<double>(k));
                    potential[k] =
                        round < rounds / 2 ? static_cast<float>(smooth) : AnyValue(random);
                }
                // A constant potential has no field: 0 / 0 everywhere.
                if (round == rounds - 1) std::fill(potential.begin(), potential.end(), 0.25f);
                std::fill(fast.begin(), fast.end(), 5.0f);
                std::fill(plain.begin(), plain.end(), 5.0f);
                kestrum::ReferenceComputeFieldOfSide(potential.data(), plain.data(), F);
                if (size.side == CoarseGridSize) {
                    sim.ComputeField(potential.data(), fast.data());
                } else {
                    // The kernels a finer grid's field is made of, with the outer ring 0.
                    std::fill(fast.begin(), fast.end(), 0.0f);
                    kestrum::FieldMagnitudeInteriorOfSide(potential.data(), fast.data(), F);
                    kestrum::NormaliseFieldValues(fast.data(), static_cast<int>(cells));
                }
                // Where infinities meet (inf - inf) beside a not-a-number input, which NaN
                // the sum of squares keeps is the compiler's choice of operand order.
                ASSERT_TRUE(SameValues(fast, plain)) << "round " << round;
            }
        }
    });
}

// Values that make the searches' order matter: zeros of both signs first,
// NaN, negative minimum, nothing below 1000, nothing above 0.
TEST(GridKernel, NormaliseFieldMatchesThePlainPasses) {
    std::mt19937 random(6);
    std::vector<std::function<float(int)>> fills = {
        [&](int) { return AnyValue(random); },
        [](int k) { return k % 7 == 3 ? -0.0f : (k % 5 == 0 ? 0.0f : 0.5f); },
        // The first zero is -0, the first vector lane meets a +0 first.
        [](int k) { return k == 1 ? -0.0f : (k == 16 ? 0.0f : 0.5f); },
        [](int k) { return k < 100 ? -0.0f : 0.25f; },
        [](int k) { return k == 40000 ? -3.0f : 0.5f * static_cast<float>(k % 9); },
        [](int) { return 2000.0f; },
        [](int k) { return k % 3 ? -1.0f : std::numeric_limits<float>::quiet_NaN(); },
        [](int) { return std::numeric_limits<float>::quiet_NaN(); },
    };
    ForEveryTarget([&] {
        Simulation sim;
        for (size_t f = 0; f < fills.size(); ++f) {
            FineGrid fast;
            for (int k = 0; k < FineCells; ++k) fast[k] = fills[f](k);
            FineGrid plain = fast;
            sim.NormaliseField(fast.data());
            kestrum::ReferenceNormaliseField(plain.data());
            EXPECT_TRUE(SameBits(fast, plain)) << "fill " << f;
        }
    });
}

TEST(GridKernel, ImageFillMatchesThePlainLoop) {
    std::mt19937 random(5);
    FineGrid grid;
    for (float& v : grid) {
        v = std::uniform_int_distribution<int>(0, 3)(random) == 0
                ? AnyValue(random)
                : std::uniform_real_distribution<float>(-0.1f, 1.1f)(random);
    }
    // -1 and 7 are no palette: an empty ramp, every pixel from its first slot.
    for (int palette = -1; palette <= PaletteCount; ++palette) {
        for (const int pixelsPerRow : {FineGridSize, FineGridSize + 13}) {
            // The words past each row's 202 pixels must stay untouched.
            std::vector<std::uint32_t> fast(static_cast<size_t>(pixelsPerRow) * FineGridSize,
                                            0xdeadbeefu);
            std::vector<std::uint32_t> plain = fast;
            FillPaletteImage(grid.data(), Palette(palette), fast.data(), pixelsPerRow);
            kestrum::ReferenceFillPaletteImage(grid.data(), Palette(palette), plain.data(),
                                               pixelsPerRow);
            EXPECT_EQ(fast, plain) << "palette " << palette << ", row of " << pixelsPerRow;
        }
    }
}

}  // namespace
