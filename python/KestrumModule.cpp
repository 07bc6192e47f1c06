// SPDX-License-Identifier: GPL-3.0-or-later
// The Python module `kestrum`: the engine of the desktop program and kestrum-cli, driven from
// Python. A Simulation starts as the tool starts (New's settings, nine random charges, the
// generator's clock fixed at the seed), so the same seed and settings give the same run as
// kestrum-cli, level for level and bit for bit. Grids are lent to NumPy without a copy.
#include <pybind11/functional.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cerrno>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>

#include "ArrangementFile.h"
#include "AtomicFile.h"
#include "CliOptions.h"
#include "CliRun.h"
#include "Contours.h"
#include "ExactPotential.h"
#include "FieldProbe.h"
#include "Palette.h"
#include "PictureComposer.h"
#include "PngImage.h"
#include "Scenario.h"
#include "SettingsBinding.h"
#include "Simulation.h"
#include "SimulationFile.h"
#include "SimulationSettings.h"

using namespace kestrum;

namespace py = pybind11;

namespace {

// The file named is not a simulation file; the message gives the reader's reason.
PyObject* g_notASimulationFile = nullptr;

// Throws pybind11's value_error, which reaches Python as ValueError; marked noreturn so callers
// need no path after the call, and the argument checks below report through it.
[[noreturn]] void RaiseValue(const std::string& message) {
    throw py::value_error(message);
}

// What one annealing level did, as the Notebook records it.
struct LevelReport {
    int level = 0;
    float temperature = 0.0f;
    float energy = 0.0f;
    float bestEnergy = 0.0f;
    float step = 0.0f;
    bool converged = false;
};

// Wraps one Simulation for Python: the bound class's lambdas reach it through sim(), and the seed
// and a lazily made exact solver sit beside it.
class PySimulation {
public:
    // The seed defaults to the clock's seconds from time(nullptr); the range check runs after
    // m_sim is made, so a bad seed throws ValueError and the unique_ptr frees the fresh
    // Simulation. Example: Simulation(seed=-1) raises with "(got -1)".
    PySimulation(std::optional<long long> seed, const std::optional<SimulationSettings>& settings)
        : m_sim(std::make_unique<Simulation>()),
          m_seed(seed ? *seed : static_cast<long long>(std::time(nullptr))) {
        // The accepted range is that of an unsigned 32-bit number, 0 to 2^32 - 1.
        if (m_seed < 0 || m_seed > 4294967295LL)
            RaiseValue("seed must be an integer from 0 to 4294967295 (got " +
                       std::to_string(m_seed) + ")");
        StartLikeTheProgram(*m_sim, m_seed);
        // ApplySettings follows the start, and by the apply_settings docstring it places the
        // charges at random again.
        if (settings) ApplySettings(*m_sim, *settings);
    }

    Simulation& sim() { return *m_sim; }
    long long seed() const { return m_seed; }

    // A snapshot by value: it copies the counters and energies at call time, so a Level kept by a
    // callback does not change as the run goes on.
    LevelReport Report() const {
        LevelReport report;
        report.level = m_sim->GetAnnealLevel();
        report.temperature = m_sim->GetTemperature();
        report.energy = m_sim->GetEnergy();
        report.bestEnergy = m_sim->bestEnergy;
        report.step = m_sim->GetStepSize();
        report.converged = m_sim->annealStopped != 0;
        return report;
    }

    LevelReport AnnealLevel() {
        // annealStopped is cleared first so the returned report's converged flag reflects only
        // this one level, not a stop left over from an earlier call.
        m_sim->annealStopped = 0;
        m_sim->AnnealStep();
        return Report();
    }

    // Levels until the stop test ends the run, max_levels have run, or the callback returns
    // False; true when the stop test ended it.
    bool Anneal(int maxLevels, const std::function<py::object(const LevelReport&)>& callback) {
        // Example: max_levels=3 with no convergence and a callback returning None runs three
        // AnnealStep calls and returns False. None continues; a break on a false answer still
        // returns True when that same level set the stop flag.
        if (maxLevels < 1 || maxLevels > 100000000)
            RaiseValue("max_levels must be an integer from 1 to 100000000 (got " +
                       std::to_string(maxLevels) + ")");
        m_sim->annealStopped = 0;
        for (int levels = 0; !m_sim->annealStopped && levels < maxLevels; ++levels) {
            m_sim->AnnealStep();
            if (callback) {
                const py::object answer = callback(Report());
                if (!answer.is_none() && !answer.cast<bool>()) break;
            }
            // Checked after each level and after the callback, so Ctrl+C raises KeyboardInterrupt
            // between levels; error_already_set carries the pending Python exception out through
            // pybind11.
            if (PyErr_CheckSignals() != 0) throw py::error_already_set();
        }
        return m_sim->annealStopped != 0;
    }

    bool RelaxStep() {
        // As in AnnealLevel, the flag is cleared so True means this one iteration set it.
        m_sim->relaxStopped = 0;
        m_sim->RelaxStep();
        return m_sim->relaxStopped != 0;
    }

    bool Relax(int maxSteps) {
        if (maxSteps < 1 || maxSteps > 100000000)
            RaiseValue("max_steps must be an integer from 1 to 100000000 (got " +
                       std::to_string(maxSteps) + ")");
        m_sim->relaxStopped = 0;
        for (int steps = 0; !m_sim->relaxStopped && steps < maxSteps; ++steps) {
            m_sim->RelaxStep();
            // Signals are checked once every 256 steps, after step indices 255, 511 and so on, so
            // a run of fewer than 256 steps is never interrupted by Ctrl+C.
            if (steps % 256 == 255 && PyErr_CheckSignals() != 0) throw py::error_already_set();
        }
        return m_sim->relaxStopped != 0;
    }

    // The exact potential of the present arrangement put in force, as a converged relaxation
    // would leave it; the bound on its error against the exact solution.
    double SolveExact() {
        // Made on first use and kept in m_exact, so later solves reuse its work arrays; of the
        // result only maxErrorBound returns to Python.
        if (!m_exact) m_exact = std::make_unique<ExactSolver>();
        return ApplyExactPotential(*m_sim, *m_exact).maxErrorBound;
    }

    // Builds a fresh float32 array of shape (n, 2), row i holding (x, y) of charge i; it is a
    // copy, so writing into it changes nothing, and the whole array must be assigned to positions
    // instead.
    py::array_t<float> Positions() const {
        const int n = m_sim->GetElectronCount();
        py::array_t<float> positions({n, 2});
        auto out = positions.mutable_unchecked<2>();
        for (int i = 0; i < n; ++i) {
            out(i, 0) = m_sim->GetChargeX(i);
            out(i, 1) = m_sim->GetChargeY(i);
        }
        return positions;
    }

    // New positions: the number of charges follows the array, the pins of the charges that
    // remain stay, and the run starts from the arrangement as an opened file's does.
    void SetPositions(const py::array_t<double, py::array::c_style | py::array::forcecast>& xy) {
        // forcecast converts numeric input to C-ordered float64 first, so lists and float32 arrays
        // pass; only the shape is checked here, and an empty (0, 2) array passes this and the
        // count check.
        if (xy.ndim() != 2 || xy.shape(1) != 2)
            RaiseValue("positions must be an array of shape (n, 2)");
        const py::ssize_t n = xy.shape(0);
        if (n > MaxCharges)
            RaiseValue("positions must hold at most 128 charges (got " + std::to_string(n) + ")");
        const auto in = xy.unchecked<2>();
        // Every coordinate is checked before anything is changed, so a bad row leaves the
        // simulation as it was. The range test is on the float32 value that will be stored: a
        // double a hair above BoxSize that rounds to it in float32 passes.
        for (py::ssize_t i = 0; i < n; ++i) {
            for (int axis = 0; axis < 2; ++axis) {
                const double v = in(i, axis);
                const float stored = static_cast<float>(v);
                if (!std::isfinite(v) || !(stored >= 0.0f && stored <= float(BoxSize)))
                    RaiseValue("positions must lie inside the box, 0 to 202 (charge " +
                               std::to_string(i) + " is not)");
            }
        }
        Simulation& sim = *m_sim;
        const int count = static_cast<int>(n);
        // Pins beyond the new count are cleared, so charges added by a later, longer array start
        // unpinned; pins of indices below count are kept.
        for (int i = count; i < MaxCharges; ++i) sim.pinned[static_cast<std::size_t>(i)] = 0;
        // The count is written straight into the settings rather than through ApplySettings, which
        // by its docstring would place the charges at random again.
        sim.settings->electronCount = count;
        for (int i = 0; i < count; ++i) {
            sim.chargeX[static_cast<std::size_t>(i)] = static_cast<float>(in(i, 0));
            sim.chargeY[static_cast<std::size_t>(i)] = static_cast<float>(in(i, 1));
        }
        // Cleared before StartFromArrangement is called, so the new start does not inherit the
        // previous run's state, validity flag or counters.
        sim.runState = 0;
        sim.potentialValid = 0;
        sim.annealLevel = 0;
        sim.relaxIterations = 0;
        sim.StartFromArrangement();
    }

    // A copy: flags stored as nonzero integers come out as True, one for each charge present.
    py::array_t<bool> Pinned() const {
        const int n = m_sim->GetElectronCount();
        py::array_t<bool> pinned(n);
        auto out = pinned.mutable_unchecked<1>();
        for (int i = 0; i < n; ++i) out(i) = m_sim->pinned[static_cast<std::size_t>(i)] != 0;
        return pinned;
    }

    void SetPinned(const py::array_t<bool, py::array::c_style | py::array::forcecast>& flags) {
        const int n = m_sim->GetElectronCount();
        // The length must equal the present count, so when the count changes, positions must be
        // assigned first and pinned after; integer arrays are converted, any nonzero value
        // pinning.
        if (flags.ndim() != 1 || flags.shape(0) != n)
            RaiseValue("pinned must be an array of " + std::to_string(n) + " flags, one a charge");
        const auto in = flags.unchecked<1>();
        for (int i = 0; i < n; ++i) m_sim->pinned[static_cast<std::size_t>(i)] = in(i) ? 1 : 0;
    }

    void Open(const std::string& path, const std::optional<SimulationSettings>& settings) {
        // Four paths: an unreadable file raises OSError, a refused one NotASimulationFile, a
        // scenario applies itself, and an arrangement goes in with New's or the given settings;
        // the raising paths return before the simulation is touched.
        const ArrangementFile file = ReadArrangementFile(path);
        if (file.outcome == ArrangementFile::Outcome::Unreadable) {
            // PyErr_SetFromErrnoWithFilename reads errno, so the reader's saved error number is
            // put back into errno just before; the OSError then carries it and the path.
            errno = file.errorNumber;
            PyErr_SetFromErrnoWithFilename(PyExc_OSError, path.c_str());
            throw py::error_already_set();
        }
        // NotASimulationFile derives from ValueError by its registration below, so except
        // ValueError also catches it; the message names whether the file was seen as a scenario.
        if (file.outcome == ArrangementFile::Outcome::Refused) {
            const char* what = file.scenario ? " is not a scenario this module can read: "
                                             : " is not a simulation file: ";
            PyErr_SetString(g_notASimulationFile, (path + what + file.reason).c_str());
            throw py::error_already_set();
        }
        if (file.scenario) {
            // A scenario names its own settings; two sets of them would leave one unheard.
            if (settings)
                RaiseValue(path +
                           " is a scenario, which brings its own settings: open it without "
                           "settings, then change them");
            ApplyScenario(*m_sim, *file.scenario);
            return;
        }
        if (!settings) {
            ApplySavedArrangement(*m_sim, file.arrangement);
            return;
        }
        // Example: settings for 20 charges with a file of 9 gives 9, since the file's count wins;
        // the saved positions are placed after ApplySettings, which places charges at random.
        SimulationSettings chosen = *settings;
        chosen.electronCount = file.arrangement.count;
        ApplySettings(*m_sim, chosen);
        PlaceSavedPositions(*m_sim, file.arrangement);
    }

    void Save(const std::string& path) const {
        std::string error;
        // WriteFileAtomically reports through a string, not an error number, so the OSError raised
        // carries only the message and its errno is None.
        if (!WriteFileAtomically(path, SimulationFileText(*m_sim), error)) {
            PyErr_SetString(PyExc_OSError, ("cannot write " + path + ": " + error).c_str());
            throw py::error_already_set();
        }
    }

    // A 202 x 202 or 101 x 101 grid of the simulation, indexed [y, x] as the pictures and
    // kestrum-cli's data files are, without a copy: the grids are stored x-major, so the
    // view's strides swap the axes. Read-only, and alive as long as the simulation is.
    template <std::size_t Cells>
    py::array GridView(const std::array<float, Cells>& grid, py::ssize_t side,
                       const py::object& owner) const {
        // Strides in bytes: one step along the first index (y) moves one float, one along x moves
        // side floats, since column x starts at x*side. Example with side 202: [y=3, x=5] is float
        // 5*202+3 = 1013, byte 4052. side*side must not exceed Cells.
        const py::ssize_t item = sizeof(float);
        // owner becomes the array's base, so NumPy keeps the Python Simulation alive while the
        // view exists.
        py::array view(py::dtype::of<float>(), {side, side}, {item, side * item}, grid.data(),
                       owner);
        // Clearing NumPy's writeable flag makes assignments through the view raise, so the grids
        // change only through the simulation's own methods.
        py::detail::array_proxy(view.ptr())->flags &= ~py::detail::npy_api::NPY_ARRAY_WRITEABLE_;
        return view;
    }

    py::bytes Png(bool field, const std::string& palette, int scale, bool legend, int contours,
                  bool arrows) const {
        const int paletteIndex = PaletteFromName(palette.c_str());
        if (paletteIndex < 0) RaiseValue("palette must be one of " + PaletteNames());
        bool scaleKnown = false;
        for (const int known : PictureScales) scaleKnown = scaleKnown || known == scale;
        if (!scaleKnown)
            RaiseValue("scale must be one of 1, 2, 4 (got " + std::to_string(scale) + ")");
        // 0 is accepted besides ContourLevelChoices; like the scale loop, this one only ever turns
        // the flag true.
        bool levelsKnown = contours == 0;
        for (const int known : ContourLevelChoices) levelsKnown = levelsKnown || known == contours;
        if (!levelsKnown)
            RaiseValue("contours must be one of 0, 5, 10, 20 (got " + std::to_string(contours) +
                       ")");
        PictureRequest request;
        request.palette = paletteIndex;
        request.scale = scale;
        request.legend = legend;
        // The field picture reads FieldStrength as it stands and nothing here recomputes it
        // (compute_field does); its legend maximum and arrows come from the fine potential, and
        // contours is ignored on this path.
        if (field) {
            request.grid = m_sim->FieldStrength.data();
            request.legendMaximum = FieldMaximum(m_sim->FinePotential.data());
            if (arrows) request.arrowPotential = m_sim->FinePotential.data();
        } else {
            request.grid = m_sim->FinePotential.data();
            request.contourLevels = contours;
        }
        std::string error;
        const std::string bytes = EncodePicturePng(ComposePicture(request), error);
        // Failure is told by a non-empty error string; std::runtime_error reaches Python as
        // RuntimeError.
        if (!error.empty()) throw std::runtime_error("the picture could not be encoded: " + error);
        return py::bytes(bytes);
    }

private:
    static std::string PaletteNames() {
        std::string names;
        // Joins with ", " between names and none before the first: three palettes give "A, B, C".
        for (int i = 0; i < PaletteCount; ++i) names += std::string(i ? ", " : "") + PaletteName(i);
        return names;
    }

    // Held by pointer so its address stays fixed for the grid views lent to NumPy.
    std::unique_ptr<Simulation> m_sim;
    // The seed as given, or the clock's seconds when none was; the seed property returns it.
    long long m_seed;
    // Made at the first exact solve: its work arrays are kept for the next.
    std::unique_ptr<ExactSolver> m_exact;
};

}  // namespace

PYBIND11_MODULE(kestrum, module) {
    module.doc() =
        "The Kestrum simulation: equal point charges in a square box with charged walls, "
        "simulated annealing, relaxation of the potential on a grid, and the field.";
    // Module constants are set once at import; PALETTES is a tuple in PaletteName's index order.
    module.attr("__version__") = KESTRUM_VERSION;
    py::list palettes;
    for (int i = 0; i < PaletteCount; ++i) palettes.append(PaletteName(i));
    module.attr("PALETTES") = py::tuple(palettes);
    module.attr("MAX_CHARGES") = MaxCharges;
    module.attr("BOX_SIZE") = BoxSize;

    // Static so the exception type outlives the import; its raw pointer goes to
    // g_notASimulationFile, which Open passes to PyErr_SetString.
    static py::exception<std::runtime_error> notASimulationFile(module, "NotASimulationFile",
                                                                PyExc_ValueError);
    g_notASimulationFile = notASimulationFile.ptr();

    BindSettings(module);

    py::class_<LevelReport>(module, "Level", "What one annealing level left behind.")
        .def_readonly("level", &LevelReport::level, "the annealing level's number")
        .def_readonly("temperature", &LevelReport::temperature)
        .def_readonly("energy", &LevelReport::energy)
        .def_readonly("best_energy", &LevelReport::bestEnergy)
        .def_readonly("step", &LevelReport::step, "the step after the level (Delta X)")
        .def_readonly("converged", &LevelReport::converged,
                      "whether no charge moved 0.1 pixel over the level")
        .def("__repr__", [](const LevelReport& r) {
            // std::to_string prints floats with six decimals, so a temperature of 0.5 shows as
            // 0.500000; only three of the six fields appear.
            return "kestrum.Level(level=" + std::to_string(r.level) +
                   ", temperature=" + std::to_string(r.temperature) +
                   ", energy=" + std::to_string(r.energy) + ")";
        });

    // Every property below returns a value or a copy, except potential, coarse_potential and
    // field, which lend views; settings returns a copy, so changing it does nothing until it is
    // passed to apply_settings.
    py::class_<PySimulation>(module, "Simulation",
                             "One simulation, started as kestrum-cli starts: New's settings and "
                             "nine random charges, with the generator's clock fixed at `seed` "
                             "(the present time when None). `settings` are then applied as the "
                             "Settings dialog's OK applies them.")
        .def(py::init<std::optional<long long>, std::optional<SimulationSettings>>(),
             py::arg("seed") = py::none(), py::arg("settings") = py::none())
        .def_property_readonly("seed", &PySimulation::seed)
        .def_property_readonly(
            "settings", [](PySimulation& p) { return *p.sim().settings; },
            "a copy of the settings in force")
        .def(
            "apply_settings",
            [](PySimulation& p, const SimulationSettings& s) { ApplySettings(p.sim(), s); },
            "puts settings into force as the Settings dialog's OK does, and places the charges "
            "at random again")
        .def_property("positions", &PySimulation::Positions, &PySimulation::SetPositions,
                      "the charges' box coordinates as a (n, 2) float32 array (a copy); "
                      "assigning an array sets the charges and starts the run from them")
        .def_property("pinned", &PySimulation::Pinned, &PySimulation::SetPinned,
                      "which charges are pinned, a bool array of n (a copy)")
        .def_property_readonly("charges",
                               [](PySimulation& p) { return p.sim().GetElectronCount(); })
        .def_property_readonly("energy", [](PySimulation& p) { return p.sim().GetEnergy(); })
        .def_property_readonly("best_energy", [](PySimulation& p) { return p.sim().bestEnergy; })
        .def_property_readonly("temperature",
                               [](PySimulation& p) { return p.sim().GetTemperature(); })
        .def_property_readonly("step", [](PySimulation& p) { return p.sim().GetStepSize(); })
        .def_property_readonly("level", [](PySimulation& p) { return p.sim().GetAnnealLevel(); })
        .def_property_readonly("relax_iterations",
                               [](PySimulation& p) { return p.sim().GetRelaxIterations(); })
        .def_property_readonly("relax_change",
                               [](PySimulation& p) { return p.sim().GetRelaxChange(); })
        .def(
            "randomize", [](PySimulation& p) { p.sim().Randomize(); },
            "new random positions for the charges that are not pinned")
        .def(
            "restore_minimum", [](PySimulation& p) { p.sim().RestoreMinimum(); },
            "back to the best arrangement the run has found")
        .def("anneal_level", &PySimulation::AnnealLevel, "runs one annealing level")
        .def("anneal", &PySimulation::Anneal, py::arg("max_levels") = 100000,
             py::arg("callback") = nullptr,
             "anneals until no charge moves 0.1 pixel over a level, `max_levels` levels have "
             "run, or `callback(level)` returns False; True when the run converged")
        .def("relax_step", &PySimulation::RelaxStep,
             "one relaxation iteration of the chosen method; True when it converged")
        .def("relax", &PySimulation::Relax, py::arg("max_steps") = 1000000,
             "relaxes until the mean change per cell is at most the tolerance (and the "
             "finish-up sweeps have run); True when it converged")
        .def("solve_exact", &PySimulation::SolveExact,
             "puts the exact potential of the present arrangement in force (the same grid, "
             "walls and held blocks as the relaxation) and returns the bound on its error")
        .def(
            "compute_field", [](PySimulation& p) { p.sim().UpdateField(); },
            "the field strength from the potential, 0 to 1")
        .def_property_readonly(
            "potential",
            [](py::object self) {
                // self comes in as py::object so it can serve as the view's owner, then is cast
                // back to the wrapper for the grid.
                auto& p = self.cast<PySimulation&>();
                return p.GridView(p.sim().FinePotential, FineGridSize, self);
            },
            "the potential on the 202 x 202 grid, indexed [y, x]: a read-only view that follows "
            "the simulation (copy it to keep it)")
        .def_property_readonly(
            "coarse_potential",
            [](py::object self) {
                // The coarse grid has CoarseGridSize cells on a side, given as 101 in the
                // docstring.
                auto& p = self.cast<PySimulation&>();
                return p.GridView(p.sim().PotentialGrid, CoarseGridSize, self);
            },
            "the relaxation's 101 x 101 grid, indexed [y, x], a read-only view")
        .def_property_readonly(
            "field",
            [](py::object self) {
                // Shows FieldStrength as last computed; compute_field must be called after the
                // potential changes for a current field.
                auto& p = self.cast<PySimulation&>();
                return p.GridView(p.sim().FieldStrength, FineGridSize, self);
            },
            "the field strength on the 202 x 202 grid, indexed [y, x], a read-only view")
        .def("open", &PySimulation::Open, py::arg("path"), py::arg("settings") = py::none(),
             "starts from a simulation file as the program's Open does (New's settings, or "
             "`settings`, with the file's number of charges and positions), or from a scenario "
             "(.kscenario) as Open Scenario does (its charges, pins, walls and settings; "
             "`settings` is refused with ValueError); raises NotASimulationFile with the "
             "reason, or OSError")
        .def("save", &PySimulation::Save, py::arg("path"),
             "writes the charges as a simulation file (.kst), whole or not at all")
        .def(
            "file_text", [](PySimulation& p) { return SimulationFileText(p.sim()); },
            "the bytes of the simulation file, as text")
        .def(
            "potential_png",
            [](PySimulation& p, const std::string& palette, int scale, bool legend, int contours) {
                // Arrows are off for the potential picture.
                return p.Png(false, palette, scale, legend, contours, false);
            },
            py::arg("palette") = "gray-scale", py::arg("scale") = 1, py::arg("legend") = false,
            py::arg("contours") = 0, "the potential picture as PNG bytes, as kestrum-cli writes it")
        .def(
            "field_png",
            [](PySimulation& p, const std::string& palette, int scale, bool legend, bool arrows) {
                // contours is passed as 0, which passes the contour check; the field picture takes
                // only the optional arrows.
                return p.Png(true, palette, scale, legend, 0, arrows);
            },
            py::arg("palette") = "gray-scale", py::arg("scale") = 1, py::arg("legend") = false,
            py::arg("arrows") = false, "the field picture as PNG bytes, as kestrum-cli writes it");
}
