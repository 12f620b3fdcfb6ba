#!/usr/bin/env python3
"""The level generator on a copy of the content folder: a faulty difficulty asset or plan names the
file and field and leaves every file as it was; a sound one writes levels that --check then accepts."""

import json
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
GENERATOR = ROOT / "scripts" / "make-levels.py"
EASY = Path("Generator/Difficulty/DifficultLevel_Easy.json")
PLAN = Path("Generator/LevelPlan.json")


class MakeLevels(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.content = Path(self.temp.name) / "content"
        shutil.copytree(ROOT / "content", self.content)

    def tearDown(self):
        self.temp.cleanup()

    def run_generator(self, *args):
        return subprocess.run([sys.executable, str(GENERATOR), "--content", str(self.content), *args],
                              capture_output=True, text=True)

    def edit(self, relative, change):
        path = self.content / relative
        data = json.loads(path.read_text())
        change(data)
        path.write_text(json.dumps(data))

    def snapshot(self):
        return {p: p.read_bytes() for p in self.content.rglob("*.json")}

    def test_faulty_content_names_the_asset_and_field_and_writes_nothing(self):
        cases = [
            ("empty list that is drawn from", EASY, lambda d: d.update(m_EasyGroups=[]), "m_EasyGroups"),
            ("rate above 100", EASY, lambda d: d.update(m_ObstacleRate=101), "m_ObstacleRate"),
            ("negative rate", EASY, lambda d: d.update(m_HardGroupRate=-1), "m_HardGroupRate"),
            ("fractional rate", EASY, lambda d: d.update(m_OthersRate=1.5), "m_OthersRate"),
            ("missing template", EASY, lambda d: d["m_Collectibles"].append("NoSuchPickup"), "NoSuchPickup"),
            ("a single object as a group", EASY, lambda d: d["m_MediumGroups"].append("JumpPad"), "m_MediumGroups"),
            ("ordered with no groups", Path("Generator/Difficulty/DifficultLevel_Intro.json"),
             lambda d: d.update(m_OrderedGroup=[]), "m_OrderedGroup"),
            ("plan naming no asset", PLAN, lambda d: d["levels"][3].update(difficulty="DifficultLevel_Nope"),
             "DifficultLevel_Nope"),
        ]
        for why, relative, change, field in cases:
            with self.subTest(why):
                self.tearDown()
                self.setUp()
                # Stale levels first, so that a run that wrote anything would show.
                self.edit(PLAN, lambda d: d["levels"][1].update(health=d["levels"][1]["health"] + 1))
                self.edit(relative, change)
                before = self.snapshot()
                done = self.run_generator()
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn(field, done.stderr)
                self.assertIn("nothing written", done.stderr)
                self.assertIn(relative.name, done.stderr)
                self.assertEqual(self.snapshot(), before)

    def test_a_changed_asset_makes_levels_stale_until_regenerated(self):
        self.assertEqual(self.run_generator("--check").returncode, 0)
        self.edit(EASY, lambda d: d.update(m_ObstacleRate=3))
        stale = self.run_generator("--check")
        self.assertEqual(stale.returncode, 1)
        self.assertIn("Level2.json", stale.stderr)
        self.assertEqual(self.run_generator().returncode, 0)
        self.assertEqual(self.run_generator("--check").returncode, 0)

    def test_bonus_run_goes_into_the_order_only_when_switched_on(self):
        remote = self.content / "Programming/Assets/Data/RemoteVariables.json"

        def order():
            return json.loads(remote.read_text())["m_LevelOrderData"]["m_LevelList"]

        levels = len(json.loads((self.content / PLAN).read_text())["levels"])
        shipped = order()
        self.assertEqual([s for s in shipped if s.startswith("Level")], [f"Level{n}" for n in range(1, levels + 1)])
        self.assertEqual(shipped[5], "BonusRun1")
        self.edit(PLAN, lambda d: d["bonusRun"].update(enabled=False))
        self.assertEqual(self.run_generator().returncode, 0)
        self.assertNotIn("BonusRun1", order())
        # Fewer levels in the plan: the level scenes past its end go.
        self.edit(PLAN, lambda d: d.update(levels=d["levels"][:12]))
        self.assertEqual(self.run_generator().returncode, 0)
        self.assertFalse((self.content / "Scenes/Level13.json").exists())
        self.assertEqual(len(order()), 12)


if __name__ == "__main__":
    unittest.main()
