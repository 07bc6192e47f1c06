// The one simulation of the program, shared by every window, dialog and command.
#pragma once

#include "engine/Simulation.h"

// Built on first use (main() asks for it before the application starts) and
// destroyed at process exit.
Simulation& TheSimulation();
