"""Builds the compiled core of nextterm with the project's CMake build, for the Python that
runs this, and puts it into the package; the rest is in pyproject.toml."""

import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent  # the checkout: the module is built from the same sources as the programs


def version():
    text = (ROOT / "CMakeLists.txt").read_text()
    return re.search(r"project\(\S+\s+VERSION\s+([0-9.]+)", text).group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        target = pathlib.Path(self.get_ext_fullpath(ext.name)).resolve()
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        subprocess.run(
            ["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
             "-DBUILD_PYTHON=ON", "-DBUILD_TESTING=OFF",
             "-DPython3_EXECUTABLE=" + sys.executable],
            check=True,
        )
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(os.cpu_count() or 1)
        subprocess.run(
            ["cmake", "--build", str(build), "--target", "_nextterm", "-j", jobs], check=True
        )
        built = sorted((build / "python" / "nextterm").glob("_nextterm.*"))
        built = [b for b in built if b.suffix in (".so", ".pyd", ".dylib")]
        if not built:
            raise RuntimeError("the CMake build made no _nextterm module")
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built[0], target)


setup(
    version=version(),
    ext_modules=[Extension("nextterm._nextterm", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
)
