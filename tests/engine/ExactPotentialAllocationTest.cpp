// SPDX-License-Identifier: GPL-3.0-or-later
// A solve allocates nothing once its solver is made: this test program counts every
// allocation through the global operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "ExactPotential.h"
#include "FinerPotential.h"
#include "ScaledSetUp.h"
#include "TestSimulation.h"

using namespace kestrum;

namespace {
// A relaxed atomic is enough here, because only the total before and after a run is compared.
std::atomic<long long> g_allocations{0};
}  // namespace

// Replacing the global operator new counts every allocation in the test program; a size of zero
// still asks malloc for one byte, and failure throws bad_alloc.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
// Blocks come from malloc, so both the plain and the sized delete must release them with free.
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

TEST(ExactPotential, SolvesAndFieldsAllocateNothingOnceTheSolverIsMade) {
    auto sim = MakeSimulation(30, 99);
    ExactSolver standard;
    ExactSolver finer(201);
    std::vector<float> grid(201 * 201);
    std::vector<float> solved(201 * 201);
    CoarseGrid coarse{};
    FineGrid fine{};
    FinerPotential fineGrid(201);
    FinerPotential finestGrid(401);
    FinerPotential standardGrid(101);
    // The counts finish with 0, so the empty arrangement is checked too; resizing and Randomize
    // happen before the count is read.
    for (const int charges : {30, 128, 0}) {
        SCOPED_TRACE(charges);
        sim->settings->SetElectronCount(charges);
        sim->Randomize();
        const long long before = g_allocations.load();
        standard.Solve(*sim, coarse);
        standard.SolveFine(*sim, fine);
        ApplyExactPotential(*sim, standard);
        WriteSetUpGridOfSide(*sim, 201, grid.data());
        finer.SolveSetUp(grid.data(), solved.data());
        finer.SolveSetUpFrom(grid.data(), solved.data(), solved.data());
        for (FinerPotential* finerPotential : {&standardGrid, &fineGrid, &finestGrid}) {
            finerPotential->Solve(*sim);
            finerPotential->ComputeField();
        }
        // Any allocation between the two readings fails the test, even one that was freed again.
        EXPECT_EQ(g_allocations.load(), before);
    }
}
