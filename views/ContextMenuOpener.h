// SPDX-License-Identifier: GPL-3.0-or-later
// Opens a view's pop-up menu: at the pointer on a right click, and just inside
// the view's top-left corner (5 pixels right and down) on Shift+F10 or the menu
// key. The menu belongs to the main window, so its commands are routed like
// those of the menu bar.
#pragma once

#include <QObject>
#include <QPointer>

class QMenu;
class QWidget;

class ContextMenuOpener : public QObject {
    Q_OBJECT
public:
    // Watches `view` (and lives as long as it does); a null menu opens nothing.
    ContextMenuOpener(QWidget* view, QMenu* menu);

    // The menu at a point in screen coordinates.
    void OpenAt(const QPoint& screenPoint) const;
    // While disabled the view has no pop-up menu: right clicks and keys pass on untouched.
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_pView;
    QPointer<QMenu> m_pMenu;
    bool m_bEnabled = true;
};
