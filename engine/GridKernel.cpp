// Compiled once per instruction set by Highway's foreach_target; the
// dispatcher calls the best one the processor supports.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "GridKernel.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include "GridKernel.h"
#include "Simulation.h"

HWY_BEFORE_NAMESPACE();
namespace kestrum {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D = hn::ScalableTag<double>;
using DF = hn::Rebind<float, D>;
using VD = hn::Vec<D>;

// Loads floats and widens them to double, as the plain code's casts do.
HWY_INLINE VD LoadWide(const float* p) { return hn::PromoteTo(D(), hn::LoadU(DF(), p)); }

// Rounds to float and stores, as the plain code's casts do: overflow gives
// infinity. The portable targets' DemoteTo clamps to the float range
// instead, so they round lane by lane.
HWY_INLINE void StoreNarrow(VD v, float* p) {
#if HWY_TARGET == HWY_SCALAR || HWY_TARGET == HWY_EMU128
    double lanes[hn::MaxLanes(D())];
    hn::StoreU(v, D(), lanes);
    for (size_t k = 0; k < hn::Lanes(D()); ++k) p[k] = static_cast<float>(lanes[k]);
#else
    hn::StoreU(hn::DemoteTo(DF(), v), DF(), p);
#endif
}

// Lanes whose coordinate (first + lane index) is odd.
HWY_INLINE hn::Mask<D> OddLanes(int first) {
    const hn::RebindToSigned<D> di;
    const auto one = hn::Set(di, 1);
    return hn::RebindMask(D(), hn::Eq(hn::And(hn::Iota(di, first), one), one));
}

void JacobiHalfSweep(const float* HWY_RESTRICT from, float* HWY_RESTRICT to, bool secondHalf) {
    constexpr int N = CoarseGridSize;
    const D d;
    const int lanes = static_cast<int>(hn::Lanes(d));
    const auto quarter = hn::Set(d, 0.25);
    for (int i = 1; i < N - 1; ++i) {
        const float* above = from + (i - 1) * N;
        const float* row = from + i * N;
        const float* below = from + (i + 1) * N;
        float* out = to + i * N;
        auto cell = [&](int j) {
            VD sum;
            if (secondHalf) {
                sum = hn::Add(hn::Add(hn::Add(LoadWide(above + j), LoadWide(below + j)),
                                      LoadWide(row + j - 1)),
                              LoadWide(row + j + 1));
            } else {
                sum = hn::Add(hn::Add(hn::Add(LoadWide(below + j), LoadWide(row + j - 1)),
                                      LoadWide(row + j + 1)),
                              LoadWide(above + j));
            }
            StoreNarrow(hn::Mul(quarter, sum), out + j);
        };
        int j = 1;
        for (; j + lanes <= N - 1; j += lanes) cell(j);
        // The last vector overlaps the previous one; recomputing a cell from
        // the unchanged source gives the same value.
        if (j < N - 1) cell(N - 1 - lanes);
    }
}

void FillFineInterior(float* HWY_RESTRICT target) {
    constexpr int F = FineGridSize;
    const D d;
    const int lanes = static_cast<int>(hn::Lanes(d));
    const auto half = hn::Set(d, 0.5);
    const auto quarter = hn::Set(d, 0.25);
    // With an even number of lanes every vector starts on an odd coordinate
    // (1, 1 + lanes, ..., and the last at 201 - lanes), so one mask serves all.
    const bool evenLanes = (lanes % 2) == 0;
    const auto oddFromOne = OddLanes(1);
    // A line is built here and copied out whole: reading a line while its
    // earlier vectors are still being stored would stall every load.
    alignas(64) float fresh[F];
    for (int x = 1; x < F - 1; ++x) {
        float* line = target + x * F;
        const float* before = line - F;
        const float* after = line + F;
        for (int y = 1;; y += lanes) {
            if (y + lanes > F - 1) y = F - 1 - lanes;
            const auto odd = evenLanes ? oddFromOne : OddLanes(y);
            hn::Vec<D> value;
            if (x & 1) {
                // Even cells: the mean of the cells before and after; odd cells:
                // the mean of the four diagonal neighbours.
                const auto straight =
                    hn::Mul(half, hn::Add(LoadWide(after + y), LoadWide(before + y)));
                const auto diagonal = hn::Mul(
                    quarter,
                    hn::Add(hn::Add(hn::Add(LoadWide(after + y + 1), LoadWide(before + y - 1)),
                                    LoadWide(after + y - 1)),
                            LoadWide(before + y + 1)));
                value = hn::IfThenElse(odd, diagonal, straight);
            } else {
                // Odd cells: the mean of their two neighbours on the line; even
                // cells are copied coarse values and keep their own value.
                const auto mean =
                    hn::Mul(half, hn::Add(LoadWide(line + y + 1), LoadWide(line + y - 1)));
                value = hn::IfThenElse(odd, mean, LoadWide(line + y));
            }
            StoreNarrow(value, fresh + y);
            if (y + lanes >= F - 1) break;
        }
        // Every cell read above is a copied coarse value or an edge, which the
        // fill never changes, so the order of the lines does not matter.
        for (int y = 1; y < F - 1; ++y) line[y] = fresh[y];
    }
}

void FieldMagnitudeInterior(const float* HWY_RESTRICT source, float* HWY_RESTRICT target) {
    constexpr int F = FineGridSize;
    const D d;
    const int lanes = static_cast<int>(hn::Lanes(d));
    for (int x = 1; x < F - 1; ++x) {
        const float* line = source + x * F;
        float* out = target + x * F;
        int y = 1;
        for (;; y += lanes) {
            if (y + lanes > F - 1) y = F - 1 - lanes;
            const auto dx = hn::Sub(LoadWide(line + F + y), LoadWide(line - F + y));
            const auto dy = hn::Sub(LoadWide(line + y + 1), LoadWide(line + y - 1));
            StoreNarrow(hn::Sqrt(hn::Add(hn::Mul(dx, dx), hn::Mul(dy, dy))), out + y);
            if (y + lanes >= F - 1) break;
        }
    }
}

}  // namespace HWY_NAMESPACE
}  // namespace kestrum
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kestrum {

HWY_EXPORT(JacobiHalfSweep);
HWY_EXPORT(FillFineInterior);
HWY_EXPORT(FieldMagnitudeInterior);

void JacobiHalfSweep(const float* from, float* to, bool secondHalf) {
    HWY_DYNAMIC_DISPATCH(JacobiHalfSweep)(from, to, secondHalf);
}

void FillFineInterior(float* target) { HWY_DYNAMIC_DISPATCH(FillFineInterior)(target); }

void FieldMagnitudeInterior(const float* source, float* target) {
    HWY_DYNAMIC_DISPATCH(FieldMagnitudeInterior)(source, target);
}

}  // namespace kestrum
#endif  // HWY_ONCE
