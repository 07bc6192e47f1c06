// SPDX-License-Identifier: GPL-3.0-or-later
// The command layer: every menu item, pop-up entry and key of the program sends
// a command number, and one router runs the one handler registered for that
// number. Before a menu shows, and again right before a command runs, the
// router asks the command's update rule; a command whose rule (or lack of a
// handler) says disabled is skipped.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <functional>
#include <map>

class QAction;
class QMenu;
class QShortcut;
class QWidget;

// What an update rule decides about one command: enabled, checked, text.
class CmdUI {
public:
    explicit CmdUI(int id, bool enabledByDefault) : m_nID(id), m_bEnabled(enabledByDefault) {}

    void Enable(bool on = true) { m_bEnabled = on; }
    void SetCheck(bool on = true) { m_nCheck = on ? 1 : 0; }
    void SetText(const QString& text) {
        m_text = text;
        m_bTextSet = true;
    }

    int ID() const { return m_nID; }
    bool IsEnabled() const { return m_bEnabled; }
    // -1 while no rule has set a check state.
    int CheckState() const { return m_nCheck; }
    bool HasText() const { return m_bTextSet; }
    const QString& Text() const { return m_text; }

private:
    int m_nID;
    bool m_bEnabled;
    int m_nCheck = -1;
    bool m_bTextSet = false;
    QString m_text;
};

class CommandRouter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;
    using UpdateRule = std::function<void(CmdUI&)>;

    explicit CommandRouter(QObject* parent = nullptr);

    void SetHandler(int id, Handler handler);
    void SetUpdateRule(int id, UpdateRule rule);
    bool HasHandler(int id) const;

    // The state the update rule gives now; without a rule a command is enabled
    // exactly when it has a handler.
    CmdUI Query(int id) const;
    // Asks the rule, then runs the handler if enabled; returns whether it ran.
    bool Execute(int id);

    // The one action of a command number, shared by every menu that shows it.
    // Its text is shown as given (a tab separates the shortcut label).
    QAction* Action(int id);
    // Brings the action's enabled and checked state up to date with the rule.
    void Refresh(QAction* action) const;
    // Refreshes every command action of the menu (and its sub-menus) each time it is about to show.
    void WatchMenu(QMenu* menu);
    // A key that sends its own command number, active while `window` is the active window.
    QShortcut* AddAccelerator(QWidget* window, const QKeySequence& key, int id);

    // Called before every command that is executed (the idle host counts commands as input).
    std::function<void()> onCommand;

    static int CommandOf(const QAction* action);

private:
    std::map<int, Handler> m_handlers;
    std::map<int, UpdateRule> m_rules;
    std::map<int, QAction*> m_actions;
};
