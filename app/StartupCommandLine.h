// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's command line: --help, --version and one simulation file to open.
#pragma once

#include <QString>
#include <QStringList>

struct StartupCommandLine {
    enum class Action { Run, ShowHelp, ShowHelpWithQtOptions, ShowVersion, Refuse };
    Action action = Action::Run;
    // For Run: the file to open, or empty.
    QString file;
    // For ShowHelp and ShowVersion the text for standard output; for Refuse one line for standard
    // error.
    QString text;
};

// Whether the words after the program's name ask for the help or the version: those answers
// need no display, so a terminal without one still gets them.
bool AsksOnlyForText(int argc, const char* const* argv);

// `arguments` as QCoreApplication::arguments() gives them, the program's name first.
StartupCommandLine ReadStartupCommandLine(const QStringList& arguments);

// --help-all: the help with Qt's own options (-platform, -style and the others), printed; the
// program then ends. Needs the application object.
[[noreturn]] void ShowHelpWithQtOptions();
