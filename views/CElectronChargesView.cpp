// SPDX-License-Identifier: GPL-3.0-or-later
#include "CElectronChargesView.h"

#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "CPointSettingsDlg.h"
#include "ChargeEditor.h"
#include "ChargeNavigation.h"
#include "ContextMenuOpener.h"
#include "FramePacer.h"
#include "ModalPrompts.h"
#include "ReadOutText.h"
#include "ShownNumber.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

const QColor kGround(0, 0, 255);
const QColor kFreeCharge(255, 255, 255);
const QColor kPinnedCharge(255, 0, 0);
// The ring around the charge the keyboard acts on: yellow stands out on the blue ground and
// from the white and red marks.
const QColor kKeyboardRing(255, 255, 0);
constexpr int kKeyboardRingHalfSize = 5;
// Pixels a charge moves per arrow key with Shift, and with Ctrl+Shift.
constexpr int kSmallMove = 1;
constexpr int kLargeMove = 10;
// Where Insert puts a new charge: the box's centre, or the nearest free place on a grid of this
// pitch around it.
constexpr int kInsertCentre = 100;
constexpr int kInsertPitch = 6;

// A round mark 2 * halfSize + 1 pixels across centred on the pixel (cx, cy): the
// square without its four corner pixels.
void DrawMark(QPainter& painter, int cx, int cy, int halfSize, const QColor& color) {
    const int side = 2 * halfSize + 1;
    painter.fillRect(cx - halfSize, cy - halfSize + 1, side, side - 2, color);
    painter.fillRect(cx - halfSize + 1, cy - halfSize, side - 2, side, color);
}

// Truncation toward zero; positions far outside any window (or not numbers) give a
// value that never lands on the view instead of an undefined conversion.
int TruncatedPixel(float value) {
    if (!(value > -1.0e6f && value < 1.0e6f)) return -1000000;
    return static_cast<int>(value);
}

}  // namespace

CElectronChargesView::CElectronChargesView(const Simulation& simulation, ChargeEditor& editor,
                                           QMenu* popupMenu, const PictureOptions& options,
                                           QWidget* parent)
    : View(parent),
      m_simulation(simulation),
      m_editor(editor),
      m_options(options),
      m_pRepaintPacer(new FramePacer(this, [this] { repaint(); })),
      m_pReadOutPacer(new FramePacer(this, [this] { RefreshReadOut(); })) {
    setObjectName(QStringLiteral("chargesView"));
    setAccessibleName(tr("Electron Charges"));
    setAccessibleDescription(tr("The charges as dots in the box; click to use the chosen tool"));
    setFocusPolicy(Qt::StrongFocus);
    // The whole picture is painted in one copy; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(options.readOut);
    new ContextMenuOpener(this, popupMenu);
}

void CElectronChargesView::SetPictureOptions(const PictureOptions& options) {
    m_options = options;
    FollowPointerWhileButtonDown();
    if (!options.readOut) ShowReadOut(QString());
    update();
}

PictureLayout CElectronChargesView::Layout() const {
    return LayOutPicture(size(), devicePixelRatio(), m_options.scaleToWindow, false);
}

void CElectronChargesView::OnInitialUpdate() {
    // The frame is 210 pixels wide: a translation of the caption must fit beside its three buttons.
    if (QMdiSubWindow* frame = ParentFrame())
        frame->setWindowTitle(tr("Electron Charges", "caption of the narrow charges window"));
}

int CElectronChargesView::ClampToBox(int coordinate) {
    return std::clamp(coordinate, 1, BoxSize - 1);
}

void CElectronChargesView::OnDraw(QPainter& target, const QSize& clientSize) {
    if (clientSize.isEmpty()) return;
    if (m_options.scaleToWindow) {
        DrawEnlarged(target, clientSize);
        return;
    }
    QImage picture(clientSize, QImage::Format_RGB32);
    picture.fill(kGround);
    {
        QPainter painter(&picture);
        DrawBoxContents(painter, false);
    }
    target.drawImage(0, 0, picture);
}

void CElectronChargesView::DrawEnlarged(QPainter& target, const QSize& clientSize) {
    const PictureLayout layout = LayOutPicture(clientSize, devicePixelRatio(), true, false);
    QImage picture(layout.canvas, QImage::Format_RGB32);
    // Around the box the window's own ground shows, so the box's edges can be seen.
    picture.fill(palette().color(QPalette::Window));
    if (!layout.picture.isEmpty()) {
        QPainter painter(&picture);
        painter.fillRect(layout.picture, kGround);
        painter.setClipRect(layout.picture);
        painter.translate(layout.picture.topLeft());
        const qreal scale = layout.picture.width() / static_cast<qreal>(BoxSize);
        painter.scale(scale, scale);
        DrawBoxContents(painter, true);
    }
    picture.setDevicePixelRatio(layout.unitsPerPixel);
    target.drawImage(0, 0, picture);
}

void CElectronChargesView::DrawBoxContents(QPainter& painter, bool enlarged) {
    if (m_bShowAxes) {
        // The end points (100, 200) and (200, 100) are not part of the axes.
        if (enlarged) {
            // Whole box pixels, so an enlarged axis covers the same pixels as the marks' grid.
            painter.fillRect(100, 0, 1, 200, Qt::black);
            painter.fillRect(0, 100, 200, 1, Qt::black);
        } else {
            painter.setPen(QPen(Qt::black, 1));
            painter.drawLine(100, 0, 100, 199);
            painter.drawLine(0, 100, 199, 100);
        }
    }
    m_nChargeCount = m_simulation.GetElectronCount();
    for (int i = 0; i < m_nChargeCount && i < MaxCharges; ++i) {
        const int cx = TruncatedPixel(m_simulation.chargeX[i]);
        const int cy = TruncatedPixel(m_simulation.chargeY[i]);
        // A free charge shows as a white dot 5 pixels across, a pinned one as a red dot 3
        // across.
        if (m_simulation.pinned[i] != 0)
            DrawMark(painter, cx, cy, m_nMarkRadius, kPinnedCharge);
        else
            DrawMark(painter, cx, cy, 2 * m_nMarkRadius, kFreeCharge);
    }
    if (hasFocus()) DrawKeyboardRing(painter);
}

void CElectronChargesView::paintEvent(QPaintEvent*) {
    m_pRepaintPacer->NoteRan();
    QPainter painter(this);
    OnDraw(painter, size());
    // Charges move under a pointer that stays put while an annealing runs.
    if (m_bPointerInside && m_options.readOut) m_pReadOutPacer->RunSoon();
}

void CElectronChargesView::RefreshReadOut() {
    if (m_bPointerInside && m_options.readOut) ShowReadOut(ReadOutAt(m_lastPointer));
}

void CElectronChargesView::RedrawNow() {
    if (m_options.scaleToWindow)
        m_pRepaintPacer->RunSoon();
    else
        repaint();
}

void CElectronChargesView::ToggleAxes() {
    m_bShowAxes = m_bShowAxes ? 0 : 1;
    RedrawNow();
}

bool CElectronChargesView::HitTest(int px, int py) {
    m_nSelected = ChargeAt(px, py);
    return m_nSelected != -1;
}

int CElectronChargesView::ChargeAt(int px, int py) const {
    int found = -1;
    for (int i = 0; i < m_simulation.GetElectronCount() && i < MaxCharges; ++i) {
        const int cx = TruncatedPixel(m_simulation.chargeX[i]);
        const int cy = TruncatedPixel(m_simulation.chargeY[i]);
        // No early exit: where marks overlap, the highest index wins.
        if (cx - 3 < px && px < cx + 3 && cy - 3 < py && py < cy + 3) found = i;
    }
    return found;
}

QString CElectronChargesView::ReadOutAt(const QPointF& point) const {
    const PictureLayout layout = Layout();
    const QPoint pixel = layout.BoxPixelAt(point);
    if (pixel.x() < 0 || pixel.x() >= BoxSize || pixel.y() < 0 || pixel.y() >= BoxSize)
        return QString();
    QString text = PositionText(pixel);
    const int charge = ChargeAt(pixel.x(), pixel.y());
    if (charge >= 0) {
        text += tr("; charge %1 at X %2, Y %3, %4")
                    .arg(charge + 1)
                    .arg(ShownNumber(m_simulation.GetDisplayX(charge), 'f', 1),
                         ShownNumber(m_simulation.GetDisplayY(charge), 'f', 1),
                         m_simulation.pinned[charge] != 0 ? tr("pinned") : tr("not pinned"));
    }
    return text;
}

void CElectronChargesView::ShowReadOut(const QString& text) {
    if (text == m_readOut) return;
    m_readOut = text;
    emit readOutChanged(text);
}

QPoint CElectronChargesView::BoxPixelOf(const QMouseEvent* event) const {
    return Layout().BoxPixelAt(event->position());
}

void CElectronChargesView::OnLButtonDown(const QPoint& point) {
    m_bButtonDown = 1;
    FollowPointerWhileButtonDown();
    HitTest(point.x(), point.y());
    bool edited = false;
    switch (m_simulation.GetToolMode()) {
        case ToolAdd:
            edited = AddChargeAt(ClampToBox(point.x()), ClampToBox(point.y()));
            break;
        case ToolRemove:
            if (HitTest(point.x(), point.y())) {
                m_editor.RemoveCharge(m_nSelected);
                edited = true;
            }
            break;
        case ToolPin:
            if (HitTest(point.x(), point.y())) m_editor.TogglePin(m_nSelected);
            break;
        case ToolMove:
            // Every move until the button comes up is one step to undo.
            if (m_nSelected >= 0) m_editor.BeginDrag();
            break;
        default:
            break;
    }
    RedrawNow();
    if (edited) emit arrangementEdited();
}

void CElectronChargesView::OnLButtonUp() {
    m_bButtonDown = 0;
    m_editor.EndDrag();
    FollowPointerWhileButtonDown();
}

void CElectronChargesView::OnMouseMove(const QPoint& point) {
    if (!m_bButtonDown || m_nSelected < 0) return;
    const bool moves =
        m_simulation.GetToolMode() == ToolMove && m_nSelected < m_simulation.GetElectronCount();
    // A move that leaves the charge on its pixel changes nothing that depends on it.
    bool edited = false;
    if (moves) {
        const int x = ClampToBox(point.x());
        const int y = ClampToBox(point.y());
        edited = m_simulation.chargeX[m_nSelected] != static_cast<float>(x) ||
                 m_simulation.chargeY[m_nSelected] != static_cast<float>(y);
        m_editor.MoveCharge(m_nSelected, x, y);
    }
    RedrawNow();
    if (edited) emit arrangementEdited();
}

void CElectronChargesView::OnLButtonDblClk(const QPoint& point) {
    if (!HitTest(point.x(), point.y())) return;
    EditChargePosition(m_nSelected);
}

bool CElectronChargesView::AddChargeAt(int x, int y) {
    if (m_simulation.GetElectronCount() >= MaxCharges) {
        Prompts().ShowMessage(window(), QMessageBox::Warning, ApplicationTitle(),
                              tr("Error adding charge:  Cannot exceed 128 charges!"),
                              QMessageBox::Ok);
        return false;
    }
    m_editor.AddCharge(x, y);
    return true;
}

void CElectronChargesView::EditChargePosition(int selected) {
    CPointSettingsDlg dialog(window());
    dialog.m_fX = m_simulation.GetDisplayX(selected);
    dialog.m_fY = m_simulation.GetDisplayY(selected);
    if (Prompts().RunDialog(dialog) != QDialog::Accepted) return;
    // The charge may have gone while the dialog was open (no prompt is open in practice then).
    if (selected >= m_simulation.GetElectronCount()) return;
    const int x = static_cast<int>(std::trunc(static_cast<double>(dialog.m_fX) + 100.0));
    const int y = static_cast<int>(std::trunc(100.0 - static_cast<double>(dialog.m_fY)));
    m_editor.PlaceCharge(selected, ClampToBox(x), ClampToBox(y));
    RedrawNow();
    emit arrangementEdited();
}

void CElectronChargesView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) OnLButtonDown(BoxPixelOf(event));
    View::mousePressEvent(event);
}

void CElectronChargesView::mouseReleaseEvent(QMouseEvent* event) {
    // The view does not capture the pointer: a release outside it is not the view's, so the
    // button still counts as down and a drag goes on when the pointer comes back.
    if (event->button() == Qt::LeftButton && OverView(event)) OnLButtonUp();
    View::mouseReleaseEvent(event);
}

bool CElectronChargesView::OverView(const QMouseEvent* event) const {
    return rect().contains(event->position().toPoint());
}

void CElectronChargesView::FollowPointerWhileButtonDown() {
    // Moves without a button held reach the view only while it tracks the pointer.
    setMouseTracking(m_options.readOut || m_bButtonDown);
}

void CElectronChargesView::mouseMoveEvent(QMouseEvent* event) {
    // Qt keeps sending the moves of a press outside the view; the view sees none of them.
    if (!OverView(event)) {
        View::mouseMoveEvent(event);
        return;
    }
    m_bPointerInside = true;
    m_lastPointer = event->position();
    OnMouseMove(BoxPixelOf(event));
    m_pReadOutPacer->NoteRan();
    RefreshReadOut();
    View::mouseMoveEvent(event);
}

void CElectronChargesView::leaveEvent(QEvent* event) {
    m_bPointerInside = false;
    ShowReadOut(QString());
    View::leaveEvent(event);
}

void CElectronChargesView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class would treat the double-click as a second press and apply the tool again;
    // the first click of the pair has already applied it.
    if (event->button() == Qt::LeftButton) OnLButtonDblClk(BoxPixelOf(event));
    event->accept();
}

int CElectronChargesView::KeyboardCharge() const {
    const int count = std::min(m_simulation.GetElectronCount(), MaxCharges);
    return m_nKeyboardCharge >= 0 && m_nKeyboardCharge < count ? m_nKeyboardCharge : -1;
}

void CElectronChargesView::SelectKeyboardCharge(int index) {
    const int count = std::min(m_simulation.GetElectronCount(), MaxCharges);
    m_nKeyboardCharge = index >= 0 && index < count ? index : -1;
    update();
    NotifySummaryChanged();
}

QString CElectronChargesView::AccessibleSummary() const {
    QString summary = tr("Charges: %1.").arg(m_simulation.GetElectronCount());
    const int selected = KeyboardCharge();
    if (selected < 0)
        return summary + QLatin1Char(' ') + tr("Tab or an arrow key selects a charge.");
    const QLocale locale;
    const QString x = locale.toString(double(m_simulation.GetDisplayX(selected)), 'g', 6);
    const QString y = locale.toString(double(m_simulation.GetDisplayY(selected)), 'g', 6);
    summary += QLatin1Char(' ');
    summary += m_simulation.pinned[selected] != 0
                   ? tr("Charge %1 selected at X = %2, Y = %3, pinned.").arg(selected + 1).arg(x, y)
                   : tr("Charge %1 selected at X = %2, Y = %3.").arg(selected + 1).arg(x, y);
    return summary;
}

void CElectronChargesView::DrawKeyboardRing(QPainter& painter) const {
    const int selected = KeyboardCharge();
    if (selected < 0) return;
    const int cx = TruncatedPixel(m_simulation.chargeX[selected]);
    const int cy = TruncatedPixel(m_simulation.chargeY[selected]);
    painter.setPen(QPen(kKeyboardRing, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cx - kKeyboardRingHalfSize, cy - kKeyboardRingHalfSize,
                     2 * kKeyboardRingHalfSize, 2 * kKeyboardRingHalfSize);
}

void CElectronChargesView::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int count = std::min(m_simulation.GetElectronCount(), MaxCharges);
    NavigationDirection direction = NavigationDirection::Left;
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
        case Qt::Key_Left:
            direction = NavigationDirection::Left;
            dx = -1;
            break;
        case Qt::Key_Right:
            direction = NavigationDirection::Right;
            dx = 1;
            break;
        case Qt::Key_Up:
            direction = NavigationDirection::Up;
            dy = -1;
            break;
        case Qt::Key_Down:
            direction = NavigationDirection::Down;
            dy = 1;
            break;
        default:
            break;
    }
    const bool arrow = dx != 0 || dy != 0;
    if (arrow && modifiers == Qt::NoModifier) {
        // Without a selection the first charge is taken; otherwise the nearest one that way.
        const int from = KeyboardCharge();
        const int to = from < 0 ? (count > 0 ? 0 : -1)
                                : NearestChargeInDirection(m_simulation, from, direction);
        if (to >= 0) SelectKeyboardCharge(to);
        event->accept();
        return;
    }
    if (arrow && (modifiers == Qt::ShiftModifier ||
                  modifiers == (Qt::ShiftModifier | Qt::ControlModifier))) {
        const int step = modifiers == Qt::ShiftModifier ? kSmallMove : kLargeMove;
        MoveKeyboardCharge(dx * step, dy * step);
        event->accept();
        return;
    }
    if (modifiers == Qt::NoModifier) {
        switch (event->key()) {
            case Qt::Key_Home:
                if (count > 0) SelectKeyboardCharge(0);
                event->accept();
                return;
            case Qt::Key_End:
                if (count > 0) SelectKeyboardCharge(count - 1);
                event->accept();
                return;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (KeyboardCharge() >= 0) EditChargePosition(KeyboardCharge());
                event->accept();
                return;
            case Qt::Key_Delete:
                RemoveKeyboardCharge();
                event->accept();
                return;
            case Qt::Key_Insert:
                AddChargeFromKeyboard();
                event->accept();
                return;
            case Qt::Key_Space:
                TogglePinOfKeyboardCharge();
                event->accept();
                return;
            default:
                break;
        }
    }
    View::keyPressEvent(event);
}

bool CElectronChargesView::focusNextPrevChild(bool next) {
    if (hasFocus()) {
        const int count = std::min(m_simulation.GetElectronCount(), MaxCharges);
        const int current = KeyboardCharge();
        const int target = current < 0 ? (next ? 0 : count - 1) : current + (next ? 1 : -1);
        if (target >= 0 && target < count) {
            SelectKeyboardCharge(target);
            return true;
        }
    }
    return View::focusNextPrevChild(next);
}

void CElectronChargesView::focusInEvent(QFocusEvent* event) {
    // Coming in by Tab starts at the first charge, by Shift+Tab at the last.
    const int count = std::min(m_simulation.GetElectronCount(), MaxCharges);
    if (count > 0 && event->reason() == Qt::TabFocusReason) SelectKeyboardCharge(0);
    if (count > 0 && event->reason() == Qt::BacktabFocusReason) SelectKeyboardCharge(count - 1);
    update();
    View::focusInEvent(event);
}

void CElectronChargesView::focusOutEvent(QFocusEvent* event) {
    update();
    View::focusOutEvent(event);
}

void CElectronChargesView::MoveKeyboardCharge(int dx, int dy) {
    const int selected = KeyboardCharge();
    if (selected < 0) return;
    const int x = ClampToBox(TruncatedPixel(m_simulation.chargeX[selected]) + dx);
    const int y = ClampToBox(TruncatedPixel(m_simulation.chargeY[selected]) + dy);
    m_editor.MoveCharge(selected, x, y);
    RedrawNow();
    emit arrangementEdited();
    NotifySummaryChanged();
}

void CElectronChargesView::RemoveKeyboardCharge() {
    const int selected = KeyboardCharge();
    if (selected < 0) return;
    m_editor.RemoveCharge(selected);
    // The charge behind takes its place in the selection; after the last, the one before.
    const int count = std::min(m_simulation.GetElectronCount(), MaxCharges);
    m_nKeyboardCharge = std::min(selected, count - 1);
    RedrawNow();
    emit arrangementEdited();
    NotifySummaryChanged();
}

void CElectronChargesView::AddChargeFromKeyboard() {
    // The first free place, ring by ring outward from the centre, so the new charge never sits on
    // another (two charges at one point make the energy infinite).
    const auto occupied = [this](int x, int y) {
        for (int i = 0; i < m_simulation.GetElectronCount() && i < MaxCharges; ++i) {
            const int cx = TruncatedPixel(m_simulation.chargeX[i]);
            const int cy = TruncatedPixel(m_simulation.chargeY[i]);
            if (cx - kInsertPitch < x && x < cx + kInsertPitch && cy - kInsertPitch < y &&
                y < cy + kInsertPitch)
                return true;
        }
        return false;
    };
    int x = kInsertCentre;
    int y = kInsertCentre;
    const int rings = kInsertCentre / kInsertPitch;
    bool found = false;
    for (int ring = 0; ring <= rings && !found; ++ring) {
        for (int gy = -ring; gy <= ring && !found; ++gy) {
            for (int gx = -ring; gx <= ring && !found; ++gx) {
                if (std::max(std::abs(gx), std::abs(gy)) != ring) continue;
                const int px = kInsertCentre + gx * kInsertPitch;
                const int py = kInsertCentre + gy * kInsertPitch;
                if (ClampToBox(px) != px || ClampToBox(py) != py || occupied(px, py)) continue;
                x = px;
                y = py;
                found = true;
            }
        }
    }
    if (!AddChargeAt(x, y)) return;
    m_nKeyboardCharge = m_simulation.GetElectronCount() - 1;
    RedrawNow();
    emit arrangementEdited();
    NotifySummaryChanged();
}

void CElectronChargesView::TogglePinOfKeyboardCharge() {
    const int selected = KeyboardCharge();
    if (selected < 0) return;
    m_editor.TogglePin(selected);
    RedrawNow();
    NotifySummaryChanged();
}
