// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of the charges and the place where the mouse tools act. Client
// pixels are box pixels one to one; the view draws every charge as a white dot
// (pinned ones red) on a blue ground, optionally with axes through (100, 100).
// Scaled to the window, the box is enlarged to fill it and the tools work on
// the box pixel under the pointer, so the hit test keeps its reach of 2 box
// pixels at any size. It is handed the simulation it shows (read only), the
// ChargeEditor it asks for every edit, and the pop-up menu it opens; after each
// edit of the arrangement it also says so with arrangementEdited().
//
// The keyboard reaches every charge: Tab and the arrow keys select one (a ring
// marks it while the view has the focus), Shift+arrows move it a pixel and
// Ctrl+Shift+arrows ten, Enter opens Point Settings for it, Delete removes it,
// Space pins or unpins it and Insert adds a charge. Edits take the mouse's path.
#pragma once

#include <QPointF>
#include <QString>

#include "DocTemplate.h"
#include "PictureLayout.h"
#include "PictureOptions.h"

class QMenu;
class QPainter;
class ChargeEditor;
class FramePacer;
namespace kestrum {
class Simulation;
}  // namespace kestrum

class CElectronChargesView : public View {
    Q_OBJECT
public:
    CElectronChargesView(const kestrum::Simulation& simulation, ChargeEditor& editor,
                         QMenu* popupMenu, const PictureOptions& options = PictureOptions(),
                         QWidget* parent = nullptr);

    void OnInitialUpdate() override;

    // Paints at once, without waiting for the event loop; scaled to the window, at most once a
    // frame.
    void RedrawNow();
    void ToggleAxes();
    // Finds the charge whose mark is within 2 pixels of the point on both axes;
    // the highest index wins. Sets m_nSelected (-1 for none).
    bool HitTest(int px, int py);
    // The charge the hit test would find, without selecting it; -1 for none.
    int ChargeAt(int px, int py) const;

    void SetPictureOptions(const PictureOptions& options);
    PictureLayout Layout() const;
    // The read-out at a point of the view: the position, and the charge under it.
    QString ReadOutAt(const QPointF& point) const;

    // Draws the whole picture of a client area of the given size.
    void OnDraw(QPainter& painter, const QSize& clientSize);

    // The charge the keyboard acts on; -1 for none.
    int KeyboardCharge() const;
    // Selects a charge for the keyboard (-1: none), repaints and tells assistive technology.
    void SelectKeyboardCharge(int index);

    QAccessible::Role AccessibleRole() const override { return QAccessible::Canvas; }
    // The number of charges and the selected charge with its display position.
    QString AccessibleSummary() const override;

    // Edited positions stay in the box's interior, where the energy and the
    // relaxation grid are defined.
    static int ClampToBox(int coordinate);

    int m_bShowAxes = 0;
    int m_nSelected = -1;
    int m_nChargeCount = 0;
    int m_nMarkRadius = 1;
    int m_bButtonDown = 0;

signals:
    // A charge was added, removed or moved by the mouse or by Point Settings (a pin is
    // no change of the arrangement: the positions stay). The editor has already made the
    // change and told the program.
    void arrangementEdited();
    // The read-out under the pointer; empty when the pointer left the view.
    void readOutChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab walks the charges; past the last one (or before the first) the focus leaves the view.
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OnLButtonDown(const QPoint& point);
    void OnLButtonUp();
    void OnMouseMove(const QPoint& point);
    void OnLButtonDblClk(const QPoint& point);
    // Point Settings for a charge; on OK the charge moves there.
    void EditChargePosition(int index);
    // The keyboard's edits, each ending like the mouse's.
    void MoveKeyboardCharge(int dx, int dy);
    void RemoveKeyboardCharge();
    void AddChargeFromKeyboard();
    void TogglePinOfKeyboardCharge();
    // Adds a charge at a box pixel; false (with the message) when there are 128 already.
    bool AddChargeAt(int x, int y);
    void DrawKeyboardRing(QPainter& painter) const;
    void DrawEnlarged(QPainter& target, const QSize& clientSize);
    void DrawBoxContents(QPainter& painter, bool enlarged);
    QPoint BoxPixelOf(const QMouseEvent* event) const;
    // Whether the pointer of `event` is over the view (Qt also sends the view the moves and the
    // release of a press that went on outside it).
    bool OverView(const QMouseEvent* event) const;
    // The view follows the pointer while the read-out is on, and while the left button counts as
    // down (a drag let go outside goes on when the pointer comes back).
    void FollowPointerWhileButtonDown();
    // The read-out at the pointer's last place, while it is over the view.
    void RefreshReadOut();
    void ShowReadOut(const QString& text);

    const kestrum::Simulation& m_simulation;
    ChargeEditor& m_editor;
    PictureOptions m_options;
    FramePacer* m_pRepaintPacer;
    FramePacer* m_pReadOutPacer;
    QString m_readOut;
    bool m_bPointerInside = false;
    QPointF m_lastPointer;
    int m_nKeyboardCharge = -1;
};
