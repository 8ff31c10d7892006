#!/usr/bin/env bash
# Installs what a fresh Debian machine may lack for building and testing: the compiler,
# CMake, GoogleTest, Google Benchmark, CLI11, nlohmann-json, Boost (for exact big integers),
# clang-format and clang-tidy (version 14, which the tree's settings are made for), clang and
# libFuzzer for the fuzz targets, hyperfine, help2man and man (nextterm's manual page), the
# Debian packaging tools, and pybind11 and pytest for Debian's python3 (the Python module).
# Does nothing when all are there.
set -euo pipefail
need=()
command -v g++ >/dev/null || need+=(g++)
command -v cmake >/dev/null || need+=(cmake)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -f /usr/include/gmock/gmock.h ] || need+=(libgmock-dev)
[ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
[ -f /usr/include/CLI/CLI.hpp ] || need+=(libcli11-dev)
[ -f /usr/include/nlohmann/json.hpp ] || need+=(nlohmann-json3-dev)
[ -f /usr/include/boost/multiprecision/cpp_int.hpp ] || need+=(libboost-dev)
command -v clang-format-14 >/dev/null || need+=(clang-format-14)
command -v clang-tidy-14 >/dev/null || need+=(clang-tidy-14)
command -v clang++-14 >/dev/null || need+=(clang-14)              # the fuzz targets
[ -d /usr/lib/llvm-14/lib/clang/14.0.6/lib/linux ] || need+=(libclang-rt-14-dev)  # libFuzzer
command -v hyperfine >/dev/null || need+=(hyperfine)          # nextterm's benchmark
command -v help2man >/dev/null || need+=(help2man)            # nextterm's manual page
command -v man >/dev/null || need+=(man-db)                   # the install check reads it
command -v dpkg-deb >/dev/null || need+=(dpkg)                # the package test
command -v dpkg-shlibdeps >/dev/null || need+=(dpkg-dev)      # the package's dependencies
# The Python module: for /usr/bin/python3, whatever python3 comes first on PATH.
[ -f /usr/include/pybind11/pybind11.h ] || need+=(pybind11-dev)
compgen -G '/usr/include/python3*/Python.h' >/dev/null || need+=(python3-dev)
/usr/bin/python3 -c 'import pytest' 2>/dev/null || need+=(python3-pytest)
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}"
fi
