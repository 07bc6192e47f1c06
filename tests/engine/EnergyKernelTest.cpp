// SPDX-License-Identifier: GPL-3.0-or-later
// The vectorised energy against the plain formula, under every instruction set
// this machine can run: thousands of random arrangements (n from 0 to 128,
// random walls, charges near walls and corners) and the infinite and
// not-a-number cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "EnergyKernel.h"
#include "EnergyReference.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

using kestrum::WallCharges;

// Distance in units in the last place between two finite floats.
long long UlpDistance(float a, float b) {
    auto ordered = [](float v) {
        std::int32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return bits < 0 ? -static_cast<long long>(bits & 0x7fffffff) : static_cast<long long>(bits);
    };
    const long long d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

struct Arrangement {
    std::vector<float> x;
    std::vector<float> y;
    WallCharges walls{};
};

// Random arrangements that stay strictly inside the box but reach for its
// edges: a third of the charges sit within 10^-k pixel of a wall line, some
// near a corner, some a hair from another charge.
class ArrangementMaker {
public:
    explicit ArrangementMaker(unsigned seed) : m_random(seed) {}

    Arrangement Next() {
        Arrangement a;
        const int n = Uniform(0, MaxCharges);
        a.walls = {Wall(), Wall(), Wall(), Wall()};
        for (int i = 0; i < n; ++i) {
            float x = Coordinate();
            float y = Coordinate();
            const int kind = Uniform(0, 9);
            if (kind <= 2) {
                NearWall(Uniform(0, 1) ? x : y);
            } else if (kind == 3) {
                NearWall(x);
                NearWall(y);
            } else if (kind == 4 && i > 0) {
                // A float step toward the middle of the box; near the wall
                // line x = 0 that step would be so small that 1/r overflows,
                // so there it is a thousandth of a pixel.
                const int other = Uniform(0, i - 1);
                x = a.x[other] >= 1.0f ? std::nextafter(a.x[other], 101.0f) : a.x[other] + 1e-3f;
                y = a.y[other];
            }
            // Coincident charges have infinite energy; they have a test of their own.
            for (int other = 0; other < i; ++other) {
                if (a.x[other] == x && a.y[other] == y) {
                    x = Coordinate();
                    y = Coordinate();
                    other = -1;
                }
            }
            a.x.push_back(x);
            a.y.push_back(y);
        }
        return a;
    }

private:
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(m_random);
    }
    float Coordinate() { return std::uniform_real_distribution<float>(0.001f, 201.999f)(m_random); }
    float Wall() {
        switch (Uniform(0, 3)) {
            case 0:
                return 0.0f;
            case 1:
                return 10.0f;
            default:
                return std::uniform_real_distribution<float>(-40.0f, 99.0f)(m_random);
        }
    }
    // Moves a coordinate to within 10^-k (k = 0..7) of the near or far wall line.
    void NearWall(float& v) {
        const float gap = std::pow(10.0f, -static_cast<float>(Uniform(0, 7)));
        const float fraction = std::uniform_real_distribution<float>(0.01f, 1.0f)(m_random);
        constexpr float side = static_cast<float>(BoxSize);
        v = Uniform(0, 1) ? gap * fraction : side - gap * fraction;
        // A gap below the float spacing at 202 lands on the last float inside.
        if (v >= side) v = std::nextafter(side, 0.0f);
    }

    std::mt19937 m_random;
};

float Reference(const Arrangement& a) {
    return kestrum::ReferenceEnergy(a.x.data(), a.y.data(), static_cast<int>(a.x.size()), a.walls);
}
float Fast(const Arrangement& a) {
    return kestrum::FastEnergy(a.x.data(), a.y.data(), static_cast<int>(a.x.size()), a.walls);
}

// Runs `check` once per instruction set available here, and once more with
// the dispatcher's own choice.
template <class Check>
void ForEveryTarget(Check check) {
    const std::vector<std::string> targets = kestrum::AvailableEnergyTargets();
    ASSERT_FALSE(targets.empty());
    for (const std::string& target : targets) {
        ASSERT_TRUE(kestrum::ForceEnergyTarget(target));
        ASSERT_EQ(target, kestrum::EnergyKernelTarget());
        SCOPED_TRACE("instruction set " + target);
        check(target);
    }
    ASSERT_TRUE(kestrum::ForceEnergyTarget(""));
    EXPECT_EQ(targets.front(), kestrum::EnergyKernelTarget());
}

TEST(EnergyKernel, RandomArrangementsAgreeWithinOneUlp) {
    constexpr int kArrangements = 3000;
    ForEveryTarget([](const std::string& target) {
        ArrangementMaker maker(2024);
        int differing = 0;
        int overflowing = 0;
        long long worst = 0;
        for (int k = 0; k < kArrangements; ++k) {
            const Arrangement a = maker.Next();
            const float reference = Reference(a);
            const float fast = Fast(a);
            // None is expected; should the generator ever produce one, the
            // fast kernel must give the same infinity or NaN.
            if (!std::isfinite(reference)) {
                ++overflowing;
                ASSERT_TRUE(std::isnan(reference) ? std::isnan(fast) : reference == fast)
                    << "arrangement " << k << ": " << reference << " against " << fast;
                continue;
            }
            const long long ulps = UlpDistance(reference, fast);
            ASSERT_LE(ulps, 1) << "arrangement " << k << " with " << a.x.size()
                               << " charges: " << reference << " against " << fast;
            if (ulps != 0) ++differing;
            if (ulps > worst) worst = ulps;
        }
        const int finite = kArrangements - overflowing;
        std::printf(
            "[ energy   ] %s: %d of %d finite energies differ (%.3f%%), by at most %lld "
            "ulp; %d overflow in both\n",
            target.c_str(), differing, finite, 100.0 * differing / finite, worst, overflowing);
        ::testing::Test::RecordProperty("differing_" + target, differing);
    });
}

// The pair sum alone stays within reordering error of the plain double sum
// (terms of very different sizes make that up to about n^2 double ulps).
TEST(EnergyKernel, PairSumIsTheReorderedPlainSum) {
    ForEveryTarget([](const std::string&) {
        ArrangementMaker maker(77);
        for (int k = 0; k < 200; ++k) {
            const Arrangement a = maker.Next();
            const int n = static_cast<int>(a.x.size());
            const double plain = kestrum::ReferencePairSum(a.x.data(), a.y.data(), n);
            const double fast = kestrum::FastPairSum(a.x.data(), a.y.data(), n);
            EXPECT_NEAR(fast, plain, plain * 1e-11) << "arrangement " << k;
            EXPECT_TRUE(std::isfinite(fast));
        }
    });
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct BoundaryCase {
    const char* name;
    std::vector<float> x;
    std::vector<float> y;
    WallCharges walls;
};

// Charges placed where the formula meets zero, infinity or a negative
// logarithm; the fast kernel must give the very same class of result.
std::vector<BoundaryCase> BoundaryCases() {
    const WallCharges ten{10.0f, 10.0f, 10.0f, 10.0f};
    return {
        {"coincident charges", {50.0f, 80.0f, 50.0f}, {60.0f, 70.0f, 60.0f}, ten},
        {"coincident charges, walls uncharged", {50.0f, 50.0f}, {60.0f, 60.0f}, {0, 0, 0, 0}},
        {"1/r beyond the float range", {1e-40f, 2e-40f}, {60.0f, 60.0f}, ten},
        {"on the top wall line", {50.0f, 80.0f}, {0.0f, 70.0f}, ten},
        {"on the right wall line", {202.0f, 80.0f}, {30.0f, 70.0f}, ten},
        {"on the top wall line, top uncharged", {50.0f, 80.0f}, {0.0f, 70.0f}, {0, 10, 10, 10}},
        {"in a corner", {0.0f}, {0.0f}, ten},
        {"outside the box", {-3.0f, 80.0f}, {50.0f, 70.0f}, ten},
        {"far outside the box", {500.0f}, {900.0f}, ten},
        {"not a number", {kNaN, 80.0f}, {50.0f, 70.0f}, ten},
        {"infinite coordinate", {kInf, 80.0f}, {50.0f, 70.0f}, ten},
        {"coincident and outside", {-1.0f, -1.0f}, {5.0f, 5.0f}, ten},
        {"infinite wall charge", {50.0f}, {60.0f}, {kInf, 0, 0, 0}},
        {"walls of opposite infinite charge", {50.0f}, {60.0f}, {kInf, -kInf, 0, 0}},
        {"not-a-number wall charge", {50.0f}, {60.0f}, {kNaN, 0, 0, 0}},
    };
}

TEST(EnergyKernel, InfinitiesAndNotANumberFollowThePlainFormula) {
    ForEveryTarget([](const std::string&) {
        for (const BoundaryCase& c : BoundaryCases()) {
            // The same case at the start of a crowd of ordinary charges too, so
            // that it lands in a vector lane other than the first.
            for (const int crowd : {0, 37}) {
                Arrangement a{c.x, c.y, c.walls};
                std::mt19937 random(5);
                std::uniform_real_distribution<float> inside(20.0f, 180.0f);
                for (int k = 0; k < crowd; ++k) {
                    a.x.insert(a.x.begin(), inside(random));
                    a.y.insert(a.y.begin(), inside(random));
                }
                const float reference = Reference(a);
                const float fast = Fast(a);
                SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(crowd) + " more charges");
                if (std::isnan(reference)) {
                    EXPECT_TRUE(std::isnan(fast)) << fast;
                } else if (std::isinf(reference)) {
                    EXPECT_EQ(reference, fast);
                } else {
                    EXPECT_LE(UlpDistance(reference, fast), 1) << reference << " against " << fast;
                }
            }
        }
    });
}

TEST(EnergyKernel, ValuesOfTheBoundaryCases) {
    const WallCharges ten{10.0f, 10.0f, 10.0f, 10.0f};
    const std::vector<float> same{50.0f, 50.0f};
    EXPECT_EQ(kInf, kestrum::FastEnergy(same.data(), same.data(), 2, ten));
    const std::vector<float> onTop{50.0f};
    const std::vector<float> zero{0.0f};
    EXPECT_EQ(kInf, kestrum::FastEnergy(onTop.data(), zero.data(), 1, ten));
    EXPECT_TRUE(std::isnan(kestrum::FastEnergy(onTop.data(), zero.data(), 1, {0, 10, 10, 10})));
    const std::vector<float> outside{-3.0f};
    EXPECT_TRUE(std::isnan(kestrum::FastEnergy(outside.data(), onTop.data(), 1, ten)));
    EXPECT_EQ(0.0f, kestrum::FastEnergy(nullptr, nullptr, 0, ten));
}

TEST(EnergyKernel, SimulationUsesTheKernel) {
    Simulation sim;
    sim.clockSeconds = [] { return 99; };
    sim.settings->SetElectronCount(128);
    sim.Randomize();
    const WallCharges walls{sim.settings->wallTop, sim.settings->wallBottom, sim.settings->wallLeft,
                            sim.settings->wallRight};
    EXPECT_EQ(kestrum::FastEnergy(sim.chargeX.data(), sim.chargeY.data(), 128, walls),
              sim.ComputeEnergy());
    EXPECT_LE(
        UlpDistance(kestrum::ReferenceEnergy(sim.chargeX.data(), sim.chargeY.data(), 128, walls),
                    sim.ComputeEnergy()),
        1);
}

}  // namespace
