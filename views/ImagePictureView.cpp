// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImagePictureView.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "BoxCells.h"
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

// How many times a second each picture window paints, once a second while it paints; switch it
// on with QT_LOGGING_RULES="kestrum.paint.debug=true" to measure the frame rate of a drag.
Q_LOGGING_CATEGORY(lcPaintRate, "kestrum.paint", QtWarningMsg)

// The middle of the box: display X 0, Y 0.
constexpr QPoint kBoxMiddle{100, 100};
// Cells a Shift+arrow moves the cursor.
constexpr int kLargeCursorStep = 10;

// How much taller the view must be to hold `rows` rows of legend under a picture laid out so.
int LegendGrowth(const PictureLayout& layout, int rows) {
    // With no picture each legend row counts as one pixel; otherwise rows scale by the picture's
    // width over FineGridSize * unitsPerPixel, so a 404-wide picture at unitsPerPixel 1 turns 12
    // rows into 12 * 404 / 202 = 24.
    if (layout.picture.isEmpty()) return rows;
    return qRound(rows * layout.picture.width() / (FineGridSize * layout.unitsPerPixel));
}

int LegendRows(const PictureOptions& options) {
    // Zero while the legend is off; otherwise the legend's height, which depends on whether Units
    // in Pictures adds its title.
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
    // The opener exists only when a menu was given, so every later SetEnabled call checks it for
    // null first.
    if (popupMenu) {
        m_pMenuOpener = new ContextMenuOpener(this, popupMenu);
        m_pMenuOpener->SetEnabled(PopupOpens());
    }
    // Mouse tracking is on only while the read-out is, so moves without a button reach
    // mouseMoveEvent only then.
    setMouseTracking(options.readOut);
}

bool ImagePictureView::OverlayShown() const {
    // Each view has one overlay kind, and only that kind's switch among the options counts.
    return m_overlay == Overlay::EquipotentialLines ? m_options.equipotentialLines
                                                    : m_options.fieldArrows;
}

bool ImagePictureView::PopupOpens() const {
    // Under WithPictureCommands the menu opens only while it would list something: the export
    // commands or this picture's overlay switch.
    return m_popupRule == PopupRule::Always || m_options.exportCommands || OverlayShown();
}

bool ImagePictureView::ComposedOnCanvas() const {
    // A finer grid is always fitted to the picture's pixels.
    return m_options.scaleToWindow || m_options.showLegend || OverlayShown() || ProbesShown() ||
           GridSide() != FineGridSize;
}

int ImagePictureView::GridIndexAt(int x, int y) const {
    const int side = GridSide();
    // Each box pixel axis is mapped to a grid cell separately, and the result is laid out x-major
    // to match Grid().
    return FineCellOfBoxPixel(x, side) * side + FineCellOfBoxPixel(y, side);
}

bool ImagePictureView::ProbesShown() const {
    // Needs SetProbes to have been called as well as the option switched on; an empty set draws
    // nothing.
    return m_options.probes && m_pProbes && !m_pProbes->Empty();
}

bool ImagePictureView::CursorShown() const {
    // Losing the focus hides the cursor without forgetting that a key moved it.
    return m_bCursorUsed && hasFocus();
}

QString ImagePictureView::OverlayDescription() const {
    // Empty while the overlay is off, so the description gains nothing.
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
    // Built afresh from the current size, pixel ratio and options on every call; callers take one
    // snapshot and use it throughout.
    return LayOutPicture(size(), devicePixelRatio(), m_options.scaleToWindow, m_options.showLegend,
                         LegendTitled());
}

void ImagePictureView::SetPictureOptions(const PictureOptions& options) {
    // Layout() reads m_options, so the old layout must be taken before the assignment; the growth
    // is scaled to the picture as it was.
    const PictureLayout before = Layout();
    const int rowsBefore = LegendRows(m_options);
    const int rowsAfter = LegendRows(options);
    m_options = options;
    // The frame grows or shrinks by what the legend (and its title) gained or lost.
    if (rowsAfter != rowsBefore) {
        // Example: switching the legend on takes rows from 0 to, say, 12, and the frame grows by
        // LegendGrowth(before, 12).
        const int growth = LegendGrowth(before, std::abs(rowsAfter - rowsBefore));
        GrowFrame(rowsAfter > rowsBefore ? growth : -growth);
    }
    // The export or overlay switches may have changed, and with them whether the menu has anything
    // to show.
    if (m_pMenuOpener) m_pMenuOpener->SetEnabled(PopupOpens());
    setMouseTracking(options.readOut);
    // ShowReadOut updates the description only when the read-out text changes, so
    // UpdateDescription runs as well for a changed overlay.
    RefreshReadOut();
    UpdateDescription();
    update();
}

void ImagePictureView::Introduce(const QString& objectName, const QString& title) {
    m_title = title;
    setObjectName(objectName);
    setAccessibleName(title);
    // A click makes it the active window, the one Copy Picture copies; like every picture
    // window it is reached by Tab too, so the keyboard and a screen reader get to it.
    setFocusPolicy(Qt::StrongFocus);
    // Sets the description and read-out only once the title and name are in place.
    RefreshResultState();
}

void ImagePictureView::OnInitialUpdate() {
    // Only a view inside an MDI sub-window has a caption to set.
    if (QMdiSubWindow* frame = ParentFrame()) frame->setWindowTitle(m_title);
    FitFrameToLegend();
}

void ImagePictureView::FitFrameToLegend() {
    // Passes the legend's row count straight on as pixels, without scaling it by the picture's
    // size as SetPictureOptions does.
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
    // The picture is tried first; LegendColumnAt gives a negative column for points on neither
    // picture nor legend.
    if (layout.OnPicture(point)) return CellText(layout.BoxPixelAt(point));
    const int column = layout.LegendColumnAt(point);
    if (column < 0) return QString();
    const int size = PaletteSize(m_palette.GetPalette());
    const int t = layout.textScale;
    // The outline's columns belong to the band beside them.
    const int inside = std::clamp(column, t, std::max(t, layout.legend.width() - t - 1));
    const int band = LegendBandAt(size, layout.legend.width(), t, inside);
    // A negative band means the column falls in no band, and no read-out is given.
    if (band < 0) return QString();
    return LegendBandText(band, size, LegendMaximum(), Quantity());
}

QString ImagePictureView::CellText(const QPoint& cell) const {
    // Built as position, ": ", value, then the units text if switched on and the out-of-date note
    // last.
    QString text = PositionText(cell) + QStringLiteral(": ") + CellReadOut(cell.x(), cell.y());
    if (m_options.unitsInPictures) text += UnitsText();
    if (OutOfDate()) text += QStringLiteral("; ") + OutOfDateText();
    return text;
}

void ImagePictureView::RedrawNow() {
    // The composed picture is the costly one, so its repaints go through the pacer; the plain
    // picture repaints at once.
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
    // Marks the paint as done for the repaint pacer, whether the pacer or Qt asked for it.
    m_pRepaintPacer->NoteRan();
    if (lcPaintRate().isDebugEnabled()) CountPaint();
    if (ComposedOnCanvas())
        PaintEnlargedOrWithLegend();
    else
        PaintGridPicture(*this, Grid(), m_palette.GetPalette());
    // Painted after the picture so the cursor lies over it.
    if (CursorShown()) PaintCursor();
    // A value under a pointer that stays put, or at the cursor, changes as the run goes on.
    if ((m_bPointerInside && m_options.readOut) || CursorShown()) m_pReadOutPacer->RunSoon();
}

QString ImagePictureView::CurrentReadOut() const {
    // The pointer counts only while it is inside and the pointer read-out is on.
    const bool pointer = m_bPointerInside && m_options.readOut;
    // The cursor wins when a key was used last or the pointer gives nothing; otherwise the
    // pointer's read-out is shown.
    if (CursorShown() && (m_bKeyboardLast || !pointer)) return CellText(m_cursor);
    if (pointer) return ReadOutAt(m_lastPointer);
    return QString();
}

void ImagePictureView::RefreshReadOut() {
    ShowReadOut(CurrentReadOut());
}

void ImagePictureView::PaintCursor() {
    const PictureLayout layout = Layout();
    if (layout.picture.isEmpty()) return;
    // A light square on a dark one around the cell shows on every palette; the cell itself stays
    // uncovered, so its colour can still be seen.
    const QRectF cell = layout.CellRect(m_cursor);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    const QPointF middle = cell.center();
    // The square reaches half a cell plus 3 from the middle, at least 4: a 2-wide cell gets an
    // 8-wide square, a 10-wide cell a 16-wide one.
    const qreal reach = std::max<qreal>(4.0, cell.width() / 2.0 + 3.0);
    const QRectF inner(middle.x() - reach, middle.y() - reach, 2 * reach, 2 * reach);
    // The 3-wide black line drawn first and the 1-wide white one over it give a white line edged
    // in black.
    painter.setPen(QPen(Qt::black, 3.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(inner);
    painter.setPen(QPen(Qt::white, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(inner);
}

void ImagePictureView::MoveCursorTo(const QPoint& cell) {
    // Clamped to box pixels 0 to FineGridSize - 1, whatever GridSide() is, since the cursor holds
    // a box pixel, not a grid cell.
    m_cursor = QPoint(std::clamp(cell.x(), 0, FineGridSize - 1),
                      std::clamp(cell.y(), 0, FineGridSize - 1));
    m_bCursorUsed = true;
    // A key used last puts the cursor's read-out ahead of the pointer's.
    m_bKeyboardLast = true;
    update();
    // The description takes the new value, which tells assistive technology to read it again.
    RefreshReadOut();
}

void ImagePictureView::keyPressEvent(QKeyEvent* event) {
    // Only these five modifiers are looked at; others the platform reports are dropped.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                              Qt::MetaModifier | Qt::KeypadModifier);
    // Keypad is dropped here so the arrows on the numeric keypad move the cursor like the others.
    const Qt::KeyboardModifiers shift = modifiers & ~Qt::KeypadModifier;
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
        case Qt::Key_Left:
            dx = -1;
            break;
        case Qt::Key_Right:
            dx = 1;
            break;
        case Qt::Key_Up:
            dy = -1;
            break;
        case Qt::Key_Down:
            dy = 1;
            break;
        default:
            break;
    }
    // Arrows move only with no modifier or Shift alone; with Ctrl, Alt or Meta they go on to View.
    if ((dx != 0 || dy != 0) && (shift == Qt::NoModifier || shift == Qt::ShiftModifier)) {
        // From the middle (100, 100), Shift+Left moves to (90, 100).
        const int step = shift == Qt::ShiftModifier ? kLargeCursorStep : 1;
        MoveCursorTo(m_cursor + QPoint(dx * step, dy * step));
        event->accept();
        return;
    }
    if (shift == Qt::NoModifier && event->key() == Qt::Key_Home) {
        MoveCursorTo(kBoxMiddle);
        event->accept();
        return;
    }
    if (shift == Qt::NoModifier && event->key() == Qt::Key_P && m_options.probes) {
        // The probe goes where the cursor is; a first P shows the cursor there too.
        if (!m_bCursorUsed) MoveCursorTo(m_cursor);
        emit probeRequested(m_cursor);
        event->accept();
        return;
    }
    // Keys not taken above, such as Tab, get their usual handling.
    View::keyPressEvent(event);
}

void ImagePictureView::mousePressEvent(QMouseEvent* event) {
    // Only Ctrl+left click asks for a probe, and only on the picture; other presses and clicks off
    // the picture go to View.
    if (m_options.probes && event->button() == Qt::LeftButton &&
        (event->modifiers() & Qt::ControlModifier)) {
        const PictureLayout layout = Layout();
        if (layout.OnPicture(event->position())) {
            // The probe is placed at the box pixel under the click, the same coordinates the
            // cursor uses.
            emit probeRequested(layout.BoxPixelAt(event->position()));
            event->accept();
            return;
        }
    }
    View::mousePressEvent(event);
}

void ImagePictureView::focusInEvent(QFocusEvent* event) {
    // Focus decides whether the cursor shows and whose read-out is given, so both are renewed, but
    // only once a key has used the cursor.
    if (m_bCursorUsed) {
        update();
        RefreshReadOut();
    }
    View::focusInEvent(event);
}

void ImagePictureView::focusOutEvent(QFocusEvent* event) {
    // Losing the focus hides the cursor, so the picture is repainted and the read-out falls back
    // to the pointer.
    if (m_bCursorUsed) {
        update();
        RefreshReadOut();
    }
    View::focusOutEvent(event);
}

void ImagePictureView::PaintEnlargedOrWithLegend() {
    const PictureLayout layout = Layout();
    if (layout.canvas.isEmpty()) return;
    // A new size needs a new canvas; forgetting the painted rectangles makes the next step fill
    // its ground.
    if (m_canvas.size() != layout.canvas) {
        m_canvas = QImage(layout.canvas, QImage::Format_RGB32);
        m_paintedPicture = m_paintedLegend = QRect();
    }
    // The ground around the picture only needs painting when the picture moved.
    if (m_paintedPicture != layout.picture || m_paintedLegend != layout.legend) {
        // The picture and legend are overwritten in full every paint; only the ground between them
        // is kept.
        m_canvas.fill(palette().color(QPalette::Window));
        m_paintedPicture = layout.picture;
        m_paintedLegend = layout.legend;
    }
    auto* pixels = reinterpret_cast<std::uint32_t*>(m_canvas.bits());
    // Rows of an RGB32 image may be padded, so the stride comes from bytesPerLine in 4-byte pixels
    // rather than the width.
    const int perRow = static_cast<int>(m_canvas.bytesPerLine() / 4);
    // The palette is read once per paint and shared by the picture and the legend.
    const Palette colours(m_palette.GetPalette());
    if (!layout.picture.isEmpty()) {
        // Points at the picture's top-left pixel, so the fill, overlay and probes all write into
        // the canvas with the canvas stride.
        std::uint32_t* picture = pixels + layout.picture.top() * perRow + layout.picture.left();
        FillScaledPaletteImage(Grid(), GridSide(), colours, layout.picture.width(), picture,
                               perRow);
        const OverlayTarget target{picture, perRow, layout.picture.width()};
        // The overlay and then the probe marks go onto the filled pixels, so they lie over the
        // picture in that order.
        if (OverlayShown()) DrawOverlay(target);
        if (ProbesShown()) DrawProbeMarks(m_pProbes->Probes(), target);
    }
    if (!layout.legend.isEmpty()) {
        // On screen the labels take the user's decimal sign; exported pictures keep the point.
        DrawColourLegend(colours, LegendMaximum(), layout.legend.width(), layout.textScale,
                         pixels + layout.legend.top() * perRow + layout.legend.left(), perRow,
                         ShownDecimalMark(),
                         LegendTitled() ? LegendTitle().toStdString() : std::string());
    }
    // With the ratio set, drawing at (0, 0) maps the canvas onto the widget's logical coordinates.
    m_canvas.setDevicePixelRatio(layout.unitsPerPixel);
    QPainter(this).drawImage(0, 0, m_canvas);
}

void ImagePictureView::CountPaint() {
    // One clock is shared by every view; each view keeps its own count and start, which is -1
    // until its first paint.
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    ++m_nPaintsCounted;
    const qint64 now = clock.elapsed();
    if (m_nPaintCountStart < 0) m_nPaintCountStart = now;
    // After at least a second a line is logged and the count starts again from this paint.
    if (now - m_nPaintCountStart >= 1000) {
        qCDebug(lcPaintRate, "%s: %d paints in %lld ms (%d x %d cells)", qPrintable(objectName()),
                m_nPaintsCounted, static_cast<long long>(now - m_nPaintCountStart), GridSide(),
                GridSide());
        m_nPaintsCounted = 0;
        m_nPaintCountStart = now;
    }
}

void ImagePictureView::mouseMoveEvent(QMouseEvent* event) {
    m_bPointerInside = true;
    // Moving the pointer hands the read-out back to the pointer from the keyboard cursor.
    m_bKeyboardLast = false;
    m_lastPointer = event->position();
    // The read-out is refreshed here, so the read-out pacer is told it ran.
    m_pReadOutPacer->NoteRan();
    RefreshReadOut();
    View::mouseMoveEvent(event);
}

void ImagePictureView::leaveEvent(QEvent* event) {
    // The keyboard cursor's read-out may still be given once the pointer has left.
    m_bPointerInside = false;
    RefreshReadOut();
    View::leaveEvent(event);
}

void ImagePictureView::ShowReadOut(const QString& text) {
    // An unchanged text leaves the description as it is and emits nothing.
    if (text == m_readOut) return;
    m_readOut = text;
    UpdateDescription();
    emit readOutChanged(text);
}

void ImagePictureView::UpdateDescription() {
    QString description = BaseDescription() + OverlayDescription();
    // The read-out on the picture already carries the out-of-date note, so the note is added only
    // without a read-out.
    if (!m_readOut.isEmpty())
        description += QStringLiteral(". ") + m_readOut;
    else if (OutOfDate())
        description += QStringLiteral("; ") + OutOfDateText();
    // Set only when it differs, so assistive technology is told of real changes only.
    if (accessibleDescription() != description) setAccessibleDescription(description);
}

QString ImagePictureView::AccessibleSummary() const {
    // Made when asked, so it describes the grid, palette and accuracy as they are at that moment.
    return GridPictureSummary(Grid(), GridSide(), m_palette.PaletteTitle()) + QLatin1Char(' ') +
           AccuracySummary() + QLatin1Char(' ') + accessibleDescription();
}
