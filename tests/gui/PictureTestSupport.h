// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the picture tests: the switches, window sizes, and the
// colours a picture must show, worked out from the grids.
#pragma once

#include <QImage>
#include <QMdiSubWindow>
#include <QSettings>

#include <memory>
#include <string_view>

#include "ColourLegend.h"
#include "CommandIds.h"
#include "ExactPotential.h"
#include "GuiTestSupport.h"
#include "ImageFill.h"
#include "Palette.h"

// Every test starts with the switches as a new user has them: the choices live in this test
// program's own settings.
inline void ForgetPictureChoices() {
    QSettings().remove(QStringLiteral("Pictures"));
}

// Gives a view's client area the size asked for, by resizing its frame.
inline void ResizeClient(View* view, const QSize& client) {
    QMdiSubWindow* frame = view->ParentFrame();
    frame->resize(frame->size() + client - view->size());
    QCoreApplication::processEvents();
}

// The colour the palette gives cell (x, y) of a 202 x 202 grid.
inline QRgb CellColour(const float* grid, int palette, int x, int y) {
    return kestrum::ToRgb32(kestrum::Palette(palette).ColorOf(grid[x * kestrum::FineGridSize + y]));
}

// Pixels of `picture` (a square within `image`) that do not show the cell under them by
// nearest neighbour: pixel p of a side S shows cell p * 202 / S.
inline int MismatchesWithGrid(const QImage& image, const QRect& picture, const float* grid,
                              int palette) {
    int mismatches = 0;
    const int side = picture.width();
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            const QRgb expected = CellColour(grid, palette, px * kestrum::FineGridSize / side,
                                             py * kestrum::FineGridSize / side);
            if (image.pixel(picture.left() + px, picture.top() + py) != expected) ++mismatches;
        }
    }
    return mismatches;
}

// A potential that shows every bucket of every palette: a ramp from 0 at the left to 1 at the
// right, with the wall rows as they are.
inline void FillWithRamp(float* grid) {
    for (int x = 0; x < kestrum::FineGridSize; ++x) {
        for (int y = 0; y < kestrum::FineGridSize; ++y)
            grid[x * kestrum::FineGridSize + y] = static_cast<float>(x + y % 7) / 207.0f;
    }
}

// The exact potential of the simulation's charges and walls as they stand, solved apart from the
// program by a solver of its own.
inline std::unique_ptr<kestrum::FineGrid> EngineExactSolve(const kestrum::Simulation& simulation) {
    kestrum::ExactSolver solver;
    kestrum::CoarseGrid coarse{};
    solver.Solve(simulation, coarse);
    auto fine = std::make_unique<kestrum::FineGrid>();
    simulation.InterpolateFine(coarse.data(), fine->data());
    return fine;
}

// Both image windows open on a settled potential, with nothing running.
inline void OpenImageWindows(ProgramFixture& program) {
    program.convergeRelaxation();
    QVERIFY(program.app->Router().Execute(ID_SIMULATION_CALC_POTENTIAL));
    QVERIFY(program.app->Router().Execute(ID_SIMULATION_CALC_FIELD));
    QVERIFY(program.app->Router().Execute(ID_ACCEL_STOP));
    QVERIFY(g_pPotentialView && g_pFieldView);
}

// The legend as it must appear at the bottom of a picture `width` pixels wide, with `title`
// above its band when one is given.
inline QImage ExpectedLegend(int palette, double maximum, int width, int textScale,
                             std::string_view title = {}) {
    QImage legend(width, kestrum::LegendHeightOf(!title.empty()) * textScale, QImage::Format_RGB32);
    kestrum::DrawColourLegend(kestrum::Palette(palette), maximum, width, textScale,
                              reinterpret_cast<std::uint32_t*>(legend.bits()),
                              static_cast<int>(legend.bytesPerLine() / 4), '.', title);
    return legend;
}
