// Commands that show the Settings dialog and the About box.
#include "CVelaApp.h"

void CVelaApp::OnSettings() {
    // The Settings dialog comes with its own work; until then the command does nothing.
}

void CVelaApp::OnAppAbout() {
    // The About box comes with its own work; until then the command does nothing.
}
