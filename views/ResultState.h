// What an image window needs to know about its result beyond the grid it
// shows: whether the arrangement of the charges has changed since it was
// computed, and for the field, the potential it was computed from. The
// windows only read it; the application keeps it.
#pragma once

class ResultState {
public:
    virtual bool PotentialOutOfDate() const = 0;
    virtual bool FieldOutOfDate() const = 0;
    // The 202 x 202 potential (x-major) the field was last computed from.
    virtual const float* FieldSourcePotential() const = 0;
    // The field's largest strength, which the picture shows as 1.
    virtual float FieldMaximum() const = 0;

protected:
    ~ResultState() = default;
};
