// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProbeSet.h"

#include <algorithm>
#include <cmath>

#include "BoxCells.h"
#include "Simulation.h"

namespace kestrum {

// Keeps the probes in a vector sorted by number and reads values for them from an x-major
// potential. Add fills the smallest free number, and Remove and Find search by number. ReadProbe
// and PotentialDifference turn a probe's box pixel into a cell of the given grid with
// FineCellOfBoxPixel, so a probe keeps its place whatever the grid side. The forms without a side
// read at FineGridSize.
int ProbeSet::Add(int x, int y) {
    if (Full()) return 0;
    // The probes are kept in order of their numbers, so the first gap is the smallest free one.
    int number = 1;
    auto place = m_probes.begin();
    // With probes 1, 2 and 4, the walk stops at probe 4 with number 3. Inserting there keeps the
    // order.
    while (place != m_probes.end() && place->number == number) {
        ++number;
        ++place;
    }
    // Coordinates are clamped into 0 to FineGridSize - 1, so a probe dropped past an edge sits on
    // it.
    const Probe probe{number, std::clamp(x, 0, FineGridSize - 1),
                      std::clamp(y, 0, FineGridSize - 1)};
    m_probes.insert(place, probe);
    return number;
}

bool ProbeSet::Remove(int number) {
    const auto found = std::find_if(m_probes.begin(), m_probes.end(), [number](const Probe& probe) {
        return probe.number == number;
    });
    if (found == m_probes.end()) return false;
    m_probes.erase(found);
    return true;
}

const Probe* ProbeSet::Find(int number) const {
    for (const Probe& probe : m_probes) {
        if (probe.number == number) return &probe;
    }
    return nullptr;
}

namespace {

// Index x * gridSide + y: the grid is x-major. The cast to long long keeps the product out of int
// range.
double PotentialIn(const float* potential, int gridSide, const Probe& probe) {
    const long long x = FineCellOfBoxPixel(probe.x, gridSide);
    const long long y = FineCellOfBoxPixel(probe.y, gridSide);
    return static_cast<double>(potential[x * gridSide + y]);
}

}  // namespace

ProbeReading ReadProbe(const float* potential, const Probe& probe) {
    return ReadProbe(potential, FineGridSize, probe);
}

ProbeReading ReadProbe(const float* potential, int gridSide, const Probe& probe) {
    ProbeReading reading;
    reading.potential = PotentialIn(potential, gridSide, probe);
    // The field is taken at the same cell whose potential was read.
    reading.field = FieldAtOfSide(potential, gridSide, FineCellOfBoxPixel(probe.x, gridSide),
                                  FineCellOfBoxPixel(probe.y, gridSide));
    reading.strength = std::hypot(reading.field.x, reading.field.y);
    reading.directionDegrees = FieldDirectionDegrees(reading.field);
    return reading;
}

double PotentialDifference(const float* potential, const Probe& from, const Probe& to) {
    return PotentialDifference(potential, FineGridSize, from, to);
}

double PotentialDifference(const float* potential, int gridSide, const Probe& from,
                           const Probe& to) {
    // The sign follows the header: positive when `from` lies higher.
    return PotentialIn(potential, gridSide, from) - PotentialIn(potential, gridSide, to);
}

// Measured in box pixels, so it does not depend on any grid side.
double ProbeDistance(const Probe& a, const Probe& b) {
    return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
}

}  // namespace kestrum
