// SPDX-License-Identifier: GPL-3.0-or-later
#include "Simulation.h"

#include <chrono>

#include "FloatConstants.h"
#include "Wavefront.h"

namespace kestrum {

namespace {

// Written into every slot not in use; -10 lies outside the box, whose walls are at 0 and 202.
constexpr float kEmptySlot = -10.0f;

long long SystemClockSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Simulation::Simulation()
    : clockSeconds(SystemClockSeconds),
      settings(std::make_unique<SimulationSettings>()),
      m_wavefront(std::make_unique<WavefrontSweeps>()) {
    // SeedRandom reads clockSeconds, so the member initialisers must have set it before this call.
    SeedRandom();
    runState = 0;
    Reset();
}

Simulation::~Simulation() = default;

void Simulation::Reset() {
    // All 128 slots are cleared, not only the live ones, so slots past electronCount hold the
    // filler.
    chargeX.fill(kEmptySlot);
    chargeY.fill(kEmptySlot);
    pinned.fill(0);
    relaxStopped = 1;
    annealStopped = 1;
    potentialValid = 0;
    relaxChange = 0.0f;
    DeriveRelaxSwitches();
    relaxIterations = 0;
    annealLevel = 0;
    toolMode = ToolNone;
    // Randomize needs the cleared pins: with none set, every live charge gets a new position.
    Randomize();
}

void Simulation::DeriveRelaxSwitches() {
    switch (settings->relaxMethod) {
        case RelaxDirectSor:
            inPlaceSweep = 0;
            overRelax = 0;
            break;
        case RelaxNormal:
            inPlaceSweep = 1;
            overRelax = 0;
            break;
        case RelaxDirectional:
            inPlaceSweep = 1;
            overRelax = 1;
            break;
        default:
            break;  // an unknown method keeps the switches it had
    }
}

void Simulation::Randomize() {
    runState = 0;
    potentialValid = 0;
    SeedRandom();
    relaxIterations = 0;
    annealLevel = 0;
    const int n = settings->electronCount;
    for (int i = 0; i < n; ++i) {
        // A pinned charge draws no numbers, so the pins decide which draws the later charges
        // receive.
        if (pinned[i]) continue;
        // x is drawn before y, so a seed always gives the same arrangement.
        chargeX[i] = static_cast<float>(2.0 + 198.0 * static_cast<double>(UniformRandom()));
        chargeY[i] = static_cast<float>(2.0 + 198.0 * static_cast<double>(UniformRandom()));
    }
    StartFromArrangement();
}

void Simulation::StartFromArrangement() {
    const int n = settings->electronCount;
    const float e = ComputeEnergy();
    energy = e;
    bestEnergy = e;
    for (int i = 0; i < n; ++i) {
        bestX[i] = chargeX[i];
        bestY[i] = chargeY[i];
    }
    // 0.0078125 is 1/128. An energy of 100 starts at 0.78125; an energy of 400 gives 3.125, held
    // to 2.0.
    const double scaled = static_cast<double>(e) * 0.0078125;
    // A not-a-number energy fails the comparison and starts at 2.0.
    temperature = static_cast<float>(scaled < 2.0 ? scaled : 2.0);
    stepX = stepY = 6.0f;
}

void Simulation::AddCharge(float x, float y) {
    settings->electronCount += 1;
    const int slot = settings->electronCount - 1;
    chargeX[slot] = x;
    chargeY[slot] = y;
}

void Simulation::RemoveCharge(int index) {
    const int n = settings->electronCount;
    // An index outside 0..n-1 leaves the charges and the count unchanged.
    if (index < 0 || index > n - 1) return;
    // Compaction runs before the count drops, so it sees the old count. With n = 4 and index 1,
    // slots 0, 2 and 3 move to 0..2, and slot 3 gets the filler and no pin.
    CompactCharges(index);
    settings->electronCount -= 1;
}

void Simulation::CompactCharges(int removed) {
    const int n = settings->electronCount;
    std::array<float, MaxCharges> keptX;
    std::array<float, MaxCharges> keptY;
    std::array<int, MaxCharges> keptPins;
    keptX.fill(kEmptySlot);
    keptY.fill(kEmptySlot);
    keptPins.fill(0);
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (i == removed) continue;
        keptX[kept] = chargeX[i];
        keptY[kept] = chargeY[i];
        keptPins[kept] = pinned[i];
        ++kept;
    }
    for (int i = 0; i < n; ++i) {
        chargeX[i] = keptX[i];
        chargeY[i] = keptY[i];
        pinned[i] = keptPins[i];
    }
}

void Simulation::MoveCharge(int index, int x, int y) {
    // Positions set here are whole pixels; the index is not checked.
    chargeX[index] = static_cast<float>(x);
    chargeY[index] = static_cast<float>(y);
}

void Simulation::TogglePin(int index) {
    pinned[index] = pinned[index] == 0 ? 1 : 0;
}

void Simulation::ClearPins() {
    pinned.fill(0);
}

void Simulation::TogglePinAll() {
    // Charge 0's pin decides the direction: if it is pinned, every pin of all 128 slots is
    // cleared; otherwise each live charge is pinned.
    if (pinned[0] != 0) {
        ClearPins();
        return;
    }
    for (int i = 0; i < settings->electronCount; ++i) pinned[i] = 1;
}

void Simulation::SetToolMode(int mode) {
    // ToolUnused (4) lies in range and is accepted; any other value keeps the current tool.
    if (mode >= ToolNone && mode <= ToolMove) toolMode = mode;
}

void Simulation::SetTemperature(float t) {
    // A value out of range, or NaN, which fails both comparisons, is ignored without notice.
    if (t >= 0.0f && t <= 400.0f) temperature = t;
}

void Simulation::SetCoolingSlowness(float s) {
    if (s >= 0.0f && s <= 1000.0f) coolingSlowness = s;
}

float Simulation::GetDisplayX(int i) const {
    // Box pixel 100 maps to 0 on both axes; Y is flipped, so box y 50 shows as display 50 and box
    // y 150 as -50.
    return static_cast<float>(static_cast<double>(chargeX[i]) - 100.0);
}

float Simulation::GetDisplayY(int i) const {
    return static_cast<float>(100.0 - static_cast<double>(chargeY[i]));
}

// A linear congruential generator of 15-bit integers: cheap, portable and the
// same on every machine, so a fixed seed gives the same run everywhere.
float Simulation::UniformRandom() {
    // Unsigned arithmetic wraps modulo 2^32, so the state never overflows.
    m_randomState = m_randomState * 214013u + 2531011u;
    // Bits 16 to 30 give 0..32767; times 1/32767 the largest gives exactly 1.0.
    const unsigned r = (m_randomState >> 16) & 0x7fffu;
    return static_cast<float>(static_cast<double>(r) * static_cast<double>(kInverseRandomMax));
}

void Simulation::SeedRandom() {
    // The seconds are cut to 32 bits; two seedings within the same second give the same sequence.
    m_randomState = static_cast<std::uint32_t>(clockSeconds());
}

void Simulation::FillRandomBuffer(int count) {
    // Draws run in buffer order, so after a fixed seed the contents depend only on how many
    // numbers came before.
    for (int k = 0; k < count; ++k) randomBuffer[k] = UniformRandom();
}

}  // namespace kestrum
