// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImagePictureView.h"

#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ColourLegend.h"
#include "ContextMenuOpener.h"
#include "FramePacer.h"
#include "GridPicture.h"
#include "ImageFill.h"
#include "Palette.h"
#include "PaletteSource.h"
#include "ReadOutText.h"
#include "ShownNumber.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

// How much taller the view must be to hold `rows` rows of legend under a picture laid out so.
int LegendGrowth(const PictureLayout& layout, int rows) {
    if (layout.picture.isEmpty()) return rows;
    return qRound(rows * layout.picture.width() / (FineGridSize * layout.unitsPerPixel));
}

int LegendRows(const PictureOptions& options) {
    return options.showLegend ? LegendHeightOf(options.unitsInPictures) : 0;
}

}  // namespace

ImagePictureView::ImagePictureView(const PaletteSource& palette, const PictureOptions& options,
                                   QMenu* popupMenu, PopupRule popupRule, Overlay overlay,
                                   QWidget* parent)
    : View(parent),
      m_palette(palette),
      m_options(options),
      m_popupRule(popupRule),
      m_overlay(overlay),
      m_pRepaintPacer(new FramePacer(this, [this] { repaint(); })),
      m_pReadOutPacer(new FramePacer(this, [this] { RefreshReadOut(); })) {
    // The whole client area is painted in one copy; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (popupMenu) {
        m_pMenuOpener = new ContextMenuOpener(this, popupMenu);
        m_pMenuOpener->SetEnabled(PopupOpens());
    }
    setMouseTracking(options.readOut);
}

bool ImagePictureView::OverlayShown() const {
    return m_overlay == Overlay::EquipotentialLines ? m_options.equipotentialLines
                                                    : m_options.fieldArrows;
}

bool ImagePictureView::PopupOpens() const {
    return m_popupRule == PopupRule::Always || m_options.exportCommands || OverlayShown();
}

bool ImagePictureView::ComposedOnCanvas() const {
    return m_options.scaleToWindow || m_options.showLegend || OverlayShown();
}

QString ImagePictureView::OverlayDescription() const {
    if (!OverlayShown()) return QString();
    if (m_overlay == Overlay::EquipotentialLines)
        return tr(", with equipotential lines at %1 levels").arg(m_options.contourLevels);
    return tr(", with arrows along the field");
}

std::string ImagePictureView::LegendTitleInFiles() const {
    return m_options.unitsInPictures ? std::string(EnglishLegendTitle()) : std::string();
}

bool ImagePictureView::LegendTitled() const {
    return m_options.showLegend && m_options.unitsInPictures;
}

PictureLayout ImagePictureView::Layout() const {
    return LayOutPicture(size(), devicePixelRatio(), m_options.scaleToWindow, m_options.showLegend,
                         LegendTitled());
}

void ImagePictureView::SetPictureOptions(const PictureOptions& options) {
    const PictureLayout before = Layout();
    const int rowsBefore = LegendRows(m_options);
    const int rowsAfter = LegendRows(options);
    m_options = options;
    // The frame grows or shrinks by what the legend (and its title) gained or lost.
    if (rowsAfter != rowsBefore) {
        const int growth = LegendGrowth(before, std::abs(rowsAfter - rowsBefore));
        GrowFrame(rowsAfter > rowsBefore ? growth : -growth);
    }
    if (m_pMenuOpener) m_pMenuOpener->SetEnabled(PopupOpens());
    setMouseTracking(options.readOut);
    if (!options.readOut) ShowReadOut(QString());
    UpdateDescription();
    update();
}

void ImagePictureView::FitFrameToLegend() {
    if (m_options.showLegend) GrowFrame(LegendRows(m_options));
}

void ImagePictureView::GrowFrame(int pixels) {
    QMdiSubWindow* frame = ParentFrame();
    // A maximised window keeps the room it has; the picture makes way for the legend.
    if (!frame || pixels == 0 || frame->isMaximized() || frame->isMinimized()) return;
    frame->resize(frame->width(), frame->height() + pixels);
}

QString ImagePictureView::ReadOutAt(const QPointF& point) const {
    const PictureLayout layout = Layout();
    if (layout.OnPicture(point)) {
        const QPoint cell = layout.BoxPixelAt(point);
        QString text = PositionText(cell) + QStringLiteral(": ") + CellReadOut(cell.x(), cell.y());
        if (m_options.unitsInPictures) text += UnitsText();
        if (OutOfDate()) text += QStringLiteral("; ") + OutOfDateText();
        return text;
    }
    const int column = layout.LegendColumnAt(point);
    if (column < 0) return QString();
    const int size = PaletteSize(m_palette.GetPalette());
    const int t = layout.textScale;
    // The outline's columns belong to the band beside them.
    const int inside = std::clamp(column, t, std::max(t, layout.legend.width() - t - 1));
    const int band = LegendBandAt(size, layout.legend.width(), t, inside);
    if (band < 0) return QString();
    return LegendBandText(band, size, LegendMaximum(), Quantity());
}

void ImagePictureView::RedrawNow() {
    if (ComposedOnCanvas())
        m_pRepaintPacer->RunSoon();
    else
        repaint();
}

void ImagePictureView::RefreshResultState() {
    UpdateDescription();
    RefreshReadOut();
}

void ImagePictureView::paintEvent(QPaintEvent*) {
    m_pRepaintPacer->NoteRan();
    if (ComposedOnCanvas())
        PaintEnlargedOrWithLegend();
    else
        PaintGridPicture(*this, Grid(), m_palette.GetPalette());
    // A value under a pointer that stays put changes as the run goes on.
    if (m_bPointerInside && m_options.readOut) m_pReadOutPacer->RunSoon();
}

void ImagePictureView::RefreshReadOut() {
    if (m_bPointerInside && m_options.readOut) ShowReadOut(ReadOutAt(m_lastPointer));
}

void ImagePictureView::PaintEnlargedOrWithLegend() {
    const PictureLayout layout = Layout();
    if (layout.canvas.isEmpty()) return;
    if (m_canvas.size() != layout.canvas) {
        m_canvas = QImage(layout.canvas, QImage::Format_RGB32);
        m_paintedPicture = m_paintedLegend = QRect();
    }
    // The ground around the picture only needs painting when the picture moved.
    if (m_paintedPicture != layout.picture || m_paintedLegend != layout.legend) {
        m_canvas.fill(palette().color(QPalette::Window));
        m_paintedPicture = layout.picture;
        m_paintedLegend = layout.legend;
    }
    auto* pixels = reinterpret_cast<std::uint32_t*>(m_canvas.bits());
    const int perRow = static_cast<int>(m_canvas.bytesPerLine() / 4);
    const Palette colours(m_palette.GetPalette());
    if (!layout.picture.isEmpty()) {
        std::uint32_t* picture = pixels + layout.picture.top() * perRow + layout.picture.left();
        FillScaledPaletteImage(Grid(), colours, layout.picture.width(), picture, perRow);
        if (OverlayShown()) DrawOverlay({picture, perRow, layout.picture.width()});
    }
    if (!layout.legend.isEmpty()) {
        // On screen the labels take the user's decimal sign; exported pictures keep the point.
        DrawColourLegend(colours, LegendMaximum(), layout.legend.width(), layout.textScale,
                         pixels + layout.legend.top() * perRow + layout.legend.left(), perRow,
                         ShownDecimalMark(),
                         LegendTitled() ? LegendTitle().toStdString() : std::string());
    }
    m_canvas.setDevicePixelRatio(layout.unitsPerPixel);
    QPainter(this).drawImage(0, 0, m_canvas);
}

void ImagePictureView::mouseMoveEvent(QMouseEvent* event) {
    m_bPointerInside = true;
    m_lastPointer = event->position();
    m_pReadOutPacer->NoteRan();
    RefreshReadOut();
    View::mouseMoveEvent(event);
}

void ImagePictureView::leaveEvent(QEvent* event) {
    m_bPointerInside = false;
    ShowReadOut(QString());
    View::leaveEvent(event);
}

void ImagePictureView::ShowReadOut(const QString& text) {
    if (text == m_readOut) return;
    m_readOut = text;
    UpdateDescription();
    emit readOutChanged(text);
}

void ImagePictureView::UpdateDescription() {
    QString description = BaseDescription() + OverlayDescription();
    if (!m_readOut.isEmpty())
        description += QStringLiteral(". ") + m_readOut;
    else if (OutOfDate())
        description += QStringLiteral("; ") + OutOfDateText();
    if (accessibleDescription() != description) setAccessibleDescription(description);
}

QString ImagePictureView::AccessibleSummary() const {
    return GridPictureSummary(Grid(), m_palette.PaletteTitle()) + QLatin1Char(' ') +
           AccuracySummary() + QLatin1Char(' ') + accessibleDescription();
}
