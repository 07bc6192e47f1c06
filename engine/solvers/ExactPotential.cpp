// SPDX-License-Identifier: GPL-3.0-or-later
// The exact solver: conjugate gradients on the free cells, preconditioned by one symmetric
// multigrid V-cycle (each grid halved while its intervals are even and at least 32, so the
// standard grid's 100 down to 25, over-relaxed red-black Gauss-Seidel smoothing, a few more
// sweeps on the coarsest grid) that works in single precision. The iterate, the products and
// the stop rule, a bound on the error from the true residual of the iterate, are in double;
// the residual (worked out afresh in double from time to time), the search direction, made
// of the cycle's single-precision corrections, and its product are kept in single precision:
// on the larger grids the passes over them stream half the data.
//
// Every grid is stored by colour: cell (i, j) of a grid whose rows are stored S cells apart
// (S odd: the side, or one more for an even side) is element k = i S + j of the row-major
// grid, of colour k % 2 = (i + j) % 2, and sits at k / 2 in the half of its colour (red,
// the even k, first; black after it). A cell's four neighbours all have the other colour,
// at the same four offsets from its own place for every cell of a colour, so a smoothing
// half-sweep is one long loop over the cells of one colour, moving half the data.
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

// Shares of the largest wall or held value (at least 1). A float rounding is at most 2^-24
// (5.96e-8) of that value, since the solution lies between the fixed values. The result's
// bound, the iteration's part and the rounding of the stored result, stays within a
// millionth less one rounding, which leaves room for the doubled fine grid's that the
// pictures read (see SolveFine).
constexpr double kRelativeRounding = 6.0e-8;
constexpr double kRelativeBudget = 1.0e-6 - kRelativeRounding;
constexpr int kMaxIterations = 200;
// The outer iteration's residual is worked out afresh once the correction has fallen below
// this share of the one after the last time (see the solve).
constexpr double kFreshShare = 1e-3;
// Sweeps before and after on the coarsest grid, in place of a solve there: they see its held
// points, which an exact solve of the empty box did not.
constexpr int kCoarsestSweeps = 4;
// How the cycle runs on a hierarchy of a given depth, chosen by measurement with 30 and 128
// annealed charges. One level may take the correction from the next coarser one with two
// cycles there (once a W): the held blocks are seen only coarsely below it.
struct CyclePlan {
    int levels;             // for hierarchies of at least this many levels
    int twoCoarseCyclesAt;  // the level whose correction takes two cycles (-1: none)
    int middleSweeps;       // sweeps before and after between the finest and the coarsest level
    int finestSweeps;       // red-black sweeps before and after on the finest level
};
constexpr CyclePlan kCyclePlans[] = {
    // The standard grid, three levels: a W gains no iteration.
    {1, -1, 3, 3},
    // 201, four levels: the finest level's correction takes two cycles, each with two sweeps
    // on the levels between: 6 iterations instead of 7 (30 charges) and 8 (128), as fast
    // with 30 charges and some 20 % faster with 128.
    {4, 0, 2, 3},
    // 401, five levels: the second level's correction takes two cycles, with four sweeps
    // there and two on the finest level, where a sweep costs the most: 6 iterations
    // instead of 8 for the V-cycle, and some 5 % faster than three sweeps on either.
    {5, 1, 4, 2},
};

const CyclePlan& PlanFor(int levelCount) {
    const CyclePlan* plan = &kCyclePlans[0];
    for (const CyclePlan& candidate : kCyclePlans) {
        if (levelCount >= candidate.levels) plan = &candidate;
    }
    return *plan;
}
// A grid is halved while its intervals are even and at least this many.
constexpr int kHalvedFrom = 32;
constexpr int kMaxLevels = 12;
// The bound is worked out once the correction is within this share of the target: on the
// standard grid it passes only once the correction is below about a twentieth of the target
// (the bound is the gain times the rest, hundreds of times the error of u + z), and a check
// sooner costs two passes over the grid without passing. On the finer grids, whose gain is
// larger, the bound passes later still.
constexpr double kCheckWithin = 0.1;
// The V-cycle works in single precision: it only has to approximate the error, and the
// outer iteration, its residual and the bound stay in double.
using Real = float;

// Over-relaxation of the smoothing sweeps, counted from the coarsest grid up (every finer
// one takes the last), chosen by measurement on the standard grid: from plain Gauss-Seidel
// (1) to these, the iterations for 30 and 128 annealed charges fall by a fifth. The same
// factor before and after the coarse correction keeps the cycle symmetric.
constexpr Real kOmegaFromCoarsest[] = {1.6f, 1.4f, 1.2f};

// Where the cells of a grid of `side` cells are stored (see the top of the file).
struct Layout {
    int side = 0;
    int stride = 0;  // S, odd
    int half = 0;    // H: the black half starts here; each half holds H places
    // Places of one colour's cells in the rows 1 .. side - 2: [first, end) within its half.
    int first[2] = {0, 0};
    int end[2] = {0, 0};
    // Offsets from a cell's place in its half to its neighbours' places in the other half:
    // (i, j - 1), (i, j + 1), (i - 1, j), (i + 1, j).
    int left[2] = {0, 0}, right[2] = {0, 0}, up[2] = {0, 0}, down[2] = {0, 0};

    explicit Layout(int side_ = 0) : side(side_) {
        stride = side % 2 == 1 ? side : side + 1;
        const int cells = side * stride;
        half = (cells + 1) / 2;
        const int from = stride;             // first element of row 1
        const int to = (side - 1) * stride;  // first element of the last row
        first[0] = (from + 1) / 2;
        end[0] = (to + 1) / 2;
        first[1] = from / 2;
        end[1] = to / 2;
        const int a = (stride + 1) / 2;
        const int b = (stride - 1) / 2;
        left[0] = -1, right[0] = 0, up[0] = -a, down[0] = b;
        left[1] = 0, right[1] = 1, up[1] = -b, down[1] = a;
    }
    int Places() const { return 2 * half; }
    // Row i's cells of one colour are j = j0, j0 + 2, ... (j0 = (i + colour) % 2), at
    // consecutive places from RunStart.
    static int RunFirstColumn(int i, int colour) { return (i + colour) & 1; }
    int RunStart(int i, int colour) const {
        return colour * half + ((i * stride + RunFirstColumn(i, colour)) >> 1);
    }
    int RunLength(int i, int colour) const { return (side - RunFirstColumn(i, colour) + 1) / 2; }
    int Place(int i, int j) const {
        const int k = i * stride + j;
        return (k & 1) * half + (k >> 1);
    }
};

struct Level {
    Layout layout;
    // 1 / h^2 of the level's operator (4 x - sum of neighbours) / h^2.
    double scale = 1.0;
    // 1 on the free cells, 0 elsewhere, in row order (side x side): the set-up reads the
    // neighbours of a coarse point here without working out places.
    std::vector<Real> freeGrid;
    // 1 on the free cells, 0 elsewhere (walls, held cells and the places no cell takes):
    // a product with it keeps the other cells at 0 without a branch.
    std::vector<Real> mask;
    std::vector<Real> x, f, r;
    // What a smoothing step multiplies the sum of the neighbours and h^2 f by: the
    // over-relaxation factor over the diagonal on the free cells, 0 elsewhere. A step is
    // x = (1 - omega) x + coefficient (sum + h^2 f): x is 0 off the free cells, so there the
    // first term is 0 as well. Not made for the finest level, whose coefficient is omega / 4
    // times the mask.
    std::vector<Real> coefficient;
    // The level's x in row order (side x side), for the interpolation to the finer level,
    // a row restricted to this level, and the four couplings of a row and its dropped
    // couplings towards free points as the set-up works them out.
    std::vector<Real> plain, restricted, rowCouplings;
    // The diagonal of the operator before the scale. Not made for the finest level, whose
    // diagonal is 4.
    std::vector<Real> diag;
    // A coarser level's couplings are 1 but where a held cell of the finer grid lies
    // half-way to a neighbour (see PackCoupled); a dropped coupling to a neighbour that is
    // not free changes nothing, as x is 0 there. The few dropped couplings between two free
    // points, of each colour: place * 4 + direction (left, right, up, down), ascending. The
    // smoothing and the residual sum all four neighbours and then take these back.
    std::vector<std::int32_t> dropped[2];
    bool uniform = false;
    Real omega = 1.0f;
    // Sweeps before and after the coarse correction (see CyclePlan).
    int sweeps = 0;
    // Whether the correction from the next coarser level takes two cycles there (see
    // CyclePlan); on that coarser level, the first one's result meanwhile.
    bool twoCoarseCycles = false;
    std::vector<Real> saved;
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
    int levelCount = 0;
    Level levels[kMaxLevels];
    // The outer iteration, stored like the finest level: the iterate u in double; its
    // residual r is the finest level's f, in single precision, and the correction z = M r
    // its x, both used where they stand.
    std::vector<double> u;
    // The search direction and its product q = A p, in single precision.
    std::vector<Real> p, q;
    std::vector<float> setUp;
    // |A^-1| in the maximum norm for the operator 4 u - sum of neighbours, which is the
    // largest value of e = A^-1 1 (A^-1 has no negative entries). By the maximum principle
    // the box without held cells has the largest e: held cells only lower it. At first the
    // bound L^2 / 8 (L intervals) of the supersolution i (L - i) / 2; the solver then
    // measures e of the box (see BoxInverseGain), some 0.59 of it.
    double inverseGain = 0.0;

    explicit Work(int side_) : side(side_) {
        int sides[kMaxLevels];
        levelCount = LevelSides(side, sides);
        for (int l = 0; l < levelCount; ++l) {
            Level& level = levels[l];
            level.layout = Layout(sides[l]);
            level.scale = 1.0 / static_cast<double>((1 << l) * (1 << l));
            const size_t places = static_cast<size_t>(level.layout.Places());
            level.freeGrid.assign(static_cast<size_t>(sides[l]) * sides[l], Real(0));
            for (auto* v : {&level.x, &level.f, &level.r, &level.mask}) v->assign(places, 0.0f);
            if (l > 0) level.coefficient.assign(places, 0.0f);
            level.plain.assign(static_cast<size_t>(sides[l]) * sides[l], 0.0f);
            level.restricted.assign(sides[l], 0.0f);
            level.rowCouplings.assign(5 * static_cast<size_t>(sides[l]), 0.0f);
            level.uniform = l == 0;
            if (!level.uniform) {
                level.diag.assign(places, 4.0f);
                // At most four a point; reserved so that a solve allocates nothing.
                for (auto& list : level.dropped) list.reserve(2 * places);
            }
            const CyclePlan& plan = PlanFor(levelCount);
            const bool coarsest = l == levelCount - 1;
            level.sweeps = coarsest ? kCoarsestSweeps
                           : l == 0 ? plan.finestSweeps
                                    : plan.middleSweeps;
            level.twoCoarseCycles = l == plan.twoCoarseCyclesAt && !coarsest;
            if (plan.twoCoarseCyclesAt >= 0 && l == plan.twoCoarseCyclesAt + 1)
                level.saved.assign(places, 0.0f);
            const int fromCoarsest = std::min(levelCount - 1 - l, 2);
            level.omega = kOmegaFromCoarsest[fromCoarsest];
        }
        const size_t places = static_cast<size_t>(levels[0].layout.Places());
        u.assign(places, 0.0);
        p.assign(places, Real(0));
        q.assign(places, Real(0));
        setUp.assign(static_cast<size_t>(side) * side, 0.0f);
        const double intervals = side - 1;
        inverseGain = intervals * intervals / 8.0;
    }
};

namespace {

// The largest value of e = A^-1 1 on the box without held cells, as a proven upper bound.
// With phi(k) = k (L - k) / 2, whose second difference is -1, psi(i, j) = (phi(i) +
// phi(j)) / 2 satisfies A psi = 1, so e = psi - h, h the harmonic grid with the walls of
// psi: a solve like any other, whose own bound B gives e <= psi - h_computed + B. The walls
// of psi, multiples of 1/4 below L^2 / 16, are floats exactly; nothing inside is held.
double BoxInverseGain(ExactSolver& solver, std::vector<float>& grid) {
    const int side = solver.Side();
    const int intervals = side - 1;
    auto phi = [intervals](int k) { return 0.5 * k * (intervals - k); };
    std::fill(grid.begin(), grid.end(), 0.0f);
    for (int n = 0; n < side; ++n) {
        const float wall = static_cast<float>(0.5 * phi(n));
        grid[n] = wall;
        grid[static_cast<size_t>(intervals) * side + n] = wall;
        grid[static_cast<size_t>(n) * side] = wall;
        grid[static_cast<size_t>(n) * side + intervals] = wall;
    }
    const ExactSolveResult harmonic = solver.SolveSetUp(grid.data(), grid.data());
    double largest = 0.0;
    for (int i = 1; i < intervals; ++i) {
        for (int j = 1; j < intervals; ++j) {
            const double psi = 0.5 * (phi(i) + phi(j));
            largest = std::max(largest, psi - grid[static_cast<size_t>(i) * side + j]);
        }
    }
    // psi - h_computed is formed exactly up to the last place of psi.
    return (largest + harmonic.maxErrorBound) * (1.0 + 1e-12);
}

}  // namespace

ExactSolver::ExactSolver(int side)
    : m_side(std::max(side, 3)), m_work(std::make_unique<Work>(m_side)) {
    // The bound of the measuring solve is the coarser one; the sharper one replaces it only
    // where it is smaller (not when that solve failed).
    const double measured = BoxInverseGain(*this, m_work->setUp);
    if (measured < m_work->inverseGain) m_work->inverseGain = measured;
}
ExactSolver::~ExactSolver() = default;

double ExactSolver::InverseGain() const {
    return m_work->inverseGain;
}

namespace {

// The cell-wise loops, compiled for the wider vector units too and picked at run time. Each
// cell is formed by the same operations in the same order in every copy, so the results
// do not depend on the processor.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KESTRUM_VECTOR_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define KESTRUM_VECTOR_CLONES
#endif

// One over-relaxed Gauss-Seidel half-sweep over the places [first, end) of one colour of
// the finest level, solving 4 x - sum of neighbours = f on the free cells, whose neighbours,
// in `o`, all have the other colour: x = keep x + a (sum + f), keep = 1 - omega, a = weight
// mask, weight = omega / 4: the mask (1 on the free cells, 0 elsewhere) serves for the
// coefficient, one array fewer to stream on the large grids.
KESTRUM_VECTOR_CLONES void SweepPlaces(Real* __restrict x, const Real* __restrict o,
                                       const Real* __restrict f, const Real* __restrict mask,
                                       Real keep, Real weight, int first, int end, int dl, int dr,
                                       int du, int dd) {
    for (int t = first; t < end; ++t)
        x[t] = keep * x[t] +
               (weight * mask[t]) * (o[t + du] + o[t + dd] + o[t + dl] + o[t + dr] + f[t]);
}

// The same from x = 0 on these places: the old value need not be read.
KESTRUM_VECTOR_CLONES void SweepPlacesFromZero(Real* __restrict x, const Real* __restrict o,
                                               const Real* __restrict f,
                                               const Real* __restrict mask, Real weight, int first,
                                               int end, int dl, int dr, int du, int dd) {
    for (int t = first; t < end; ++t)
        x[t] = (weight * mask[t]) * (o[t + du] + o[t + dd] + o[t + dl] + o[t + dr] + f[t]);
}

// The same on a coarser level, whose h2 is not 1; the dropped couplings are taken back
// afterwards (TakeBackDropped).
KESTRUM_VECTOR_CLONES void SweepPlacesScaledFromZero(Real* __restrict x, const Real* __restrict o,
                                                     const Real* __restrict f,
                                                     const Real* __restrict a, Real h2, int first,
                                                     int end, int dl, int dr, int du, int dd) {
    for (int t = first; t < end; ++t)
        x[t] = a[t] * (o[t + du] + o[t + dd] + o[t + dl] + o[t + dr] + h2 * f[t]);
}

KESTRUM_VECTOR_CLONES void SweepPlacesScaled(Real* __restrict x, const Real* __restrict o,
                                             const Real* __restrict f, const Real* __restrict a,
                                             Real keep, Real h2, int first, int end, int dl, int dr,
                                             int du, int dd) {
    for (int t = first; t < end; ++t)
        x[t] = keep * x[t] + a[t] * (o[t + du] + o[t + dd] + o[t + dl] + o[t + dr] + h2 * f[t]);
}

// The neighbour offsets of one colour, in the order of the directions of Level::dropped.
struct Offsets {
    int of[4];
    Offsets(const Layout& g, int colour)
        : of{g.left[colour], g.right[colour], g.up[colour], g.down[colour]} {}
};

// Takes the dropped couplings of the places [lo, hi) back out of what a step or a residual
// wrote there: y[t] -= factor[t] * (the neighbour's value) (factor null: scale).
void TakeBackDropped(const std::vector<std::int32_t>& dropped, const Offsets& offsets, int lo,
                     int hi, const Real* factor, Real scale, const Real* o, Real* y) {
    auto at = std::lower_bound(dropped.begin(), dropped.end(), lo * 4);
    for (; at != dropped.end() && (*at >> 2) < hi; ++at) {
        const int t = *at >> 2;
        const Real neighbour = o[t + offsets.of[*at & 3]];
        y[t] -= (factor != nullptr ? factor[t] : scale) * neighbour;
    }
}

// r = f - A x on the free cells, 0 elsewhere, over the places [first, end) of one colour.
KESTRUM_VECTOR_CLONES void ResidualPlaces(Real* __restrict r, const Real* __restrict x,
                                          const Real* __restrict o, const Real* __restrict f,
                                          const Real* __restrict mask, int first, int end, int dl,
                                          int dr, int du, int dd) {
    for (int t = first; t < end; ++t) {
        r[t] = mask[t] * (f[t] - (Real(4) * x[t] - o[t + du] - o[t + dd] - o[t + dl] - o[t + dr]));
    }
}

// The same on a coarser level, all four couplings taken (see TakeBackDropped).
KESTRUM_VECTOR_CLONES void ResidualPlacesCoupled(Real* __restrict r, const Real* __restrict x,
                                                 const Real* __restrict o, const Real* __restrict f,
                                                 const Real* __restrict mask,
                                                 const Real* __restrict diag, Real scale, int first,
                                                 int end, int dl, int dr, int du, int dd) {
    for (int t = first; t < end; ++t) {
        r[t] = mask[t] *
               (f[t] - scale * (diag[t] * x[t] - o[t + du] - o[t + dd] - o[t + dl] - o[t + dr]));
    }
}

// The residual of the uniform finest level over the places [lo, hi) of one colour. Only its
// red cells take one: a plain half-sweep has just left the black ones without (see
// HalfSweep).
void UniformResidual(Level& level, int colour, int lo, int hi) {
    const Layout& g = level.layout;
    const int own = colour * g.half;
    const int other = (1 - colour) * g.half;
    ResidualPlaces(level.r.data() + own, level.x.data() + own, level.x.data() + other,
                   level.f.data() + own, level.mask.data() + own, lo, hi, g.left[colour],
                   g.right[colour], g.up[colour], g.down[colour]);
}

// The residual of a coarser level.
void LevelResidual(Level& level) {
    const Layout& g = level.layout;
    for (int colour = 0; colour < 2; ++colour) {
        const int own = colour * g.half;
        const int other = (1 - colour) * g.half;
        Real* r = level.r.data() + own;
        const Real* x = level.x.data() + own;
        const Real* o = level.x.data() + other;
        const Real* f = level.f.data() + own;
        const Real* mask = level.mask.data() + own;
        const Real scale = static_cast<Real>(level.scale);
        ResidualPlacesCoupled(r, x, o, f, mask, level.diag.data() + own, scale, g.first[colour],
                              g.end[colour], g.left[colour], g.right[colour], g.up[colour],
                              g.down[colour]);
        // A dropped coupling's neighbour term, -scale o, comes out of the operator: the
        // residual loses scale o.
        TakeBackDropped(level.dropped[colour], Offsets(g, colour), g.first[colour], g.end[colour],
                        nullptr, scale, o, r);
    }
}

// Full weighting of the fine residual onto the coarse right-hand side, 0 off the free
// coarse points. Coarse point (I, J) lies on fine cell (2 I, 2 J), a red one, whose eight
// neighbours are the black cells beside it and the red ones on its diagonals. With
// `redOnly`, the black cells have no residual (see UniformResidual) and are not read.
KESTRUM_VECTOR_CLONES void Restrict(Level& fine, Level& coarse, bool redOnly) {
    const Layout& g = fine.layout;
    const Layout& gc = coarse.layout;
    const int m = gc.side;
    const Real* __restrict red = fine.r.data();
    const Real* __restrict black = fine.r.data() + g.half;
    const int a = (g.stride + 1) / 2;
    const int b = (g.stride - 1) / 2;
    Real* __restrict row = coarse.restricted.data();
    for (int I = 1; I < m - 1; ++I) {
        const int base = I * g.stride;
        if (redOnly) {
            for (int J = 1; J < m - 1; ++J) {
                const int t = base + J;
                row[J] = Real(0.0625) *
                         (Real(4) * red[t] + red[t - a] + red[t - b] + red[t + b] + red[t + a]);
            }
        } else {
            for (int J = 1; J < m - 1; ++J) {
                const int t = base + J;
                row[J] = Real(0.0625) *
                         (Real(4) * red[t] +
                          Real(2) * (black[t - 1] + black[t] + black[t - a] + black[t + b]) +
                          red[t - a] + red[t - b] + red[t + b] + red[t + a]);
            }
        }
        for (int colour = 0; colour < 2; ++colour) {
            const int j0 = Layout::RunFirstColumn(I, colour);
            const int start = gc.RunStart(I, colour);
            const int length = gc.RunLength(I, colour);
            Real* __restrict f = coarse.f.data() + start;
            const Real* __restrict mask = coarse.mask.data() + start;
            for (int q = 0; q < length; ++q) f[q] = mask[q] * row[j0 + 2 * q];
        }
    }
}

// The level's x in row order: each row interleaves the runs of its two colours.
KESTRUM_VECTOR_CLONES void Unpack(Level& level) {
    const Layout& g = level.layout;
    const int m = g.side;
    for (int I = 0; I < m; ++I) {
        const int evenColour = I & 1;  // the colour of the row's even columns
        const Real* __restrict even = level.x.data() + g.RunStart(I, evenColour);
        const Real* __restrict odd = level.x.data() + g.RunStart(I, 1 - evenColour);
        Real* __restrict row = level.plain.data() + static_cast<size_t>(I) * m;
        const int pairs = m / 2;
        for (int q = 0; q < pairs; ++q) {
            row[2 * q] = even[q];
            row[2 * q + 1] = odd[q];
        }
        if ((m & 1) != 0) row[m - 1] = even[pairs];
    }
}

// Adds the bilinear interpolation of the coarse correction to the free fine cells. Fine
// cell (i, j) lies on coarse point (i / 2, j / 2) when both are even, half-way between two
// when one is odd, and amid four when both are: every run of one colour of a fine row
// reads one or two coarse rows in order. With `redOnly`, the black cells are left as they
// are: the plain half-sweep after the correction (see HalfSweep) sets them without reading
// them. The rows [rowFrom, rowTo) of the fine level, from the coarse level unpacked.
KESTRUM_VECTOR_CLONES void ProlongRows(const Level& coarse, Level& fine, bool redOnly, int rowFrom,
                                       int rowTo) {
    const Layout& g = fine.layout;
    const int m = coarse.layout.side;
    for (int i = rowFrom; i < rowTo; ++i) {
        const Real* __restrict c0 = coarse.plain.data() + static_cast<size_t>(i / 2) * m;
        const Real* __restrict c1 = c0 + m;
        for (int colour = 0; colour < (redOnly ? 1 : 2); ++colour) {
            const int j0 = Layout::RunFirstColumn(i, colour);
            const int start = g.RunStart(i, colour);
            const int length = g.RunLength(i, colour);
            Real* __restrict x = fine.x.data() + start;
            // The walls' mask is 0: they take nothing.
            const Real* __restrict mask = fine.mask.data() + start;
            if ((i & 1) == 0 && j0 == 0) {
                for (int q = 0; q < length; ++q) x[q] += mask[q] * c0[q];
            } else if ((i & 1) == 0) {
                for (int q = 0; q < length; ++q)
                    x[q] += mask[q] * (Real(0.5) * (c0[q] + c0[q + 1]));
            } else if (j0 == 0) {
                for (int q = 0; q < length; ++q) x[q] += mask[q] * (Real(0.5) * (c0[q] + c1[q]));
            } else {
                for (int q = 0; q < length; ++q)
                    x[q] += mask[q] * (Real(0.25) * ((c0[q] + c0[q + 1]) + (c1[q] + c1[q + 1])));
            }
        }
    }
}

void ProlongAndCorrect(Level& coarse, Level& fine) {
    Unpack(coarse);
    ProlongRows(coarse, fine, false, 1, fine.layout.side - 1);
}

// x += y.
KESTRUM_VECTOR_CLONES void AddTo(int count, const Real* __restrict y, Real* __restrict x) {
    for (int k = 0; k < count; ++k) x[k] += y[k];
}

// The red half-sweep from x = 0 over the places [from, to): no neighbour is read.
KESTRUM_VECTOR_CLONES void RedFromZero(Real* __restrict x, const Real* __restrict f,
                                       const Real* __restrict a, Real h2, int from, int to) {
    for (int t = from; t < to; ++t) x[t] = a[t] * (h2 * f[t]);
}

// The half-sweeps of a smoothing run as a wavefront: in step k, half-sweep j takes the
// places [k C - j L, (k + 1) C - j L) of its colour. A cell's neighbours lie within (stride + 1) /
// 2 places of its own, so with the lag L one more than that, every half-sweep reads exactly what
// the one before it wrote and not yet what the one after it writes: the result is the sequential
// sweeps' bit for bit, while the cells in flight stay in the first-level cache instead of each
// half-sweep streaming the whole grid. C by measurement: 2048 places run the 201 and 401 grids
// some 5 % faster than 1024 (the lags of six half-sweeps span more than 1024 places there),
// and 4096 or 512 slower.
constexpr int kWavefrontChunk = 2048;

// One half-sweep of colour c over the places [lo, hi) of a level: the first of a cycle
// (red, no neighbours read), the second (black, from 0) or any other.
// The finest level's black half-sweep next to the coarse correction (the last before it
// and the first after it) is a plain one (kPlain): the black cells then have no residual,
// so the residual and its restriction read the red cells only. By measurement it costs no
// iteration; the same on the coarser levels does at 401.
enum class HalfSweep { kRedFromZero, kBlackFromZero, kOn, kPlain };

void SweepRange(Level& level, HalfSweep kind, int c, int lo, int hi) {
    const Layout& g = level.layout;
    const Real h2 = static_cast<Real>(1.0 / level.scale);
    const Real keep = Real(1) - level.omega;
    const int own = c * g.half;
    const int other = (1 - c) * g.half;
    Real* x = level.x.data() + own;
    const Real* o = level.x.data() + other;
    const Real* f = level.f.data() + own;
    const int dl = g.left[c], dr = g.right[c], du = g.up[c], dd = g.down[c];
    if (level.uniform) {
        const Real* mask = level.mask.data() + own;
        const Real weight = Real(0.25) * level.omega;
        if (kind == HalfSweep::kRedFromZero) {
            // mask (weight f): the mask is 1 or 0, so this is (weight mask) f exactly.
            RedFromZero(x, f, mask, weight, lo, hi);
        } else if (kind == HalfSweep::kPlain) {
            // Plain Gauss-Seidel is the step from zero with omega 1: it reads no old value.
            SweepPlacesFromZero(x, o, f, mask, Real(0.25), lo, hi, dl, dr, du, dd);
        } else if (kind == HalfSweep::kBlackFromZero) {
            SweepPlacesFromZero(x, o, f, mask, weight, lo, hi, dl, dr, du, dd);
        } else {
            SweepPlaces(x, o, f, mask, keep, weight, lo, hi, dl, dr, du, dd);
        }
        return;
    }
    const Real* a = level.coefficient.data() + own;
    if (kind == HalfSweep::kRedFromZero) {
        RedFromZero(x, f, a, h2, lo, hi);
        return;
    }
    if (kind == HalfSweep::kBlackFromZero) {
        SweepPlacesScaledFromZero(x, o, f, a, h2, lo, hi, dl, dr, du, dd);
    } else {
        SweepPlacesScaled(x, o, f, a, keep, h2, lo, hi, dl, dr, du, dd);
    }
    // The step is linear in the sum: a dropped coupling's term comes back out as a o.
    TakeBackDropped(level.dropped[c], Offsets(g, c), lo, hi, a, Real(0), o, x);
}

// `count` half-sweeps of alternating colours, the first of colour `colour`, on one level;
// with `fromZero` (a red first, before the coarse correction) the first two start from
// x = 0. The black places outside [first, end) are never written and stay 0. See
// kWavefrontChunk.
//
// `coarse` is given on the finest level when a coarser one exists: the black half-sweep
// next to the coarse correction (the last one before it, the first one after it) is then
// plain (see HalfSweep), and the passes next to the correction join the wavefront while
// the cells they read are in the cache. Before the correction, the residual of the red
// cells (see UniformResidual) is a stage after the half-sweeps; after it, the correction
// of the red cells from `coarse`, unpacked (see ProlongAndCorrect), is a stage before
// them, a row at a time, every row that starts in a chunk taken whole.
void Smooth(Level& level, int colour, int count, bool fromZero, const Level* coarse) {
    const Layout& g = level.layout;
    const int lag = (g.stride + 1) / 2 + 1;
    const bool plainBlack = coarse != nullptr;
    const Level* correctFrom = plainBlack && !fromZero ? coarse : nullptr;
    const bool residualAfter = plainBlack && fromZero;
    // The half-sweeps' stages follow the correction's.
    const int first = correctFrom != nullptr ? 1 : 0;
    int nextRow = 1;  // the next row to correct
    for (int k = 0;; ++k) {
        const int chunkEnd = (k + 1) * kWavefrontChunk;
        bool more = false;
        if (correctFrom != nullptr) {
            const int rowFrom = nextRow;
            while (nextRow < g.side - 1 && g.RunStart(nextRow, 0) < chunkEnd) ++nextRow;
            if (rowFrom < nextRow) ProlongRows(*correctFrom, level, true, rowFrom, nextRow);
            if (nextRow < g.side - 1) more = true;
        }
        for (int j = 0; j < count; ++j) {
            const int c = (colour + j) & 1;
            const bool nextToCoarse = fromZero ? j == count - 1 : j == 0;
            const HalfSweep kind = plainBlack && nextToCoarse && c == 1 ? HalfSweep::kPlain
                                   : !fromZero || j > 1                 ? HalfSweep::kOn
                                   : j == 0                             ? HalfSweep::kRedFromZero
                                                                        : HalfSweep::kBlackFromZero;
            const int begin = kind == HalfSweep::kRedFromZero ? 0 : g.first[c];
            const int end = kind == HalfSweep::kRedFromZero ? g.half : g.end[c];
            const int shift = (first + j) * lag;
            const int lo = std::max(chunkEnd - kWavefrontChunk - shift, begin);
            const int hi = std::min(chunkEnd - shift, end);
            if (hi < end) more = true;
            if (lo < hi) SweepRange(level, kind, c, lo, hi);
        }
        if (residualAfter) {
            const int shift = (first + count) * lag;
            const int lo = std::max(chunkEnd - kWavefrontChunk - shift, g.first[0]);
            const int hi = std::min(chunkEnd - shift, g.end[0]);
            if (hi < g.end[0]) more = true;
            if (lo < hi) UniformResidual(level, 0, lo, hi);
        }
        if (!more) break;
    }
}

// One symmetric V-cycle on level l from x = 0 for the right-hand side in f: red-black
// smoothing before, the coarse correction, black-red smoothing after, so that the cycle is a
// symmetric positive definite preconditioner. The coarsest level only smooths.
void VCycle(Level* levels, int levelCount, int l) {
    Level& level = levels[l];
    const bool coarsest = l == levelCount - 1;
    const int sweeps = level.sweeps;
    // On the finest level the red residual and the correction join the smoothing, and the
    // black cells take neither (see Smooth).
    Level* coarse = coarsest ? nullptr : &levels[l + 1];
    const bool finestWithCoarse = level.uniform && coarse != nullptr;
    Smooth(level, 0, 2 * sweeps, true, finestWithCoarse ? coarse : nullptr);
    if (coarse != nullptr) {
        if (!finestWithCoarse) LevelResidual(level);
        Restrict(level, *coarse, finestWithCoarse);
        VCycle(levels, levelCount, l + 1);
        if (level.twoCoarseCycles) {
            // A second cycle on what the first left of the coarse residual: two steps of
            // a symmetric iteration are again symmetric.
            std::copy(coarse->x.begin(), coarse->x.end(), coarse->saved.begin());
            LevelResidual(*coarse);
            std::copy(coarse->r.begin(), coarse->r.end(), coarse->f.begin());
            VCycle(levels, levelCount, l + 1);
            AddTo(static_cast<int>(coarse->x.size()), coarse->saved.data(), coarse->x.data());
        }
        if (finestWithCoarse) {
            Unpack(*coarse);
        } else {
            ProlongAndCorrect(*coarse, level);
        }
    }
    Smooth(level, 1, 2 * sweeps, false, finestWithCoarse ? coarse : nullptr);
}

// The bits of the held value: compared as integers, the loops below vectorise.
constexpr std::uint32_t kHeldBits = 0x3f800000u;
static_assert(kHeldPotential == 1.0f, "the held bits are those of 1.0f");

// The finest level's free cells in row order: the interior cells not held.
KESTRUM_VECTOR_CLONES void MarkFinestFree(const float* __restrict setUp, Level& finest) {
    const int side = finest.layout.side;
    for (int i = 1; i < side - 1; ++i) {
        const float* __restrict row = setUp + static_cast<size_t>(i) * side;
        Real* __restrict free = finest.freeGrid.data() + static_cast<size_t>(i) * side;
        // The walls at either end stay 0 from the start.
        for (int j = 1; j < side - 1; ++j) {
            std::uint32_t bits;
            std::memcpy(&bits, row + j, sizeof bits);
            free[j] = bits != kHeldBits ? Real(1) : Real(0);
        }
    }
}

// A coarse point is free where its finer counterpart is (the border stays 0).
KESTRUM_VECTOR_CLONES void MarkCoarserFree(const Level& finer, Level& level) {
    const int n = finer.layout.side;
    const int m = level.layout.side;
    for (int I = 1; I < m - 1; ++I) {
        const Real* __restrict fine = finer.freeGrid.data() + static_cast<size_t>(2 * I) * n;
        Real* __restrict free = level.freeGrid.data() + static_cast<size_t>(I) * m;
        for (int J = 1; J < m - 1; ++J) free[J] = fine[2 * J];
    }
}

// The mask of the uniform finest level, stored by colour, from its free cells in row order,
// and the outer iteration's start u: the set-up's values on the walls and held cells, 0 on
// the free cells. The border rows are copied whole; the places no cell takes keep their 0.
KESTRUM_VECTOR_CLONES void PackUniform(const float* __restrict setUp, Level& level,
                                       double* __restrict u) {
    const Layout& g = level.layout;
    const int side = g.side;
    for (int i = 0; i < side; ++i) {
        const Real* __restrict row = level.freeGrid.data() + static_cast<size_t>(i) * side;
        const float* __restrict values = setUp + static_cast<size_t>(i) * side;
        for (int colour = 0; colour < 2; ++colour) {
            const int j0 = Layout::RunFirstColumn(i, colour);
            const int start = g.RunStart(i, colour);
            const int length = g.RunLength(i, colour);
            Real* __restrict mask = level.mask.data() + start;
            double* __restrict fixed = u + start;
            for (int q = 0; q < length; ++q) {
                const Real free = row[j0 + 2 * q];
                mask[q] = free;
                // The set-up's value where the cell is fixed, +0 where it is free: selected
                // by its bits, which the vectoriser takes where a select of floats, which
                // might trap, stops it. A free cell's value in the set-up is never read.
                std::uint32_t bits;
                std::memcpy(&bits, values + j0 + 2 * q, sizeof bits);
                std::uint32_t freeBits;
                std::memcpy(&freeBits, row + j0 + 2 * q, sizeof freeBits);
                bits &= freeBits == 0 ? ~0u : 0u;
                float value;
                std::memcpy(&value, &bits, sizeof value);
                fixed[q] = static_cast<double>(value);
            }
        }
    }
}

// The same for a coarser level, with its couplings: where a held cell of the finer grid lies
// half-way to a neighbour, the held edge is half a coarse step away: the coarse operator
// drops that coupling and adds kHeldEdgeWeight to its diagonal, which keeps the operator
// symmetric. A boundary at h / 2 would add 1; 2, found by measurement, takes one or two
// iterations fewer for 30 and 128 annealed charges (the cycle is only a preconditioner: any
// symmetric positive definite choice leaves the solution as it is). The walls keep the
// couplings 1 and the diagonal 4 they were made with.
constexpr Real kHeldEdgeWeight = 2.0f;

// A coarse row's couplings left, right, up and down in row order (1 where the coupling
// stays, 0 where a free point has a held cell of the finer grid half-way to that neighbour),
// from its free points, those of the rows above and below it, and the three finer rows
// about it; and, per point, the number of couplings it drops towards free points, which
// the list of dropped couplings needs. Separate pointers let the loop vectorise.
KESTRUM_VECTOR_CLONES void RowCouplings(int m, const Real* __restrict row,
                                        const Real* __restrict rowAbove,
                                        const Real* __restrict rowBelow,
                                        const Real* __restrict fineAbove,
                                        const Real* __restrict fineSame,
                                        const Real* __restrict fineBelow, Real* __restrict left,
                                        Real* __restrict right, Real* __restrict up,
                                        Real* __restrict down, Real* __restrict droppedFree) {
    for (int J = 1; J < m - 1; ++J) {
        const Real free = row[J];
        const Real l = Real(1) - free * (Real(1) - fineSame[2 * J - 1]);
        const Real r = Real(1) - free * (Real(1) - fineSame[2 * J + 1]);
        const Real u = Real(1) - free * (Real(1) - fineAbove[2 * J]);
        const Real d = Real(1) - free * (Real(1) - fineBelow[2 * J]);
        left[J] = l, right[J] = r, up[J] = u, down[J] = d;
        droppedFree[J] = (Real(1) - l) * row[J - 1] + (Real(1) - r) * row[J + 1] +
                         (Real(1) - u) * rowAbove[J] + (Real(1) - d) * rowBelow[J];
    }
}

// The mask, the diagonal and the smoothing coefficient of `count` points of one colour of a
// row, the couplings read every second place from J (row order).
KESTRUM_VECTOR_CLONES void ColourWeights(int count, Real omega, const Real* __restrict free,
                                         const Real* __restrict left, const Real* __restrict right,
                                         const Real* __restrict up, const Real* __restrict down,
                                         Real* __restrict mask, Real* __restrict diag,
                                         Real* __restrict coefficient) {
    for (int q = 0; q < count; ++q) {
        const Real dropped = Real(4) - (left[2 * q] + right[2 * q] + up[2 * q] + down[2 * q]);
        const Real diagonal = Real(4) + kHeldEdgeWeight * dropped;
        mask[q] = free[2 * q];
        diag[q] = diagonal;
        coefficient[q] = omega * free[2 * q] / diagonal;
    }
}

void PackCoupled(const Level& finer, Level& level) {
    const Layout& g = level.layout;
    const int m = g.side;
    const int n = finer.layout.side;
    Real* rowLeft = level.rowCouplings.data();
    Real* rowRight = rowLeft + m;
    Real* rowUp = rowRight + m;
    Real* rowDown = rowUp + m;
    Real* droppedFree = rowDown + m;
    for (int I = 1; I < m - 1; ++I) {
        const Real* row = level.freeGrid.data() + static_cast<size_t>(I) * m;
        const Real* same = finer.freeGrid.data() + static_cast<size_t>(2 * I) * n;
        RowCouplings(m, row, row - m, row + m, same - n, same, same + n, rowLeft, rowRight, rowUp,
                     rowDown, droppedFree);
        for (int colour = 0; colour < 2; ++colour) {
            const int J0 = Layout::RunFirstColumn(I, colour);
            // Only the interior points: J = J0 + 2 q from 1 to m - 2.
            const int from = J0 == 0 ? 1 : 0;
            const int count = (m - 2 - J0) / 2 + 1 - from;
            const int start = g.RunStart(I, colour) + from;
            const int J = J0 + 2 * from;
            ColourWeights(count, level.omega, row + J, rowLeft + J, rowRight + J, rowUp + J,
                          rowDown + J, level.mask.data() + start, level.diag.data() + start,
                          level.coefficient.data() + start);
        }
        // The couplings dropped between two free points, in the order of their places: few,
        // next to the held blocks.
        for (int J = 1; J < m - 1; ++J) {
            if (droppedFree[J] == Real(0)) continue;
            const Real couplings[4] = {rowLeft[J], rowRight[J], rowUp[J], rowDown[J]};
            const Real neighbours[4] = {row[J - 1], row[J + 1], row[J - m], row[J + m]};
            const int place = g.Place(I, J);
            const int colour = place >= g.half ? 1 : 0;
            for (int direction = 0; direction < 4; ++direction) {
                if (couplings[direction] == Real(0) && neighbours[direction] != Real(0))
                    level.dropped[colour].push_back((place - colour * g.half) * 4 + direction);
            }
        }
    }
}

// Marks the free cells of every level: on the finest, the interior cells not held; on a
// coarser one, the interior points whose finer counterpart is free. Writes u as PackUniform.
void MarkFreeCells(const float* setUp, Level* levels, int levelCount, double* u) {
    MarkFinestFree(setUp, levels[0]);
    PackUniform(setUp, levels[0], u);
    for (int l = 1; l < levelCount; ++l) {
        MarkCoarserFree(levels[l - 1], levels[l]);
        for (auto& list : levels[l].dropped) list.clear();
        PackCoupled(levels[l - 1], levels[l]);
    }
}

// Lanes of the partial sums below: independent accumulators let the loops vectorise without
// reordering any one accumulator's additions, and four vectors of eight doubles hide the
// latency of an addition, on which one accumulator vector would wait.
constexpr int kLanes = 32;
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

// The largest |v[k]| over [0, count), or NaN when some value is not a finite number.
KESTRUM_VECTOR_CLONES double LargestMagnitude(const double* __restrict v, int count) {
    std::uint64_t largest = 0;
    for (int k = 0; k < count; ++k) {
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

// The pointers and offsets of one colour's five-point stencil over a grid stored by colour.
struct Stencil {
    int first, end, dl, dr, du, dd, own, other;
    Stencil(const Layout& g, int colour)
        : first(g.first[colour]),
          end(g.end[colour]),
          dl(g.left[colour]),
          dr(g.right[colour]),
          du(g.up[colour]),
          dd(g.down[colour]),
          own(colour * g.half),
          other((1 - colour) * g.half) {}
};

// q = A p = 4 p - sum of neighbours on the free cells, 0 elsewhere, over the places
// [first, end) of one colour, formed in double and rounded once.
KESTRUM_VECTOR_CLONES void OperatorPlaces(Real* __restrict q, const Real* __restrict x,
                                          const Real* __restrict o, const Real* __restrict mask,
                                          int first, int end, int dl, int dr, int du, int dd) {
    for (int t = first; t < end; ++t) {
        q[t] = static_cast<Real>(static_cast<double>(mask[t]) *
                                 (4.0 * static_cast<double>(x[t]) - static_cast<double>(o[t + du]) -
                                  static_cast<double>(o[t + dd]) - static_cast<double>(o[t + dl]) -
                                  static_cast<double>(o[t + dr])));
    }
}

// Adds a . b over [first, end) to the lanes, lane (k - first) % kLanes taking term k: each
// lane's additions come in the same order on every processor.
KESTRUM_VECTOR_CLONES void AddDot(const Real* __restrict a, const Real* __restrict b, int first,
                                  int end, double* __restrict sums) {
    double lanes[kLanes];
    for (int lane = 0; lane < kLanes; ++lane) lanes[lane] = sums[lane];
    int k = first;
    for (; k + kLanes <= end; k += kLanes) {
        for (int lane = 0; lane < kLanes; ++lane)
            lanes[lane] += static_cast<double>(a[k + lane]) * static_cast<double>(b[k + lane]);
    }
    for (; k < end; ++k) lanes[0] += static_cast<double>(a[k]) * static_cast<double>(b[k]);
    for (int lane = 0; lane < kLanes; ++lane) sums[lane] = lanes[lane];
}

// The largest bits of |z[k]| over [first, end), as LargestMagnitude reads doubles.
KESTRUM_VECTOR_CLONES std::uint32_t LargestFloatBits(const Real* __restrict z, int first, int end,
                                                     std::uint32_t largest) {
    for (int k = first; k < end; ++k) {
        std::uint32_t bits;
        std::memcpy(&bits, z + k, sizeof bits);
        bits &= 0x7fffffffu;
        largest = bits > largest ? bits : largest;
    }
    return largest;
}

// Places per block of the passes that read what the pass before them wrote: a block's
// data is still in the first-level cache for the second pass. A multiple of kLanes.
constexpr int kBlock = 1024;

// q = A p (p is 0 off the free cells, q stays 0 on the places no stencil reaches), and
// p . q, in one pass.
double ApplyOperatorDot(const Layout& g, const Real* mask, const Real* p, Real* q) {
    double sums[kLanes] = {};
    for (int colour = 0; colour < 2; ++colour) {
        const Stencil s(g, colour);
        for (int from = s.first; from < s.end; from += kBlock) {
            const int to = std::min(from + kBlock, s.end);
            OperatorPlaces(q + s.own, p + s.own, p + s.other, mask + s.own, from, to, s.dl, s.dr,
                           s.du, s.dd);
            AddDot(p + s.own, q + s.own, from, to, sums);
        }
    }
    return Sum(sums);
}

// The residual of the whole problem, sum of neighbours - 4 u on the free cells (0
// elsewhere), rounded to single precision into r, and its largest magnitude before the
// rounding (NaN when some value is not a number).
KESTRUM_VECTOR_CLONES double TrueResidual(const Layout& g, const Real* mask, const double* u,
                                          Real* r) {
    std::uint64_t largest = 0;
    for (int colour = 0; colour < 2; ++colour) {
        const Stencil s(g, colour);
        const Real* __restrict m = mask + s.own;
        const double* __restrict x = u + s.own;
        const double* __restrict o = u + s.other;
        Real* __restrict y = r + s.own;
        for (int t = s.first; t < s.end; ++t) {
            const double v =
                m[t] * (o[t + s.du] + o[t + s.dd] + o[t + s.dl] + o[t + s.dr] - 4.0 * x[t]);
            y[t] = static_cast<Real>(v);
            const std::uint64_t bits = MagnitudeBits(v);
            largest = bits > largest ? bits : largest;
        }
    }
    return MagnitudeOf(largest);
}

// The largest |r - A z| (NaN as above), z being 0 off the free cells.
KESTRUM_VECTOR_CLONES double LargestRest(const Layout& g, const Real* mask, const Real* r,
                                         const Real* z) {
    std::uint64_t largest = 0;
    for (int colour = 0; colour < 2; ++colour) {
        const Stencil s(g, colour);
        const Real* __restrict m = mask + s.own;
        const Real* __restrict x = z + s.own;
        const Real* __restrict o = z + s.other;
        const Real* __restrict y = r + s.own;
        for (int t = s.first; t < s.end; ++t) {
            const double az =
                m[t] * (4.0 * static_cast<double>(x[t]) - static_cast<double>(o[t + s.du]) -
                        static_cast<double>(o[t + s.dd]) - static_cast<double>(o[t + s.dl]) -
                        static_cast<double>(o[t + s.dr]));
            const std::uint64_t bits = MagnitudeBits(static_cast<double>(y[t]) - az);
            largest = bits > largest ? bits : largest;
        }
    }
    return MagnitudeOf(largest);
}

// p = z + beta p, rounded to single precision like the correction it is made of: the
// directions need not be exact, only u and the products formed in double.
KESTRUM_VECTOR_CLONES void NextDirection(int count, double beta, const Real* __restrict z,
                                         Real* __restrict p) {
    for (int k = 0; k < count; ++k)
        p[k] = static_cast<Real>(static_cast<double>(z[k]) + beta * static_cast<double>(p[k]));
}

// u += alpha p and r -= alpha q, r in single precision, in one pass.
KESTRUM_VECTOR_CLONES void Step(int count, double alpha, const Real* __restrict p,
                                const Real* __restrict q, double* __restrict u,
                                Real* __restrict r) {
    for (int k = 0; k < count; ++k) {
        u[k] += alpha * static_cast<double>(p[k]);
        r[k] = static_cast<Real>(static_cast<double>(r[k]) - alpha * static_cast<double>(q[k]));
    }
}

// What the outer iteration needs of a new correction z: its largest magnitude (NaN as in
// LargestMagnitude) and r . z.
struct Correction {
    double largest = 0.0;
    double rz = 0.0;
};

// The figures above of the correction z, the finest level's result, used as it stands.
Correction TakeCorrection(int count, const Real* z, const Real* r) {
    double rz[kLanes] = {};
    std::uint32_t largest = 0;
    for (int from = 0; from < count; from += kBlock) {
        const int to = std::min(from + kBlock, count);
        largest = LargestFloatBits(z, from, to, largest);
        AddDot(z, r, from, to, rz);
    }
    Correction result;
    if (largest >= 0x7f800000u) {
        result.largest = std::numeric_limits<double>::quiet_NaN();
    } else {
        float magnitude;
        std::memcpy(&magnitude, &largest, sizeof magnitude);
        result.largest = static_cast<double>(magnitude);
    }
    result.rz = Sum(rz);
    return result;
}

// target (row-major) = float(u + z) (z may be null for none); returns the largest
// |stored - (u + z)| (NaN as above).
KESTRUM_VECTOR_CLONES double StoreRounded(const Layout& g, const double* u, const Real* z,
                                          float* target) {
    std::uint64_t largest = 0;
    const int side = g.side;
    for (int i = 0; i < side; ++i) {
        float* __restrict row = target + static_cast<size_t>(i) * side;
        for (int colour = 0; colour < 2; ++colour) {
            const int j0 = Layout::RunFirstColumn(i, colour);
            const int start = g.RunStart(i, colour);
            const int length = g.RunLength(i, colour);
            const double* __restrict uu = u + start;
            auto store = [&](int q, double exact) {
                const float rounded = static_cast<float>(exact);
                row[j0 + 2 * q] = rounded;
                const std::uint64_t bits = MagnitudeBits(static_cast<double>(rounded) - exact);
                largest = bits > largest ? bits : largest;
            };
            if (z != nullptr) {
                const Real* __restrict zz = z + start;
                for (int q = 0; q < length; ++q) store(q, uu[q] + static_cast<double>(zz[q]));
            } else {
                for (int q = 0; q < length; ++q) store(q, uu[q]);
            }
        }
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
    return SolveSetUpFrom(setUp, nullptr, target);
}

namespace {

// u on the free cells = the start's values (0 for one that is not a finite number); the
// fixed cells keep theirs.
KESTRUM_VECTOR_CLONES void StartFrom(const Level& finest, const float* __restrict start,
                                     double* __restrict u) {
    const Layout& g = finest.layout;
    const int side = g.side;
    for (int i = 1; i < side - 1; ++i) {
        const float* __restrict values = start + static_cast<size_t>(i) * side;
        for (int colour = 0; colour < 2; ++colour) {
            const int j0 = Layout::RunFirstColumn(i, colour);
            const int begin = g.RunStart(i, colour);
            const int length = g.RunLength(i, colour);
            const Real* __restrict mask = finest.mask.data() + begin;
            double* __restrict fixed = u + begin;
            for (int q = 0; q < length; ++q) {
                std::uint32_t bits;
                std::memcpy(&bits, values + j0 + 2 * q, sizeof bits);
                // An infinity or a NaN has all exponent bits set.
                if ((bits & 0x7f800000u) == 0x7f800000u) bits = 0;
                float value;
                std::memcpy(&value, &bits, sizeof value);
                if (mask[q] != Real(0)) fixed[q] = static_cast<double>(value);
            }
        }
    }
}

}  // namespace

ExactSolveResult ExactSolver::SolveSetUpFrom(const float* setUp, const float* start,
                                             float* target) {
    Work& w = *m_work;
    Level& finest = w.levels[0];
    const Layout& g = finest.layout;
    const int places = g.Places();
    MarkFreeCells(setUp, w.levels, w.levelCount, w.u.data());
    const Real* mask = finest.mask.data();
    // The largest fixed value (u is 0 on the free cells); NaN when some value is not a
    // finite number.
    const double largestFixed = LargestMagnitude(w.u.data(), places);
    if (start != nullptr) StartFrom(finest, start, w.u.data());

    ExactSolveResult result;
    result.maxErrorBound = std::numeric_limits<double>::infinity();
    if (!std::isfinite(largestFixed)) {
        StoreRounded(g, w.u.data(), nullptr, target);
        return result;
    }
    const double gain = w.inverseGain;
    // The solution lies between the smallest and largest fixed value.
    const double scale = std::max(1.0, largestFixed);
    const double budget = kRelativeBudget * scale;
    // The iteration's part that passes whatever the stored result's rounding; up to the
    // budget, that rounding is measured.
    const double targetError = budget - kRelativeRounding * scale;
    // The residual formed in double is itself off by a few units of the last place of the
    // values it adds: the fixed ones, and a start's, however far it lies.
    const double largestValue = start != nullptr
                                    ? std::max(largestFixed, LargestMagnitude(w.u.data(), places))
                                    : largestFixed;
    const double slack = 16.0 * std::numeric_limits<double>::epsilon() * largestValue;
    auto boundOf = [&](double residual) { return gain * (residual + 4.0 * slack); };
    // A bound on the error A^-1 r of u + z, for any z with zeros off the free cells, when r
    // is the true residual of u: A^-1 r - z = A^-1 (r - A z), bounded through the maximum
    // principle. Far sharper than the principle applied to r, which takes the worst case
    // for a residual of any shape. The rest and A z are formed in double, each off by a few
    // units of their last place, from r rounded to single precision: off by at most 2^-24
    // of the largest residual, or half the smallest single below the normal ones.
    auto restBound = [&](double residual, double largestZ) {
        const double rest = LargestRest(g, mask, finest.f.data(), finest.x.data());
        const double rounding =
            16.0 * std::numeric_limits<double>::epsilon() * (residual + 8.0 * largestZ) +
            std::ldexp(residual, -24) + std::numeric_limits<float>::denorm_min();
        return gain * (rest + rounding + 4.0 * slack);
    };

    double residual = TrueResidual(g, mask, w.u.data(), finest.f.data());
    double bound = boundOf(residual);
    // The correction added to u as it is stored, or none; the rounding of the stored result
    // once it is stored.
    const Real* finalCorrection = nullptr;
    double rounding = 0.0;
    bool stored = false;
    if (bound > targetError) {
        auto precondition = [&] {
            VCycle(w.levels, w.levelCount, 0);
            return TakeCorrection(places, finest.x.data(), finest.f.data());
        };
        Correction correction = precondition();
        std::copy(finest.x.begin(), finest.x.end(), w.p.begin());
        double rz = correction.rz;
        // The correction when r was last worked out afresh, and the same anew: r is the true
        // residual of u again, and its largest magnitude comes back.
        double sinceFresh = correction.largest;
        auto freshResidual = [&] {
            sinceFresh = correction.largest;
            return TrueResidual(g, mask, w.u.data(), finest.f.data());
        };
        bool settled = false;
        while (result.iterations < kMaxIterations) {
            const double pq = ApplyOperatorDot(g, mask, w.p.data(), w.q.data());
            if (!(pq > 0.0)) break;
            const double alpha = rz / pq;
            Step(places, alpha, w.p.data(), w.q.data(), w.u.data(), finest.f.data());
            ++result.iterations;
            // The updated r drifts from the true residual of u by the rounding of each step,
            // some 2^-24 of the step's product, the size of the residual it starts from:
            // left alone, the drift of the first steps is more than the residual the bound
            // needs at the end, and the iteration stalls. Once the correction, which falls
            // with the residual, is a thousandth of what it was when r was last fresh, r is
            // worked out afresh: the drift then stays below a ten-thousandth of r.
            if (correction.largest < kFreshShare * sinceFresh) freshResidual();
            correction = precondition();
            if (std::isnan(correction.largest)) break;
            // z = M r approximates the error of u, and u + z is closer still: once z is
            // small, the bound of u + z is worked out from the true residual of u, which
            // also replaces the updated one, drifted by rounding. The bound holds for any z,
            // so the one of the updated residual serves.
            if (correction.largest <= kCheckWithin * targetError) {
                residual = freshResidual();
                bound = restBound(residual, correction.largest);
                if (bound <= targetError) {
                    finalCorrection = finest.x.data();
                    settled = true;
                    break;
                }
                if (bound <= budget) {
                    // Near enough that the actual rounding decides (for values below 1
                    // it is half the largest): store the result and measure it. A miss
                    // goes on, and the result is stored again at the end.
                    rounding = StoreRounded(g, w.u.data(), finest.x.data(), target);
                    if (bound + rounding <= budget) {
                        finalCorrection = finest.x.data();
                        settled = true;
                        stored = true;
                        break;
                    }
                }
            }
            // The single-precision cycle and residual are linear but for their rounding,
            // some 1e-7 of the correction: the flexible form of beta, z . (r - previous r)
            // / previous r . z, gave the same bounds to three digits on every grid, and
            // needs z . q, a pass over q more. The product was taken with the correction,
            // before the bound check.
            const double beta = correction.rz / rz;
            rz = correction.rz;
            NextDirection(places, beta, finest.x.data(), w.p.data());
        }
        if (!settled) {
            residual = freshResidual();
            correction = precondition();
            bound = boundOf(residual);
            const double withCorrection = restBound(residual, correction.largest);
            if (withCorrection < bound) {
                bound = withCorrection;
                finalCorrection = finest.x.data();
            }
        }
    }

    // The walls and held cells come out as the set-up's, bit for bit: z is 0 there.
    if (!stored) rounding = StoreRounded(g, w.u.data(), finalCorrection, target);
    if (!std::isnan(bound) && !std::isnan(rounding)) result.maxErrorBound = bound + rounding;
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
