// SPDX-License-Identifier: GPL-3.0-or-later
// Kestrum: a desktop learning tool for electrostatics.
#include <QApplication>
#include <QLocale>

#include <clocale>
#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "CVelaApp.h"
#include "PlainFiles.h"
#include "Simulation.h"
#include "StartupCommandLine.h"
#include "Translations.h"

using namespace kestrum;

namespace {

// The one simulation, shared by every window, dialog and command: it exists before the
// application starts and lasts until the process ends.
Simulation g_simulation;

// The help, the version or a refusal, printed; the program's exit code follows.
int Answer(const StartupCommandLine& commandLine) {
    if (commandLine.action == StartupCommandLine::Action::ShowHelpWithQtOptions)
        ShowHelpWithQtOptions();
    if (commandLine.action == StartupCommandLine::Action::Refuse) {
        std::fprintf(stderr, "%s\n", commandLine.text.toLocal8Bit().constData());
        return 2;
    }
    const QByteArray text = commandLine.text.toLocal8Bit();
    const bool written = std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()),
                                     stdout) == static_cast<size_t>(text.size());
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Past a file-size limit a save fails with a message instead of ending the program.
    IgnoreFileSizeSignal();
#if defined(__GLIBC__)
    // Pictures and grids of 160 KB and more go back to the system when freed. The C library
    // otherwise raises this threshold after the first such free and serves them from the heap,
    // whose freed space stays resident: in a long session resident memory grew in steps although
    // the memory in use did not.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrum"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrum"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRUM_VERSION));
    if (AsksOnlyForText(argc, argv)) {
        QCoreApplication core(argc, argv);
        InstallTranslations(core, QLocale());
        return Answer(ReadStartupCommandLine(QCoreApplication::arguments()));
    }

    QApplication application(argc, argv);
    // The desktop matches the windows to the desktop entry, and so to its name and icon, by this.
    QGuiApplication::setDesktopFileName(QStringLiteral(KESTRUM_APP_ID));
    // Qt takes the C library's locale from the environment; numbers in files and in the C
    // library's conversions stay in the C form whatever the user's language.
    std::setlocale(LC_NUMERIC, "C");
    InstallTranslations(application, QLocale());
    const StartupCommandLine commandLine = ReadStartupCommandLine(QApplication::arguments());
    if (commandLine.action != StartupCommandLine::Action::Run) return Answer(commandLine);
    CVelaApp app(g_simulation);
    QStringList files;
    if (!commandLine.file.isEmpty()) files.append(commandLine.file);
    if (!app.InitInstance(files)) return 0;
    return QApplication::exec();
}
