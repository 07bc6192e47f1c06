# SPDX-License-Identifier: GPL-3.0-or-later
"""Shared helpers: the built kestrum-cli, run as a user would, and its JSON summary."""
import json
import os
import subprocess

import pytest


def cli_path():
    path = os.environ.get("KESTRUM_CLI")
    if not path:
        pytest.fail("KESTRUM_CLI must name the built kestrum-cli")
    return path


def run_cli(*arguments, cwd=None):
    """Runs kestrum-cli quietly with --json; the parsed summary."""
    done = subprocess.run([cli_path(), "--json", "--quiet", *arguments], cwd=cwd,
                          capture_output=True, text=True, check=False)
    assert done.returncode == 0, done.stderr
    return json.loads(done.stdout)


def refusal(*arguments):
    """Runs kestrum-cli expecting a refusal; its exit status and stderr."""
    done = subprocess.run([cli_path(), "--quiet", *arguments], capture_output=True, text=True,
                          check=False)
    return done.returncode, done.stderr
