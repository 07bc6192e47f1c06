// Compiled once per instruction set by Highway's foreach_target; the
// dispatcher calls the best one the processor supports.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "GridKernel.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include <algorithm>
#include <cmath>

#include "FloatConstants.h"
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
HWY_INLINE VD LoadWide(const float* p) {
    return hn::PromoteTo(D(), hn::LoadU(DF(), p));
}

// Rounds to float and stores, as the plain code's casts do (overflow gives
// infinity), except where `held` is exactly 1.0: there the cell is held at 1.0.
HWY_INLINE void StoreHeld(VD v, const float* held, float* p) {
#if HWY_TARGET == HWY_SCALAR || HWY_TARGET == HWY_EMU128
    // These targets' DemoteTo clamps to the float range; the casts do not.
    double lanes[hn::MaxLanes(D())];
    hn::StoreU(v, D(), lanes);
    for (size_t k = 0; k < hn::Lanes(D()); ++k) {
        p[k] = held[k] == kHeldPotential ? kHeldPotential : static_cast<float>(lanes[k]);
    }
#else
    const DF df;
    const auto heldValue = hn::Set(df, kHeldPotential);
    const auto value = hn::DemoteTo(df, v);
    hn::StoreU(hn::IfThenElse(hn::Eq(hn::LoadU(df, held), heldValue), heldValue, value), df, p);
#endif
}

// Rounds to float and stores, as the plain code's casts do.
HWY_INLINE void StoreNarrow(VD v, float* p) {
#if HWY_TARGET == HWY_SCALAR || HWY_TARGET == HWY_EMU128
    double lanes[hn::MaxLanes(D())];
    hn::StoreU(v, D(), lanes);
    for (size_t k = 0; k < hn::Lanes(D()); ++k) p[k] = static_cast<float>(lanes[k]);
#else
    hn::StoreU(hn::DemoteTo(DF(), v), DF(), p);
#endif
}

void JacobiHalfSweep(const float* HWY_RESTRICT from, float* HWY_RESTRICT to,
                     const float* HWY_RESTRICT held, bool secondHalf) {
    constexpr int N = CoarseGridSize;
    const D d;
    const int lanes = static_cast<int>(hn::Lanes(d));
    const auto quarter = hn::Set(d, 0.25);
    for (int i = 1; i < N - 1; ++i) {
        const float* above = from + (i - 1) * N;
        const float* row = from + i * N;
        const float* below = from + (i + 1) * N;
        float* out = to + i * N;
        const float* heldRow = held + i * N;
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
            StoreHeld(hn::Mul(quarter, sum), heldRow + j, out + j);
        };
        int j = 1;
        for (; j + lanes <= N - 1; j += lanes) cell(j);
        // The last vector overlaps the previous one; recomputing a cell from
        // the unchanged source gives the same value.
        if (j < N - 1) cell(N - 1 - lanes);
    }
}

// Stores odd[k] and even[k], rounded to float, at out[2k] and out[2k + 1].
HWY_INLINE void StoreZipped(VD odd, VD even, float* out) {
#if HWY_TARGET == HWY_SCALAR || HWY_TARGET == HWY_EMU128
    // These targets' DemoteTo clamps to the float range; the casts do not.
    double oddLanes[hn::MaxLanes(D())];
    double evenLanes[hn::MaxLanes(D())];
    hn::StoreU(odd, D(), oddLanes);
    hn::StoreU(even, D(), evenLanes);
    for (size_t k = 0; k < hn::Lanes(D()); ++k) {
        out[2 * k] = static_cast<float>(oddLanes[k]);
        out[2 * k + 1] = static_cast<float>(evenLanes[k]);
    }
#else
    const DF df;
    hn::StoreInterleaved2(hn::DemoteTo(df, odd), hn::DemoteTo(df, even), df, out);
#endif
}

// Builds the fine grid straight from the coarse one. The plain interpolation
// first copies coarse cell (i, j) to fine cell (2i, 2j), then writes the
// edges over line 0, the cells y = 0 and y = 201 and line 201, then fills the
// rest from those. So the copied value a fill reads on even line 2i at column
// 2j is "base row" i at j: the left edge value on line 0, the top edge value
// at j = 0, coarse cell (i, j) elsewhere; and a line's cells y = 1..200
// interleave odd cells (y = 2j + 1) and even cells (y = 2j + 2), j = 0..99.
// Reading only the coarse grid keeps every load clear of the stores.
class FineBuilder {
public:
    FineBuilder(const float* coarse, float* fine)
        : m_coarse(coarse), m_fine(fine), m_left(coarse[1]), m_top(coarse[CoarseGridSize]) {}

    static int Lanes() { return static_cast<int>(hn::Lanes(D())); }
    // Vectors per line; the last one overlaps the one before when 100 is
    // not a multiple of the lane count (recomputing a cell gives its value).
    static int Chunks() { return (kColumns + Lanes() - 1) / Lanes(); }

    void Edges() {
        constexpr int F = FineGridSize;
        const float bottom = m_coarse[CoarseGridSize + CoarseGridSize - 1];
        const float right = m_coarse[(CoarseGridSize - 1) * CoarseGridSize + 1];
        for (int y = 0; y < F; ++y) m_fine[y] = m_left;
        for (int x = 1; x < F - 1; ++x) {
            m_fine[x * F] = m_top;
            m_fine[x * F + F - 1] = bottom;
        }
        float* last = m_fine + (F - 1) * F;
        last[0] = m_top;
        for (int y = 1; y < F; ++y) last[y] = right;
    }

    // Chunk `chunk` of fine line x (1..200).
    void Chunk(int x, int chunk) const {
        const int j = std::min(chunk * Lanes(), kColumns - Lanes());
        const int i = x / 2;
        const auto half = hn::Set(D(), 0.5);
        const auto quarter = hn::Set(D(), 0.25);
        VD odd;
        VD even;
        if ((x & 1) == 0) {
            // Even line 2i: odd cells are the mean of the two base cells
            // around them, even cells are base cells.
            even = Base(i, j + 1);
            odd = hn::Mul(half, hn::Add(even, Base(i, j)));
        } else {
            // Odd line 2i + 1, between base rows i and i + 1: even cells are
            // the mean of the cells before and after, odd cells the mean of
            // the four diagonal neighbours, in the plain loop's order.
            const auto afterNext = Base(i + 1, j + 1);
            const auto after = Base(i + 1, j);
            const auto before = Base(i, j);
            const auto beforeNext = Base(i, j + 1);
            odd = hn::Mul(quarter, hn::Add(hn::Add(hn::Add(afterNext, before), after), beforeNext));
            even = hn::Mul(half, hn::Add(afterNext, beforeNext));
        }
        StoreZipped(odd, even, m_fine + x * FineGridSize + 1 + 2 * j);
    }

    void Line(int x) const {
        for (int chunk = 0; chunk < Chunks(); ++chunk) Chunk(x, chunk);
    }

private:
    static constexpr int kColumns = CoarseGridSize - 1;  // j = 0..99 on a line

    VD Base(int i, int j) const {
        if (i == 0) return hn::Set(D(), m_left);
        const auto v = LoadWide(m_coarse + i * CoarseGridSize + j);
        return j == 0 ? hn::IfThenElse(hn::FirstN(D(), 1), hn::Set(D(), m_top), v) : v;
    }

    const float* m_coarse;
    float* m_fine;
    // Edge values of line 0 and of the cells y = 0; vectors are made where
    // used, since some targets' vectors cannot be class members.
    float m_left;
    float m_top;
};

void InterpolateFromCoarse(const float* HWY_RESTRICT coarse, float* HWY_RESTRICT fine) {
    FineBuilder builder(coarse, fine);
    builder.Edges();
    for (int x = 1; x < FineGridSize - 1; ++x) builder.Line(x);
}

// Terms of the change sum, |S - H| formed in double, in groups of this many
// cells in row order.
constexpr int kTermGroup = 16;
constexpr int kTermGroups = (CoarseGridSize - 2 + kTermGroup - 1) / kTermGroup;

// The terms of one interior row as floats (terms[j] for j = 1..99) and, per
// group, whether every term of the group is exactly a float. A term that is
// not (NaN, beyond the float range, or a difference of values too far apart
// in size for 24 bits) has to be added in double.
HWY_INLINE void RowTerms(const float* HWY_RESTRICT s, const float* HWY_RESTRICT h,
                         float* HWY_RESTRICT terms, bool* HWY_RESTRICT exact) {
    constexpr int N = CoarseGridSize;
    const D d;
    const DF df;
    const int lanes = static_cast<int>(hn::Lanes(d));
    for (int group = 0; group < kTermGroups; ++group) exact[group] = true;
    // Lanes divide the group size, so no vector straddles two groups; the
    // last one reaches past j = 99, and its lanes there do not count.
    for (int j = 1; j < N - 1; j += lanes) {
        const VD change = hn::Abs(hn::Sub(LoadWide(s + j), LoadWide(h + j)));
        const auto narrow = hn::DemoteTo(df, change);
        auto fits = hn::Eq(hn::PromoteTo(d, narrow), change);
        if (j + lanes > N - 1) fits = hn::Or(fits, hn::Not(hn::FirstN(d, N - 1 - j)));
        hn::StoreU(narrow, df, terms + j);
        exact[(j - 1) / kTermGroup] &= hn::AllTrue(d, fits);
    }
}

// The change measure's running float sum: the plain loop rounds
// float(sum) + term, formed in double, to float after every term. For a term
// that is itself a float this is one float addition: double has more than
// twice float's precision plus two bits, so rounding the exact sum first to
// double and then to float gives the float rounding of the exact sum. Groups
// of such terms take the short chain of float additions in row order; any
// other group the plain double form. The fine grid's vectors are independent
// of the sum, so they are issued between its groups and run in its shadow.
float ChangeSumAndInterpolate(const float* HWY_RESTRICT sweep, const float* HWY_RESTRICT half,
                              float* HWY_RESTRICT fine) {
    static_assert(kTermGroup % hn::MaxLanes(D()) == 0, "a vector must not straddle two groups");
    constexpr int N = CoarseGridSize;
    FineBuilder builder(sweep, fine);
    builder.Edges();
    const int chunks = FineBuilder::Chunks();
    float terms[N + hn::MaxLanes(D())];
    bool exact[kTermGroups];
    float sum = 0.0f;
    for (int i = 1; i < N - 1; ++i) {
        const float* s = sweep + i * N;
        const float* h = half + i * N;
        RowTerms(s, h, terms, exact);
        for (int group = 0; group < kTermGroups; ++group) {
            const int begin = 1 + group * kTermGroup;
            const int end = std::min(N - 1, begin + kTermGroup);
            if (exact[group]) {
                for (int j = begin; j < end; ++j) sum += terms[j];
            } else {
                for (int j = begin; j < end; ++j) {
                    const double change = std::fabs(static_cast<double>(s[j]) - h[j]);
                    sum = static_cast<float>(sum + change);
                }
            }
            for (int chunk = group * chunks / kTermGroups;
                 chunk < (group + 1) * chunks / kTermGroups; ++chunk) {
                builder.Chunk(2 * i - 1, chunk);
                builder.Chunk(2 * i, chunk);
            }
        }
    }
    builder.Line(FineGridSize - 3);
    builder.Line(FineGridSize - 2);
    return sum;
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

// The smallest value below 1000 and the largest above 0 (NaN never counts),
// as the normalisation's two searches find them. Apart from signed zeros,
// the minimum and maximum do not depend on the order of the search; the
// caller settles which zero the search in storage order would keep.
void Extremes(const float* HWY_RESTRICT values, int count, float& smallest, float& largest) {
    const hn::ScalableTag<float> d;
    const int lanes = static_cast<int>(hn::Lanes(d));
    auto low = hn::Set(d, 1000.0f);
    auto high = hn::Zero(d);
    int k = 0;
    for (; k + lanes <= count; k += lanes) {
        const auto v = hn::LoadU(d, values + k);
        low = hn::IfThenElse(hn::Lt(v, low), v, low);
        high = hn::IfThenElse(hn::Gt(v, high), v, high);
    }
    float lowLanes[hn::MaxLanes(d)];
    float highLanes[hn::MaxLanes(d)];
    hn::StoreU(low, d, lowLanes);
    hn::StoreU(high, d, highLanes);
    smallest = 1000.0f;
    largest = 0.0f;
    for (int lane = 0; lane < lanes; ++lane) {
        if (lowLanes[lane] < smallest) smallest = lowLanes[lane];
        if (highLanes[lane] > largest) largest = highLanes[lane];
    }
    for (; k < count; ++k) {
        if (values[k] < smallest) smallest = values[k];
        if (values[k] > largest) largest = values[k];
    }
}

// values[k] = float(double(values[k]) - shift), then the same with / scale,
// as the normalisation's second and fourth passes do.
void ShiftValues(float* HWY_RESTRICT values, int count, float shift) {
    const D d;
    const int lanes = static_cast<int>(hn::Lanes(d));
    const auto by = hn::Set(d, static_cast<double>(shift));
    int k = 0;
    for (; k + lanes <= count; k += lanes)
        StoreNarrow(hn::Sub(LoadWide(values + k), by), values + k);
    for (; k < count; ++k) values[k] = static_cast<float>(static_cast<double>(values[k]) - shift);
}

void ScaleValues(float* HWY_RESTRICT values, int count, float scale) {
    const D d;
    const int lanes = static_cast<int>(hn::Lanes(d));
    const auto by = hn::Set(d, static_cast<double>(scale));
    int k = 0;
    for (; k + lanes <= count; k += lanes)
        StoreNarrow(hn::Div(LoadWide(values + k), by), values + k);
    for (; k < count; ++k) values[k] = static_cast<float>(static_cast<double>(values[k]) / scale);
}

}  // namespace HWY_NAMESPACE
}  // namespace kestrum
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kestrum {

HWY_EXPORT(JacobiHalfSweep);
HWY_EXPORT(InterpolateFromCoarse);
HWY_EXPORT(ChangeSumAndInterpolate);
HWY_EXPORT(FieldMagnitudeInterior);
HWY_EXPORT(Extremes);
HWY_EXPORT(ShiftValues);
HWY_EXPORT(ScaleValues);

void JacobiHalfSweep(const float* from, float* to, const float* held, bool secondHalf) {
    HWY_DYNAMIC_DISPATCH(JacobiHalfSweep)(from, to, held, secondHalf);
}

void InterpolateFromCoarse(const float* coarse, float* fine) {
    HWY_DYNAMIC_DISPATCH(InterpolateFromCoarse)(coarse, fine);
}

float ChangeSumAndInterpolate(const float* sweep, const float* half, float* fine) {
    return HWY_DYNAMIC_DISPATCH(ChangeSumAndInterpolate)(sweep, half, fine);
}

void FieldMagnitudeInterior(const float* source, float* target) {
    HWY_DYNAMIC_DISPATCH(FieldMagnitudeInterior)(source, target);
}

void Extremes(const float* values, int count, float& smallest, float& largest) {
    HWY_DYNAMIC_DISPATCH(Extremes)(values, count, smallest, largest);
}

void ShiftValues(float* values, int count, float shift) {
    HWY_DYNAMIC_DISPATCH(ShiftValues)(values, count, shift);
}

void ScaleValues(float* values, int count, float scale) {
    HWY_DYNAMIC_DISPATCH(ScaleValues)(values, count, scale);
}

}  // namespace kestrum
#endif  // HWY_ONCE
