/*
 * Resets the simulation's settings to fixed starting values, sets the charge count, temperature
 * and cooling slowness, then calls Randomize for a new random arrangement.
 */
#include "NewSimulation.h"

#include "Simulation.h"

void ApplyNewSimulationSettings(Simulation& sim, int electronCount) {
    SimulationSettings& settings = *sim.settings;
    settings.SetWallCharges(10.0f, 10.0f, 10.0f, 10.0f);
    settings.SetAnnealingParameters(0.85f, 50, 10);
    settings.SetRelaxationParameters(RelaxDirectSor, 50, 0.0005f);
    settings.SetElectronCount(electronCount);
    sim.SetTemperature(250.0f);
    sim.SetCoolingSlowness(35.0f);
    sim.Randomize();
}
