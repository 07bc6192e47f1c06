// SPDX-License-Identifier: GPL-3.0-or-later
// Probes that stay where the user put them on the potential and field pictures:
// at most eight, numbered 1 to 8, each at a box pixel (a cell of the 202 x 202
// grid). They are a way of looking at the box, not part of the arrangement, so
// no edit of the charges touches them. Their values are read from a potential
// as the read-out under the pointer reads it, so a probe and the read-out at
// the same place give the same numbers.
#pragma once

#include <vector>

#include "FieldProbe.h"

namespace kestrum {

struct Probe {
    // 1 to ProbeSet::MaxProbes; a number freed by a removal is given again.
    int number = 0;
    // Box pixel, 0 to 201, x to the right and y downward.
    int x = 0;
    int y = 0;
};

class ProbeSet {
public:
    static constexpr int MaxProbes = 8;

    // Drops a probe at box pixel (x, y), held inside the box, under the smallest free number,
    // and gives that number; 0 when all probes are out. A second probe may share a place.
    int Add(int x, int y);
    // Takes the probe with this number away; false when there is none.
    bool Remove(int number);
    void Clear() { m_probes.clear(); }

    // In order of their numbers.
    const std::vector<Probe>& Probes() const { return m_probes; }
    // The probe with this number, or null.
    const Probe* Find(int number) const;
    bool Empty() const { return m_probes.empty(); }
    bool Full() const { return static_cast<int>(m_probes.size()) >= MaxProbes; }

private:
    std::vector<Probe> m_probes;
};

// What a probe reads from a 202 x 202 potential (x-major): the potential in its cell and the field
// there as the read-out gives it (FieldAt: minus the central-difference gradient, in display axes,
// zero on the outer ring), with its strength before any scaling and its direction in whole degrees
// (-1 for none).
struct ProbeReading {
    double potential = 0.0;
    FieldVector field;
    double strength = 0.0;
    int directionDegrees = -1;
};
ProbeReading ReadProbe(const float* potential, const Probe& probe);
// The same from a potential of `gridSide` x `gridSide` cells: the probe keeps its box pixel and
// reads the cell of that grid the pixel lies in (FineCellOfBoxPixel); the field's differences span
// two cells of that grid.
ProbeReading ReadProbe(const float* potential, int gridSide, const Probe& probe);

// The potential at `from` less the potential at `to`.
double PotentialDifference(const float* potential, const Probe& from, const Probe& to);
double PotentialDifference(const float* potential, int gridSide, const Probe& from,
                           const Probe& to);

// The straight distance between two probes in box pixels.
double ProbeDistance(const Probe& a, const Probe& b);

}  // namespace kestrum
