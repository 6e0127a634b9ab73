#!/usr/bin/env python3
"""tools/check-layers.py on small made-up trees: a clean one passes, each kind of fault fails and names
the include that causes it."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parent.parent / "check-layers.py"

LAYERS = """\
layer base: engine/base
layer core: engine/scene engine/action   # a comment
layer image: engine/image
peers scenes: home coloring
layer game: app
forbid engine/image: GLES2/
"""

# A tree whose every include goes downward or stays in its layer without a cycle; the fault cases add
# one file to it.
CLEAN = {
    "engine/base/Log.h": "#pragma once\n#include <string>\n",
    "engine/scene/Node.h": '#include "engine/base/Log.h"\n#include "engine/action/Action.h"\n',
    "engine/action/Action.h": '#include "engine/base/Log.h"\n',
    "engine/image/Image.h": '#include "engine/base/Log.h"\n#include <vector>\n',
    "engine/image/Image.cpp": '#include "Image.h"\n#include "third_party.h"\n',
    "home/HomeScene.cpp": '#include "engine/scene/Node.h"\n',
    "coloring/Canvas.cpp": '  #  include "engine/image/Image.h"\n',
    "app/Main.cpp": '#include "home/HomeScene.h"\n#include "coloring/Canvas.h"\n',
    "home/HomeScene.h": "",
    "coloring/Canvas.h": "",
    "tests/NodeTest.cpp": '#include "app/Main.h"\n',  # tests are not production code
}

FAULTS = [
    # (name, added file, its text, what the report must contain)
    ("upward", "engine/base/Bad.cpp", '#include <map>\n#include "engine/scene/Node.h"\n',
     ["lower layer to a higher one", "engine/base/Bad.cpp:2:"]),
    ("cycle within a layer", "engine/action/Bad.cpp", '#include "engine/scene/Node.h"\n',
     ["a cycle between engine/action, engine/scene", "engine/action/Bad.cpp:1:", "engine/scene/Node.h:2:"]),
    ("peers", "coloring/Bad.cpp", '#include "home/HomeScene.h"\n', ["between peers", "coloring/Bad.cpp:1:"]),
    ("forbidden header", "engine/image/Gl.cpp", "#include <GLES2/gl2.h>\n",
     ["engine/image/ must not include", "engine/image/Gl.cpp:1:"]),
    ("engine folder not in the table", "engine/extra/Thing.h", "", ["missing from the layer table", "engine/extra"]),
    ("game folder not in the table", "shared/Widget.cpp", "", ["missing from the layer table", "shared"]),
    ("include outside the table", "home/Bad.cpp", '#include "tests/NodeTest.h"\n',
     ["outside the layer table", "home/Bad.cpp:1:"]),
    ("a stale table in the docs", "docs/engine.md", "| base | `engine/base/` | — |\n",
     ["docs/engine.md does not show the layer table"]),
]


def run_on(files):
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        (root / "layers.txt").write_text(LAYERS)
        (root / "tests/NodeTest.h").write_text("")
        return subprocess.run([sys.executable, str(SCRIPT), "--root", str(root), "--layers", str(root / "layers.txt")],
                              capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        result = run_on(CLEAN)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("all downward, no cycle", result.stdout)

    def test_each_fault_fails_naming_its_include(self):
        for name, path, text, expected in FAULTS:
            with self.subTest(name):
                result = run_on({**CLEAN, path: text})
                self.assertEqual(result.returncode, 1, result.stdout)
                for part in expected:
                    self.assertIn(part, result.stderr)

    def test_markdown_table_lists_layers_lowest_first(self):
        result = subprocess.run([sys.executable, str(SCRIPT), "--markdown"], capture_output=True, text=True,
                                check=True)
        rows = [line for line in result.stdout.splitlines() if line.startswith("| ") and "`" in line]
        self.assertTrue(rows[0].startswith("| base | `engine/base/`"), rows[0])
        self.assertIn("`app/`", rows[-1])


if __name__ == "__main__":
    unittest.main()
