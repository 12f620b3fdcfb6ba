#!/usr/bin/env python3
"""The folder dependency check on small made-up trees: includes that follow the layout table pass; a
cycle, an include of a folder listed later, or a folder without a row fails and names what is wrong."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "check-folder-deps.py"

TABLE = """# Project

| Folder | Contents |
|---|---|
| `src/base/` | the lowest |
| `src/middle/` | in between |
| `src/top/` | the highest |
"""


class FolderDependencies(unittest.TestCase):
    def check(self, files, readme=TABLE):
        with tempfile.TemporaryDirectory() as temp:
            root = Path(temp)
            for name in ("base", "middle", "top"):
                (root / "src" / name).mkdir(parents=True)
            for path, text in files.items():
                (root / "src" / path).write_text(text)
            (root / "README.md").write_text(readme)
            return subprocess.run([sys.executable, str(CHECK), str(root / "src"), str(root / "README.md")],
                                  capture_output=True, text=True)

    def test_cases(self):
        cases = [
            ("downward includes", {"top/T.cpp": '#include "middle/M.h"\n#include "base/B.h"\n',
                                   "middle/M.h": '#include "base/B.h"\n#include "middle/Other.h"\n',
                                   "base/B.h": '#include <vector>\n'}, TABLE, 0, []),
            ("an upward include", {"base/B.cpp": '#include "top/T.h"\n'}, TABLE, 1,
             ["src/base/ includes src/top/", "base/B.cpp"]),
            ("a cycle", {"base/B.cpp": '#include "middle/M.h"\n', "middle/M.cpp": '#include "base/B.h"\n'},
             TABLE, 1, ["folder cycle: base -> middle -> base"]),
            ("a folder without a row", {"top/T.cpp": '#include "base/B.h"\n'},
             TABLE.replace("| `src/top/` | the highest |\n", ""), 1, ["src/top/ has no row"]),
        ]
        for name, files, readme, status, expected in cases:
            with self.subTest(name):
                result = self.check(files, readme)
                self.assertEqual(result.returncode, status, result.stdout)
                for text in expected:
                    self.assertIn(text, result.stdout)
                if status == 0:
                    self.assertEqual(result.stdout, "")


if __name__ == "__main__":
    unittest.main()
