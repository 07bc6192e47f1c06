// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldNormalisation.h"

#include "GridKernel.h"

namespace kestrum {

// The minimum search keeps the first value smaller than all before it; the maximum search
// starts from +0, which only a positive value replaces.
void NormaliseFieldValues(float* values, int count) {
    float smallest;
    float largest;
    Extremes(values, count, smallest, largest);
    // A zero minimum is the first zero in storage order: none is negative,
    // and a zero never replaces another. The maximum is searched after the
    // shift, as the passes run one after the other.
    if (smallest == 0.0f) {
        for (int k = 0; k < count; ++k) {
            if (values[k] == 0.0f) {
                smallest = values[k];
                break;
            }
        }
    }
    ShiftValues(values, count, smallest);
    float unused;
    Extremes(values, count, unused, largest);
    ScaleValues(values, count, largest);
}

}  // namespace kestrum
