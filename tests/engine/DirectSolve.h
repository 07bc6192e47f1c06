// SPDX-License-Identifier: GPL-3.0-or-later
// An independent solution of the relaxation's discrete problem (on its grid or a finer one
// of the same box), by banded Gaussian elimination: every interior cell not held at 1.0
// equals the mean of its four neighbours; walls and held cells keep the values a set-up
// writes. A yardstick for the relaxation and the exact solver, slow but direct.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "Simulation.h"

// The problem on a grid of `side` cells a side; `setUp` holds side x side values (x-major).
inline std::vector<double> DirectSolveOfSide(const float* setUp, int side) {
    const int N = side;
    const int M = N - 2;  // interior cells per line
    const int n = M * M;
    const int band = M;  // neighbours lie at +-1 and +-M in the interior numbering
    const int width = 2 * band + 1;
    std::vector<double> a(static_cast<size_t>(n) * width, 0.0);
    std::vector<double> b(n, 0.0);
    auto at = [&](int row, int col) -> double& {
        return a[static_cast<size_t>(row) * width + (col - row + band)];
    };
    auto coarse = [N](int i, int j) { return i * N + j; };
    for (int i = 1; i <= M; ++i) {
        for (int j = 1; j <= M; ++j) {
            const int row = (i - 1) * M + (j - 1);
            at(row, row) = 1.0;
            if (setUp[coarse(i, j)] == 1.0f) {
                b[row] = 1.0;
                continue;
            }
            const int di[] = {-1, 1, 0, 0};
            const int dj[] = {0, 0, -1, 1};
            for (int d = 0; d < 4; ++d) {
                const int ni = i + di[d];
                const int nj = j + dj[d];
                if (ni == 0 || nj == 0 || ni == N - 1 || nj == N - 1) {
                    b[row] += 0.25 * setUp[coarse(ni, nj)];
                } else {
                    at(row, (ni - 1) * M + (nj - 1)) = -0.25;
                }
            }
        }
    }
    // The matrix is diagonally dominant, so elimination needs no pivoting.
    for (int k = 0; k < n; ++k) {
        const double pivot = at(k, k);
        const int last = std::min(k + band, n - 1);
        for (int r = k + 1; r <= last; ++r) {
            const double factor = at(r, k) / pivot;
            if (factor == 0.0) continue;
            for (int c = k; c <= last; ++c) at(r, c) -= factor * at(k, c);
            b[r] -= factor * b[k];
        }
    }
    std::vector<double> x(n);
    for (int k = n - 1; k >= 0; --k) {
        double sum = b[k];
        const int last = std::min(k + band, n - 1);
        for (int c = k + 1; c <= last; ++c) sum -= at(k, c) * x[c];
        x[k] = sum / at(k, k);
    }
    std::vector<double> u(static_cast<size_t>(N) * N);
    for (int k = 0; k < N * N; ++k) u[k] = setUp[k];
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= M; ++j) u[coarse(i, j)] = x[(i - 1) * M + (j - 1)];
    return u;
}

// The same problem by another direct route, fast enough for the 401 x 401 grid with a few
// charges: the box without held cells is solved by sines along X (the operator's
// eigenvectors there) and a tridiagonal solve along Y for each sine; the held cells are
// then put in by a capacitance system, a dense solve for the extra charge on each held
// cell that brings it to 1.0 exactly. Its cost grows with the square of the held cells.
inline std::vector<double> CapacitanceSolveOfSide(const float* setUp, int side) {
    const int N = side;
    const int M = N - 2;
    const double pi = 3.14159265358979323846;
    auto grid = [N](int i, int j) { return static_cast<size_t>(i) * N + j; };
    auto interior = [M](int a, int c) { return static_cast<size_t>(a) * M + c; };
    // S[a][k]: the orthonormal sine basis, its own inverse; mu[k]: the eigenvalues of
    // 2 u - the two neighbours along a line.
    std::vector<double> S(static_cast<size_t>(M) * M);
    std::vector<double> mu(M);
    for (int k = 0; k < M; ++k) {
        mu[k] = 2.0 - 2.0 * std::cos(pi * (k + 1) / (M + 1));
        for (int a = 0; a < M; ++a)
            S[interior(a, k)] =
                std::sqrt(2.0 / (M + 1)) * std::sin(pi * (a + 1) * (k + 1) / (M + 1));
    }
    // (mu[k] + 2) x[c] - x[c - 1] - x[c + 1] = rhs[c], in place (Thomas' algorithm).
    std::vector<double> scratch(M);
    auto tridiagonal = [&](int k, double* x) {
        const double d = mu[k] + 2.0;
        scratch[0] = -1.0 / d;
        x[0] /= d;
        for (int c = 1; c < M; ++c) {
            const double denominator = d + scratch[c - 1];
            scratch[c] = -1.0 / denominator;
            x[c] = (x[c] + x[c - 1]) / denominator;
        }
        for (int c = M - 2; c >= 0; --c) x[c] -= scratch[c] * x[c + 1];
    };
    // u = A^-1 rhs for A = 4 u - the four neighbours on the interior, zero outside.
    std::vector<double> transformed(static_cast<size_t>(M) * M);
    auto boxSolve = [&](const std::vector<double>& rhs, std::vector<double>& u) {
        std::fill(transformed.begin(), transformed.end(), 0.0);
        for (int a = 0; a < M; ++a)
            for (int k = 0; k < M; ++k) {
                const double weight = S[interior(a, k)];
                for (int c = 0; c < M; ++c)
                    transformed[interior(k, c)] += weight * rhs[interior(a, c)];
            }
        for (int k = 0; k < M; ++k) tridiagonal(k, &transformed[interior(k, 0)]);
        std::fill(u.begin(), u.end(), 0.0);
        for (int a = 0; a < M; ++a)
            for (int k = 0; k < M; ++k) {
                const double weight = S[interior(a, k)];
                for (int c = 0; c < M; ++c)
                    u[interior(a, c)] += weight * transformed[interior(k, c)];
            }
    };
    // The walls' part of the right-hand side, and the held cells.
    std::vector<double> rhs(static_cast<size_t>(M) * M, 0.0);
    std::vector<int> heldA, heldC;
    for (int a = 0; a < M; ++a) {
        for (int c = 0; c < M; ++c) {
            const int i = a + 1;
            const int j = c + 1;
            if (setUp[grid(i, j)] == 1.0f) {
                heldA.push_back(a);
                heldC.push_back(c);
            }
            if (i == 1) rhs[interior(a, c)] += setUp[grid(0, j)];
            if (i == M) rhs[interior(a, c)] += setUp[grid(N - 1, j)];
            if (j == 1) rhs[interior(a, c)] += setUp[grid(i, 0)];
            if (j == M) rhs[interior(a, c)] += setUp[grid(i, N - 1)];
        }
    }
    std::vector<double> u(static_cast<size_t>(M) * M);
    boxSolve(rhs, u);
    const int H = static_cast<int>(heldA.size());
    if (H > 0) {
        // (A^-1)[p][q] = sum over k of S[pa][k] S[qa][k] (T_k^-1)[pc][qc], T_k the
        // tridiagonal of sine k: its inverse's columns at the held lines only.
        std::vector<int> lines(heldC);
        std::sort(lines.begin(), lines.end());
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        const int L = static_cast<int>(lines.size());
        std::vector<int> lineOf(M, -1);
        for (int l = 0; l < L; ++l) lineOf[lines[l]] = l;
        std::vector<double> inverse(static_cast<size_t>(M) * L * L);
        std::vector<double> column(M);
        for (int k = 0; k < M; ++k) {
            for (int s = 0; s < L; ++s) {
                std::fill(column.begin(), column.end(), 0.0);
                column[lines[s]] = 1.0;
                tridiagonal(k, column.data());
                for (int r = 0; r < L; ++r)
                    inverse[(static_cast<size_t>(k) * L + r) * L + s] = column[lines[r]];
            }
        }
        std::vector<double> capacitance(static_cast<size_t>(H) * H);
        std::vector<double> extra(H);
        for (int p = 0; p < H; ++p) {
            for (int q = 0; q < H; ++q) {
                const int r = lineOf[heldC[p]];
                const int s = lineOf[heldC[q]];
                double sum = 0.0;
                for (int k = 0; k < M; ++k)
                    sum += S[interior(heldA[p], k)] * S[interior(heldA[q], k)] *
                           inverse[(static_cast<size_t>(k) * L + r) * L + s];
                capacitance[static_cast<size_t>(p) * H + q] = sum;
            }
            extra[p] = 1.0 - u[interior(heldA[p], heldC[p])];
        }
        // The capacitance matrix is symmetric positive definite: no pivoting.
        for (int k = 0; k < H; ++k) {
            for (int r = k + 1; r < H; ++r) {
                const double factor = capacitance[static_cast<size_t>(r) * H + k] /
                                      capacitance[static_cast<size_t>(k) * H + k];
                for (int c = k; c < H; ++c)
                    capacitance[static_cast<size_t>(r) * H + c] -=
                        factor * capacitance[static_cast<size_t>(k) * H + c];
                extra[r] -= factor * extra[k];
            }
        }
        for (int k = H - 1; k >= 0; --k) {
            double sum = extra[k];
            for (int c = k + 1; c < H; ++c)
                sum -= capacitance[static_cast<size_t>(k) * H + c] * extra[c];
            extra[k] = sum / capacitance[static_cast<size_t>(k) * H + k];
        }
        for (int p = 0; p < H; ++p) rhs[interior(heldA[p], heldC[p])] += extra[p];
        boxSolve(rhs, u);
    }
    std::vector<double> result(static_cast<size_t>(N) * N);
    for (int k = 0; k < N * N; ++k) result[k] = setUp[k];
    for (int a = 0; a < M; ++a)
        for (int c = 0; c < M; ++c)
            if (setUp[grid(a + 1, c + 1)] != 1.0f) result[grid(a + 1, c + 1)] = u[interior(a, c)];
    return result;
}

inline std::vector<double> DirectSolve(const kestrum::CoarseGrid& setUp) {
    return DirectSolveOfSide(setUp.data(), kestrum::CoarseGridSize);
}

// The largest |grid - exact| over the `count` cells.
inline double MaxDeviation(const float* grid, const std::vector<double>& exact, size_t count) {
    double largest = 0.0;
    for (size_t k = 0; k < count; ++k)
        largest = std::max(largest, std::fabs(static_cast<double>(grid[k]) - exact[k]));
    return largest;
}

inline double MaxDeviation(const kestrum::CoarseGrid& grid, const std::vector<double>& exact) {
    return MaxDeviation(grid.data(), exact, kestrum::CoarseCells);
}
