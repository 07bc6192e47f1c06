// SPDX-License-Identifier: GPL-3.0-or-later
// The handbook window, its pages made from the command table, and F1.
#include "HandbookCommands.h"

#include <QCoreApplication>

#include <map>
#include <vector>

#include "CAnnealingPlotView.h"
#include "CElectronChargesView.h"
#include "CFieldView.h"
#include "CMainFrame.h"
#include "CNotebookView.h"
#include "CPotentialView.h"
#include "CVelaApp.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "HandbookWindow.h"

namespace {

// Looks up a title under the "HandbookCommands" context, the same context that kMenus marks its
// titles with through QT_TRANSLATE_NOOP, so the English stored there is translated only when it is
// used.
QString Translated(const char* text) {
    return QCoreApplication::translate("HandbookCommands", text);
}

// Prepares a table text for an HTML cell: it is translated through CommandText, its mnemonic
// ampersands are dropped and it is then escaped, so "&Undo" becomes "Undo". The ampersands go
// before escaping, so no ampersand of the form "&amp;" is touched.
QString Plain(const char* text) {
    return CommandText(text).remove(QLatin1Char('&')).toHtmlEscaped();
}

// One section of the command list. A command row joins the section when any bit of its places is
// among these bits.
struct MenuOfList {
    const char* title;
    unsigned place;
};

// The menus as the lists show them: the child windows' menu bar, then the pop-up menus.
const MenuOfList kMenus[] = {
    {QT_TRANSLATE_NOOP("HandbookCommands", "File menu"), InFileOfChild | InFileOfMain},
    {QT_TRANSLATE_NOOP("HandbookCommands", "File menu, Examples (while Extended Menus is on)"),
     InExamples},
    {QT_TRANSLATE_NOOP("HandbookCommands", "Edit menu (while Extended Menus is on)"), InEdit},
    {QT_TRANSLATE_NOOP("HandbookCommands", "View menu"), InView},
    {QT_TRANSLATE_NOOP("HandbookCommands", "View menu, Grid Resolution"), InGridResolution},
    {QT_TRANSLATE_NOOP("HandbookCommands", "Simulation menu"), InSimulation},
    {QT_TRANSLATE_NOOP("HandbookCommands", "Tools menu"), InTools},
    {QT_TRANSLATE_NOOP("HandbookCommands", "Palette menu"), InPalette},
    {QT_TRANSLATE_NOOP("HandbookCommands", "Help menu"), InHelp},
    {QT_TRANSLATE_NOOP("HandbookCommands", "Pop-up menu of the Electron Charges window"),
     InChargesPopup},
    {QT_TRANSLATE_NOOP("HandbookCommands",
                       "Pop-up menu of the Potential Energy and Energy Field windows"),
     InImagePopup},
    {QT_TRANSLATE_NOOP("HandbookCommands", "Pop-up menu of the Annealing Plot window"),
     InPlotPopup},
};

// The cells go in as given, so callers escape them first. The three-argument arg fills %1 to %3 in
// one pass, so a "%2" inside a cell text is not replaced again.
QString Row(const QString& first, const QString& second, const QString& third) {
    return QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>\n").arg(first, second, third);
}

// What a key-only command does: its own menu text, or the items whose shortcut label is one of
// its keys.
QString KeyMeaning(int id, const std::vector<QString>& keysOfCommand) {
    // A key whose command number has no row, or whose row has no handler, is described as
    // "nothing".
    const CommandInfo* own = FindCommand(id);
    if (!own || !own->handler) return QCoreApplication::translate("HandbookCommands", "nothing");
    // A key-only command has no text. A command that has its own menu text is described by that
    // text alone.
    if (own->text) return Plain(own->text);
    const CommandTable& table = Commands();
    QStringList names;
    // For a key-only command, the search looks for every menu item whose shortcut label names one
    // of this command's keys.
    for (std::size_t i = 0; i < table.commandCount; ++i) {
        const CommandInfo& command = table.commands[i];
        if (!command.text || !command.shortcutLabel) continue;
        // A label written with '-' between its keys, such as "Ctrl-Y", is read as "Ctrl+Y" so that
        // it parses like the accelerator's portable text.
        const QString label =
            QString::fromLatin1(command.shortcutLabel).replace(QLatin1Char('-'), QLatin1Char('+'));
        for (const QString& key : keysOfCommand) {
            // Parsed sequences are compared rather than strings. The contains check keeps an item
            // from being named twice when two keys of the command both match its label.
            if (QKeySequence::fromString(label, QKeySequence::PortableText) ==
                    QKeySequence::fromString(key, QKeySequence::PortableText) &&
                !names.contains(Plain(command.text)))
                names << Plain(command.text);
        }
    }
    // When no item matches, the command's name from the table is shown, so the row is never empty.
    return names.isEmpty() ? QString::fromLatin1(own->name) : names.join(QStringLiteral(", "));
}

}  // namespace

// Builds one heading and one table for each entry of kMenus, in kMenus order, with rows in
// command-table order. A command in several menus shows once under each. The first entry joins
// both File menus, so a command in both shows there once.
QString CommandListHtml() {
    const CommandTable& table = Commands();
    QString html;
    for (const MenuOfList& menu : kMenus) {
        html += QStringLiteral(
                    "<h3>%1</h3>\n<table border=\"1\" cellpadding=\"3\" "
                    "cellspacing=\"0\">\n")
                    .arg(Translated(menu.title).toHtmlEscaped());
        html += QStringLiteral("<tr><th>%1</th><th>%2</th><th>%3</th></tr>\n")
                    .arg(QCoreApplication::translate("HandbookCommands", "Item"),
                         QCoreApplication::translate("HandbookCommands", "Key"),
                         QCoreApplication::translate("HandbookCommands", "What it does"));
        for (std::size_t i = 0; i < table.commandCount; ++i) {
            const CommandInfo& command = table.commands[i];
            // Commands without menu text are skipped here; KeyListHtml lists them by their keys.
            if (!(command.places & menu.place) || !command.text) continue;
            QString text = Plain(command.text);
            if (ShownOnlyWithExtendedMenus(command.id))
                text +=
                    QStringLiteral(" ") +
                    QCoreApplication::translate("HandbookCommands", "(while Extended Menus is on)");
            // The status prompt serves as the description. A command with no prompt gets an empty
            // cell.
            QString meaning =
                command.prompt ? CommandText(command.prompt).toHtmlEscaped() : QString();
            // A row without a handler is described as greyed in place of its prompt. It also gets
            // the note that its key works when it has a shortcut label.
            if (!command.handler)
                meaning = command.shortcutLabel
                              ? QCoreApplication::translate("HandbookCommands",
                                                            "always greyed; its key works")
                              : QCoreApplication::translate("HandbookCommands", "always greyed");
            html += Row(text, command.shortcutLabel ? Plain(command.shortcutLabel) : QString(),
                        meaning);
        }
        html += QStringLiteral("</table>\n");
    }
    return html;
}

// The first pass gathers every key of each command number. The second pass writes one row per
// accelerator, in table order, so a command with two keys gets two rows, each described with the
// help of all its keys.
QString KeyListHtml() {
    const CommandTable& table = Commands();
    std::map<int, std::vector<QString>> keysOf;
    for (std::size_t i = 0; i < table.acceleratorCount; ++i)
        keysOf[table.accelerators[i].id].push_back(QString::fromLatin1(table.accelerators[i].key));
    QString html = QStringLiteral("<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">\n");
    html += QStringLiteral("<tr><th>%1</th><th>%2</th></tr>\n")
                .arg(QCoreApplication::translate("HandbookCommands", "Key"),
                     QCoreApplication::translate("HandbookCommands", "Command"));
    for (std::size_t i = 0; i < table.acceleratorCount; ++i) {
        const AcceleratorInfo& key = table.accelerators[i];
        // Each key is shown in the platform's native spelling rather than the portable text stored
        // in the table.
        const QString shown =
            QKeySequence::fromString(QString::fromLatin1(key.key), QKeySequence::PortableText)
                .toString(QKeySequence::NativeText)
                .toHtmlEscaped();
        html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n")
                    .arg(shown, KeyMeaning(key.id, keysOf[key.id]));
    }
    return html + QStringLiteral("</table>\n");
}

// The handbook window is made on first use with the main window as its parent. The two generated
// lists are inserted once, at creation, before any page is shown. Every later call reuses that
// window.
HandbookWindow* CVelaApp::OpenHandbook(const QString& page) {
    if (!m_pHandbook) {
        m_pHandbook = new HandbookWindow(HandbookLanguage(QLocale()), m_pMainFrame.get());
        // An open handbook does not keep the program going once the main window has closed.
        m_pHandbook->setAttribute(Qt::WA_QuitOnClose, false);
        m_pHandbook->Insertions().Set(QStringLiteral("commands"), CommandListHtml());
        m_pHandbook->Insertions().Set(QStringLiteral("keys"), KeyListHtml());
        // Example links in the handbook open the example through OpenExample.
        connect(m_pHandbook, &HandbookWindow::exampleRequested, this, &CVelaApp::OpenExample);
    }
    // Each call shows the asked page and brings the window to the front, even when it is already
    // open.
    m_pHandbook->ShowPage(page);
    m_pHandbook->show();
    m_pHandbook->raise();
    m_pHandbook->activateWindow();
    return m_pHandbook;
}

void CVelaApp::OnHandbook() {
    OpenHandbook(QStringLiteral("index"));
}

// Picks the handbook anchor for the kind of the active view. Any other view, or no active view at
// all, leads to the index page.
QString CVelaApp::HandbookPageOfActiveWindow() const {
    const View* view = m_windows.ActiveView();
    if (qobject_cast<const CElectronChargesView*>(view)) return QStringLiteral("windows#charges");
    if (qobject_cast<const CPotentialView*>(view)) return QStringLiteral("windows#potential");
    if (qobject_cast<const CFieldView*>(view)) return QStringLiteral("windows#field");
    if (qobject_cast<const CNotebookView*>(view)) return QStringLiteral("windows#notebook");
    if (qobject_cast<const CAnnealingPlotView*>(view)) return QStringLiteral("windows#plot");
    return QStringLiteral("index");
}

// Context help opens the page that belongs to the active window's kind.
void CVelaApp::OnHandbookContext() {
    OpenHandbook(HandbookPageOfActiveWindow());
}
