// SPDX-License-Identifier: GPL-3.0-or-later
// An independent solution of the relaxation's discrete problem, by banded Gaussian
// elimination: every interior cell not held at 1.0 equals the mean of its four neighbours;
// walls and held cells keep the values a set-up writes. A yardstick for the relaxation
// and the exact solver, slow but direct.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "Simulation.h"

inline std::vector<double> DirectSolve(const kestrum::CoarseGrid& setUp) {
    constexpr int N = kestrum::CoarseGridSize;
    constexpr int M = N - 2;  // interior cells per line
    constexpr int n = M * M;
    constexpr int band = M;  // neighbours lie at +-1 and +-M in the interior numbering
    constexpr int width = 2 * band + 1;
    std::vector<double> a(static_cast<size_t>(n) * width, 0.0);
    std::vector<double> b(n, 0.0);
    auto at = [&](int row, int col) -> double& {
        return a[static_cast<size_t>(row) * width + (col - row + band)];
    };
    auto coarse = [](int i, int j) { return i * N + j; };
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
    std::vector<double> u(kestrum::CoarseCells);
    for (int k = 0; k < kestrum::CoarseCells; ++k) u[k] = setUp[k];
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= M; ++j) u[coarse(i, j)] = x[(i - 1) * M + (j - 1)];
    return u;
}

// The largest |grid - exact| over all cells.
inline double MaxDeviation(const kestrum::CoarseGrid& grid, const std::vector<double>& exact) {
    double largest = 0.0;
    for (int k = 0; k < kestrum::CoarseCells; ++k)
        largest = std::max(largest, std::fabs(static_cast<double>(grid[k]) - exact[k]));
    return largest;
}
