# SPDX-License-Identifier: GPL-3.0-or-later
"""The JSON summary alone reproduces its run: its parameters and seed, given back to
kestrum-cli, give the same summary bit for bit."""
import pytest

from conftest import run_cli


def arguments_from(summary):
    """The options that the summary's fields stand for."""
    args = ["--seed", str(summary["seed"])]
    if summary["open"] is not None:
        args += ["--open", summary["open"]]
    else:
        args += ["--charges", str(summary["charges"])]
    args += ["--walls", ",".join(repr(w) for w in summary["walls"]),
             "--cooling", repr(summary["coolingFactor"]),
             "--trials", str(summary["trials"]),
             "--ratio", str(summary["ratio"]),
             "--method", summary["method"],
             "--finishup", str(summary["finishup"]),
             "--tolerance", repr(summary["tolerance"]),
             "--solver", summary["solver"]]
    if not summary["automaticCooling"]:
        args.append("--no-auto-cooling")
    if summary["anneal"]:
        args += ["--max-levels", str(summary["maxLevels"])]
    if summary["restoreMinimum"]:
        args.append("--restore-minimum")
    if summary["potential"]:
        args += ["--max-steps", str(summary["maxSteps"])]
    if summary["field"]:
        args.append("--field")
    return args


def without_time(summary):
    return {key: value for key, value in summary.items() if key != "seconds"}


RUNS = {
    "defaults": ["--seed", "5"],
    "annealed and relaxed": ["--seed", "2026", "--charges", "30", "--anneal", "--field"],
    "odd settings": ["--seed", "77", "--charges", "17", "--walls", "100,0.5,10,2500",
                     "--cooling", "0.93", "--trials", "37", "--ratio", "3", "--method", "normal",
                     "--finishup", "25", "--tolerance", "0.0003", "--max-levels", "40",
                     "--restore-minimum", "--potential"],
    "exact potential": ["--seed", "19", "--charges", "25", "--anneal", "--solver", "exact",
                        "--field"],
    "constant temperature": ["--seed", "4", "--charges", "6", "--no-auto-cooling",
                             "--max-levels", "12", "--method", "directional",
                             "--max-steps", "30"],
}


@pytest.mark.parametrize("args", RUNS.values(), ids=RUNS.keys())
def test_summary_fed_back_reproduces_the_run(args):
    first = run_cli(*args)
    again = run_cli(*arguments_from(first))
    assert without_time(again) == without_time(first)
    assert len(first["positions"]) == first["charges"]
    assert "pinned" not in first


def test_summary_of_an_opened_file_names_it_and_reproduces_the_run(tmp_path):
    saved = tmp_path / "start.kst"
    run_cli("--seed", "9", "--charges", "14", "--max-levels", "5", "--save", str(saved))
    first = run_cli("--seed", "12", "--open", str(saved), "--walls", "40,10,10,10", "--anneal",
                    "--restore-minimum")
    assert first["open"] == str(saved)
    assert first["charges"] == 14
    assert first["walls"] == [40, 10, 10, 10]
    assert without_time(run_cli(*arguments_from(first))) == without_time(first)


def test_restore_minimum_ends_on_the_best_energy_found():
    plain = run_cli("--seed", "3", "--charges", "40", "--anneal")
    restored = run_cli("--seed", "3", "--charges", "40", "--anneal", "--restore-minimum")
    # The same run; only the end differs.
    assert restored["levels"] == plain["levels"]
    assert restored["bestEnergy"] == plain["bestEnergy"]
    assert plain["energy"] > plain["bestEnergy"]
    assert restored["energy"] == restored["bestEnergy"]
