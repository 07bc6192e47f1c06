// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the client area that holds the child windows, the menu bar
// (128 while no child window is open, 129 while one is), the pop-up menus and
// the status bar with the message pane, the run-state pane and the
// charge-count pane, and the one-second timer that keeps idle work going.
#pragma once

#include <QMainWindow>

#include <map>
#include <vector>

class CommandRouter;
class RunStateSource;
namespace kestrum {
class Simulation;
}  // namespace kestrum
class QAction;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;

// Indices of the status-bar panes, left to right.
enum StatusPaneIndex : int {
    MessagePane = 0,   // prompts of highlighted menu items, otherwise "Ready"
    RunStatePane = 1,  // what the simulation is doing
    CountPane = 2,     // the number of charges
};

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // The status panes show the number of charges of `simulation` and the run state of `runState`.
    CMainFrame(CommandRouter& router, const kestrum::Simulation& simulation,
               const RunStateSource& runState, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Builds the client area, the status bar with its panes and the timer, and the menus.
    bool OnCreate();
    // Before the first show: large enough that the client area shows `childArea` (the child
    // windows at their places), as far as the screen's available area allows.
    void SizeToShow(const QRect& childArea);
    // The outer size whose client area shows `childArea`, given what the frame takes around
    // its client area (`chrome`): at least `minimum`, and never beyond `available`.
    static QSize FrameSizeFor(const QRect& childArea, const QSize& chrome, const QSize& minimum,
                              const QSize& available);

    QMdiArea* MdiClient() const { return m_pMdiClient; }
    QMenu* PopupMenu(int resource) const;
    // Menus of a menu bar resource (128 or 129), in order, without the extended ones.
    const std::vector<QMenu*>& MenuBarMenus(int resource) const;
    // The menus of a menu bar resource that show only while Extended Menus is on.
    std::vector<QMenu*> ExtendedMenus(int resource) const;
    // Shows or hides the extended menus (the Edit menu) in both menu bars, and the items that
    // show only with them.
    void SetExtendedMenus(bool on);
    // The resource whose menus the menu bar shows now.
    int CurrentMenuBar() const { return m_nCurrentMenuBar; }
    // Shows menu bar 129 while a child window is open, 128 otherwise.
    void UpdateMenuBar();

    // Run-state text of the simulation's flags.
    QString RunStateText() const;
    // The idle work at count 0: both panes get their text and width.
    void UpdateStatusPanes();
    QLabel* Pane(int index) const;
    // The read-out under the pointer in the message pane, or its usual "Ready" for an empty text.
    static void ShowReadOut(QLabel& messagePane, const QString& text);
    QTimer* StatusTimer() const { return m_pStatusTimer; }
    // How a run ended. Assistive technology is told at once, through the message pane's
    // description, which keeps the last result; the pane shows it too while ShowRunResults is
    // on, until a prompt or a read-out takes its place.
    void AnnounceResult(const QString& text);
    void ShowRunResults(bool on) { m_bShowRunResults = on; }
    // The last result told; empty before the first.
    const QString& LastResult() const { return m_lastResult; }

signals:
    // A result was told (after the pane raised it).
    void resultAnnounced(const QString& text);

public:
    void ToggleStatusBar();
    void CloseActiveDocument();
    bool HasOpenChild() const;

    int m_nStatusPane = RunStatePane;
    int m_nCountPane = CountPane;

protected:
    // The window's size and place are remembered for the next run.
    void closeEvent(QCloseEvent* event) override;
    // A maximised child window writes its caption into the frame's ("Kestrum - [Notebook]");
    // the caption is put back to the title alone.
    void changeEvent(QEvent* event) override;

private:
    void BuildMenus();
    QMenu* BuildMenu(const QString& title, unsigned place);
    void AddRecentFileEntries(QMenu* menu);
    void RefreshRecentFileEntries();
    void FitPaneToText(int index, const QString& text);
    // The message pane shows the prompt of the item highlighted in a pop-up menu.
    void ShowPromptsOf(QMenu* popup);
    // Shows or hides the items of m_extendedItems as Extended Menus is.
    void ShowExtendedItems();
    // The command table's exclusive choices become radio items in one action group each.
    void GroupExclusiveChoices();

    CommandRouter& m_router;
    const kestrum::Simulation& m_simulation;
    const RunStateSource& m_runState;
    QMdiArea* m_pMdiClient = nullptr;
    QStatusBar* m_wndStatusBar = nullptr;
    std::vector<QLabel*> m_panes;
    QTimer* m_pStatusTimer = nullptr;
    std::map<int, std::vector<QMenu*>> m_menuBars;
    // Each extended menu with the number of ordinary menus before it.
    std::map<int, std::vector<std::pair<std::size_t, QMenu*>>> m_extendedMenus;
    bool m_bExtendedMenus = false;
    std::map<int, QMenu*> m_popups;
    // Items of the ordinary menus that show only while Extended Menus is on.
    std::vector<QAction*> m_extendedItems;
    std::vector<QActionGroup*> m_choiceGroups;
    int m_nCurrentMenuBar = 0;
    QString m_title;
    QString m_lastResult;
    bool m_bShowRunResults = false;
};
