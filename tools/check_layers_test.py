#!/usr/bin/env python3
"""The layering check on small trees of its own: a clean tree passes, and each include across a
layer it must catch fails it with the line that names the fault.

Usage: tools/check_layers_test.py
"""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECKER = Path(__file__).resolve().parent / "check_layers.py"

# A tree where every include keeps to its layer.
CLEAN_TREE = {
    "src/core/vec.h": "#pragma once\n",
    "src/game/rules/rule.h": '#pragma once\n#include "core/vec.h"\n',
    "src/game/service/step.h": '#pragma once\n#include "game/rules/rule.h"\n',
    "src/game/game.h": '#pragma once\n#include "game/rules/rule.h"\n#include "game/service/step.h"\n',
    "tests/game/rules/rule_test.cpp": '#include "game/rules/rule.h"\n',
    "tests/game/service/step_test.cpp": '#include "game/service/step.h"\n',
    "tests/game/e2e/game_test.cpp": '#include "game/game.h"\n',
}


def check(extra_files):
    """Runs the checker on the clean tree plus extra_files; returns (exit code, output)."""
    with tempfile.TemporaryDirectory() as root:
        for rel, text in {**CLEAN_TREE, **extra_files}.items():
            path = Path(root) / rel
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        run = subprocess.run([sys.executable, str(CHECKER), root], capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr


class CheckLayers(unittest.TestCase):
    def assert_each_added_file_refused(self, base, cases):
        """Each case adds one file (path: (text, fault)) to the base files: the check fails with that fault."""
        for rel, (text, fault) in cases.items():
            with self.subTest(rel):
                code, out = check({**base, rel: text})
                self.assertNotEqual(code, 0, out)
                self.assertIn(fault, out)

    def test_a_clean_tree_passes(self):
        code, out = check({})
        self.assertEqual(code, 0, out)
        self.assertIn("layers ok", out)

    def test_headless_tests_may_not_reach_the_whole_game(self):
        cases = {
            "tests/game/rules/peek_test.cpp": "tests/game/rules/peek_test.cpp:1: game/game.h: "
                                              "tests of game/rules may not include from library game",
            "tests/game/service/peek_test.cpp": "tests/game/service/peek_test.cpp:1: game/game.h: "
                                                "tests of game/service may not include from library game",
        }
        self.assert_each_added_file_refused(
            {}, {rel: ('#include "game/game.h"\n', fault) for rel, fault in cases.items()})

    def test_rules_tests_may_not_reach_the_service_room(self):
        code, out = check({"tests/game/rules/peek_test.cpp": '#include "game/service/step.h"\n'})
        self.assertNotEqual(code, 0, out)
        self.assertIn("tests of game/rules may not include from library game/service", out)

    def test_a_rules_test_may_not_borrow_a_game_test_helper(self):
        code, out = check({
            "tests/game/e2e/helper.h": '#pragma once\n#include "game/game.h"\n',
            "tests/game/rules/peek_test.cpp": '#include "../e2e/helper.h"\n',
        })
        self.assertNotEqual(code, 0, out)
        self.assertIn("tests of game/rules include from tests/game", out)

    def test_a_family_folder_keeps_each_file_to_the_layer_its_name_says(self):
        family = {
            "src/game/market/stall.h": '#pragma once\n#include "core/vec.h"\n',
            "src/game/market/stall_read.h": '#pragma once\n#include "game/market/stall.h"\n',
            "src/game/market/stall_game.cpp": '#include "game/game.h"\n#include "game/market/stall_read.h"\n',
            "tests/game/market/stall_test.cpp": '#include "game/market/stall.h"\n',
            "tests/game/market/stall_game_test.cpp": '#include "game/market/stall_game.cpp"\n',
            "tests/game/e2e/rig.h": '#pragma once\n#include "game/game.h"\n',
            "tests/game/market/e2e/stall_test.cpp": '#include "../../e2e/rig.h"\n',
        }
        code, out = check(family)
        self.assertEqual(code, 0, out)
        cases = {
            "src/game/market/peek.h": ('#include "game/market/stall_read.h"\n',
                                      "library game/rules may not include from library game/service"),
            "src/game/market/peek_read.h": ('#include "game/game.h"\n',
                                           "library game/service may not include from library game"),
            "src/game/market/peek.cpp": ("#include <SDL3/SDL.h>\n",
                                        "headless library game/rules includes a window or GL header"),
            "tests/game/market/peek_test.cpp": ('#include "game/market/stall_game.cpp"\n',
                                               "tests of game/rules may not include from library game"),
            "tests/game/market/peek_read_test.cpp": ('#include "game/game.h"\n',
                                                    "tests of game/service may not include from library game"),
        }
        self.assert_each_added_file_refused(family, cases)

    def test_the_headless_rooms_include_no_family_folder(self):
        family = {"src/game/market/stall.h": '#pragma once\n#include "core/vec.h"\n'}
        fine = {
            "src/game/rules/combat/shot.h": '#pragma once\n#include "game/rules/rule.h"\n',
            "src/game/market/price.h": '#pragma once\n#include "game/rules/combat/shot.h"\n',
            "tests/game/rules/combat/shot_test.cpp": '#include "game/rules/combat/shot.h"\n',
        }
        code, out = check({**family, **fine})
        self.assertEqual(code, 0, out)
        cases = {
            "src/game/rules/peek.cpp": "src/game/rules/peek.cpp:1: game/market/stall.h: src/game/rules "
                                       "may not include from the family folder src/game/market",
            "src/game/rules/combat/peek.cpp": "src/game/rules/combat/peek.cpp:1: game/market/stall.h: "
                                              "src/game/rules/combat may not include from the family folder "
                                              "src/game/market",
            "src/game/service/peek.cpp": "src/game/service/peek.cpp:1: game/market/stall.h: src/game/service "
                                         "may not include from the family folder src/game/market",
        }
        self.assert_each_added_file_refused(
            family, {rel: ('#include "game/market/stall.h"\n', fault) for rel, fault in cases.items()})

    def test_a_family_includes_only_the_families_below_it(self):
        families = {
            "src/game/market/stall.h": '#pragma once\n#include "core/vec.h"\n',
            "src/game/market/stall_game.h": '#pragma once\n#include "game/game.h"\n',
            "src/game/room/dock.h": '#pragma once\n#include "game/market/stall.h"\n',
            "src/game/room/dock_game.cpp": '#include "game/market/stall_game.h"\n#include "game/room/dock.h"\n',
            "src/game/screens_game.cpp": '#include "game/room/dock.h"\n#include "game/market/stall.h"\n',
        }
        code, out = check(families)
        self.assertEqual(code, 0, out)
        cases = {
            "src/game/market/peek.h": ('#include "game/room/dock.h"\n',
                                      "src/game/market/peek.h:1: game/room/dock.h: the family src/game/market "
                                      "may not include from src/game/room, a family above it"),
            "src/game/market/peek_game.cpp": ('#include "game/room/dock_game.cpp"\n',
                                             "src/game/market/peek_game.cpp:1: game/room/dock_game.cpp: the family "
                                             "src/game/market may not include from src/game/room"),
            "src/game/requests/peek_game.cpp": ('#include "game/market/stall_game.h"\n',
                                               "the family src/game/requests may not include from src/game/market"),
            "src/game/run/peek_game.cpp": ('#include "game/entry/gate_game.h"\n',
                                          "the family src/game/run may not include from src/game/entry"),
        }
        self.assert_each_added_file_refused({**families, "src/game/entry/gate_game.h": "#pragma once\n"}, cases)

    def test_a_rules_folder_includes_only_the_folders_below_it(self):
        rules = {
            "src/game/rules/items/stack.h": '#pragma once\n#include "game/rules/rule.h"\n',
            "src/game/rules/enemies/foe.h": '#pragma once\n#include "game/rules/items/stack.h"\n',
            "src/game/rules/combat/shot.h": '#pragma once\n#include "game/rules/enemies/foe.h"\n',
            "src/game/rules/world/run.cpp": '#include "game/rules/combat/shot.h"\n#include "game/rules/rule.h"\n',
        }
        code, out = check(rules)
        self.assertEqual(code, 0, out)
        cases = {
            "src/game/rules/peek.h": ('#include "game/rules/items/stack.h"\n',
                                      "src/game/rules/peek.h:1: game/rules/items/stack.h: the rules folder "
                                      "src/game/rules may not include from src/game/rules/items, a folder above it"),
            "src/game/rules/enemies/peek.cpp": ('#include "game/rules/combat/shot.h"\n',
                                                "src/game/rules/enemies/peek.cpp:1: game/rules/combat/shot.h: the "
                                                "rules folder src/game/rules/enemies may not include from "
                                                "src/game/rules/combat"),
            "src/game/rules/items/peek.cpp": ('#include "game/rules/world/run.cpp"\n',
                                              "the rules folder src/game/rules/items may not include from "
                                              "src/game/rules/world"),
            "src/game/rules/lobby/peek.h": ('#pragma once\n',
                                            "src/game/rules/lobby/peek.h: src/game/rules/lobby is in no place of "
                                            "RULES_ORDER"),
        }
        self.assert_each_added_file_refused(rules, cases)


if __name__ == "__main__":
    unittest.main()
