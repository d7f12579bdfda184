#!/usr/bin/env python3
"""scripts/check-vector-calls on small objects of its own, built unoptimised with debug
information: each way a wide vector can cross a call out of line fails the check and is named;
references, forced-inline helpers and narrow vectors pass.

Usage: CheckVectorCallsTest.py [C++ COMPILER] (c++ by default)."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check-vector-calls")
COMPILER = "c++"

PRELUDE = """
typedef double double4 __attribute__((vector_size(32)));
typedef double double2 __attribute__((vector_size(16)));
typedef float float8 __attribute__((vector_size(32)));
struct Frame { double4 v; };
struct Lines {
    double4 out{};
    double4 in{};
"""
# Each case: (name, members of Lines, the body of a cloned hot loop using them, exit code, text
# the output must hold).
CASES = [
    ("a vector parameter", "void process(double4 x) { out = x; }",
     "l.process(double4{a, a, a, a});", 1,
     "Lines::process(double __vector(4)) takes (parameter 1) a vector"),
    ("a vector returned", "double4 read() const { return in; }", "l.out = l.read();", 1,
     "Lines::read() const returns a vector"),
    ("eight floats", "void scale(float8 g) { out *= double(g[0]); }",
     "l.scale(float8{1, 1, 1, 1, 1, 1, 1, 1});", 1, "takes (parameter 1)"),
    ("a structure holding a vector", "void put(int, Frame f) { out = f.v; }",
     "l.put(0, Frame{double4{a, a, a, a}});", 1, "takes (parameter 2)"),
    ("a vector by reference", "void process(const double4& x) { out = x; }",
     "l.process(double4{a, a, a, a});", 0, ""),
    ("a forced-inline helper", "[[gnu::always_inline]] double4 twice(double4 x) { return x + x; }",
     "l.out = l.twice(l.in);", 0, ""),
    ("a two-double vector", "void half(double2 x) { out[0] = x[0]; }", "l.half(double2{a, a});",
     0, ""),
]


def source(members, body):
    return (PRELUDE + "    " + members + "\n};\n"
            "[[gnu::target_clones(\"avx\", \"default\")]] void run(Lines& l, double a) {\n"
            "    " + body + "\n}\n")


def compile_object(folder, text, debug=True):
    path = os.path.join(folder, "case.cpp")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    obj = os.path.join(folder, "case.o")
    flags = ["-g"] if debug else ["-g0"]
    subprocess.run([COMPILER, "-std=c++20", "-O0", "-Wno-psabi", *flags, "-c", path, "-o", obj],
                   check=True)
    return obj


def check(obj):
    return subprocess.run([sys.executable, SCRIPT, obj], capture_output=True, text=True,
                          check=False)


class CheckVectorCallsTest(unittest.TestCase):
    def test_each_wide_vector_crossing_a_call_fails_the_check_and_is_named(self):
        for name, members, body, code, text in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                run = check(compile_object(folder, source(members, body)))
                self.assertEqual(run.returncode, code, run.stdout + run.stderr)
                self.assertIn(text, run.stdout)

    def test_an_object_without_debug_information_is_not_taken_as_checked(self):
        with tempfile.TemporaryDirectory() as folder:
            run = check(compile_object(folder, source(*CASES[0][1:3]), debug=False))
            self.assertEqual(run.returncode, 2, run.stdout + run.stderr)
            self.assertIn("no debug information", run.stderr)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        COMPILER = sys.argv.pop(1)
    unittest.main()
