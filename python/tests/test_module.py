# SPDX-License-Identifier: GPL-3.0-or-later
"""The Python module against kestrum-cli and against itself."""
import os
import subprocess

import numpy as np
import pytest

import kestrum
from conftest import cli_path, run_cli


def positions_of(summary):
    return np.array(summary["positions"], dtype=np.float32).reshape(-1, 2)


SAME_RUNS = {
    "nine charges": (dict(), ["--anneal"]),
    "thirty, top wall charged": (dict(charges=30, walls=(100, 10, 10, 10), cooling_factor=0.9),
                                 ["--charges", "30", "--walls", "100,10,10,10", "--cooling", "0.9",
                                  "--anneal"]),
    "relaxed by over-relaxation": (dict(charges=12, method="directional", trials=20),
                                   ["--charges", "12", "--method", "directional", "--trials",
                                    "20", "--anneal", "--potential"]),
}


@pytest.mark.parametrize("settings,args", SAME_RUNS.values(), ids=SAME_RUNS.keys())
def test_seeded_run_equals_the_tools(settings, args):
    summary = run_cli("--seed", "31", *args)
    sim = kestrum.Simulation(seed=31, settings=kestrum.Settings(**settings) if settings else None)
    assert sim.anneal() == summary["annealConverged"]
    if summary["potential"]:
        assert sim.relax() == summary["relaxConverged"]
        assert sim.relax_iterations == summary["relaxIterations"]
        assert np.float32(sim.relax_change) == np.float32(summary["relaxChange"])
    assert sim.level == summary["levels"]
    for name, key in [("energy", "energy"), ("best_energy", "bestEnergy"),
                      ("temperature", "temperature"), ("step", "step")]:
        assert np.float32(getattr(sim, name)) == np.float32(summary[key]), name
    np.testing.assert_array_equal(sim.positions, positions_of(summary))


def test_files_and_pictures_are_the_tools_bytes(tmp_path):
    cli_files = ["--save", "cli.kst", "--potential-png", "cli-p.png", "--field-png", "cli-f.png",
                 "--palette", "earth", "--legend", "--contours", "10", "--arrows"]
    run_cli("--seed", "8", "--charges", "20", "--anneal", "--field", *cli_files, cwd=tmp_path)
    sim = kestrum.Simulation(seed=8, settings=kestrum.Settings(charges=20))
    sim.anneal()
    sim.relax()
    sim.compute_field()
    sim.save(str(tmp_path / "py.kst"))
    assert (tmp_path / "py.kst").read_bytes() == (tmp_path / "cli.kst").read_bytes()
    assert sim.file_text().encode() == (tmp_path / "cli.kst").read_bytes()
    assert sim.potential_png(palette="earth", legend=True, contours=10) == \
        (tmp_path / "cli-p.png").read_bytes()
    assert sim.field_png(palette="earth", legend=True, arrows=True) == \
        (tmp_path / "cli-f.png").read_bytes()


def test_grids_are_read_only_views_indexed_y_then_x():
    sim = kestrum.Simulation(seed=2)
    sim.positions = [[40.0, 150.0]]
    potential = sim.potential
    assert potential.shape == (202, 202) and potential.dtype == np.float32
    assert not potential.flags.writeable and not potential.flags.owndata
    with pytest.raises(ValueError):
        potential[0, 0] = 1.0
    assert sim.relax()
    # The view follows the simulation: no copy was made.
    assert potential[150, 40] == 1.0
    assert potential[40, 150] < 1.0
    coarse = sim.coarse_potential
    assert coarse.shape == (101, 101) and coarse[75, 20] == 1.0
    # The walls of charge 10 hold 10/99.
    assert coarse[0, 50] == np.float32(10 / 99)
    sim.compute_field()
    field = sim.field
    assert field.shape == (202, 202) and field.dtype == np.float32
    assert field.max() == 1.0 and field.min() >= 0.0
    del sim  # the views keep the simulation alive
    assert potential[150, 40] == 1.0


def test_exact_potential_equals_the_tools_data(tmp_path):
    done = subprocess.run([cli_path(), "--help"], capture_output=True, text=True, check=True)
    if "--potential-data" not in done.stdout:
        pytest.fail("kestrum-cli has no --potential-data")
    run_cli("--seed", "7", "--charges", "30", "--anneal", "--solver", "exact",
            "--potential-data", "p.npy", cwd=tmp_path)
    sim = kestrum.Simulation(seed=7, settings=kestrum.Settings(charges=30))
    sim.anneal()
    bound = sim.solve_exact()
    assert 0 <= bound <= 1e-6
    np.testing.assert_array_equal(sim.potential, np.load(tmp_path / "p.npy"))


def test_relaxation_step_by_step_equals_the_whole_run():
    whole = kestrum.Simulation(seed=5, settings=kestrum.Settings(charges=15, method="normal"))
    stepped = kestrum.Simulation(seed=5, settings=kestrum.Settings(charges=15, method="normal"))
    assert whole.relax()
    steps = 0
    while not stepped.relax_step():
        steps += 1
    assert stepped.relax_iterations == whole.relax_iterations
    np.testing.assert_array_equal(stepped.potential, whole.potential)


def test_callback_sees_every_level_and_can_stop_the_run():
    seen = []
    sim = kestrum.Simulation(seed=6)
    assert sim.anneal(callback=lambda level: seen.append(level.level))
    assert seen == list(range(1, sim.level + 1))

    sim = kestrum.Simulation(seed=6)
    assert not sim.anneal(callback=lambda level: level.level < 3)
    assert sim.level == 3

    def failing(level):
        raise RuntimeError("stop here")
    with pytest.raises(RuntimeError, match="stop here"):
        kestrum.Simulation(seed=6).anneal(callback=failing)

    sim = kestrum.Simulation(seed=6)
    first = sim.anneal_level()
    assert (first.level, first.energy, first.temperature) == (1, sim.energy, sim.temperature)


def test_positions_and_pins_in_and_out():
    sim = kestrum.Simulation(seed=1)
    assert sim.positions.shape == (9, 2) and sim.positions.dtype == np.float32
    placed = np.array([[0.5, 100], [201.75, 150], [100.25, 50.5]])
    sim.positions = placed
    assert sim.charges == 3 and sim.settings.charges == 3
    np.testing.assert_array_equal(sim.positions, placed.astype(np.float32))
    assert sim.energy == sim.best_energy and sim.level == 0
    sim.pinned = [True, False, True]
    np.testing.assert_array_equal(sim.pinned, [True, False, True])
    sim.anneal(max_levels=3)
    # Pinned charges stay, but one outside 1..201 is folded into it like any other.
    np.testing.assert_array_equal(sim.positions[[0, 2]], [[1.5, 100], [100.25, 50.5]])
    assert sim.positions[1, 0] != np.float32(201.75)
    sim.positions = np.zeros((0, 2))
    assert sim.charges == 0 and sim.positions.shape == (0, 2)


BAD_POSITIONS = {
    "wrong shape": np.zeros((3, 3)),
    "flat": np.zeros(4),
    "too many": np.full((129, 2), 50.0),
    "outside": np.array([[10.0, 202.5]]),
    "negative": np.array([[-0.5, 10.0]]),
    "not a number": np.array([[np.nan, 10.0]]),
    "infinite": np.array([[np.inf, 10.0]]),
}


@pytest.mark.parametrize("positions", BAD_POSITIONS.values(), ids=BAD_POSITIONS.keys())
def test_bad_positions_raise_and_change_nothing(positions):
    sim = kestrum.Simulation(seed=1)
    before = sim.positions
    with pytest.raises(ValueError):
        sim.positions = positions
    np.testing.assert_array_equal(sim.positions, before)


BAD_SETTINGS = {
    "charges": (0, "charges must be an integer from 1 to 128 (got 0)"),
    "walls": ((10, 10, 10, 10001), "walls must be a number from 0 to 10000"),
    "cooling_factor": (float("nan"), "cooling_factor must be a number from 0 to 1"),
    "trials": (1001, "trials must be an integer from 0 to 1000"),
    "ratio": (-1, "ratio must be an integer from 0 to 1000"),
    "method": ("sor", "method must be one of direct-sor, normal, directional"),
    "finishup": (30, "finishup must be one of 0, 25, 50, 75, 100"),
    "tolerance": (0.0, "tolerance must be a number from 1e-09 to 1"),
}


@pytest.mark.parametrize("name,value,message",
                         [(name, *case) for name, case in BAD_SETTINGS.items()],
                         ids=BAD_SETTINGS.keys())
def test_bad_settings_raise_with_the_reason(name, value, message):
    settings = kestrum.Settings()
    before = repr(settings)
    with pytest.raises(ValueError, match=message.replace("(", r"\(").replace(")", r"\)")):
        setattr(settings, name, value)
    assert repr(settings) == before
    with pytest.raises(ValueError):
        kestrum.Settings(**{name: value})


def test_other_bad_arguments_raise():
    with pytest.raises(TypeError):
        kestrum.Settings(charge=3)
    with pytest.raises(ValueError):
        kestrum.Simulation(seed=-1)
    sim = kestrum.Simulation(seed=1)
    for call in [lambda: sim.anneal(max_levels=0), lambda: sim.relax(max_steps=0),
                 lambda: sim.potential_png(palette="sepia"), lambda: sim.potential_png(scale=3),
                 lambda: sim.potential_png(contours=7), lambda: setattr(sim, "pinned", [True])]:
        with pytest.raises(ValueError):
            call()
    with pytest.raises(OSError):
        sim.save("/nonexistent-folder/x.kst")


def test_settings_default_to_new_and_apply_as_the_dialog_does():
    settings = kestrum.Settings()
    assert (settings.charges, tuple(settings.walls), settings.method) == (9, (10, 10, 10, 10),
                                                                          "direct-sor")
    assert np.float32(settings.cooling_factor) == np.float32(0.85)
    sim = kestrum.Simulation(seed=3)
    sim.apply_settings(kestrum.Settings(charges=5, automatic_cooling=False))
    assert sim.charges == 5 and not sim.settings.automatic_cooling
    assert sim.temperature == np.float32(min(2.0, sim.energy / 128))


OPEN_CASES = {
    "the program's file": ("2 \r\n100.000000 50.500000\r\n12.250000 180.000000\r\n", None),
    "count alone": ("4 \r\n", None),
    "empty": ("", None),
    "too many": ("129 \r\n", "the number of charges on its first line is outside 0 to 128"),
    "short": ("3 \r\n10 10\r\n", "line 3 is missing"),
    "outside": ("1 \r\n250 20\r\n", "line 2 places a charge outside the box"),
}


@pytest.mark.parametrize("text,reason", OPEN_CASES.values(), ids=OPEN_CASES.keys())
def test_open_reads_as_the_tool_reads(tmp_path, text, reason):
    path = tmp_path / "case.kst"
    path.write_bytes(text.encode())
    sim = kestrum.Simulation(seed=4)
    if reason is None:
        sim.open(str(path))
        summary = run_cli("--seed", "4", "--open", str(path))
        np.testing.assert_array_equal(sim.positions, positions_of(summary))
        assert np.float32(sim.energy) == np.float32(summary["energy"])
        return
    before = sim.positions
    with pytest.raises(kestrum.NotASimulationFile, match=reason):
        sim.open(str(path))
    np.testing.assert_array_equal(sim.positions, before)


def test_open_refuses_a_folder_a_pipe_and_a_missing_file(tmp_path):
    sim = kestrum.Simulation(seed=4)
    with pytest.raises(kestrum.NotASimulationFile, match="it is a folder"):
        sim.open(str(tmp_path))
    pipe = tmp_path / "pipe.kst"
    os.mkfifo(pipe)
    with pytest.raises(kestrum.NotASimulationFile, match="not a plain file"):
        sim.open(str(pipe))
    with pytest.raises(FileNotFoundError):
        sim.open(str(tmp_path / "missing.kst"))


SCENARIO = """Kestrum scenario 1
wall-top = 20
charge = 61 101 pinned
charge = 141 101
charge = 101 40.5
end
"""


def test_open_reads_a_scenario_as_the_tool_does(tmp_path):
    path = tmp_path / "three.kscenario"
    path.write_text(SCENARIO)
    sim = kestrum.Simulation(seed=4)
    sim.open(str(path))
    summary = run_cli("--seed", "4", "--open", str(path))
    np.testing.assert_array_equal(sim.positions, positions_of(summary))
    np.testing.assert_array_equal(sim.pinned, [True, False, False])
    assert tuple(sim.settings.walls) == (20, 10, 10, 10)
    assert np.float32(sim.energy) == np.float32(summary["energy"])
    # It brings its own settings: a second set is refused.
    with pytest.raises(ValueError, match="brings its own settings"):
        kestrum.Simulation(seed=4).open(str(path), settings=kestrum.Settings())
    path.write_text(SCENARIO.replace("end\n", "palette = sunset\nend\n"))
    before = sim.positions
    with pytest.raises(kestrum.NotASimulationFile, match="is not a scenario this module can read"):
        sim.open(str(path))
    np.testing.assert_array_equal(sim.positions, before)


def test_open_with_settings_keeps_the_files_charges(tmp_path):
    path = tmp_path / "two.kst"
    path.write_text("2 \n30 40\n150 160\n")
    sim = kestrum.Simulation(seed=4)
    sim.open(str(path), settings=kestrum.Settings(walls=(50, 10, 10, 10)))
    assert sim.settings.walls[0] == 50 and sim.charges == 2
    np.testing.assert_array_equal(sim.positions, [[30, 40], [150, 160]])
