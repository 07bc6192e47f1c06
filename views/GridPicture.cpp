// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridPicture.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ImageFill.h"
#include "Palette.h"
#include "ShownNumber.h"
#include "Simulation.h"

using namespace kestrum;

void PaintGridPicture(QWidget& view, const float* grid, int paletteIndex) {
    if (view.width() <= 0 || view.height() <= 0) return;
    // Outside the picture the client area shows the window's own background.
    QImage picture(view.size(), QImage::Format_RGB32);
    picture.fill(view.palette().color(QPalette::Window));
    // When the view is at least the grid's size, the cells are written straight into the picture's
    // rows, with the stride given in 32-bit pixels (bytesPerLine / 4). A smaller view instead gets
    // a full-size grid image drawn into it, and the painter clips whatever falls outside.
    if (picture.width() >= FineGridSize && picture.height() >= FineGridSize) {
        FillPaletteImage(grid, Palette(paletteIndex),
                         reinterpret_cast<std::uint32_t*>(picture.bits()),
                         static_cast<int>(picture.bytesPerLine() / 4));
    } else {
        QImage full(FineGridSize, FineGridSize, QImage::Format_RGB32);
        FillPaletteImage(grid, Palette(paletteIndex), reinterpret_cast<std::uint32_t*>(full.bits()),
                         static_cast<int>(full.bytesPerLine() / 4));
        QPainter(&picture).drawImage(0, 0, full);
    }
    // The finished frame reaches the view in one drawImage call from the off-screen picture.
    QPainter(&view).drawImage(0, 0, picture);
}

// One pass over all side x side cells finds the lowest and highest values that are numbers.
QString GridPictureSummary(const float* grid, int side, const QString& paletteTitle) {
    float lowest = std::numeric_limits<float>::infinity();
    float highest = -std::numeric_limits<float>::infinity();
    const long long cells = static_cast<long long>(side) * side;
    for (long long cell = 0; cell < cells; ++cell) {
        // Cells that are not numbers show in the first colour and have no value to report.
        if (std::isnan(grid[cell])) continue;
        lowest = std::min(lowest, grid[cell]);
        highest = std::max(highest, grid[cell]);
    }
    const QString palette =
        QCoreApplication::translate("GridPicture", "Palette: %1.").arg(paletteTitle);
    // When every cell is NaN, or side is 0, lowest stays +infinity and highest -infinity. The
    // comparison then fails and the summary reports that nothing has been computed yet.
    if (!(lowest <= highest))
        return palette + QLatin1Char(' ') +
               QCoreApplication::translate("GridPicture", "No values computed yet.");
    // Both ends are shown in 'g' form with 4 significant digits, e.g. 0.0123456 as 0.01235.
    return palette + QLatin1Char(' ') +
           QCoreApplication::translate("GridPicture",
                                       "Values from %1 to %2; the colours span 0 to 1.")
               .arg(ShownNumber(double(lowest), 'g', 4), ShownNumber(double(highest), 'g', 4));
}
