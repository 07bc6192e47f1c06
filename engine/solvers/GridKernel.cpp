// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled once per instruction set by Highway's foreach_target; the
// dispatcher calls the best one the processor supports.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "GridKernel.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include <algorithm>
#include <cmath>

#include "FloatCasts-inl.h"
#include "FloatConstants.h"
#include "GridKernel.h"
#include "GridResolution.h"
#include "Simulation.h"

HWY_BEFORE_NAMESPACE();
namespace kestrum {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Rounds to float and stores, as the plain code's casts do (overflow gives
// infinity), except where `held` is exactly 1.0: there the cell is held at 1.0.
HWY_INLINE void StoreHeld(VD v, const float* held, float* p) {
    const DF df;
    const auto heldValue = hn::Set(df, kHeldPotential);
    hn::StoreU(hn::IfThenElse(hn::Eq(hn::LoadU(df, held), heldValue), heldValue, RoundToFloat(v)),
               df, p);
}

// Rounds to float and stores, as the plain code's casts do.
HWY_INLINE void StoreNarrow(VD v, float* p) {
    hn::StoreU(RoundToFloat(v), DF(), p);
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

// Stores odd[k] and even[k] at out[2k] and out[2k + 1].
HWY_INLINE void StoreZipped(hn::Vec<DF> odd, hn::Vec<DF> even, float* out) {
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
    // One two-source permutation instead of four shuffles.
    const __m512i order = _mm512_setr_epi32(0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    _mm512_storeu_ps(out, _mm512_permutex2var_ps(_mm512_castps256_ps512(odd.raw), order,
                                                 _mm512_castps256_ps512(even.raw)));
#else
    hn::StoreInterleaved2(odd, even, DF(), out);
#endif
}

// Builds the fine grid straight from the coarse one, for a coarse grid of C cells a side
// (C = 101, 201 or 401) and a fine one of F = 2 C. The plain interpolation first copies
// coarse cell (i, j) to fine cell (2i, 2j), then writes the edges over line 0, the cells
// y = 0 and y = F - 1 and line F - 1, then fills the rest from those. So the copied value a
// fill reads on even line 2i at column 2j is "base row" i at j: the left edge value on
// line 0, the top edge value at j = 0, coarse cell (i, j) elsewhere; and a line's cells
// y = 1..F - 2 interleave odd cells (y = 2j + 1) and even cells (y = 2j + 2), j = 0..C - 2.
// Reading only the coarse grid keeps every load clear of the stores.
//
// The lines go in pairs: line 2i - 1 between base rows i - 1 and i, and line
// 2i on base row i. Each base row is widened to double once, into one of two
// slots, and serves the three lines around it.
class FineBuilder {
public:
    FineBuilder(const float* coarse, float* fine, int side)
        : m_coarse(coarse),
          m_fine(fine),
          m_side(side),
          m_columns(side - 1),
          m_chunks((side - 1 + kLanes - 1) / kLanes),
          m_left(coarse[1]),
          m_top(coarse[side]) {}

    static constexpr int kLanes = static_cast<int>(hn::MaxLanes(D()));

    // Vectors per line; the last one overlaps the one before when C - 1 is
    // not a multiple of the lane count (recomputing a cell gives its value).
    int Chunks() const { return m_chunks; }

    void Edges() {
        const int C = m_side;
        const int F = 2 * C;
        const float bottom = m_coarse[C + C - 1];
        const float right = m_coarse[static_cast<size_t>(C - 1) * C + 1];
        for (int y = 0; y < F; ++y) m_fine[y] = m_left;
        for (int x = 1; x < F - 1; ++x) {
            m_fine[static_cast<size_t>(x) * F] = m_top;
            m_fine[static_cast<size_t>(x) * F + F - 1] = bottom;
        }
        float* last = m_fine + static_cast<size_t>(F - 1) * F;
        last[0] = m_top;
        for (int y = 1; y < F; ++y) last[y] = right;
    }

    // Widens base row i (0..C - 1); rows go in increasing order. Each chunk's
    // cells at j and at j + 1 are stored where the chunk loads them, so the
    // loads take them straight from the stores.
    void WidenBase(int i) {
        const D d;
        double* base = m_base[i & 1];
        double* next = m_next[i & 1];
        if (i == 0) {
            for (int j = 0; j < m_columns; ++j) base[j] = next[j] = m_left;
            return;
        }
        const float* row = m_coarse + static_cast<size_t>(i) * m_side;
        for (int chunk = 0; chunk < m_chunks; ++chunk) {
            const int j = Column(chunk);
            auto cells = LoadWide(row + j);
            if (chunk == 0) cells = hn::IfThenElse(hn::FirstN(d, 1), hn::Set(d, m_top), cells);
            hn::StoreU(cells, d, base + j);
            hn::StoreU(LoadWide(row + j + 1), d, next + j);
        }
    }

    // Lines 2i - 1 and 2i (i = 1..C - 1) from here on; base rows i - 1 and i
    // are widened.
    void StartPair(int i) {
        m_upper = i - 1;
        m_lower = i;
    }

    // One chunk of both lines of the pair. On line 2i - 1 even cells are the
    // mean of the cells before and after, odd cells the mean of the four
    // diagonal neighbours, in the plain loop's order; on line 2i odd cells are
    // the mean of the base cells around them and even cells are coarse cells.
    void Chunk(int chunk) const {
        const D d;
        const int j = Column(chunk);
        const int F = 2 * m_side;
        const auto before = hn::LoadU(d, m_base[m_upper & 1] + j);
        const auto beforeNext = hn::LoadU(d, m_next[m_upper & 1] + j);
        const auto after = hn::LoadU(d, m_base[m_lower & 1] + j);
        const auto afterNext = hn::LoadU(d, m_next[m_lower & 1] + j);
        const auto half = hn::Set(d, 0.5);
        const auto diagonal = hn::Add(hn::Add(hn::Add(afterNext, before), after), beforeNext);
        float* between = m_fine + static_cast<size_t>(2 * m_lower - 1) * F + 1 + 2 * j;
        StoreZipped(RoundToFloat(hn::Mul(hn::Set(d, 0.25), diagonal)),
                    RoundToFloat(hn::Mul(half, hn::Add(afterNext, beforeNext))), between);
        StoreZipped(RoundToFloat(hn::Mul(half, hn::Add(afterNext, after))),
                    hn::LoadU(DF(), m_coarse + static_cast<size_t>(m_lower) * m_side + j + 1),
                    between + F);
    }

private:
    // j = 0..C - 2 on a line, for the largest grid.
    static constexpr int kMaxColumns = kLargestGridSide - 1;

    int Column(int chunk) const { return std::min(chunk * kLanes, m_columns - kLanes); }

    const float* m_coarse;
    float* m_fine;
    int m_side;
    int m_columns;
    int m_chunks;
    // Edge values of line 0 and of the cells y = 0.
    float m_left;
    float m_top;
    int m_upper = 0;
    int m_lower = 1;
    // Base rows at j and at j + 1, for j = 0..C - 2, in two slots.
    double m_base[2][kMaxColumns];
    double m_next[2][kMaxColumns];
};

void InterpolateFromCoarseOfSide(const float* HWY_RESTRICT coarse, float* HWY_RESTRICT fine,
                                 int side) {
    FineBuilder builder(coarse, fine, side);
    builder.Edges();
    builder.WidenBase(0);
    for (int i = 1; i < side; ++i) {
        builder.WidenBase(i);
        builder.StartPair(i);
        for (int chunk = 0; chunk < builder.Chunks(); ++chunk) builder.Chunk(chunk);
    }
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
// that is itself a float this is one float addition: double carries at
// least twice float's precision plus two bits, so rounding the exact sum first
// to double and then to float gives the float rounding of the exact sum. Groups
// of such terms take the short chain of float additions in row order; any
// other group the plain double form. The fine grid's vectors are independent
// of the sum, so they are issued between its groups and run in its shadow.
float ChangeSumAndInterpolate(const float* HWY_RESTRICT sweep, const float* HWY_RESTRICT half,
                              float* HWY_RESTRICT fine) {
    static_assert(kTermGroup % hn::MaxLanes(D()) == 0, "a vector must not straddle two groups");
    constexpr int N = CoarseGridSize;
    FineBuilder builder(sweep, fine, N);
    const int chunks = builder.Chunks();
    builder.Edges();
    builder.WidenBase(0);
    float terms[N + hn::MaxLanes(D())];
    bool exact[kTermGroups];
    float sum = 0.0f;
    for (int i = 1; i < N - 1; ++i) {
        const float* s = sweep + i * N;
        const float* h = half + i * N;
        RowTerms(s, h, terms, exact);
        builder.WidenBase(i);
        builder.StartPair(i);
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
            // Fine lines 2i - 1 and 2i.
            for (int chunk = group * chunks / kTermGroups;
                 chunk < (group + 1) * chunks / kTermGroups; ++chunk) {
                builder.Chunk(chunk);
            }
        }
    }
    builder.WidenBase(N - 1);
    builder.StartPair(N - 1);
    for (int chunk = 0; chunk < chunks; ++chunk) builder.Chunk(chunk);
    return sum;
}

void FieldMagnitudeInteriorOfSide(const float* HWY_RESTRICT source, float* HWY_RESTRICT target,
                                  int fineSide) {
    const int F = fineSide;
    const D d;
    const int lanes = static_cast<int>(hn::Lanes(d));
    for (int x = 1; x < F - 1; ++x) {
        const float* line = source + static_cast<size_t>(x) * F;
        float* out = target + static_cast<size_t>(x) * F;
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
HWY_EXPORT(InterpolateFromCoarseOfSide);
HWY_EXPORT(ChangeSumAndInterpolate);
HWY_EXPORT(FieldMagnitudeInteriorOfSide);
HWY_EXPORT(Extremes);
HWY_EXPORT(ShiftValues);
HWY_EXPORT(ScaleValues);

void JacobiHalfSweep(const float* from, float* to, const float* held, bool secondHalf) {
    HWY_DYNAMIC_DISPATCH(JacobiHalfSweep)(from, to, held, secondHalf);
}

void InterpolateFromCoarse(const float* coarse, float* fine) {
    HWY_DYNAMIC_DISPATCH(InterpolateFromCoarseOfSide)(coarse, fine, CoarseGridSize);
}

void InterpolateFromCoarseOfSide(const float* coarse, float* fine, int side) {
    HWY_DYNAMIC_DISPATCH(InterpolateFromCoarseOfSide)(coarse, fine, side);
}

float ChangeSumAndInterpolate(const float* sweep, const float* half, float* fine) {
    return HWY_DYNAMIC_DISPATCH(ChangeSumAndInterpolate)(sweep, half, fine);
}

void FieldMagnitudeInterior(const float* source, float* target) {
    HWY_DYNAMIC_DISPATCH(FieldMagnitudeInteriorOfSide)(source, target, FineGridSize);
}

void FieldMagnitudeInteriorOfSide(const float* source, float* target, int fineSide) {
    HWY_DYNAMIC_DISPATCH(FieldMagnitudeInteriorOfSide)(source, target, fineSide);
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
