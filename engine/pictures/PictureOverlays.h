// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the equipotential lines and the field arrows over a potential or
// field picture of any size, so the program's windows, its exported pictures
// and the command-line tool's pictures carry the same pixels. Lines and arrows
// are light with a dark outline, which shows on every palette; each line is
// labelled with its level where there is room for the label.
//
// Cell (x, y) of the 202 x 202 grid covers the pixels from x * side / 202 up to
// (x + 1) * side / 202 of a picture `side` pixels wide, and a point of the grid
// (in cells, as Contours and FieldArrows give them) is drawn at
// ((x + 0.5) * side / 202, (y + 0.5) * side / 202): the middle of its cell. A
// finer grid's cells are BoxPixelsPerFineCell box pixels wide (BoxCells.h), and
// its points are drawn in the same way at that width. Line widths, label sizes, arrow heads and
// probe marks depend on the picture's size only, so they look the same at every grid side.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Contours.h"
#include "FieldArrows.h"
#include "PixelCanvas.h"
#include "ProbeSet.h"

namespace kestrum {

constexpr std::uint32_t OverlayLight = 0xffffffffu;
constexpr std::uint32_t OverlayDark = 0xff000000u;

// A picture to draw over: `side` x `side` pixels from `pixels`, row-major with `pixelsPerRow`
// words a row (0xFFRRGGBB words). Nothing outside the square is touched.
struct OverlayTarget {
    std::uint32_t* pixels = nullptr;
    int pixelsPerRow = 0;
    int side = 0;
};

// The width of a line and the size of a label's font pixel: one pixel for every whole 202
// pixels of the side, at least one. The outline adds as much again on each side.
int OverlayPenWidth(int side);

// Where a line's label goes: the text, and the box it takes (the text with a margin of one
// pen width), in pixels of the picture.
struct ContourLabel {
    int line = 0;
    std::string text;
    int textLeft = 0;
    int textTop = 0;
    int boxLeft = 0;
    int boxTop = 0;
    int boxWidth = 0;
    int boxHeight = 0;
};

// The text of a level's label: three significant digits ("0.25", "0.0833").
std::string ContourLabelText(double level);

// Places at most one label on each line of `contours` for a picture `side` pixels wide: on the
// stretch of the line that runs most nearly horizontal, with the whole box inside the picture,
// clear of the other labels and of the other lines. A line too short for its label, or with no
// such stretch, gets none.
struct LabelPlacementWork {
    // Which line each cell is drawn over.
    std::vector<int> occupancy;
    // Lengths along one line.
    std::vector<double> lengths;
    // Places along one line to try, with how far each strays from horizontal.
    std::vector<std::pair<double, double>> candidates;
};
// The labels' decimal point is `decimalMark` (',' in a window shown in German; files and exported
// pictures keep '.'); both marks are as wide, so the places do not depend on it.
void PlaceContourLabels(const ContourSet& contours, int side, std::vector<ContourLabel>& labels,
                        LabelPlacementWork& work, char decimalMark = '.');

// Working room of DrawContourLines, kept by the caller between calls.
struct ContourStrokeWork {
    // What lies under the labels' boxes.
    std::vector<std::uint32_t> saved;
    // The runs of the core pen's places, line after line: the outline's places are the same
    // moved up and left, so both passes fill the runs found once.
    std::vector<PressRun> runs;
    // Where each line's runs end in `runs`, and whether its outline may be drawn from them.
    std::vector<int> lineRunsEnd;
    std::vector<unsigned char> outlineFromRuns;
};

// The lines, with the labels placed for this side; each label cuts its line.
void DrawContourLines(const ContourSet& contours, const std::vector<ContourLabel>& labels,
                      const OverlayTarget& target, ContourStrokeWork& work);

// The arrows: a shaft from the middle of its cell to the tip, and a head of two strokes.
void DrawFieldArrows(const std::vector<FieldArrow>& arrows, const OverlayTarget& target);
// The same for arrows of a grid of `gridSide` cells a side.
void DrawFieldArrows(const std::vector<FieldArrow>& arrows, int gridSide,
                     const OverlayTarget& target);

// The probes: a small square ring around each probe's cell and its number beside it (above and
// to the right, or wherever it stays inside the picture), light on a dark outline.
void DrawProbeMarks(const std::vector<Probe>& probes, const OverlayTarget& target);

// Everything one picture's overlays need, kept from paint to paint so that drawing them again
// allocates nothing once the sizes have settled.
class PictureOverlayWork {
public:
    // Traces and draws the lines of `potential` at `levelCount` levels, labelled with
    // `decimalMark` as the decimal point.
    void DrawContours(const float* potential, int levelCount, const OverlayTarget& target,
                      char decimalMark = '.');
    // The same for a potential of `gridSide` x `gridSide` cells.
    void DrawContours(const float* potential, int gridSide, int levelCount,
                      const OverlayTarget& target, char decimalMark = '.');
    // Draws the arrows of the field of `potential`, whose largest strength is `fieldMaximum`.
    void DrawArrows(const float* potential, float fieldMaximum, const OverlayTarget& target);
    // The same for a potential of `gridSide` x `gridSide` cells; `fieldMaximum` is at that side.
    void DrawArrows(const float* potential, int gridSide, float fieldMaximum,
                    const OverlayTarget& target);

    const ContourSet& Contours() const { return m_contours; }
    const std::vector<ContourLabel>& Labels() const { return m_labels; }
    const std::vector<FieldArrow>& Arrows() const { return m_arrows; }

private:
    ContourSet m_contours;
    std::vector<ContourLabel> m_labels;
    LabelPlacementWork m_placement;
    ContourStrokeWork m_stroke;
    std::vector<FieldArrow> m_arrows;
};

}  // namespace kestrum
