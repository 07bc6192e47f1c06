// SPDX-License-Identifier: GPL-3.0-or-later
// The exact solver: conjugate gradients on the free cells, preconditioned by one symmetric
// multigrid V-cycle (grids of 100, 50 and 25 intervals, red-black Gauss-Seidel smoothing,
// a few more sweeps on the coarsest grid) that works in single precision. The iterate, its
// residual and the stop rule, a bound on the error from the true residual of the iterate,
// are all in double.
#include "ExactPotential.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "FloatConstants.h"

namespace kestrum {

namespace {

constexpr int N = CoarseGridSize;
constexpr int kLast = N - 1;

// With the discrete problem written as u - (mean of the 4 neighbours) = r on the free cells
// and r = 0 on the walls and held cells, the maximum principle bounds the error of an
// iterate by max|r| times the largest value of w, the solution of the same operator = 1.
// Held cells only make w smaller, and 2 i (100 - i) satisfies the operator = 1 with values
// >= 0 on the walls, so it lies above w: its largest value, 5000, holds for every
// arrangement.
constexpr double kErrorGain = 5000.0;

// The iteration's own part of the bound, as a share of the largest wall or held value
// (at least 1): the float rounding of the stored result, at most 2^-25 of that value,
// fits beside it within a millionth.
constexpr double kRelativeTarget = 9.0e-7;
constexpr int kMaxIterations = 200;
// Red-black sweeps before and after each coarse correction.
constexpr int kSmoothingSweeps = 2;
// Sweeps before and after on the coarsest grid, in place of a solve there: they see its held
// points, which an exact solve of the empty box did not, and cut the iterations by a third.
constexpr int kCoarsestSweeps = 4;

// Grids of the multigrid hierarchy: 101, 51 and 26 points a side.
constexpr int kLevels = 3;
constexpr int kSide[kLevels] = {101, 51, 26};
// The V-cycle works in single precision: it only has to approximate the error, and the
// outer iteration, its residual and the bound stay in double.
using Real = float;

// Over-relaxation of the smoothing sweeps on each level, chosen by measurement: from plain
// Gauss-Seidel (1) to these, the iterations for 30 and 128 annealed charges fall from 10 to
// 8. The same factor before and after the coarse correction keeps the cycle symmetric.
constexpr Real kOmegaOf[3] = {1.2f, 1.4f, 1.6f};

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
    // finer grid lies half-way), and the diagonal of the operator before the scale.
    std::vector<Real> c[4];
    std::vector<Real> diag, inverseDiag;
    // Every coupling 1 and every diagonal 4, as on the finest level.
    bool uniform = false;
};

}  // namespace

struct ExactSolver::Work {
    Level levels[kLevels];
    std::vector<double> u = std::vector<double>(CoarseCells);
    std::vector<double> x, r, z, p, q;
    // 1 on the free cells of the finest grid, 0 elsewhere.
    std::vector<double> mask;
    CoarseGrid setUp{};

    Work() {
        for (int l = 0; l < kLevels; ++l) {
            Level& level = levels[l];
            level.side = kSide[l];
            level.scale = 1.0 / static_cast<double>((1 << l) * (1 << l));
            const size_t cells = static_cast<size_t>(level.side) * level.side;
            level.isFree.assign(cells, 0);
            level.x.assign(cells, 0.0);
            level.f.assign(cells, 0.0);
            level.r.assign(cells, 0.0);
            level.mask.assign(cells, 0.0);
            level.line0.assign(level.side, 0.0);
            level.line1.assign(level.side, 0.0);
            level.next.assign(cells, 0.0);
            for (auto& colour : level.colourFactor) colour.assign(cells, 0.0);
            level.uniform = l == 0;
            for (auto& c : level.c) c.assign(cells, 1.0);
            level.diag.assign(cells, 4.0);
            level.inverseDiag.assign(cells, 0.25);
        }
        for (auto* v : {&x, &r, &z, &p, &q, &mask}) v->assign(CoarseCells, 0.0);
    }
};

ExactSolver::ExactSolver() : m_work(std::make_unique<Work>()) {}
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
void VCycle(Level* levels, int l) {
    Level& level = levels[l];
    const bool coarsest = l == kLevels - 1;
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
        VCycle(levels, l + 1);
        ProlongAndCorrect(levels[l + 1], level);
    }
    for (int s = 0; s < sweeps; ++s) {
        SmoothColour(level, 1);
        SmoothColour(level, 0);
    }
}

// Each colour's factor of the smoothing sweeps: omega on the free cells of that colour, 0
// elsewhere.
void FillColourMasks(Level& level, Real omega) {
    const int n = level.side;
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
void MarkFreeCells(const CoarseGrid& setUp, Level* levels) {
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < N; ++j) {
            const int k = i * N + j;
            const bool wall = i == 0 || j == 0 || i == kLast || j == kLast;
            levels[0].isFree[k] = !wall && setUp[k] != kHeldPotential;
            levels[0].mask[k] = levels[0].isFree[k] ? Real(1) : Real(0);
        }
    }
    FillColourMasks(levels[0], kOmegaOf[0]);
    for (int l = 1; l < kLevels; ++l) {
        const int m = levels[l].side;
        const int n = levels[l - 1].side;
        for (int I = 0; I < m; ++I) {
            for (int J = 0; J < m; ++J) {
                const bool wall = I == 0 || J == 0 || I == m - 1 || J == m - 1;
                const int K = I * m + J;
                const bool isFree = !wall && levels[l - 1].isFree[2 * I * n + 2 * J] != 0;
                levels[l].isFree[K] = isFree;
                levels[l].mask[K] = isFree ? 1.0 : 0.0;
                constexpr int kOffsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                levels[l].diag[K] = 4.0;
                for (int d = 0; d < 4; ++d) {
                    const int halfWay = (2 * I + kOffsets[d][0]) * n + 2 * J + kOffsets[d][1];
                    const bool edgeHalfWay = isFree && !levels[l - 1].isFree[halfWay];
                    levels[l].c[d][K] = edgeHalfWay ? 0.0 : 1.0;
                    if (edgeHalfWay) levels[l].diag[K] += 1.0;
                }
                levels[l].inverseDiag[K] = 1.0 / levels[l].diag[K];
            }
        }
        FillColourMasks(levels[l], kOmegaOf[l]);
    }
}

// (A x) = 4 x - sum of neighbours on the free cells, 0 elsewhere; x is 0 off the free cells.
// The walls of y are never written: they stay 0.
KESTRUM_VECTOR_CLONES void ApplyOperator(const std::vector<double>& mask,
                                         const std::vector<double>& x, std::vector<double>& y) {
    const double* __restrict in = x.data();
    const double* __restrict m = mask.data();
    double* __restrict out = y.data();
    for (int k = N + 1; k < N * (N - 1) - 1; ++k) {
        out[k] = m[k] * (4.0 * in[k] - in[k - N] - in[k + N] - in[k - 1] - in[k + 1]);
    }
}

// Lanes of the partial sums and maxima below: independent accumulators let the loops
// vectorise without reordering any one accumulator's additions.
constexpr int kLanes = 8;

// The largest |v[k]| over [first, last), or NaN when some value is not a finite number.
// The bits of a magnitude, read as an unsigned integer, order as the magnitudes do, and
// those of an infinity or a NaN lie above every finite one: an integer maximum, which
// vectorises, finds both.
KESTRUM_VECTOR_CLONES double LargestMagnitude(const double* __restrict v, int first, int last) {
    constexpr std::uint64_t kMagnitudeBits = 0x7fffffffffffffffULL;
    constexpr std::uint64_t kInfinityBits = 0x7ff0000000000000ULL;
    std::uint64_t largest = 0;
    for (int k = first; k < last; ++k) {
        std::uint64_t bits;
        std::memcpy(&bits, v + k, sizeof bits);
        bits &= kMagnitudeBits;
        largest = bits > largest ? bits : largest;
    }
    if (largest >= kInfinityBits) return std::numeric_limits<double>::quiet_NaN();
    double result;
    std::memcpy(&result, &largest, sizeof result);
    return result;
}

// The residual of the whole problem, sum of neighbours - 4 u on the free cells (0 elsewhere;
// the wall rows of r are never written and stay 0), and its largest magnitude (NaN when
// some value is not a number).
KESTRUM_VECTOR_CLONES double TrueResidual(const std::vector<double>& mask,
                                          const std::vector<double>& u, std::vector<double>& r) {
    const double* __restrict in = u.data();
    const double* __restrict m = mask.data();
    double* __restrict out = r.data();
    for (int k = N + 1; k < N * (N - 1) - 1; ++k) {
        out[k] = m[k] * (in[k - N] + in[k + N] + in[k - 1] + in[k + 1] - 4.0 * in[k]);
    }
    return LargestMagnitude(out, 0, CoarseCells);
}

double MaxMagnitude(const std::vector<double>& v) {
    return LargestMagnitude(v.data(), 0, CoarseCells);
}

// The largest |a - b| (NaN as above), leaving a - b in b.
KESTRUM_VECTOR_CLONES double MaxDifference(const std::vector<double>& a, std::vector<double>& b) {
    const double* __restrict x = a.data();
    double* __restrict d = b.data();
    for (int k = 0; k < CoarseCells; ++k) d[k] = x[k] - d[k];
    return LargestMagnitude(d, 0, CoarseCells);
}

// A bound on the error A^-1 r of an iterate whose true residual is r, given z, an
// approximation of that error with zeros off the free cells: A^-1 r = z + A^-1 (r - A z),
// and the second term is bounded through the maximum principle. Far sharper than the
// principle alone, which takes the worst case for a residual of any shape. `q` is work space.
double ErrorBound(const std::vector<double>& mask, const std::vector<double>& r,
                  const std::vector<double>& z, std::vector<double>& q, double largestResidual) {
    ApplyOperator(mask, z, q);
    const double largestRest = MaxDifference(r, q);
    const double largestZ = MaxMagnitude(z);
    // The rest and A z are formed in double, each off by a few units of their last place.
    const double rounding =
        16.0 * std::numeric_limits<double>::epsilon() * (largestResidual + 8.0 * largestZ);
    return largestZ + 0.25 * kErrorGain * (largestRest + rounding);
}

// p = z + beta p.
KESTRUM_VECTOR_CLONES void NextDirection(double beta, const std::vector<double>& z,
                                         std::vector<double>& p) {
    const double* __restrict zz = z.data();
    double* __restrict pp = p.data();
    for (int k = 0; k < CoarseCells; ++k) pp[k] = zz[k] + beta * pp[k];
}

KESTRUM_VECTOR_CLONES double Dot(const std::vector<double>& a, const std::vector<double>& b) {
    const double* __restrict x = a.data();
    const double* __restrict y = b.data();
    double sums[kLanes] = {};
    int k = 0;
    for (; k + kLanes <= CoarseCells; k += kLanes) {
        for (int lane = 0; lane < kLanes; ++lane) sums[lane] += x[k + lane] * y[k + lane];
    }
    for (; k < CoarseCells; ++k) sums[0] += x[k] * y[k];
    double sum = 0.0;
    for (const double part : sums) sum += part;
    return sum;
}

// u += alpha p, r -= alpha q, and the finest level's right-hand side f = r in single
// precision, in one pass.
KESTRUM_VECTOR_CLONES void StepToSingle(double alpha, const std::vector<double>& p,
                                        const std::vector<double>& q, std::vector<double>& u,
                                        std::vector<double>& r, std::vector<Real>& f) {
    const double* __restrict pp = p.data();
    const double* __restrict qq = q.data();
    double* __restrict uu = u.data();
    double* __restrict rr = r.data();
    Real* __restrict ff = f.data();
    for (int k = 0; k < CoarseCells; ++k) {
        uu[k] += alpha * pp[k];
        rr[k] -= alpha * qq[k];
        ff[k] = static_cast<Real>(rr[k]);
    }
}

KESTRUM_VECTOR_CLONES void ToSingle(const std::vector<double>& from, std::vector<Real>& to) {
    const double* __restrict in = from.data();
    Real* __restrict out = to.data();
    for (int k = 0; k < CoarseCells; ++k) out[k] = static_cast<Real>(in[k]);
}

// What the outer iteration needs of a new correction z: its largest magnitude (NaN as in
// LargestMagnitude), z . q and r . z.
struct Correction {
    double largest = 0.0;
    double zq = 0.0;
    double rz = 0.0;
};

KESTRUM_VECTOR_CLONES void ToDouble(const std::vector<Real>& from, std::vector<double>& to) {
    const Real* __restrict in = from.data();
    double* __restrict out = to.data();
    for (int k = 0; k < CoarseCells; ++k) out[k] = static_cast<double>(in[k]);
}

// z = the finest level's result in double, with the figures above.
Correction TakeCorrection(const std::vector<Real>& from, const std::vector<double>& r,
                          const std::vector<double>& q, std::vector<double>& z) {
    ToDouble(from, z);
    Correction result;
    result.largest = MaxMagnitude(z);
    result.zq = Dot(z, q);
    result.rz = Dot(r, z);
    return result;
}

}  // namespace

ExactSolveResult ExactSolver::Solve(const Simulation& sim, CoarseGrid& target) {
    Work& w = *m_work;
    sim.WriteSetUpGrid(w.setUp.data());
    MarkFreeCells(w.setUp, w.levels);
    const std::vector<unsigned char>& isFree = w.levels[0].isFree;
    const std::vector<double>& mask = w.mask;
    for (int k = 0; k < CoarseCells; ++k) {
        w.mask[k] = isFree[k] ? 1.0 : 0.0;
        w.u[k] = isFree[k] ? 0.0 : w.setUp[k];
    }
    // The largest fixed value (u is 0 on the free cells); NaN when some value is not a
    // finite number.
    const double largestFixed = MaxMagnitude(w.u);

    ExactSolveResult result;
    result.maxErrorBound = std::numeric_limits<double>::infinity();
    if (std::isfinite(largestFixed)) {
        // The solution lies between the smallest and largest fixed value.
        const double targetError = kRelativeTarget * std::max(1.0, largestFixed);
        // The residual formed in double is itself off by a few units of the last place of
        // the values it adds.
        const double slack = 16.0 * std::numeric_limits<double>::epsilon() * largestFixed;
        auto boundOf = [&](double residual) { return kErrorGain * (0.25 * residual + slack); };

        double residual = TrueResidual(mask, w.u, w.r);
        double bound = boundOf(residual);
        if (bound > targetError) {
            // The finest level works on the residual and the search direction in place.
            // The finest level's right-hand side is already in f.
            auto precondition = [&] {
                VCycle(w.levels, 0);
                return TakeCorrection(w.levels[0].x, w.r, w.q, w.z);
            };
            ToSingle(w.r, w.levels[0].f);
            Correction correction = precondition();
            w.p = w.z;
            double rz = correction.rz;
            bool settled = false;
            while (result.iterations < kMaxIterations) {
                ApplyOperator(mask, w.p, w.q);
                const double pq = Dot(w.p, w.q);
                if (!(pq > 0.0)) break;
                const double alpha = rz / pq;
                StepToSingle(alpha, w.p, w.q, w.u, w.r, w.levels[0].f);
                ++result.iterations;
                correction = precondition();
                // z = M r approximates the error; once it is small, the bound is worked out
                // from the true residual, which also replaces the updated one, drifted by
                // rounding. The bound holds for any z, so the one of the updated residual
                // serves: the drift only adds its own tiny size to r - A z.
                if (std::isnan(correction.largest)) break;
                if (correction.largest <= 0.25 * targetError) {
                    residual = TrueResidual(mask, w.u, w.r);
                    bound = ErrorBound(mask, w.r, w.z, w.q, residual) + kErrorGain * slack;
                    if (bound <= targetError) {
                        settled = true;
                        break;
                    }
                }
                // The single-precision cycle is not exactly linear: the flexible form of
                // beta, z . (r - previous r) / previous r . z, with r - previous r = -alpha q,
                // keeps the directions conjugate in spite of its rounding. Both products
                // were taken with the correction, before the bound reused q.
                const double beta = -alpha * correction.zq / rz;
                rz = correction.rz;
                NextDirection(beta, w.z, w.p);
            }
            if (!settled) {
                residual = TrueResidual(mask, w.u, w.r);
                ToSingle(w.r, w.levels[0].f);
                precondition();
                bound = std::min(boundOf(residual),
                                 ErrorBound(mask, w.r, w.z, w.q, residual) + kErrorGain * slack);
            }
        }

        for (int k = 0; k < CoarseCells; ++k) {
            target[k] = static_cast<float>(w.u[k]);
            w.q[k] = static_cast<double>(target[k]);
        }
        const double rounding = MaxDifference(w.u, w.q);
        if (!std::isnan(bound) && !std::isnan(rounding)) result.maxErrorBound = bound + rounding;
    } else {
        for (int k = 0; k < CoarseCells; ++k) target[k] = static_cast<float>(w.u[k]);
    }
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

}  // namespace kestrum
