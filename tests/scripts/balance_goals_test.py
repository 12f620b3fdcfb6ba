#!/usr/bin/env python3
"""The balance report's tuning checks on made-up level rows: a curve of the intended shape passes every
check, and each way of missing the shape fails the one check about it, naming the level."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
import balance_goals  # noqa: E402

# Declining to 60 % at level 10, then alternating 55 / 75 through level 14.
SHAPED = [100, 97, 93, 88, 83, 78, 74, 70, 65, 60, 75, 55, 75, 55]


def rows(completion, no_upgrades=None, bought=None):
    out = []
    for i, won in enumerate(completion):
        level = i + 1
        out.append({
            "level": level,
            "completion": won,
            "completion_no_upgrades": (no_upgrades or {}).get(level, 0.0 if won is None else max(0.0, won - 40)),
            "median_upgrades_bought_after": (bought or {}).get(level, 1.0),
        })
    return out


def replaced(values, **changes):
    out = list(values)
    for key, value in changes.items():
        out[int(key[1:]) - 1] = value
    return out


class BalanceGoals(unittest.TestCase):
    def results(self, level_rows):
        return {c["check"]: c for c in balance_goals.evaluate(level_rows)}

    def test_the_intended_shape_meets_every_check(self):
        for check in balance_goals.evaluate(rows(SHAPED)):
            self.assertTrue(check["ok"], check)

    def test_each_miss_fails_its_own_check_and_names_the_level(self):
        cases = [
            ("first level too hard", rows(replaced(SHAPED, L1=90)), "level 1 won", "level 1 at 90"),
            ("no decline by level 10", rows(replaced(SHAPED, L10=85, L9=85, L8=85)), "level 10 won", "level 10 at 85"),
            ("decline too steep", rows(replaced(SHAPED, L10=45)), "level 10 won", "level 10 at 45"),
            ("two easier levels in a row", rows(replaced(SHAPED, L13=50)), "saw-tooth", "11-12-13: 75, 55, 50"),
            ("a flat pair", rows(replaced(SHAPED, L12=75)), "saw-tooth", "11-12-13"),
            ("a wall", rows(replaced(SHAPED, L12=30)), "no level under", "level 12 at 30"),
            ("a cliff between neighbours", rows(replaced(SHAPED, L11=95)), "neighbours", "10-11: 60 to 95"),
            ("a level nobody reached", rows(replaced(SHAPED, L14=None)), "no level under", "level 14 at None"),
            ("two levels without a purchase", rows(SHAPED, bought={3: 0.0, 4: 0.5}), "an upgrade",
             "levels 3 and 4"),
            ("too many purchases", rows(SHAPED, bought={12: 3.0}), "an upgrade", "after level 12"),
            ("upgrades that do not matter", rows(SHAPED, no_upgrades={7: 60.0}), "upgrades add", "level 7"),
            ("a missing no-upgrade run", rows(SHAPED, no_upgrades={5: None}), "upgrades add",
             "level 5"),
        ]
        for why, level_rows, check, where in cases:
            with self.subTest(why):
                results = self.results(level_rows)
                failing = [name for name, c in results.items() if not c["ok"]]
                self.assertTrue(any(name.startswith(check) for name in failing), (failing, results))
                detail = next(c["detail"] for name, c in results.items() if name.startswith(check))
                self.assertIn(where, detail)

    def test_a_purchase_every_second_level_is_enough_early_on(self):
        bought = {n: (1.0 if n % 2 == 0 else 0.0) for n in range(1, 11)}
        check = self.results(rows(SHAPED, bought=bought))
        self.assertTrue(next(c for n, c in check.items() if n.startswith("an upgrade"))["ok"])


class TuningBands(unittest.TestCase):
    """scripts/tune-levels puts each level somewhere in its band: wherever it lands, the curve must meet
    the checks."""

    def walk(self, pick):
        rates = []
        for level in range(1, 31):
            before = rates[-1] if rates else None
            before_that = rates[-2] if len(rates) > 1 else None
            low, high = balance_goals.band(level, before, before_that)
            self.assertLessEqual(low, high, f"level {level} after {before_that}, {before}")
            rates.append(pick(low, high))
        return rates

    def test_any_rate_inside_the_bands_meets_the_checks(self):
        picks = {"low end": lambda lo, hi: lo, "high end": lambda lo, hi: hi,
                 "middle": lambda lo, hi: (lo + hi) / 2}
        for name, pick in picks.items():
            with self.subTest(name):
                rates = self.walk(pick)
                for check in balance_goals.evaluate(rows(rates, no_upgrades={n: r - 25 for n, r in
                                                                             enumerate(rates, start=1)})):
                    self.assertTrue(check["ok"], (check, rates))

    def test_a_level_in_its_band_still_fails_where_upgrades_add_too_little(self):
        low, high = balance_goals.band(7, 80.0, 85.0)
        won = (low + high) / 2
        cases = [("upgrades worth enough", won - 25, True), ("upgrades worth too little", won - 10, False),
                 ("no run without upgrades", None, False)]
        for why, without, fits in cases:
            with self.subTest(why):
                row = {"level": 7, "completion": won, "completion_no_upgrades": without}
                self.assertEqual(balance_goals.in_band(row, 80.0, 85.0), fits)
        beyond = {"level": 20, "completion": balance_goals.band(20, 60.0, 80.0)[0], "completion_no_upgrades": None}
        self.assertTrue(balance_goals.in_band(beyond, 60.0, 80.0), "no upgrade check after level 15")

if __name__ == "__main__":
    unittest.main()
