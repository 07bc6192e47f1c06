/*
 * Hands out one Simulation, built on first call and shared by all callers.
 */
#include "SimulationInstance.h"

Simulation& TheSimulation() {
    static Simulation simulation;
    return simulation;
}
