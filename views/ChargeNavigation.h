// SPDX-License-Identifier: GPL-3.0-or-later
// Where the arrow keys lead in the charges picture: from one charge to the
// nearest charge that lies in the key's direction.
#pragma once

namespace kestrum {
class Simulation;
}  // namespace kestrum

enum class NavigationDirection { Left, Right, Up, Down };

// The charge nearest to charge `from` among those whose offset from it points within 45 degrees
// of `direction` (box pixels, y downward); ties go to the lower index. -1 when there is none,
// or when `from` is not a charge in use.
int NearestChargeInDirection(const kestrum::Simulation& simulation, int from,
                             NavigationDirection direction);
