"""Finds the module and the nextterm program of a build: NEXTTERM_BUILD names the build folder
(default: build/ in the checkout); PYTHONPATH, when it already reaches a nextterm, wins."""

import importlib.util
import os
import pathlib
import sys

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
BUILD = pathlib.Path(os.environ.get("NEXTTERM_BUILD", ROOT / "build"))
# The checkout's own nextterm/ folder (C++ sources) reads as a namespace package, without origin.
spec = importlib.util.find_spec("nextterm")
if spec is None or spec.origin is None:
    sys.path.insert(0, str(BUILD / "python"))


@pytest.fixture(scope="session")
def program():
    """The nextterm program of the same build, for comparing with its --json output."""
    path = pathlib.Path(os.environ.get("NEXTTERM_EXE", BUILD / "bin" / "nextterm"))
    if not path.is_file():
        pytest.fail("nextterm is not built at %s (set NEXTTERM_BUILD or NEXTTERM_EXE)" % path)
    return str(path)


@pytest.fixture(scope="session")
def examples():
    return ROOT / "examples"
