// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled once per instruction set by Highway's foreach_target; the
// dispatcher calls the best one the processor supports.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "EnergyKernel.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <cmath>

#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

#include "EnergyKernel.h"
#include "Simulation.h"

HWY_BEFORE_NAMESPACE();
namespace kestrum {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Sum of 1/r over the pairs i < j. Each term is formed exactly as the plain
// formula forms it (difference, squares, sqrt, division, all rounded in
// double), so coincident charges still give +inf and NaN coordinates NaN;
// only the order of the additions differs. x and y hold at least
// n + Lanes(d) readable values; lanes past n are masked out.
double ExactPairSum(const double* HWY_RESTRICT x, const double* HWY_RESTRICT y, int n) {
    const hn::ScalableTag<double> d;
    const int lanes = static_cast<int>(hn::Lanes(d));
    const auto one = hn::Set(d, 1.0);
    auto sum = hn::Zero(d);
    for (int i = 0; i < n - 1; ++i) {
        const auto xi = hn::Set(d, x[i]);
        const auto yi = hn::Set(d, y[i]);
        int j = i + 1;
        for (; j + lanes <= n; j += lanes) {
            const auto dx = hn::Sub(xi, hn::LoadU(d, x + j));
            const auto dy = hn::Sub(yi, hn::LoadU(d, y + j));
            const auto squared = hn::Add(hn::Mul(dx, dx), hn::Mul(dy, dy));
            sum = hn::Add(sum, hn::Div(one, hn::Sqrt(squared)));
        }
        if (j < n) {
            const auto dx = hn::Sub(xi, hn::LoadU(d, x + j));
            const auto dy = hn::Sub(yi, hn::LoadU(d, y + j));
            const auto squared = hn::Add(hn::Mul(dx, dx), hn::Mul(dy, dy));
            const auto term = hn::Div(one, hn::Sqrt(squared));
            // A select, not a product: an infinite term in a dead lane must vanish.
            sum = hn::Add(sum, hn::IfThenElseZero(hn::FirstN(d, static_cast<size_t>(n - j)), term));
        }
    }
    return hn::GetLane(hn::SumOfLanes(d, sum));
}

// This file is compiled once per target; the switch must not leak into the next.
#undef KESTRUM_HAVE_ESTIMATED_PAIR_SUM
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
#define KESTRUM_HAVE_ESTIMATED_PAIR_SUM 1

// 1/sqrt(v) to 14 bits. Highway 1.0 offers the estimate for float lanes only;
// the double form of AVX-512 spares the conversions and the float range.
HWY_INLINE hn::Vec512<double> ReciprocalSqrtEstimate(hn::Vec512<double> v) {
    return hn::Vec512<double>{_mm512_rsqrt14_pd(v.raw)};
}

// The pair sum with 1/sqrt from the 14-bit estimate and two Newton steps in
// double (14 -> 28 -> 56 bits, so each term is within a few double ulps of
// the exact one). A squared distance of zero, infinity or NaN turns its term
// into NaN or an infinity. Squares of differences of floats are never
// subnormal nor beyond the double range, so every other term is accurate and
// their sum finite: a sum that is not finite sends the caller to the exact
// path, which gives the infinities and NaN their meaning. Returns false then.
bool EstimatedPairSum(const double* HWY_RESTRICT x, const double* HWY_RESTRICT y, int n,
                      double& result) {
    const hn::ScalableTag<double> d;
    const int lanes = static_cast<int>(hn::Lanes(d));
    const auto half = hn::Set(d, 0.5);
    const auto threeHalves = hn::Set(d, 1.5);
    auto sum = hn::Zero(d);
    auto term = [&](const auto squared) {
        auto r = ReciprocalSqrtEstimate(squared);
        // (half * squared * r) * r keeps every product in range.
        const auto halfSquared = hn::Mul(half, squared);
        r = hn::Mul(r, hn::Sub(threeHalves, hn::Mul(hn::Mul(halfSquared, r), r)));
        r = hn::Mul(r, hn::Sub(threeHalves, hn::Mul(hn::Mul(halfSquared, r), r)));
        return r;
    };
    for (int i = 0; i < n - 1; ++i) {
        const auto xi = hn::Set(d, x[i]);
        const auto yi = hn::Set(d, y[i]);
        int j = i + 1;
        for (; j + lanes <= n; j += lanes) {
            const auto dx = hn::Sub(xi, hn::LoadU(d, x + j));
            const auto dy = hn::Sub(yi, hn::LoadU(d, y + j));
            sum = hn::Add(sum, term(hn::Add(hn::Mul(dx, dx), hn::Mul(dy, dy))));
        }
        if (j < n) {
            const auto live = hn::FirstN(d, static_cast<size_t>(n - j));
            const auto dx = hn::Sub(xi, hn::LoadU(d, x + j));
            const auto dy = hn::Sub(yi, hn::LoadU(d, y + j));
            const auto squared = hn::Add(hn::Mul(dx, dx), hn::Mul(dy, dy));
            sum = hn::Add(sum, hn::IfThenElseZero(live, term(squared)));
        }
    }
    result = hn::GetLane(hn::SumOfLanes(d, sum));
    return std::isfinite(result);
}
#endif

double PairSum(const double* HWY_RESTRICT x, const double* HWY_RESTRICT y, int n) {
#ifdef KESTRUM_HAVE_ESTIMATED_PAIR_SUM
    double sum;
    if (EstimatedPairSum(x, y, n, sum)) return sum;
#endif
    return ExactPairSum(x, y, n);
}

// Wall potential of every charge, for charges strictly inside the box only:
// there every logarithm's argument is at least 1 and finite. The two
// logarithms of a wall become one, ln a + ln b = ln(ab).
void WallPotentials(const double* HWY_RESTRICT x, const double* HWY_RESTRICT y, int n,
                    const double* HWY_RESTRICT densities, double* HWY_RESTRICT out) {
    const hn::ScalableTag<double> d;
    const int lanes = static_cast<int>(hn::Lanes(d));
    const auto side = hn::Set(d, static_cast<double>(BoxSize));
    const auto top = hn::Set(d, densities[0]);
    const auto bottom = hn::Set(d, densities[1]);
    const auto left = hn::Set(d, densities[2]);
    const auto right = hn::Set(d, densities[3]);
    for (int i = 0; i < n; i += lanes) {
        const auto vx = hn::Load(d, x + i);
        const auto vy = hn::Load(d, y + i);
        const auto xFar = hn::Sub(side, vx);
        const auto yFar = hn::Sub(side, vy);
        const auto xx = hn::Mul(vx, vx);
        const auto yy = hn::Mul(vy, vy);
        const auto xxFar = hn::Mul(xFar, xFar);
        const auto yyFar = hn::Mul(yFar, yFar);
        const auto toTopLeft = hn::Sqrt(hn::Add(xx, yy));
        const auto toTopRight = hn::Sqrt(hn::Add(xxFar, yy));
        const auto toBottomLeft = hn::Sqrt(hn::Add(xx, yyFar));
        const auto toBottomRight = hn::Sqrt(hn::Add(xxFar, yyFar));
        const auto topArg = hn::Div(hn::Mul(hn::Add(vx, toTopLeft), hn::Add(xFar, toTopRight)), yy);
        const auto bottomArg =
            hn::Div(hn::Mul(hn::Add(vx, toBottomLeft), hn::Add(xFar, toBottomRight)), yyFar);
        const auto leftArg =
            hn::Div(hn::Mul(hn::Add(vy, toTopLeft), hn::Add(yFar, toBottomLeft)), xx);
        const auto rightArg =
            hn::Div(hn::Mul(hn::Add(vy, toTopRight), hn::Add(yFar, toBottomRight)), xxFar);
        const auto topWall = hn::Mul(top, hn::Log(d, topArg));
        const auto bottomWall = hn::Mul(bottom, hn::Log(d, bottomArg));
        const auto leftWall = hn::Mul(left, hn::Log(d, leftArg));
        const auto rightWall = hn::Mul(right, hn::Log(d, rightArg));
        hn::Store(hn::Add(hn::Add(hn::Add(topWall, bottomWall), leftWall), rightWall), d, out + i);
    }
}

const char* TargetName() {
    return hwy::TargetName(HWY_TARGET);
}

}  // namespace HWY_NAMESPACE
}  // namespace kestrum
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kestrum {

HWY_EXPORT(PairSum);
HWY_EXPORT(WallPotentials);
HWY_EXPORT(TargetName);

namespace {

// Room past the last charge for one whole vector of the widest target, and
// the alignment its aligned loads need. (HWY_MAX_BYTES here would be the
// baseline target's, not the widest one's.)
constexpr int kVectorAlignment = 64;
constexpr int kPadding = 256 / sizeof(double);
constexpr int kSlots = MaxCharges + kPadding;
// Dead lanes read a harmless point in the middle of the box.
constexpr double kFiller = BoxSize / 2;

struct Coordinates {
    alignas(kVectorAlignment) double x[kSlots];
    alignas(kVectorAlignment) double y[kSlots];
};

// Copies charges 0..n-1 to double precision and pads the tail. Returns whether
// every charge lies strictly inside the box (NaN does not).
bool Widen(const float* x, const float* y, int n, Coordinates& out) {
    bool inside = true;
    for (int i = 0; i < n; ++i) {
        out.x[i] = x[i];
        out.y[i] = y[i];
        inside =
            inside && out.x[i] > 0.0 && out.x[i] < BoxSize && out.y[i] > 0.0 && out.y[i] < BoxSize;
    }
    for (int i = n; i < n + kPadding; ++i) out.x[i] = out.y[i] = kFiller;
    return inside;
}

}  // namespace

double FastPairSum(const float* x, const float* y, int n) {
    if (n > MaxCharges) n = MaxCharges;
    Coordinates c;
    Widen(x, y, n < 0 ? 0 : n, c);
    return HWY_DYNAMIC_DISPATCH(PairSum)(c.x, c.y, n);
}

float FastEnergy(const float* x, const float* y, int n, const WallCharges& walls) {
    if (n > MaxCharges) return ReferenceEnergy(x, y, n, walls);
    if (n < 0) n = 0;
    Coordinates c;
    const bool inside = Widen(x, y, n, c);
    const double pairSum = HWY_DYNAMIC_DISPATCH(PairSum)(c.x, c.y, n);

    alignas(kVectorAlignment)
        const double densities[4] = {WallDensity(walls.top), WallDensity(walls.bottom),
                                     WallDensity(walls.left), WallDensity(walls.right)};
    alignas(kVectorAlignment) double potentials[kSlots];
    if (inside) {
        HWY_DYNAMIC_DISPATCH(WallPotentials)(c.x, c.y, n, densities, potentials);
    } else {
        // On or beyond a wall line the logarithms meet 0, infinity and negative
        // arguments; the plain formula gives the infinities and NaNs their meaning.
        for (int i = 0; i < n; ++i) {
            potentials[i] = ReferenceWallPotential(c.x[i], c.y[i], densities[0], densities[1],
                                                   densities[2], densities[3]);
        }
    }
    // The wall sum is rounded to float after every charge, in charge order.
    float wallSum = 0.0f;
    for (int i = 0; i < n; ++i) {
        wallSum = static_cast<float>(static_cast<double>(wallSum) + potentials[i]);
    }
    const float pairs = static_cast<float>(pairSum);
    return static_cast<float>(100.0 * (static_cast<double>(pairs) + static_cast<double>(wallSum)));
}

const char* EnergyKernelTarget() {
    return HWY_DYNAMIC_DISPATCH(TargetName)();
}

std::vector<std::string> AvailableEnergyTargets() {
    std::vector<std::string> names;
    // SupportedAndGeneratedTargets lists the lowest bit (the best target) first.
    for (const auto target : hwy::SupportedAndGeneratedTargets()) {
        names.emplace_back(hwy::TargetName(target));
    }
    return names;
}

bool ForceEnergyTarget(const std::string& name) {
    hwy::SetSupportedTargetsForTest(0);
    if (!name.empty()) {
        bool found = false;
        for (const auto target : hwy::SupportedAndGeneratedTargets()) {
            if (name == hwy::TargetName(target)) {
                hwy::SetSupportedTargetsForTest(target);
                found = true;
                break;
            }
        }
        if (!found) {
            hwy::GetChosenTarget().DeInit();
            return false;
        }
    }
    // The next dispatched call picks its target afresh.
    hwy::GetChosenTarget().DeInit();
    return true;
}

}  // namespace kestrum
#endif  // HWY_ONCE
