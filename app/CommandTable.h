// SPDX-License-Identifier: GPL-3.0-or-later
// The one table of the program's commands: number, name, menu text with its
// mnemonic, shortcut label, status prompt, the menus that show it and the
// handler and update rule that serve it. The menus, the pop-up menus, the
// accelerator keys and the dispatch are all built from these tables.
#pragma once

#include <QString>

#include <cstddef>

class CVelaApp;
class CmdUI;

// Menus in which a command row appears, as bits; within a menu the rows keep table order.
enum MenuPlace : unsigned {
    InFileOfMain = 1u << 0,   // File of menu bar 128 (no child window open)
    InFileOfChild = 1u << 1,  // File of menu bar 129
    InView = 1u << 2,         // View of both menu bars
    InSimulation = 1u << 3,
    InTools = 1u << 4,
    InPalette = 1u << 5,
    InHelp = 1u << 6,  // Help of both menu bars
    InChargesPopup = 1u << 7,
    InImagePopup = 1u << 8,
    InPlotPopup = 1u << 9,
    InEdit = 1u << 10,      // Edit of both menu bars, while Extended Menus is on
    InExamples = 1u << 11,  // the File menu's Examples submenu
    // Not a menu: the row shows in its menus only while Extended Menus is on.
    OnlyWithExtendedMenus = 1u << 12,
    InGridResolution = 1u << 13,  // the View menu's Grid Resolution submenu
};

// The menus that show only while the View menu's Extended Menus is on.
constexpr unsigned ExtendedMenuPlaces = InEdit;

struct CommandInfo {
    int id;
    const char* name;
    const char* text;           // with its & mnemonic; nullptr for key-only commands
    const char* shortcutLabel;  // shown after a tab; nullptr for none
    const char* prompt;         // status-bar text while highlighted; nullptr for none
    const char* shortName;      // tool tip; nullptr for none
    unsigned places;            // MenuPlace bits
    unsigned separatorAfter;    // MenuPlace bits of the menus that have a separator after it
    void (*handler)(CVelaApp& app);
    void (*updateRule)(CVelaApp& app, CmdUI& state);
};

struct AcceleratorInfo {
    const char* key;  // QKeySequence portable text
    int id;
};

struct MenuTitleInfo {
    int resource;  // 128 or 129
    const char* title;
    unsigned place;
};

// Commands that form one exclusive choice: their items show as radio items of one group.
struct ChoiceGroupInfo {
    const int* ids;
    std::size_t count;
};

struct CommandTable {
    const CommandInfo* commands;
    std::size_t commandCount;
    const AcceleratorInfo* accelerators;
    std::size_t acceleratorCount;
    const MenuTitleInfo* menuTitles;
    std::size_t menuTitleCount;
    const ChoiceGroupInfo* choiceGroups;
    std::size_t choiceGroupCount;
};

const CommandTable& Commands();
// A text of the tables (menu text, shortcut label, prompt, title) in the user's language; the
// tables hold the English. Empty for nullptr.
QString CommandText(const char* text);
// The command that chooses a palette (0..6); 0 for any other index.
int PaletteCommand(int index);
// Whether a command's menu item shows only while Extended Menus is on (its keys work always).
bool ShownOnlyWithExtendedMenus(int id);
// The row of a command number, or nullptr.
const CommandInfo* FindCommand(int id);
