#!/usr/bin/env python3
"""scripts/check-layers on small trees of its own: each fault it exists for makes it fail and
names the fault; a tree that follows its layers passes."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check-layers")

# A library in three folders and a core below it: b/ uses a/, the editor uses b/ and a kernel's
# parameters header.
FILES = {
    "core/kernels/k/KModuleParameters.h": [],
    "core/kernels/k/KModuleKernel.h": ["core/kernels/k/KModuleParameters.h"],
    "VemoLibrary/a/A.h": [],
    "VemoLibrary/a/A.cpp": ["VemoLibrary/a/A.h"],
    "VemoLibrary/b/B.h": ["VemoLibrary/a/A.h"],
    "VemoLibrary/editors/x/X.h": ["VemoLibrary/b/B.h", "core/kernels/k/KModuleParameters.h"],
}
TARGETS = {
    "Core": ("core", ["kernels/k/KModuleParameters.h", "kernels/k/KModuleKernel.h"], []),
    "LibA": ("VemoLibrary/a", ["A.h", "A.cpp"], ["Core", "Qt6::Core"]),
    "LibB": ("VemoLibrary/b", ["B.h"], ["LibA"]),
    "LibX": ("VemoLibrary/editors/x", ["X.h"], ["LibB", "Core"]),
}


def changed(files=None, targets=None):
    return {**FILES, **(files or {})}, {**TARGETS, **(targets or {})}


CASES = [
    # (name, (files, targets), expected exit code, text the output must hold)
    ("layered", changed(), 0, "follow the layers"),
    ("folders include each other",
     changed(files={"VemoLibrary/a/A.cpp": ["VemoLibrary/a/A.h", "VemoLibrary/b/B.h"]}), 1,
     "folders that include each other: a, b"),
    ("a header of a target not linked",
     changed(targets={"LibB": ("VemoLibrary/b", ["B.h"], [])}), 1,
     "VemoLibrary/b/B.h:1: includes VemoLibrary/a/A.h of LibA, which LibB does not link"),
    ("a header of a target linked only through another",
     changed(files={"VemoLibrary/editors/x/X.h": ["VemoLibrary/b/B.h", "VemoLibrary/a/A.h"]}), 1,
     "LibX includes headers of LibA but does not link it directly"),
    ("a link that no include uses",
     changed(targets={"LibX": ("VemoLibrary/editors/x", ["X.h"], ["LibB", "LibA", "Core"])}), 1,
     "LibX links LibA but includes none of its headers"),
    ("an editor including a kernel",
     changed(files={"VemoLibrary/editors/x/X.h": ["VemoLibrary/b/B.h",
                                                  "core/kernels/k/KModuleKernel.h"]}), 1,
     "includes the kernel's implementation core/kernels/k/KModuleKernel.h"),
    ("a folder built by two targets",
     changed(files={"VemoLibrary/a/Extra.cpp": ["VemoLibrary/a/A.h"]},
             targets={"LibB": ("VemoLibrary/b", ["B.h", "../a/Extra.cpp"], ["LibA"])}), 1,
     "VemoLibrary/a/ is built by several targets: LibA (2 files), LibB (1 file)"),
    ("a file built by two targets",
     changed(targets={"LibB": ("VemoLibrary/b", ["B.h", "../a/A.cpp"], ["LibA"])}), 1,
     "VemoLibrary/a/A.cpp is built by both LibA and LibB"),
    ("no targets at all", (FILES, {}), 1, "found nothing to check"),
]


def write_tree(root, files, targets):
    for path, includes in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as source:
            source.writelines(f'#include "{include}"\n' for include in includes)
    build = os.path.join(root, "build")
    os.makedirs(os.path.join(build, "layout"))
    with open(os.path.join(build, "layout", "targets.txt"), "w", encoding="utf-8") as layout:
        for name, (folder, sources, links) in targets.items():
            layout.write(f"target {name}\ndir {os.path.join(root, folder)}\n"
                         f"sources {';'.join(sources)}\nlinks {';'.join(links)}\n")
    return build


class CheckLayersTest(unittest.TestCase):
    def test_each_fault_fails_the_check_and_is_named(self):
        for name, (files, targets), code, text in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                build = write_tree(root, files, targets)
                run = subprocess.run([sys.executable, SCRIPT, build, root], capture_output=True,
                                     text=True, check=False)
                self.assertEqual(run.returncode, code, run.stdout + run.stderr)
                self.assertIn(text, run.stdout)


if __name__ == "__main__":
    unittest.main()
