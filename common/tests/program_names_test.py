"""The end-to-end tests' names (tests/wine/program_names.py) are the programs' own (common/program_names.h):
every name of the header, with the same value, and no other."""

import os
import re
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "wine"))

import program_names  # noqa: E402

# A name of the header: a string literal or a decimal number, nothing computed.
DEFINITION = re.compile(r'^#define TOBRELLE_([A-Z0-9_]+) +("(?:[^"\\]|\\.)*"|\d+) *$')


def header_names(path):
    names = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            match = DEFINITION.match(line.rstrip("\n"))
            if match:
                name, value = match.groups()
                names[name] = int(value) if value.isdigit() else value[1:-1].encode().decode("unicode_escape")
    return names


def module_names(module):
    return {name: value for name, value in vars(module).items() if name.isupper()}


class ProgramNamesTest(unittest.TestCase):
    def test_the_tests_names_are_the_programs_names(self):
        header = header_names(os.path.join(ROOT, "common", "program_names.h"))
        self.assertIn("VISUAL_WINDOW_TITLE", header, "the header was read")
        self.assertEqual(module_names(program_names), header)

    def test_the_reader_takes_strings_and_numbers_and_leaves_macros(self):
        lines = ['#define TOBRELLE_A "x\\"y"', "#define TOBRELLE_B 7002", "#define TOBRELLE_WIDE(t) L##t",
                 '#define OTHER "z"', '// #define TOBRELLE_C "c"']
        path = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"program-names-{os.getpid()}.h")
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        self.addCleanup(os.remove, path)
        self.assertEqual(header_names(path), {"A": 'x"y', "B": 7002})


if __name__ == "__main__":
    unittest.main()
