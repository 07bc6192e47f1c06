// Where a picture window reads the palette in force at each paint. The windows
// only read it; the palette commands of the application change it.
#pragma once

class PaletteSource {
public:
    // Index of the current palette, 0..6.
    virtual int GetPalette() const = 0;

protected:
    ~PaletteSource() = default;
};
