// Saving the arrangement to a simulation file and opening one (Ctrl+S, Ctrl+O).
#include "CVelaApp.h"

void CVelaApp::OnSaveSimulation() {
    // The simulation file comes with its own work; until then the key does nothing.
}

void CVelaApp::OnOpenSimulation() {
    // The simulation file comes with its own work; until then the key does nothing.
}
