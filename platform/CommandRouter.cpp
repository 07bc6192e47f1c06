// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandRouter.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

namespace {
// Name of the dynamic property that carries a command number on each QAction made by Action and
// each QShortcut made by AddAccelerator; CommandOf reads it back, and 0 stands for "no command".
const char* const kCommandProperty = "commandId";
}

CommandRouter::CommandRouter(QObject* parent) : QObject(parent) {}

void CommandRouter::SetHandler(int id, Handler handler) {
    // The maps are keyed by number, so a second registration replaces the first rather than adding
    // a second handler.
    m_handlers[id] = std::move(handler);
}

void CommandRouter::SetUpdateRule(int id, UpdateRule rule) {
    m_rules[id] = std::move(rule);
}

bool CommandRouter::HasHandler(int id) const {
    return m_handlers.count(id) != 0;
}

CmdUI CommandRouter::Query(int id) const {
    // Enabled starts as "has a handler" and the rule, if any, may override it and may set the
    // check state and text; without a rule, check stays -1 and no text is set.
    CmdUI state(id, HasHandler(id));
    const auto rule = m_rules.find(id);
    if (rule != m_rules.end()) rule->second(state);
    return state;
}

bool CommandRouter::Execute(int id) {
    // onCommand runs even when the command then turns out disabled. A rule that enables a number
    // with no handler still gets false from the lookup below.
    if (onCommand) onCommand();
    if (!Query(id).IsEnabled()) return false;
    const auto handler = m_handlers.find(id);
    if (handler == m_handlers.end()) return false;
    // Copied first: a handler may replace its own registration.
    const Handler run = handler->second;
    run();
    return true;
}

int CommandRouter::CommandOf(const QAction* action) {
    // A null action, or one not made by Action (a separator or a sub-menu's entry), has no
    // property and gives 0.
    const QVariant id = action ? action->property(kCommandProperty) : QVariant();
    return id.isValid() ? id.toInt() : 0;
}

QAction* CommandRouter::Action(int id) {
    const auto found = m_actions.find(id);
    if (found != m_actions.end()) return found->second;
    // Parented to the router, which owns it. The first Refresh makes a new action match its rule
    // before any menu shows it.
    auto* action = new QAction(this);
    action->setProperty(kCommandProperty, id);
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    m_actions[id] = action;
    Refresh(action);
    return action;
}

void CommandRouter::Refresh(QAction* action) const {
    const int id = CommandOf(action);
    if (id == 0) return;
    const CmdUI state = Query(id);
    action->setEnabled(state.IsEnabled());
    // Checkable is only switched on once a rule sets a check state; nothing here makes it
    // uncheckable again.
    if (state.CheckState() >= 0) {
        action->setCheckable(true);
        action->setChecked(state.CheckState() == 1);
    }
    if (state.HasText()) action->setText(state.Text());
}

void CommandRouter::WatchMenu(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction* action : menu->actions()) Refresh(action);
    });
}

QShortcut* CommandRouter::AddAccelerator(QWidget* window, const QKeySequence& key, int id) {
    // Parented to the window. With auto-repeat, a held key fires repeatedly, and each repeat goes
    // through Execute, so the rule is asked again every time.
    auto* shortcut = new QShortcut(key, window);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setAutoRepeat(true);
    shortcut->setProperty(kCommandProperty, id);
    connect(shortcut, &QShortcut::activated, this, [this, id] { Execute(id); });
    return shortcut;
}
