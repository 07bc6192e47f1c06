// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureOverlays.h"

#include <algorithm>
#include <cmath>

#include "BoxCells.h"
#include "ColourLegend.h"
#include "NumberText.h"
#include "PixelCanvas.h"
#include "PixelFont.h"
#include "Simulation.h"

namespace kestrum {

namespace {

// A stroke's outline reaches this many pen widths past its core on each side.
constexpr int kOutlineWidths = 1;
// A line carries a label only when it is at least this many label boxes long, so the label
// never takes most of a short loop.
constexpr double kLineLengthPerLabel = 3.0;
// Candidate places along a line are this share of the label's box width apart.
constexpr double kCandidateSpacing = 0.25;
// Blank pen widths kept between two labels.
constexpr int kLabelGap = 2;
// An arrow's head: its strokes' length as a share of the arrow's, within these bounds in
// cells, and their angle to the shaft.
constexpr double kHeadShare = 0.4;
constexpr double kHeadShortest = 1.5;
constexpr double kHeadLongest = 4.0;
constexpr double kHeadAngle = 0.5235987755982988;  // 30 degrees
// A probe's ring lies this many cells either side of the middle of its cell.
constexpr double kProbeRingCells = 2.5;

// Pixels a cell of a fine grid of `gridSide` cells a side takes in a picture `side` pixels wide:
// the box's 202 pixels fill the picture.
double PixelsPerCell(int side, int gridSide = FineGridSize) {
    return static_cast<double>(side) / FineGridSize * BoxPixelsPerFineCell(gridSide);
}

PixelPoint ToPixels(double cellX, double cellY, double scale) {
    return {(cellX + 0.5) * scale, (cellY + 0.5) * scale};
}

PixelCanvas CanvasOf(const OverlayTarget& target) {
    return {target.pixels, target.pixelsPerRow, target.side, target.side};
}

void StrokeContour(const PixelCanvas& canvas, const ContourSet& contours, const ContourLine& line,
                   int width, std::uint32_t colour) {
    const double scale = PixelsPerCell(canvas.width, contours.gridSide);
    const ContourPoint* points = contours.PointsOf(line);
    // One colour for the whole line, so its presses are joined across its short segments.
    PenPresses presses(canvas, width, colour);
    for (int k = 0; k + 1 < line.pointCount; ++k) {
        presses.StrokeUpTo(ToPixels(points[k].x, points[k].y, scale),
                           ToPixels(points[k + 1].x, points[k + 1].y, scale));
    }
    const ContourPoint& last = points[line.pointCount - 1];
    if (line.closed) {
        presses.StrokeUpTo(ToPixels(last.x, last.y, scale),
                           ToPixels(points[0].x, points[0].y, scale));
    } else {
        presses.Press(ToPixels(last.x, last.y, scale));
    }
}

// floor() for the pixel coordinates of a line, which lie well within the range of int.
inline int FloorToInt(double value) {
    const int truncated = static_cast<int>(value);
    return truncated - (value < truncated ? 1 : 0);
}

// The runs of the places where StrokeContour presses a pen `pen` pixels wide along `line`,
// found as PenPresses joins them, appended to `runs`. A pen `outlineWidth` pixels wide is
// placed (outlineWidth - pen) / 2 pixels further up and left at every press, as long as the
// subtractions of the pens' offsets are exact, which they are at least the wider pen's offset
// from the top-left corner. True when the wider pen's places are the narrower's moved at every
// press (so the outline may be drawn from these runs), false when the outline must be stroked
// by itself.
bool GatherCoreRuns(const ContourSet& contours, const ContourLine& line, double scale, int pen,
                    int outlineWidth, std::vector<PressRun>& runs) {
    const double offset = pen / 2.0 - 0.5;
    const double outlineOffset = outlineWidth / 2.0 - 0.5;
    const ContourPoint* points = contours.PointsOf(line);
    bool exact = true;
    bool open = false;
    PressRun run;
    const int shift = (outlineWidth - pen) / 2;
    const auto press = [&](double x, double y) {
        const int left = FloorToInt(x - offset);
        const int top = FloorToInt(y - offset);
        // Near the top or left edge the subtractions may round, and are checked.
        if (!(x >= outlineOffset && y >= outlineOffset) &&
            (FloorToInt(x - outlineOffset) != left - shift ||
             FloorToInt(y - outlineOffset) != top - shift))
            exact = false;
        if (open) {
            if (run.Join(left, top)) return;
            runs.push_back(run);
        }
        open = true;
        run = {left, top, left, top};
    };
    // As PenPresses::StrokeUpTo steps: a step of at most a pixel needs only its first press.
    const auto strokeUpTo = [&](PixelPoint from, PixelPoint to) {
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        const double longer = std::max(std::fabs(dx), std::fabs(dy));
        if (!(longer < 1.0e6)) return;
        if (longer <= 1.0) {
            press(from.x, from.y);
            return;
        }
        const int steps = static_cast<int>(std::ceil(longer));
        const double stepX = dx / steps;
        const double stepY = dy / steps;
        for (int k = 0; k < steps; ++k) press(from.x + stepX * k, from.y + stepY * k);
    };
    PixelPoint previous = ToPixels(points[0].x, points[0].y, scale);
    for (int k = 1; k < line.pointCount; ++k) {
        const PixelPoint current = ToPixels(points[k].x, points[k].y, scale);
        strokeUpTo(previous, current);
        previous = current;
    }
    if (line.closed) {
        strokeUpTo(previous, ToPixels(points[0].x, points[0].y, scale));
    } else {
        press(previous.x, previous.y);
    }
    if (open) runs.push_back(run);
    return exact;
}

// Light text on a dark outline one pen width wide.
void DrawOutlinedText(const OverlayTarget& target, const std::string& text, int left, int top,
                      int pen) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0) continue;
            DrawText(text, left + dx * pen, top + dy * pen, pen, OverlayDark, target.pixels,
                     target.pixelsPerRow, target.side, target.side);
        }
    }
    DrawText(text, left, top, pen, OverlayLight, target.pixels, target.pixelsPerRow, target.side,
             target.side);
}

// The occupancy grid's cell under a point of a line: the box pixel the point is drawn in. The
// grid has a cell for each box pixel whatever the side of the grid the line was traced on, so
// a finer grid's labels are placed as quickly, and by the same rule, as the 202 x 202 grid's.
int CellOf(double coordinate, double boxPixelsPerCell) {
    return std::clamp(static_cast<int>(std::floor((coordinate + 0.5) * boxPixelsPerCell)), 0,
                      FineGridSize - 1);
}

// Marks the cells a line is drawn over with its number (from 1); a cell two lines cross is
// marked -1.
void MarkLine(std::vector<int>& occupancy, const ContourSet& contours, int lineIndex) {
    const ContourLine& line = contours.lines[lineIndex];
    const ContourPoint* points = contours.PointsOf(line);
    const int mark = lineIndex + 1;
    const double perCell = BoxPixelsPerFineCell(contours.gridSide);
    const auto markAt = [&](double x, double y) {
        int& cell = occupancy[static_cast<std::size_t>(CellOf(x, perCell)) * FineGridSize +
                              CellOf(y, perCell)];
        cell = (cell == 0 || cell == mark) ? mark : -1;
    };
    for (int k = 0; k < line.pointCount; ++k) {
        markAt(points[k].x, points[k].y);
        const int next = k + 1 < line.pointCount ? k + 1 : (line.closed ? 0 : -1);
        if (next >= 0)
            markAt((points[k].x + points[next].x) / 2.0, (points[k].y + points[next].y) / 2.0);
    }
}

// A line as a path measured in pixels.
class LinePath {
public:
    // `lengths` holds the length up to each point; it is the caller's, so it keeps its room.
    LinePath(const ContourSet& contours, const ContourLine& line, double scale,
             std::vector<double>& lengths)
        : m_points(contours.PointsOf(line)),
          m_count(line.pointCount),
          m_closed(line.closed),
          m_scale(scale),
          m_lengthTo(lengths) {
        m_lengthTo.clear();
        m_lengthTo.push_back(0.0);
        const int segments = m_closed ? m_count : m_count - 1;
        for (int k = 0; k < segments; ++k) {
            const ContourPoint& a = m_points[k];
            const ContourPoint& b = m_points[k + 1 < m_count ? k + 1 : 0];
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            m_lengthTo.push_back(m_lengthTo.back() + std::sqrt(dx * dx + dy * dy) * scale);
        }
    }

    double Length() const { return m_lengthTo.back(); }
    bool Closed() const { return m_closed; }

    // The point at `distance` pixels along the path (taken round a closed one).
    PixelPoint At(double distance) const {
        const double total = Length();
        if (m_closed && total > 0.0) {
            distance = std::fmod(distance, total);
            if (distance < 0.0) distance += total;
        }
        distance = std::clamp(distance, 0.0, total);
        const auto after = std::upper_bound(m_lengthTo.begin(), m_lengthTo.end(), distance);
        const int segment = std::clamp(static_cast<int>(after - m_lengthTo.begin()) - 1, 0,
                                       static_cast<int>(m_lengthTo.size()) - 2);
        const double span = m_lengthTo[segment + 1] - m_lengthTo[segment];
        const double t = span > 0.0 ? (distance - m_lengthTo[segment]) / span : 0.0;
        const ContourPoint& a = m_points[segment];
        const ContourPoint& b = m_points[segment + 1 < m_count ? segment + 1 : 0];
        return ToPixels(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, m_scale);
    }

private:
    const ContourPoint* m_points;
    int m_count;
    bool m_closed;
    double m_scale;
    std::vector<double>& m_lengthTo;
};

}  // namespace

int OverlayPenWidth(int side) {
    return std::max(1, side / FineGridSize);
}

std::string ContourLabelText(double level) {
    return LegendLabel(level);
}

void PlaceContourLabels(const ContourSet& contours, int side, std::vector<ContourLabel>& labels,
                        LabelPlacementWork& work, char decimalMark) {
    labels.clear();
    if (side <= 0 || contours.lines.empty()) return;
    const double scale = PixelsPerCell(side, contours.gridSide);
    // The occupancy grid's cells are box pixels.
    const double boxScale = PixelsPerCell(side);
    const int pen = OverlayPenWidth(side);
    std::vector<int>& occupancy = work.occupancy;
    occupancy.assign(FineCells, 0);
    const int lineCount = static_cast<int>(contours.lines.size());
    for (int index = 0; index < lineCount; ++index) MarkLine(occupancy, contours, index);

    const auto clearOfOthers = [&](const ContourLabel& label, int mark) {
        if (label.boxLeft < 0 || label.boxTop < 0 || label.boxLeft + label.boxWidth > side ||
            label.boxTop + label.boxHeight > side)
            return false;
        const int gap = kLabelGap * pen;
        for (const ContourLabel& other : labels) {
            if (label.boxLeft < other.boxLeft + other.boxWidth + gap &&
                other.boxLeft < label.boxLeft + label.boxWidth + gap &&
                label.boxTop < other.boxTop + other.boxHeight + gap &&
                other.boxTop < label.boxTop + label.boxHeight + gap)
                return false;
        }
        // Box pixels are side / 202 pixels; the box covers those its pixels fall in.
        const int cellLeft = static_cast<int>(label.boxLeft / boxScale);
        const int cellRight = static_cast<int>((label.boxLeft + label.boxWidth - 1) / boxScale);
        const int cellTop = static_cast<int>(label.boxTop / boxScale);
        const int cellBottom = static_cast<int>((label.boxTop + label.boxHeight - 1) / boxScale);
        for (int x = cellLeft; x <= std::min(cellRight, FineGridSize - 1); ++x) {
            for (int y = cellTop; y <= std::min(cellBottom, FineGridSize - 1); ++y) {
                const int cell = occupancy[x * FineGridSize + y];
                if (cell != 0 && cell != mark) return false;
            }
        }
        return true;
    };

    // Each candidate: how far the stretch strays from horizontal, and where it is.
    std::vector<std::pair<double, double>>& candidates = work.candidates;
    for (int index = 0; index < lineCount; ++index) {
        const ContourLine& line = contours.lines[index];
        if (line.pointCount < 2) continue;
        ContourLabel label;
        label.line = index;
        label.text = WithDecimalMark(ContourLabelText(contours.levels[line.level]), decimalMark);
        const int textWidth = TextWidth(label.text, pen);
        const int textHeight = GlyphHeight * pen;
        label.boxWidth = textWidth + 2 * pen;
        label.boxHeight = textHeight + 2 * pen;
        const LinePath path(contours, line, scale, work.lengths);
        if (path.Length() < kLineLengthPerLabel * label.boxWidth) continue;

        // The slant of the stretch a label would cover, at places a fraction of a box apart;
        // the flattest comes first, and of equally flat ones the first along the line.
        const double half = label.boxWidth / 2.0;
        const double step = std::max(1.0, kCandidateSpacing * label.boxWidth);
        const double first = path.Closed() ? 0.0 : half;
        const double last = path.Closed() ? path.Length() - step / 2.0 : path.Length() - half;
        candidates.clear();
        for (double distance = first; distance <= last; distance += step) {
            const PixelPoint before = path.At(distance - half);
            const PixelPoint after = path.At(distance + half);
            // Rises with the angle from horizontal, without the angle itself.
            const double across = std::fabs(after.x - before.x);
            const double down = std::fabs(after.y - before.y);
            const double slant = across + down > 0.0 ? down / (across + down) : 1.0;
            candidates.emplace_back(slant, distance);
        }
        std::sort(candidates.begin(), candidates.end());
        for (const auto& [slant, distance] : candidates) {
            const PixelPoint centre = path.At(distance);
            label.textLeft = static_cast<int>(std::floor(centre.x - textWidth / 2.0 + 0.5));
            label.textTop = static_cast<int>(std::floor(centre.y - textHeight / 2.0 + 0.5));
            label.boxLeft = label.textLeft - pen;
            label.boxTop = label.textTop - pen;
            if (clearOfOthers(label, index + 1)) {
                labels.push_back(label);
                break;
            }
        }
    }
}

void DrawContourLines(const ContourSet& contours, const std::vector<ContourLabel>& labels,
                      const OverlayTarget& target, ContourStrokeWork& work) {
    if (target.side <= 0) return;
    const int pen = OverlayPenWidth(target.side);
    const int outlineWidth = pen * (1 + 2 * kOutlineWidths);
    const int outlineShift = pen * kOutlineWidths;
    // What lies under the labels' boxes is kept, so the lines can be cut there.
    std::vector<std::uint32_t>& saved = work.saved;
    saved.clear();
    for (const ContourLabel& label : labels) {
        for (int y = label.boxTop; y < label.boxTop + label.boxHeight; ++y) {
            const std::uint32_t* row =
                target.pixels + static_cast<long long>(y) * target.pixelsPerRow;
            saved.insert(saved.end(), row + label.boxLeft, row + label.boxLeft + label.boxWidth);
        }
    }
    const PixelCanvas canvas = CanvasOf(target);
    const double scale = PixelsPerCell(target.side, contours.gridSide);
    work.runs.clear();
    work.lineRunsEnd.clear();
    work.outlineFromRuns.clear();
    for (const ContourLine& line : contours.lines) {
        const bool exact = GatherCoreRuns(contours, line, scale, pen, outlineWidth, work.runs);
        work.lineRunsEnd.push_back(static_cast<int>(work.runs.size()));
        work.outlineFromRuns.push_back(exact ? 1 : 0);
    }
    // Every outline before any core, so where two lines come close both cores stay whole.
    const int lineCount = static_cast<int>(contours.lines.size());
    int begin = 0;
    for (int index = 0; index < lineCount; ++index) {
        const int end = work.lineRunsEnd[index];
        if (work.outlineFromRuns[index]) {
            for (int k = begin; k < end; ++k) {
                const PressRun& run = work.runs[k];
                FillRectangle(canvas, run.left - outlineShift, run.top - outlineShift,
                              run.right - run.left + outlineWidth,
                              run.bottom - run.top + outlineWidth, OverlayDark);
            }
        } else {
            StrokeContour(canvas, contours, contours.lines[index], outlineWidth, OverlayDark);
        }
        begin = end;
    }
    for (const PressRun& run : work.runs) {
        FillRectangle(canvas, run.left, run.top, run.right - run.left + pen,
                      run.bottom - run.top + pen, OverlayLight);
    }
    std::size_t next = 0;
    for (const ContourLabel& label : labels) {
        for (int y = label.boxTop; y < label.boxTop + label.boxHeight; ++y) {
            std::uint32_t* row = target.pixels + static_cast<long long>(y) * target.pixelsPerRow;
            std::copy(saved.begin() + static_cast<long long>(next),
                      saved.begin() + static_cast<long long>(next + label.boxWidth),
                      row + label.boxLeft);
            next += static_cast<std::size_t>(label.boxWidth);
        }
        DrawOutlinedText(target, label.text, label.textLeft, label.textTop, pen);
    }
}

void DrawFieldArrows(const std::vector<FieldArrow>& arrows, const OverlayTarget& target) {
    DrawFieldArrows(arrows, FineGridSize, target);
}

void DrawFieldArrows(const std::vector<FieldArrow>& arrows, int gridSide,
                     const OverlayTarget& target) {
    if (target.side <= 0) return;
    const double scale = PixelsPerCell(target.side, gridSide);
    // The heads are sized in box pixels, so they look the same at every grid side.
    const double boxScale = PixelsPerCell(target.side);
    const double boxPixelsPerCell = BoxPixelsPerFineCell(gridSide);
    const int pen = OverlayPenWidth(target.side);
    const PixelCanvas canvas = CanvasOf(target);
    const double cosine = std::cos(kHeadAngle);
    const double sine = std::sin(kHeadAngle);
    for (const int width : {pen * (1 + 2 * kOutlineWidths), pen}) {
        const std::uint32_t colour = width == pen ? OverlayLight : OverlayDark;
        for (const FieldArrow& arrow : arrows) {
            const PixelPoint tail = ToPixels(arrow.cellX, arrow.cellY, scale);
            const double length = arrow.length * scale;
            const PixelPoint tip{tail.x + arrow.directionX * length,
                                 tail.y + arrow.directionY * length};
            StrokeLine(canvas, tail, tip, width, colour);
            const double head = std::clamp(kHeadShare * (arrow.length * boxPixelsPerCell),
                                           kHeadShortest, kHeadLongest) *
                                boxScale;
            // The head's strokes run back from the tip, turned either way from the shaft.
            for (const double turn : {sine, -sine}) {
                const double backX = -(arrow.directionX * cosine - arrow.directionY * turn);
                const double backY = -(arrow.directionX * turn + arrow.directionY * cosine);
                StrokeLine(canvas, tip, {tip.x + backX * head, tip.y + backY * head}, width,
                           colour);
            }
        }
    }
}

void DrawProbeMarks(const std::vector<Probe>& probes, const OverlayTarget& target) {
    if (target.side <= 0) return;
    const double scale = PixelsPerCell(target.side);
    const int pen = OverlayPenWidth(target.side);
    const PixelCanvas canvas = CanvasOf(target);
    // The ring keeps the probe's own cell and its neighbours clear, so the colour under the
    // probe stays visible.
    const double reach = kProbeRingCells * scale;
    for (const int width : {pen * (1 + 2 * kOutlineWidths), pen}) {
        const std::uint32_t colour = width == pen ? OverlayLight : OverlayDark;
        for (const Probe& probe : probes) {
            const PixelPoint centre = ToPixels(probe.x, probe.y, scale);
            const PixelPoint corners[] = {{centre.x - reach, centre.y - reach},
                                          {centre.x + reach, centre.y - reach},
                                          {centre.x + reach, centre.y + reach},
                                          {centre.x - reach, centre.y + reach}};
            for (int k = 0; k < 4; ++k)
                StrokeLine(canvas, corners[k], corners[(k + 1) % 4], width, colour);
        }
    }
    for (const Probe& probe : probes) {
        const std::string text = std::to_string(probe.number);
        const PixelPoint centre = ToPixels(probe.x, probe.y, scale);
        const int textWidth = TextWidth(text, pen);
        const int textHeight = GlyphHeight * pen;
        const int gap = static_cast<int>(std::ceil(reach)) + 2 * pen;
        int left = static_cast<int>(std::floor(centre.x)) + gap;
        int top = static_cast<int>(std::floor(centre.y)) - gap - textHeight;
        // Near the right wall or the top wall the number goes to the other side.
        if (left + textWidth + pen > target.side)
            left = static_cast<int>(std::floor(centre.x)) - gap - textWidth;
        if (top - pen < 0) top = static_cast<int>(std::floor(centre.y)) + gap;
        DrawOutlinedText(target, text, left, top, pen);
    }
}

void PictureOverlayWork::DrawContours(const float* potential, int levelCount,
                                      const OverlayTarget& target, char decimalMark) {
    DrawContours(potential, FineGridSize, levelCount, target, decimalMark);
}

void PictureOverlayWork::DrawContours(const float* potential, int gridSide, int levelCount,
                                      const OverlayTarget& target, char decimalMark) {
    TraceContours(potential, gridSide, levelCount, m_contours);
    PlaceContourLabels(m_contours, target.side, m_labels, m_placement, decimalMark);
    DrawContourLines(m_contours, m_labels, target, m_stroke);
}

void PictureOverlayWork::DrawArrows(const float* potential, float fieldMaximum,
                                    const OverlayTarget& target) {
    DrawArrows(potential, FineGridSize, fieldMaximum, target);
}

void PictureOverlayWork::DrawArrows(const float* potential, int gridSide, float fieldMaximum,
                                    const OverlayTarget& target) {
    FieldArrowsOf(potential, gridSide, fieldMaximum, m_arrows);
    DrawFieldArrows(m_arrows, gridSide, target);
}

}  // namespace kestrum
