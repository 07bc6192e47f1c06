// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureComposer.h"

#include <algorithm>

#include "ColourLegend.h"
#include "FieldProbe.h"
#include "ImageFill.h"
#include "Palette.h"
#include "PictureOverlays.h"
#include "Simulation.h"

namespace kestrum {

// The grid is filled first, then contours, arrows and probes are drawn over it in that order, so
// probe marks end up on top; the legend goes in extra rows under the square.
ComposedPicture ComposePicture(const PictureRequest& request) {
    const int scale = std::max(1, request.scale);
    // Scale 2 gives a 404-pixel square picture.
    const int side = FineGridSize * scale;
    ComposedPicture picture;
    picture.width = side;
    // The legend's height depends on whether a title row is present, and it grows with the scale.
    picture.height =
        side + (request.legend ? LegendHeightOf(!request.legendTitle.empty()) * scale : 0);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    const Palette palette(request.palette);
    const int gridSide = request.gridSide;
    // Rows are exactly `side` words, so the picture occupies the first side x side words of
    // `pixels`.
    FillScaledPaletteImage(request.grid, gridSide, palette, side, picture.pixels.data(), side);
    // The overlays draw only on the square, never on the legend rows below it.
    const OverlayTarget target{picture.pixels.data(), side, side};
    PictureOverlayWork overlays;
    if (request.contourLevels > 0)
        overlays.DrawContours(request.grid, gridSide, request.contourLevels, target);
    if (request.arrowPotential) {
        // Arrow lengths are set against the strongest field of the arrow potential itself.
        overlays.DrawArrows(request.arrowPotential, gridSide,
                            FieldMaximum(request.arrowPotential, gridSide), target);
    }
    if (request.probes) DrawProbeMarks(*request.probes, target);
    if (request.legend) {
        DrawColourLegend(palette, request.legendMaximum, side, scale,
                         picture.pixels.data() + static_cast<std::size_t>(side) * side, side, '.',
                         request.legendTitle);
    }
    return picture;
}

}  // namespace kestrum
