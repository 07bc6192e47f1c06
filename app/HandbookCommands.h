// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the handbook that the program writes from its own tables, so
// they always say what the program does: every menu with its commands, and
// every key.
#pragma once

#include <QString>

// Each menu and pop-up menu with its items, their keys and what they do, as HTML tables.
QString CommandListHtml();
// Every key of the main window with the command it gives, as an HTML table.
QString KeyListHtml();
