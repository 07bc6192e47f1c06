// SPDX-License-Identifier: GPL-3.0-or-later
// The exact solver: conjugate gradients on the free cells, preconditioned by one symmetric
// multigrid V-cycle (each grid halved down to one of at most 31 intervals, over-relaxed
// red-black Gauss-Seidel smoothing, a few more sweeps on the coarsest grid) that works in
// single precision. The iterate, its residual and the stop rule, a bound on the error from
// the true residual of the iterate, are all in double.
#include "ExactPotential.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "FloatConstants.h"
#include <cstdio>
#include <cstdlib>
static double Tune(const char* n, double d){const char* v=getenv(n);return v?atof(v):d;}

namespace {

// The iteration's own part of the bound, as a share of the largest wall or held value
// (at least 1): the float rounding of the stored result, at most 2^-25 of that value,
// fits beside it within a millionth.
constexpr double kRelativeTarget = 9.0e-7;
constexpr int kMaxIterations = 200;
// Red-black sweeps before and after each coarse correction.
static int kSmoothingSweeps = (int)Tune("SW",2);
// Sweeps before and after on the coarsest grid, in place of a solve there: they see its held
// points, which an exact solve of the empty box did not, and cut the iterations by a third.
static int kCoarsestSweeps = (int)Tune("CSW",4);
// A grid is halved while its intervals are even and at least this many.
constexpr int kHalvedFrom = 32;
constexpr int kMaxLevels = 12;
// The V-cycle works in single precision: it only has to approximate the error, and the
// outer iteration, its residual and the bound stay in double.
using Real = float;

// Over-relaxation of the smoothing sweeps, counted from the coarsest grid up (every finer
// one takes the last), chosen by measurement on the standard grid: from plain Gauss-Seidel
// (1) to these, the iterations for 30 and 128 annealed charges fall from 10 to 8. The same
// factor before and after the coarse correction keeps the cycle symmetric.
static Real kOmegaFromCoarsest[] = {(Real)Tune("W2",1.6), (Real)Tune("W1",1.4), (Real)Tune("W0",1.2)};

struct Level {
    int side = 0;
    // 1 / h^2 of the level's operator (4 x - sum of neighbours) / h^2.
    double scale = 1.0;
    std::vector<unsigned char> isFree;
    // 1 on the free cells, 0 elsewhere: a product with it keeps the other cells at 0
    // without a branch.
    std::vector<Real> mask;
    std::vector<Real> x, f, r;
    // One coarser row interpolated to this level's spacing, and the next one.
    std::vector<Real> line0, line1;
    // The smoother's next iterate (its walls stay 0, like those of x), and each colour's
    // over-relaxation factor, 0 off its free cells: cell (i, j) has colour (i + j) % 2.
    std::vector<Real> next;
    std::vector<Real> colourFactor[2];
    // Couplings to the neighbours at -side, +side, -1, +1 (1, or 0 where a held cell of the
    // finer grid lies half-way), and the diagonal of the operator before the scale. Not
    // made for the finest level, whose couplings are all 1 and diagonal 4.
    std::vector<Real> c[4];
    std::vector<Real> diag, inverseDiag;
    bool uniform = false;
    Real omega = 1.0f;
};

// Sides of the multigrid hierarchy for a grid of `side` cells.
int LevelSides(int side, int* sides) {
    int count = 0;
    sides[count++] = side;
    int intervals = side - 1;
    while (count < kMaxLevels && intervals % 2 == 0 && intervals >= kHalvedFrom) {
        intervals /= 2;
        sides[count++] = intervals + 1;
    }
    return count;
}

}  // namespace

struct ExactSolver::Work {
    int side = 0;
    int cells = 0;
    int levelCount = 0;
    Level levels[kMaxLevels];
    std::vector<double> u, r, z, p, q;
    // 1 on the free cells of the finest grid, 0 elsewhere.
    std::vector<double> mask;
    std::vector<float> setUp;
    // |A^-1| in the maximum norm for the operator 4 u - sum of neighbours: with held cells
    // only smaller, and i (L - i) / 2 (L intervals) satisfies the operator = 1 with values
    // >= 0 on the walls, so it lies above the solution of operator = 1: its largest value,
    // L^2 / 8, holds for every arrangement.
    double inverseGain = 0.0;

    explicit Work(int side_) : side(side_), cells(side_ * side_) {
        int sides[kMaxLevels];
        levelCount = LevelSides(side, sides);
        for (int l = 0; l < levelCount; ++l) {
            Level& level = levels[l];
            level.side = sides[l];
            level.scale = 1.0 / static_cast<double>((1 << l) * (1 << l));
            const size_t count = static_cast<size_t>(level.side) * level.side;
            level.isFree.assign(count, 0);
            level.x.assign(count, 0.0f);
            level.f.assign(count, 0.0f);
            level.r.assign(count, 0.0f);
            level.mask.assign(count, 0.0f);
            level.line0.assign(level.side, 0.0f);
            level.line1.assign(level.side, 0.0f);
            level.next.assign(count, 0.0f);
            for (auto& colour : level.colourFactor) colour.assign(count, 0.0f);
            level.uniform = l == 0;
            level.inverseDiag.assign(count, 0.25f);
            if (!level.uniform) {
                for (auto& c : level.c) c.assign(count, 1.0f);
                level.diag.assign(count, 4.0f);
            }
            const int fromCoarsest = std::min(levelCount - 1 - l, 2);
            level.omega = kOmegaFromCoarsest[fromCoarsest];
        }
        for (auto* v : {&u, &r, &z, &p, &q, &mask}) v->assign(cells, 0.0);
        setUp.assign(cells, 0.0f);
        const double intervals = side - 1;
        inverseGain = intervals * intervals / 8.0;
    }
};

ExactSolver::ExactSolver(int side)
    : m_side(std::max(side, 3)), m_work(std::make_unique<Work>(m_side)) {}
ExactSolver::~ExactSolver() = default;

namespace {

// The cell-wise loops, compiled for the wider vector units too and picked at run time. Each
// cell is formed by the same operations in the same order in every copy, so the results
// do not depend on the processor.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KESTRUM_VECTOR_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define KESTRUM_VECTOR_CLONES
#endif

// One red-black over-relaxed Gauss-Seidel half-sweep of cells with (i + j) % 2 == colour,
// solving (diag x - sum of coupled neighbours) * scale = f on the free cells. A cell's
// neighbours all have the other colour, so the sweep may work every cell out at once: it
// writes the whole grid into the level's other array (moving only the free cells of the
// colour), one long loop that vectorises, and swaps the two. A factor of 0 in omegaTake
// keeps a cell's old value exactly, without a branch.
KESTRUM_VECTOR_CLONES void SmoothColour(Level& level, int colour) {
    const int n = level.side;
    const Real h2 = static_cast<Real>(1.0 / level.scale);
    const Real* __restrict x = level.x.data();
    Real* __restrict next = level.next.data();
    const Real* __restrict f = level.f.data();
    const Real* __restrict omegaTake = level.colourFactor[colour].data();
    const int first = n + 1;
    const int last = n * (n - 1) - 1;
    if (level.uniform) {
        for (int k = first; k < last; ++k) {
            const Real value = Real(0.25) * (x[k - n] + x[k + n] + x[k - 1] + x[k + 1] + h2 * f[k]);
            next[k] = x[k] + omegaTake[k] * (value - x[k]);
        }
    } else {
        const Real* __restrict up = level.c[0].data();
        const Real* __restrict down = level.c[1].data();
        const Real* __restrict left = level.c[2].data();
        const Real* __restrict right = level.c[3].data();
        const Real* __restrict inverseDiag = level.inverseDiag.data();
        for (int k = first; k < last; ++k) {
            const Real value =
                inverseDiag[k] * (up[k] * x[k - n] + down[k] * x[k + n] + left[k] * x[k - 1] +
                                  right[k] * x[k + 1] + h2 * f[k]);
            next[k] = x[k] + omegaTake[k] * (value - x[k]);
        }
    }
    std::swap(level.x, level.next);
}

// The first half-sweep of a cycle, from x = 0: the cells of colour 0 take omega h^2 f / diag,
// all others 0. It replaces clearing x and sweeping it.
KESTRUM_VECTOR_CLONES void SmoothFirstColourFromZero(Level& level) {
    const int n = level.side;
    const Real h2 = static_cast<Real>(1.0 / level.scale);
    Real* __restrict x = level.x.data();
    const Real* __restrict f = level.f.data();
    const Real* __restrict omegaTake = level.colourFactor[0].data();
    const Real* __restrict inverseDiag = level.inverseDiag.data();
    for (int k = n + 1; k < n * (n - 1) - 1; ++k)
        x[k] = omegaTake[k] * (inverseDiag[k] * (h2 * f[k]));
}

// r = f - A x on the free cells, 0 elsewhere (the walls of r are never written).
KESTRUM_VECTOR_CLONES void LevelResidual(Level& level) {
    const int n = level.side;
    const Real* __restrict x = level.x.data();
    const Real* __restrict f = level.f.data();
    const Real* __restrict mask = level.mask.data();
    Real* __restrict r = level.r.data();
    if (level.uniform) {
        for (int k = n + 1; k < n * (n - 1) - 1; ++k) {
            r[k] = mask[k] * (f[k] - (Real(4) * x[k] - x[k - n] - x[k + n] - x[k - 1] - x[k + 1]));
        }
        return;
    }
    const Real* __restrict up = level.c[0].data();
    const Real* __restrict down = level.c[1].data();
    const Real* __restrict left = level.c[2].data();
    const Real* __restrict right = level.c[3].data();
    const Real* __restrict diag = level.diag.data();
    const Real scale = static_cast<Real>(level.scale);
    for (int k = n + 1; k < n * (n - 1) - 1; ++k) {
        r[k] = mask[k] * (f[k] - scale * (diag[k] * x[k] - up[k] * x[k - n] - down[k] * x[k + n] -
                                          left[k] * x[k - 1] - right[k] * x[k + 1]));
    }
}

// Full weighting of the fine residual onto the coarse right-hand side, 0 off the free
// coarse points (the walls of f are never written and stay 0).
KESTRUM_VECTOR_CLONES void Restrict(const Level& fine, Level& coarse) {
    const int n = fine.side;
    const int m = coarse.side;
    const Real* __restrict r = fine.r.data();
    const Real* __restrict mask = coarse.mask.data();
    Real* __restrict f = coarse.f.data();
    for (int I = 1; I < m - 1; ++I) {
        for (int J = 1; J < m - 1; ++J) {
            const int K = I * m + J;
            const int k = 2 * I * n + 2 * J;
            f[K] =
                mask[K] * (Real(0.0625) *
                           (Real(4) * r[k] + Real(2) * (r[k - n] + r[k + n] + r[k - 1] + r[k + 1]) +
                            r[k - n - 1] + r[k - n + 1] + r[k + n - 1] + r[k + n + 1]));
        }
    }
}

// Coarse row I interpolated along the row to the fine spacing.
void InterpolateRow(const Level& coarse, int I, std::vector<Real>& line) {
    const int m = coarse.side;
    const Real* c = coarse.x.data() + I * m;
    for (int J = 0; J < m - 1; ++J) {
        line[2 * J] = c[J];
        line[2 * J + 1] = Real(0.5) * (c[J] + c[J + 1]);
    }
    line[2 * (m - 1)] = c[m - 1];
}

// Adds the bilinear interpolation of the coarse correction to the free fine cells.
void ProlongAndCorrect(const Level& coarse, Level& fine) {
    const int n = fine.side;
    Real* __restrict x = fine.x.data();
    const Real* __restrict mask = fine.mask.data();
    InterpolateRow(coarse, 0, fine.line0);
    for (int i = 1; i < n - 1; ++i) {
        Real* __restrict row = x + i * n;
        const Real* __restrict rowMask = mask + i * n;
        if ((i & 1) != 0) {
            // Rows i - 1 and i + 1 are coarse rows: line0 holds the one above.
            InterpolateRow(coarse, (i + 1) / 2, fine.line1);
            const Real* a = fine.line0.data();
            const Real* b = fine.line1.data();
            for (int j = 1; j < n - 1; ++j) row[j] += rowMask[j] * (Real(0.5) * (a[j] + b[j]));
            std::swap(fine.line0, fine.line1);
        } else {
            const Real* a = fine.line0.data();
            for (int j = 1; j < n - 1; ++j) row[j] += rowMask[j] * a[j];
        }
    }
}

// One symmetric V-cycle on level l from x = 0 for the right-hand side in f: red-black
// smoothing before, the coarse correction, black-red smoothing after, so that the cycle is a
// symmetric positive definite preconditioner. The coarsest level only smooths.
void VCycle(Level* levels, int levelCount, int l) {
    Level& level = levels[l];
    const bool coarsest = l == levelCount - 1;
    const int sweeps = coarsest ? kCoarsestSweeps : kSmoothingSweeps;
    SmoothFirstColourFromZero(level);
    SmoothColour(level, 1);
    for (int s = 1; s < sweeps; ++s) {
        SmoothColour(level, 0);
        SmoothColour(level, 1);
    }
    if (!coarsest) {
        LevelResidual(level);
        Restrict(level, levels[l + 1]);
        VCycle(levels, levelCount, l + 1);
        ProlongAndCorrect(levels[l + 1], level);
    }
    for (int s = 0; s < sweeps; ++s) {
        SmoothColour(level, 1);
        SmoothColour(level, 0);
    }
}

// Each colour's factor of the smoothing sweeps: omega on the free cells of that colour, 0
// elsewhere.
void FillColourMasks(Level& level) {
    const int n = level.side;
    const Real omega = level.omega;
    for (int i = 0; i < n; ++i) {
        const Real* __restrict mask = level.mask.data() + i * n;
        Real* __restrict own = level.colourFactor[i & 1].data() + i * n;
        Real* __restrict other = level.colourFactor[1 - (i & 1)].data() + i * n;
        // Cell (i, j) has colour (i + j) % 2: the even j of row i have colour i % 2.
        for (int j = 0; j < n; j += 2) {
            own[j] = omega * mask[j];
            other[j] = 0;
        }
        for (int j = 1; j < n; j += 2) {
            own[j] = 0;
            other[j] = omega * mask[j];
        }
    }
}

// Marks the free cells of every level: on the finest, the interior cells not held; on a
// coarser one, the interior points whose finer counterpart is free. Where a held cell of the
// finer grid lies half-way to a neighbour, the held edge is half a coarse step away: the
// coarse operator drops that coupling and counts the edge twice on its diagonal, as a
// boundary at h / 2 does, which keeps the operator symmetric.
void MarkFreeCells(const float* setUp, Level* levels, int levelCount) {
    Level& finest = levels[0];
    const int side = finest.side;
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            const int k = i * side + j;
            const bool wall = i == 0 || j == 0 || i == side - 1 || j == side - 1;
            finest.isFree[k] = !wall && setUp[k] != kestrum::kHeldPotential;
            finest.mask[k] = finest.isFree[k] ? Real(1) : Real(0);
        }
    }
    FillColourMasks(finest);
    for (int l = 1; l < levelCount; ++l) {
        Level& level = levels[l];
        const Level& finer = levels[l - 1];
        const int m = level.side;
        const int n = finer.side;
        for (int I = 0; I < m; ++I) {
            for (int J = 0; J < m; ++J) {
                const bool wall = I == 0 || J == 0 || I == m - 1 || J == m - 1;
                const int K = I * m + J;
                bool isFree = !wall && finer.isFree[2 * I * n + 2 * J] != 0;
                static int variant = (int)Tune("CV", 0);
                if (isFree && variant >= 1) {
                    const int c0 = 2 * I * n + 2 * J;
                    isFree = finer.isFree[c0 - 1] && finer.isFree[c0 + 1] && finer.isFree[c0 - n] && finer.isFree[c0 + n];
                    if (variant >= 2) isFree = isFree && finer.isFree[c0 - n - 1] && finer.isFree[c0 - n + 1] && finer.isFree[c0 + n - 1] && finer.isFree[c0 + n + 1];
                }
                level.isFree[K] = isFree;
                level.mask[K] = isFree ? 1.0f : 0.0f;
                constexpr int kOffsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                level.diag[K] = 4.0f;
                for (int d = 0; d < 4; ++d) {
                    const int halfWay = (2 * I + kOffsets[d][0]) * n + 2 * J + kOffsets[d][1];
                    const bool edgeHalfWay = isFree && !finer.isFree[halfWay];
                    level.c[d][K] = edgeHalfWay ? 0.0f : 1.0f;
                    if (edgeHalfWay) level.diag[K] += 1.0f;
                }
                level.inverseDiag[K] = 1.0f / level.diag[K];
            }
        }
        FillColourMasks(level);
    }
}

// Lanes of the partial sums and maxima below: independent accumulators let the loops
// vectorise without reordering any one accumulator's additions.
constexpr int kLanes = 8;
constexpr std::uint64_t kMagnitudeBits = 0x7fffffffffffffffULL;
constexpr std::uint64_t kInfinityBits = 0x7ff0000000000000ULL;

// The bits of a magnitude, read as an unsigned integer, order as the magnitudes do, and
// those of an infinity or a NaN lie above every finite one: an integer maximum, which
// vectorises, finds both.
inline std::uint64_t MagnitudeBits(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits & kMagnitudeBits;
}

// The magnitude of the largest bits, or NaN for an infinity or a NaN.
double MagnitudeOf(std::uint64_t largest) {
    if (largest >= kInfinityBits) return std::numeric_limits<double>::quiet_NaN();
    double result;
    std::memcpy(&result, &largest, sizeof result);
    return result;
}

// The largest |v[k]| over [first, last), or NaN when some value is not a finite number.
KESTRUM_VECTOR_CLONES double LargestMagnitude(const double* __restrict v, int first, int last) {
    std::uint64_t largest = 0;
    for (int k = first; k < last; ++k) {
        const std::uint64_t bits = MagnitudeBits(v[k]);
        largest = bits > largest ? bits : largest;
    }
    return MagnitudeOf(largest);
}

double Sum(const double (&parts)[kLanes]) {
    double sum = 0.0;
    for (const double part : parts) sum += part;
    return sum;
}

// q = A p = 4 p - sum of neighbours on the free cells, 0 elsewhere (p is 0 off the free
// cells; the walls of q are never written and stay 0), and p . q, in one pass.
KESTRUM_VECTOR_CLONES double ApplyOperatorDot(int n, const double* __restrict mask,
                                              const double* __restrict p, double* __restrict q) {
    const int first = n + 1;
    const int last = n * (n - 1) - 1;
    double sums[kLanes] = {};
    int k = first;
    for (; k + kLanes <= last; k += kLanes) {
        for (int lane = 0; lane < kLanes; ++lane) {
            const int c = k + lane;
            const double v = mask[c] * (4.0 * p[c] - p[c - n] - p[c + n] - p[c - 1] - p[c + 1]);
            q[c] = v;
            sums[lane] += p[c] * v;
        }
    }
    for (; k < last; ++k) {
        const double v = mask[k] * (4.0 * p[k] - p[k - n] - p[k + n] - p[k - 1] - p[k + 1]);
        q[k] = v;
        sums[0] += p[k] * v;
    }
    return Sum(sums);
}

// The residual of the whole problem, sum of neighbours - 4 u on the free cells (0 elsewhere;
// the wall rows of r are never written and stay 0), and its largest magnitude (NaN when
// some value is not a number).
KESTRUM_VECTOR_CLONES double TrueResidual(int n, const double* __restrict mask,
                                          const double* __restrict u, double* __restrict r) {
    const int first = n + 1;
    const int last = n * (n - 1) - 1;
    std::uint64_t largest = 0;
    for (int k = first; k < last; ++k) {
        const double v = mask[k] * (u[k - n] + u[k + n] + u[k - 1] + u[k + 1] - 4.0 * u[k]);
        r[k] = v;
        const std::uint64_t bits = MagnitudeBits(v);
        largest = bits > largest ? bits : largest;
    }
    return MagnitudeOf(largest);
}

// The largest |r - A z| (NaN as above), z being 0 off the free cells.
KESTRUM_VECTOR_CLONES double LargestRest(int n, const double* __restrict mask,
                                         const double* __restrict r, const double* __restrict z) {
    const int first = n + 1;
    const int last = n * (n - 1) - 1;
    std::uint64_t largest = 0;
    for (int k = first; k < last; ++k) {
        const double az = mask[k] * (4.0 * z[k] - z[k - n] - z[k + n] - z[k - 1] - z[k + 1]);
        const std::uint64_t bits = MagnitudeBits(r[k] - az);
        largest = bits > largest ? bits : largest;
    }
    return MagnitudeOf(largest);
}

// p = z + beta p.
KESTRUM_VECTOR_CLONES void NextDirection(int cells, double beta, const double* __restrict z,
                                         double* __restrict p) {
    for (int k = 0; k < cells; ++k) p[k] = z[k] + beta * p[k];
}

// u += alpha p, r -= alpha q, and the finest level's right-hand side f = r in single
// precision, in one pass.
KESTRUM_VECTOR_CLONES void StepToSingle(int cells, double alpha, const double* __restrict p,
                                        const double* __restrict q, double* __restrict u,
                                        double* __restrict r, Real* __restrict f) {
    for (int k = 0; k < cells; ++k) {
        u[k] += alpha * p[k];
        r[k] -= alpha * q[k];
        f[k] = static_cast<Real>(r[k]);
    }
}

KESTRUM_VECTOR_CLONES void ToSingle(int cells, const double* __restrict from,
                                    Real* __restrict to) {
    for (int k = 0; k < cells; ++k) to[k] = static_cast<Real>(from[k]);
}

// What the outer iteration needs of a new correction z: its largest magnitude (NaN as in
// LargestMagnitude), z . q and r . z.
struct Correction {
    double largest = 0.0;
    double zq = 0.0;
    double rz = 0.0;
};

// z = the finest level's result in double, with the figures above, in one pass.
KESTRUM_VECTOR_CLONES Correction TakeCorrection(int cells, const Real* __restrict from,
                                                const double* __restrict r,
                                                const double* __restrict q,
                                                double* __restrict z) {
    std::uint64_t largest[kLanes] = {};
    double zq[kLanes] = {};
    double rz[kLanes] = {};
    int k = 0;
    for (; k + kLanes <= cells; k += kLanes) {
        for (int lane = 0; lane < kLanes; ++lane) {
            const int c = k + lane;
            const double v = static_cast<double>(from[c]);
            z[c] = v;
            const std::uint64_t bits = MagnitudeBits(v);
            largest[lane] = bits > largest[lane] ? bits : largest[lane];
            zq[lane] += v * q[c];
            rz[lane] += r[c] * v;
        }
    }
    for (; k < cells; ++k) {
        const double v = static_cast<double>(from[k]);
        z[k] = v;
        const std::uint64_t bits = MagnitudeBits(v);
        largest[0] = bits > largest[0] ? bits : largest[0];
        zq[0] += v * q[k];
        rz[0] += r[k] * v;
    }
    Correction result;
    result.largest = MagnitudeOf(*std::max_element(largest, largest + kLanes));
    result.zq = Sum(zq);
    result.rz = Sum(rz);
    return result;
}

// target = float(u + z) (z may be null for none), leaving the stored value in double in
// `stored`; returns the largest |stored - (u + z)| (NaN as above).
KESTRUM_VECTOR_CLONES double StoreRounded(int cells, const double* __restrict u,
                                          const double* __restrict z, float* __restrict target) {
    std::uint64_t largest = 0;
    for (int k = 0; k < cells; ++k) {
        const double exact = z ? u[k] + z[k] : u[k];
        const float rounded = static_cast<float>(exact);
        target[k] = rounded;
        const std::uint64_t bits = MagnitudeBits(static_cast<double>(rounded) - exact);
        largest = bits > largest ? bits : largest;
    }
    return MagnitudeOf(largest);
}

}  // namespace

ExactSolveResult ExactSolver::Solve(const Simulation& sim, CoarseGrid& target) {
    if (m_side != CoarseGridSize) {
        ExactSolveResult result;
        result.maxErrorBound = std::numeric_limits<double>::infinity();
        return result;
    }
    Work& w = *m_work;
    sim.WriteSetUpGrid(w.setUp.data());
    return SolveSetUp(w.setUp.data(), target.data());
}

ExactSolveResult ExactSolver::SolveSetUp(const float* setUp, float* target) {
    Work& w = *m_work;
    const int n = w.side;
    const int cells = w.cells;
    MarkFreeCells(setUp, w.levels, w.levelCount);
    const std::vector<unsigned char>& isFree = w.levels[0].isFree;
    const double* mask = w.mask.data();
    for (int k = 0; k < cells; ++k) {
        w.mask[k] = isFree[k] ? 1.0 : 0.0;
        w.u[k] = isFree[k] ? 0.0 : setUp[k];
    }
    // The largest fixed value (u is 0 on the free cells); NaN when some value is not a
    // finite number.
    const double largestFixed = LargestMagnitude(w.u.data(), 0, cells);

    ExactSolveResult result;
    result.maxErrorBound = std::numeric_limits<double>::infinity();
    if (!std::isfinite(largestFixed)) {
        for (int k = 0; k < cells; ++k) target[k] = static_cast<float>(w.u[k]);
        return result;
    }
    const double gain = w.inverseGain;
    // The solution lies between the smallest and largest fixed value.
    const double targetError = kRelativeTarget * std::max(1.0, largestFixed);
    // The residual formed in double is itself off by a few units of the last place of the
    // values it adds.
    const double slack = 16.0 * std::numeric_limits<double>::epsilon() * largestFixed;
    auto boundOf = [&](double residual) { return gain * (residual + 4.0 * slack); };
    // A bound on the error A^-1 r of an iterate whose true residual is r, given z, an
    // approximation of that error with zeros off the free cells: A^-1 r = z + A^-1 (r - A z),
    // and the second term is bounded through the maximum principle. Far sharper than the
    // principle alone, which takes the worst case for a residual of any shape. The rest and
    // A z are formed in double, each off by a few units of their last place. Without the
    // term |z|, it bounds the error of u + z.
    auto restBound = [&](double residual, double largestZ) {
        double rest = LargestRest(n, mask, w.r.data(), w.z.data());
        int J = (int)Tune("J", 0);
        if (J > 0) {
            // s = r - Az in q; y in p (experiment only, clobbers p)
            std::vector<double> s(cells), y(cells, 0.0), t(cells);
            for (int k = n + 1; k < n * (n - 1) - 1; ++k) s[k] = w.r[k] - mask[k] * (4.0 * w.z[k] - w.z[k - n] - w.z[k + n] - w.z[k - 1] - w.z[k + 1]);
            double ly = 0;
            for (int it = 0; it < J; ++it) {
                double lr = 0; ly = 0;
                for (int k = n + 1; k < n * (n - 1) - 1; ++k) t[k] = s[k] - mask[k] * (4.0 * y[k] - y[k - n] - y[k + n] - y[k - 1] - y[k + 1]);
                for (int k = 0; k < cells; ++k) { y[k] += 0.25 * t[k]; ly = std::max(ly, std::fabs(y[k])); }
                for (int k = n + 1; k < n * (n - 1) - 1; ++k) lr = std::max(lr, std::fabs(s[k] - mask[k] * (4.0 * y[k] - y[k - n] - y[k + n] - y[k - 1] - y[k + 1])));
                if (getenv("DBG")) fprintf(stderr, "    J%d: %g\n", it+1, (ly + gain * lr) / targetError);
            }
        }
        const double rounding =
            16.0 * std::numeric_limits<double>::epsilon() * (residual + 8.0 * largestZ);
        return gain * (rest + rounding + 4.0 * slack);
    };

    double residual = TrueResidual(n, mask, w.u.data(), w.r.data());
    double bound = boundOf(residual);
    // The correction added to u as it is stored, or none.
    const double* finalCorrection = nullptr;
    if (bound > targetError) {
        Level& finest = w.levels[0];
        auto precondition = [&] {
            VCycle(w.levels, w.levelCount, 0);
            return TakeCorrection(cells, finest.x.data(), w.r.data(), w.q.data(), w.z.data());
        };
        ToSingle(cells, w.r.data(), finest.f.data());
        Correction correction = precondition();
        w.p = w.z;
        double rz = correction.rz;
        bool settled = false;
        while (result.iterations < kMaxIterations) {
            const double pq = ApplyOperatorDot(n, mask, w.p.data(), w.q.data());
            if (!(pq > 0.0)) break;
            const double alpha = rz / pq;
            StepToSingle(cells, alpha, w.p.data(), w.q.data(), w.u.data(), w.r.data(),
                         finest.f.data());
            ++result.iterations;
            correction = precondition();
            if (std::isnan(correction.largest)) break;
            // z = M r approximates the error of u, and u + z is closer still: once z is
            // small, the bound of u + z is worked out from the true residual of u, which
            // also replaces the updated one, drifted by rounding. The bound holds for any z,
            // so the one of the updated residual serves.
            if (getenv("DBG")) fprintf(stderr,"it %d |z| %g\n",result.iterations,correction.largest/targetError);
            if (correction.largest <= Tune("CF",4.0) * targetError) {
                residual = TrueResidual(n, mask, w.u.data(), w.r.data());
                bound = restBound(residual, correction.largest);
                if (getenv("DBG")) fprintf(stderr,"  bound %g\n",bound/targetError);
                if (bound <= targetError) {
                    finalCorrection = w.z.data();
                    settled = true;
                    break;
                }
            }
            // The single-precision cycle is not exactly linear: the flexible form of beta,
            // z . (r - previous r) / previous r . z, with r - previous r = -alpha q, keeps
            // the directions conjugate in spite of its rounding. Both products were taken
            // with the correction, before the bound check.
            const double beta = -alpha * correction.zq / rz;
            rz = correction.rz;
            NextDirection(cells, beta, w.z.data(), w.p.data());
        }
        if (!settled) {
            residual = TrueResidual(n, mask, w.u.data(), w.r.data());
            ToSingle(cells, w.r.data(), finest.f.data());
            correction = precondition();
            bound = boundOf(residual);
            const double withCorrection = restBound(residual, correction.largest);
            if (withCorrection < bound) {
                bound = withCorrection;
                finalCorrection = w.z.data();
            }
        }
    }

    const double rounding = StoreRounded(cells, w.u.data(), finalCorrection, target);
    if (!std::isnan(bound) && !std::isnan(rounding)) result.maxErrorBound = bound + rounding;
    // The walls and held cells are the set-up's, bit for bit: u + z adds a 0 there.
    return result;
}

ExactSolveResult ExactSolver::SolveFine(const Simulation& sim, FineGrid& fineTarget) {
    CoarseGrid coarse;
    ExactSolveResult result = Solve(sim, coarse);
    sim.InterpolateFine(coarse.data(), fineTarget.data());
    // Each fine value is a mean of coarse values, each within the coarse bound, rounded
    // once more to float.
    double largest = 0.0;
    for (const float v : fineTarget) largest = std::max(largest, std::fabs(static_cast<double>(v)));
    result.maxErrorBound += largest * std::ldexp(1.0, -24);
    return result;
}

ExactSolveResult ApplyExactPotential(Simulation& sim, ExactSolver& solver) {
    const ExactSolveResult result = solver.Solve(sim, sim.PotentialGrid);
    sim.DeriveRelaxSwitches();
    sim.InterpolateFine(sim.PotentialGrid.data(), sim.FinePotential.data());
    sim.SweepGrid = sim.PotentialGrid;
    sim.HalfSweepGrid = sim.PotentialGrid;
    sim.relaxChange = 0.0f;
    sim.potentialValid = 1;
    sim.warmStarted = 0;
    sim.finishupSweeps = 0;
    sim.relaxStopped = 1;
    sim.runState = 0;
    return result;
}
