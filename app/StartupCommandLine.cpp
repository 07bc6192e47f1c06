// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartupCommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdlib>
#include <cstring>

namespace {

// The lookup context must match the one in every QT_TRANSLATE_NOOP mark below; those marks only
// flag the text for extraction.
QString Translated(const char* text) {
    return QCoreApplication::translate("StartupCommandLine", text);
}

// The options and the file argument, with the texts --help shows.
void DescribeCommandLine(QCommandLineParser& parser) {
    // Both ReadStartupCommandLine and ShowHelpWithQtOptions call this, so the two parsers describe
    // the same options in the same words.
    parser.setApplicationDescription(
        Translated(QT_TRANSLATE_NOOP("StartupCommandLine",
                                     "Kestrum, a learning tool for electrostatics: equal point "
                                     "charges settle in a box with charged walls, and their "
                                     "potential and field are drawn in false colour.")));
    parser.addHelpOption();
    parser.addVersionOption();
    // The one translated word names the argument and also forms its "[file]" syntax in the help.
    const QString file = Translated(QT_TRANSLATE_NOOP("StartupCommandLine", "file"));
    parser.addPositionalArgument(
        file,
        Translated(QT_TRANSLATE_NOOP("StartupCommandLine",
                                     "A simulation file (.kst) or a scenario (.kscenario) to "
                                     "open at start, as Ctrl+O opens it; it joins the recent "
                                     "files when it opened.")),
        QStringLiteral("[%1]").arg(file));
}

}  // namespace

// Scans the raw argv, before any application object exists. Only exact words match, so "--help=x"
// is not caught. "kestrum a.kst -v" gives true, while "kestrum -- -v" gives false.
bool AsksOnlyForText(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        // After "--" every word is a file name.
        if (std::strcmp(word, "--") == 0) return false;
        for (const char* option : {"-h", "-?", "--help", "--help-all", "-v", "--version"}) {
            if (std::strcmp(word, option) == 0) return true;
        }
    }
    return false;
}

// The checks run in a fixed order: parse errors, then help-all, help, version and finally files.
// So "--version --help" gives the help.
StartupCommandLine ReadStartupCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    StartupCommandLine commandLine;
    const auto refuse = [&commandLine](const QString& reason) {
        commandLine.action = StartupCommandLine::Action::Refuse;
        commandLine.text =
            QStringLiteral("kestrum: ") +
            Translated(QT_TRANSLATE_NOOP("StartupCommandLine", "%1 (see --help)")).arg(reason);
        return commandLine;
    };
    // parse, unlike process, returns on an unknown option instead of ending the program, so the
    // error comes back as Refuse.
    if (!parser.parse(arguments)) return refuse(parser.errorText());
    if (parser.isSet(QStringLiteral("help-all"))) {
        commandLine.action = StartupCommandLine::Action::ShowHelpWithQtOptions;
        return commandLine;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        commandLine.action = StartupCommandLine::Action::ShowHelp;
        commandLine.text = parser.helpText();
        return commandLine;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        commandLine.action = StartupCommandLine::Action::ShowVersion;
        // KESTRUM_VERSION must be a string literal, because it is joined to the other literals at
        // compile time.
        commandLine.text = QStringLiteral("kestrum " KESTRUM_VERSION "\n");
        return commandLine;
    }
    const QStringList files = parser.positionalArguments();
    // Two or more files are refused outright; the first one is not opened.
    if (files.size() > 1)
        return refuse(Translated(QT_TRANSLATE_NOOP(
            "StartupCommandLine", "one file at most: the program shows one simulation at a time")));
    if (!files.isEmpty()) commandLine.file = files.constFirst();
    return commandLine;
}

void ShowHelpWithQtOptions() {
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    // Qt's parser prints its own options with ours and ends the program.
    parser.process(QCoreApplication::arguments());
    // If process returns rather than ending the program itself, this exit still keeps the
    // [[noreturn]] promise.
    std::exit(EXIT_SUCCESS);
}
