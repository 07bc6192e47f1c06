// SPDX-License-Identifier: GPL-3.0-or-later
// What an image window needs to know about its result beyond the grid it
// shows: whether the arrangement of the charges has changed since it was
// computed, whether it is exact or relaxed and the exact potential beside it,
// and for the field, the potential it was computed from. The windows only read
// it; the application keeps it.
#pragma once

class ResultState {
public:
    virtual bool PotentialOutOfDate() const = 0;
    virtual bool FieldOutOfDate() const = 0;
    // The 202 x 202 potential (x-major) the field was last computed from.
    virtual const float* FieldSourcePotential() const = 0;
    // The field's largest strength, which the picture shows as 1.
    virtual float FieldMaximum() const = 0;
    // Whether the potential shown is the exact solve (Exact Potential) rather than a relaxation,
    // and whether the field was computed from such a potential. Either may belong to an earlier
    // arrangement: see the out-of-date answers.
    virtual bool PotentialIsExact() const = 0;
    virtual bool FieldIsExact() const = 0;
    // The exact potential of the charges and walls as they stand now (202 x 202, x-major), which
    // a relaxed or out-of-date value is set beside. Solved when first asked for after a change
    // and kept until the next, so it is cheap to ask for at every move of the pointer.
    virtual const float* ExactPotential() const = 0;

protected:
    ~ResultState() = default;
};
