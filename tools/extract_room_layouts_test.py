#!/usr/bin/env python3
"""The room table generator on a copy of the repository's layout text: the committed sources are
what it writes today, and each says which file it was generated from.

Usage: tools/extract_room_layouts_test.py [REPO_ROOT]
"""
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

GENERATOR = Path(__file__).resolve().parent / "extract_room_layouts.py"
REPO = Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else GENERATOR.parent.parent

# generated source -> the text file it is generated from
OUTPUTS = {
    "src/game/rules/world/room_layouts_data.cpp": "tests/game/fixtures/room_layouts.txt",
    "src/game/rules/lunar_theme_data.cpp": "tests/game/fixtures/lunar_theme.txt",
}


class ExtractRoomLayouts(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.generated = {}
        with tempfile.TemporaryDirectory() as root:
            for output, source in OUTPUTS.items():
                (Path(root) / source).parent.mkdir(parents=True, exist_ok=True)
                shutil.copyfile(REPO / source, Path(root) / source)
                (Path(root) / output).parent.mkdir(parents=True, exist_ok=True)
            subprocess.run([sys.executable, str(GENERATOR), root], check=True)
            for output in OUTPUTS:
                cls.generated[output] = (Path(root) / output).read_text(encoding="utf-8")

    def test_the_committed_sources_are_what_the_generator_writes(self):
        for output in OUTPUTS:
            with self.subTest(output=output):
                committed = (REPO / output).read_text(encoding="utf-8")
                self.assertEqual(committed, self.generated[output])

    def test_each_source_names_the_file_it_was_generated_from(self):
        for output, source in OUTPUTS.items():
            with self.subTest(output=output):
                first_line = self.generated[output].splitlines()[0]
                self.assertIn(f"from {source};", first_line)


if __name__ == "__main__":
    unittest.main()
