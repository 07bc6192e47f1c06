// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContextMenuOpener.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace {

// Where a menu asked for from the keyboard opens, from the view's top-left corner.
const QPoint kKeyboardOffset(5, 5);

}  // namespace

ContextMenuOpener::ContextMenuOpener(QWidget* view, QMenu* menu)
    : QObject(view), m_pView(view), m_pMenu(menu) {
    // The filter sees the view's events before the view does, so a right click or key handled here
    // never reaches the view's own handlers.
    view->installEventFilter(this);
}

void ContextMenuOpener::OpenAt(const QPoint& screenPoint) const {
    if (m_pMenu) m_pMenu->popup(screenPoint);
}

bool ContextMenuOpener::eventFilter(QObject* watched, QEvent* event) {
    // Events of any other object, and every event while disabled, go on to the base filter
    // unchanged.
    if (watched != m_pView || !m_bEnabled) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        // A request from the menu key opens at the fixed offset inside the view rather than at the
        // pointer, which may be anywhere. Accepting and returning true ends the event here.
        OpenAt(request->reason() == QContextMenuEvent::Keyboard
                   ? m_pView->mapToGlobal(kKeyboardOffset)
                   : request->globalPos());
        request->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift+F10 arrives as a plain key press and is caught by hand. Other modifiers held along
        // with Shift still match.
        if (key->key() == Qt::Key_F10 && (key->modifiers() & Qt::ShiftModifier)) {
            OpenAt(m_pView->mapToGlobal(kKeyboardOffset));
            key->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
