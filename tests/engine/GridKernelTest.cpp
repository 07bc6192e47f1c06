// The optimised relaxation step, interpolation, field and image fill against
// verbatim copies of the plain loops, bit for bit, under every instruction set
// this machine can run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "EnergyKernel.h"
#include "GridReference.h"
#include "ImageFill.h"
#include "Simulation.h"

namespace {

template <class Grid>
bool SameBits(const Grid& a, const Grid& b) {
    return std::memcmp(a.data(), b.data(), sizeof(a)) == 0;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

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
    int charges;
    float walls[4];
    int finishup;
    float tolerance;
    bool converges;  // within the steps run, so that the finish-up sweeps run too
};

// Two simulations in the same state: one steps with the shipped code, the
// other with the plain copy.
std::unique_ptr<Simulation> MakeRelaxing(const RelaxCase& c, unsigned seed) {
    auto sim = std::make_unique<Simulation>();
    sim->clockSeconds = [seed] { return static_cast<long long>(seed); };
    sim->settings->SetElectronCount(c.charges);
    sim->settings->SetWallCharges(c.walls[0], c.walls[1], c.walls[2], c.walls[3]);
    sim->settings->SetRelaxationParameters(c.method, c.finishup, c.tolerance);
    sim->Randomize();
    return sim;
}

TEST(GridKernel, RelaxStepMatchesThePlainStepBitForBit) {
    const std::vector<RelaxCase> cases = {
        {RelaxDirectSor, 9, {10, 10, 10, 10}, 0, 0.0f, false},
        {RelaxDirectSor, 128, {-20, 35.5f, 0, 7}, 25, 1e-2f, true},
        {RelaxDirectSor, 0, {99, 99, 99, 99}, 50, 2e-3f, true},
        {RelaxNormal, 40, {10, 0, 99, -3}, 0, 0.0f, false},
        {RelaxNormal, 3, {1e30f, 10, 10, 10}, 25, 1e-3f, false},
        {RelaxDirectional, 64, {5, 60, 10, 10}, 0, 0.0f, false},
        {RelaxDirectional, 17, {10, 10, 10, 10}, 100, 5e-3f, true},
    };
    ForEveryTarget([&] {
        unsigned seed = 11;
        for (const RelaxCase& c : cases) {
            ++seed;
            auto fast = MakeRelaxing(c, seed);
            auto plain = MakeRelaxing(c, seed);
            bool converged = false;
            int stepsAfterConvergence = 0;
            for (int step = 0; step < 30 && stepsAfterConvergence < 2; ++step) {
                fast->RelaxStep();
                kestrum::ReferenceRelaxStep(*plain);
                SCOPED_TRACE("method " + std::to_string(c.method) + ", " +
                             std::to_string(c.charges) + " charges, step " + std::to_string(step));
                ASSERT_TRUE(SameBits(fast->relaxChange, plain->relaxChange))
                    << fast->relaxChange << " against " << plain->relaxChange;
                ASSERT_TRUE(SameBits(fast->SweepGrid, plain->SweepGrid));
                ASSERT_TRUE(SameBits(fast->HalfSweepGrid, plain->HalfSweepGrid));
                ASSERT_TRUE(SameBits(fast->PotentialGrid, plain->PotentialGrid));
                ASSERT_TRUE(SameBits(fast->FinePotential, plain->FinePotential));
                ASSERT_EQ(fast->relaxStopped, plain->relaxStopped);
                ASSERT_EQ(fast->relaxIterations, plain->relaxIterations);
                ASSERT_EQ(fast->finishupSweeps, plain->finishupSweeps);
                if (plain->relaxStopped) {
                    converged = true;
                    ++stepsAfterConvergence;
                }
            }
            EXPECT_EQ(c.converges, converged) << "method " << c.method;
        }
    });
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

TEST(GridKernel, InterpolateFineMatchesThePlainLoop) {
    ForEveryTarget([] {
        Simulation sim;
        std::mt19937 random(3);
        for (int round = 0; round < 20; ++round) {
            CoarseGrid coarse;
            for (float& v : coarse) v = round < 10 ? std::uniform_real_distribution<float>(0, 1)(random)
                                                   : AnyValue(random);
            FineGrid fast;
            FineGrid plain;
            for (float& v : fast) v = AnyValue(random);
            plain = fast;
            sim.InterpolateFine(coarse.data(), fast.data());
            kestrum::ReferenceInterpolateFine(coarse.data(), plain.data());
            ASSERT_TRUE(SameBits(fast, plain)) << "round " << round;
        }
    });
}

TEST(GridKernel, ComputeFieldMatchesThePlainLoop) {
    ForEveryTarget([] {
        Simulation sim;
        std::mt19937 random(4);
        for (int round = 0; round < 12; ++round) {
            FineGrid potential;
            for (int k = 0; k < FineCells; ++k) {
                const double smooth = std::sin(0.05 * (k / FineGridSize)) * std::cos(0.03 * k);
                potential[k] = round < 6 ? static_cast<float>(smooth) : AnyValue(random);
            }
            // A constant potential has no field: 0 / 0 everywhere.
            if (round == 11) potential.fill(0.25f);
            FineGrid fast;
            FineGrid plain;
            fast.fill(5.0f);
            plain.fill(5.0f);
            sim.ComputeField(potential.data(), fast.data());
            kestrum::ReferenceComputeField(potential.data(), plain.data());
            ASSERT_TRUE(SameBits(fast, plain)) << "round " << round;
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
