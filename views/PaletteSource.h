// SPDX-License-Identifier: GPL-3.0-or-later
// Where a picture window reads the palette in force at each paint. The windows
// only read it; the palette commands of the application change it.
#pragma once

#include <QString>

class PaletteSource {
public:
    // Index of the current palette, 0..6.
    virtual int GetPalette() const = 0;
    // Its name as the user knows it from the menus, without the access key; empty if unknown.
    virtual QString PaletteTitle() const { return QString(); }

protected:
    ~PaletteSource() = default;
};
