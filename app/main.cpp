// Kestrum: a desktop learning tool for electrostatics.
#include <QApplication>

#include "CVelaApp.h"
#include "SimulationInstance.h"

int main(int argc, char* argv[]) {
    // The simulation exists before the application starts and lasts until the process ends.
    TheSimulation();
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kestrum"));
    QApplication::setApplicationName(QStringLiteral("Kestrum"));
    CVelaApp app;
    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty()) arguments.removeFirst();
    if (!app.InitInstance(arguments)) return 0;
    return QApplication::exec();
}
