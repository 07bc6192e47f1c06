#include "GridPicture.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdint>

#include "ImageFill.h"
#include "Palette.h"
#include "Simulation.h"

void PaintGridPicture(QWidget& view, const float* grid, int paletteIndex) {
    if (view.width() <= 0 || view.height() <= 0) return;
    // Outside the picture the client area shows the window's own background.
    QImage picture(view.size(), QImage::Format_RGB32);
    picture.fill(view.palette().color(QPalette::Window));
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
    QPainter(&view).drawImage(0, 0, picture);
}
