// The main window: the client area that holds the child windows, the menu bar
// (128 while no child window is open, 129 while one is), the pop-up menus and
// the status bar with the message pane, the run-state pane and the
// charge-count pane, and the one-second timer that keeps idle work going.
#pragma once

#include <QMainWindow>

#include <map>
#include <vector>

class CommandRouter;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CommandRouter& router, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Builds the client area, the status bar with its panes and the timer, and the menus.
    bool OnCreate();

    QMdiArea* MdiClient() const { return m_pMdiClient; }
    QMenu* PopupMenu(int resource) const;
    // Menus of a menu bar resource (128 or 129), in order.
    const std::vector<QMenu*>& MenuBarMenus(int resource) const;
    // The resource whose menus the menu bar shows now.
    int CurrentMenuBar() const { return m_nCurrentMenuBar; }
    // Shows menu bar 129 while a child window is open, 128 otherwise.
    void UpdateMenuBar();

    // Run-state text of the simulation's flags.
    static QString RunStateText();
    // The idle work at count 0: both panes get their text and width.
    void UpdateStatusPanes();
    QLabel* Pane(int index) const;
    QTimer* StatusTimer() const { return m_pStatusTimer; }

    void ToggleStatusBar();
    void CloseActiveDocument();
    bool HasOpenChild() const;

    int m_nStatusPane = 1;
    int m_nCountPane = 2;

private:
    void BuildMenus();
    QMenu* BuildMenu(const QString& title, unsigned place);
    void AddRecentFileEntries(QMenu* menu);
    void RefreshRecentFileEntries();
    void FitPaneToText(int index, const QString& text);

    CommandRouter& m_router;
    QMdiArea* m_pMdiClient = nullptr;
    QStatusBar* m_wndStatusBar = nullptr;
    std::vector<QLabel*> m_panes;
    QTimer* m_pStatusTimer = nullptr;
    std::map<int, std::vector<QMenu*>> m_menuBars;
    std::map<int, QMenu*> m_popups;
    int m_nCurrentMenuBar = 0;
};
