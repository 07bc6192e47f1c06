// SPDX-License-Identifier: GPL-3.0-or-later
// What an image window needs to know about its result: the grid it shows and
// that grid's side (202 x 202 on the standard grid, finer under Grid
// Resolution), whether the arrangement of the charges has changed since it was
// computed, whether it is exact or relaxed and the exact potential beside it,
// and for the field, the potential it was computed from and its units. The
// windows only read it; the application keeps it.
#pragma once

class ResultState {
public:
    virtual bool PotentialOutOfDate() const = 0;
    virtual bool FieldOutOfDate() const = 0;
    // The potential shown (PotentialSide() x PotentialSide(), x-major): the simulation's 202 x 202
    // fine potential on the standard grid, the finer grid's on a finer one.
    virtual int PotentialSide() const = 0;
    virtual const float* ShownPotential() const = 0;
    // The field shown, normalised to 0..1 (FieldSide() x FieldSide(), x-major), the side of the
    // grid it was computed on, which a change of resolution leaves until the field is computed
    // again.
    virtual int FieldSide() const = 0;
    virtual const float* ShownField() const = 0;
    // The potential (FieldSide() x FieldSide(), x-major) the field was last computed from.
    virtual const float* FieldSourcePotential() const = 0;
    // The field's largest strength, which the picture shows as 1, as a central difference of
    // FieldSourcePotential (not divided by the spacing; StrengthPerTwoBoxPixels of FieldSide()
    // turns it into the standard grid's unit).
    virtual float FieldMaximum() const = 0;
    // Whether the potential shown is the exact solve (Exact Potential) rather than a relaxation,
    // and whether the field was computed from such a potential. Either may belong to an earlier
    // arrangement: see the out-of-date answers.
    virtual bool PotentialIsExact() const = 0;
    virtual bool FieldIsExact() const = 0;
    // The exact potential of the charges and walls as they stand now on the grid whose fine grid
    // has `side` cells a side (202, 402 or 802; x-major), which a relaxed or out-of-date value
    // is set beside. Solved when first asked for after a change and kept until the next, so it
    // is cheap to ask for at every move of the pointer.
    virtual const float* ExactPotential(int side) const = 0;
    const float* ExactPotential() const { return ExactPotential(202); }

protected:
    ~ResultState() = default;
};
