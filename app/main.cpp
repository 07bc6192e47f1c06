// Kestrum: a desktop learning tool for electrostatics.
#include <QApplication>
#include <QLocale>

#include <clocale>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "CVelaApp.h"
#include "PlainFiles.h"
#include "Simulation.h"
#include "Translations.h"

namespace {

// The one simulation, shared by every window, dialog and command: it exists before the
// application starts and lasts until the process ends.
Simulation g_simulation;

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
    QApplication application(argc, argv);
    // Qt takes the C library's locale from the environment; numbers in files and in the C
    // library's conversions stay in the C form whatever the user's language.
    std::setlocale(LC_NUMERIC, "C");
    InstallTranslations(application, QLocale());
    QApplication::setOrganizationName(QStringLiteral("Kestrum"));
    QApplication::setApplicationName(QStringLiteral("Kestrum"));
    CVelaApp app(g_simulation);
    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty()) arguments.removeFirst();
    if (!app.InitInstance(arguments)) return 0;
    return QApplication::exec();
}
