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


def pytest_configure(config):
    # The build holds a copy of the package's Python files, made when it is built: testing an
    # older copy than the sources would test the wrong code.
    import nextterm

    source = ROOT / "python" / "nextterm" / "__init__.py"
    if pathlib.Path(nextterm.__file__).read_bytes() != source.read_bytes():
        raise pytest.UsageError(
            "%s is older than %s: build the module again" % (nextterm.__file__, source)
        )
