// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsBinding.h"

#include <pybind11/stl.h>

#include <array>
#include <cmath>
#include <string>

#include "CliOptions.h"
#include "Simulation.h"
#include "SimulationSettings.h"

using namespace kestrum;

namespace py = pybind11;

namespace {

constexpr std::array<int, 5> kFinishupChoices{0, 25, 50, 75, 100};
constexpr std::array<int, 3> kMethods{RelaxDirectSor, RelaxNormal, RelaxDirectional};

// Formats with nine significant digits, which is enough for any float to read back as the same
// float, so 0.85f shows as 0.850000024 rather than 0.85.
std::string Shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// Every refusal raises Python's ValueError with one wording: name, allowed values, then the
// rejected value in parentheses.
[[noreturn]] void Refuse(const char* name, const std::string& allowed, const std::string& got) {
    throw py::value_error(std::string(name) + " must be " + allowed + " (got " + got + ")");
}

// The value stays a long long until the range check passes, so a huge Python integer is refused
// instead of being narrowed into range by the cast.
int IntIn(const char* name, long long value, int low, int high) {
    if (value < low || value > high)
        Refuse(name, "an integer from " + std::to_string(low) + " to " + std::to_string(high),
               std::to_string(value));
    return static_cast<int>(value);
}

// Checked in double, so that a not-a-number fails, and stored as the float the dialog stores.
float FloatIn(const char* name, double value, double low, double high) {
    // Written as a negated conjunction because every comparison with NaN is false, so NaN fails
    // here, and so do both infinities.
    if (!(value >= low && value <= high))
        Refuse(name, "a number from " + Shown(low) + " to " + Shown(high), Shown(value));
    return static_cast<float>(value);
}

// Builds the comma-separated list in kMethods order for error messages, so the message names
// exactly the choices the method setter accepts.
std::string MethodNames() {
    std::string names;
    for (const int method : kMethods)
        names += (names.empty() ? "" : ", ") + MethodOptionName(method);
    return names;
}

}  // namespace

void BindSettings(py::module_& module) {
    py::class_<SimulationSettings>(module, "Settings",
                                   "The parameters of a simulation; a new one holds the values "
                                   "New starts from (9 charges, walls 10, cooling factor 0.85).")
        .def(py::init([](const py::kwargs& values) {
                 // Each keyword goes through its property, so it is checked as a later
                 // assignment would be.
                 py::object settings = py::cast(NewSimulationSettings());
                 // Keywords are applied in the order given; each setter writes only its own field,
                 // so the order does not change the result.
                 for (const auto& item : values) {
                     const std::string name = py::str(item.first);
                     // The leading-underscore test keeps keywords away from special attributes
                     // such as __class__. hasattr rejects unknown names with TypeError, as Python
                     // does for an unexpected keyword argument.
                     if (name.empty() || name[0] == '_' || !py::hasattr(settings, name.c_str()))
                         throw py::type_error("Settings has no value named " + name);
                     // setattr runs the property setter, so a bad value raises ValueError here and
                     // no Settings object is returned.
                     py::setattr(settings, item.first, item.second);
                 }
                 // The Python object built above is converted back into the SimulationSettings
                 // value that the binding holds.
                 return settings.cast<SimulationSettings>();
             }),
             "Settings(charges=..., walls=..., ...): New's values with those given replaced")
        .def_property(
            "charges", [](const SimulationSettings& s) { return s.electronCount; },
            [](SimulationSettings& s, long long v) {
                // The upper bound is MaxCharges, so the limit follows that constant.
                s.electronCount = IntIn("charges", v, 1, MaxCharges);
            },
            "number of charges, 1 to 128")
        .def_property(
            "walls",
            [](const SimulationSettings& s) {
                // The order is top, bottom, left, right, the same order the setter takes and
                // __repr__ prints.
                return std::array<float, 4>{s.wallTop, s.wallBottom, s.wallLeft, s.wallRight};
            },
            [](SimulationSettings& s, const std::array<double, 4>& v) {
                // Pointers to the four fields, in getter order, so that one loop can store them.
                const std::array<float*, 4> walls{&s.wallTop, &s.wallBottom, &s.wallLeft,
                                                  &s.wallRight};
                // All four values are checked before any is stored. A bad right-wall value
                // therefore leaves the top, bottom and left walls as they were.
                std::array<float, 4> checked{};
                for (std::size_t i = 0; i < 4; ++i) checked[i] = FloatIn("walls", v[i], 0, 10000);
                for (std::size_t i = 0; i < 4; ++i) *walls[i] = checked[i];
            },
            "charges of the top, bottom, left and right walls, each 0 to 10000")
        .def_property(
            "cooling_factor", [](const SimulationSettings& s) { return s.coolingFactor; },
            [](SimulationSettings& s, double v) {
                // Both ends are allowed: 0 and 1 are accepted.
                s.coolingFactor = FloatIn("cooling_factor", v, 0, 1);
            },
            "temperature factor per annealing level, 0 to 1")
        .def_property(
            "trials", [](const SimulationSettings& s) { return s.trialsPerTemperature; },
            [](SimulationSettings& s, long long v) {
                // 0 trials is accepted.
                s.trialsPerTemperature = IntIn("trials", v, 0, 1000);
            },
            "trial moves per annealing level, 0 to 1000")
        .def_property(
            "ratio", [](const SimulationSettings& s) { return s.tempToStepRatio; },
            [](SimulationSettings& s, long long v) {
                // The ratio is range-checked only.
                s.tempToStepRatio = IntIn("ratio", v, 0, 1000);
            },
            "temperature to step ratio, 0 to 1000")
        .def_property(
            "automatic_cooling",
            [](const SimulationSettings& s) { return s.automaticCooling != 0; },
            [](SimulationSettings& s, bool v) { s.automaticCooling = v ? 1 : 0; },
            "whether the temperature falls from level to level")
        .def_property(
            "method", [](const SimulationSettings& s) { return MethodOptionName(s.relaxMethod); },
            [](SimulationSettings& s, const std::string& v) {
                // Exact, case-sensitive match against each method's option name; the first match
                // is stored as that method's number.
                for (const int method : kMethods) {
                    if (v == MethodOptionName(method)) {
                        s.relaxMethod = method;
                        return;
                    }
                }
                // The rejected text is quoted in the message, so an empty string is shown as "".
                Refuse("method", "one of " + MethodNames(), "\"" + v + "\"");
            },
            "relaxation method: direct-sor, normal or directional")
        .def_property(
            "finishup", [](const SimulationSettings& s) { return s.finishupIterations; },
            [](SimulationSettings& s, long long v) {
                // Only the five listed values are accepted; 30 is refused even though it lies
                // between 0 and 100.
                for (const int choice : kFinishupChoices) {
                    if (v == choice) {
                        s.finishupIterations = choice;
                        return;
                    }
                }
                Refuse("finishup", "one of 0, 25, 50, 75, 100", std::to_string(v));
            },
            "extra sweeps after the relaxation converged: 0, 25, 50, 75 or 100")
        .def_property(
            "tolerance", [](const SimulationSettings& s) { return s.tolerance; },
            [](SimulationSettings& s, double v) { s.tolerance = FloatIn("tolerance", v, 1e-9, 1); },
            "relaxation tolerance, 1e-9 to 1")
        .def("__repr__", [](const SimulationSettings& s) {
            // Builds text shaped like a keyword constructor call. Because floats go through Shown,
            // evaluating it with kestrum imported gives back the same float values.
            return "kestrum.Settings(charges=" + std::to_string(s.electronCount) + ", walls=(" +
                   Shown(s.wallTop) + ", " + Shown(s.wallBottom) + ", " + Shown(s.wallLeft) + ", " +
                   Shown(s.wallRight) + "), cooling_factor=" + Shown(s.coolingFactor) +
                   ", trials=" + std::to_string(s.trialsPerTemperature) +
                   ", ratio=" + std::to_string(s.tempToStepRatio) +
                   ", automatic_cooling=" + (s.automaticCooling ? "True" : "False") + ", method='" +
                   MethodOptionName(s.relaxMethod) +
                   "', finishup=" + std::to_string(s.finishupIterations) +
                   ", tolerance=" + Shown(s.tolerance) + ")";
        });
}
