"""The shape the levels' difficulty and the economy are tuned to, checked on the per-level rows of the
balance report (scripts/balance-report): each check says whether it holds and, if not, where it fails.

A row needs "level", "completion", "completion_no_upgrades" and "median_upgrades_bought_after";
a value of None (a level no seed reached) fails the checks that need it.
"""

FIRST_LEVEL_AT_LEAST = 95.0
DECLINE_BY_LEVEL = 10
DECLINE_RANGE = (50.0, 70.0)
LOWEST = 35.0
LARGEST_STEP = 30.0
# The coins of a level buy the cheapest upgrade at least every second level up to this one ...
STEADY_PURCHASES_UNTIL = 10
# ... and no more than about this many upgrades a level.
MOST_BOUGHT = 2.5
UPGRADE_GAIN_LEVELS = (5, 15)
UPGRADE_GAIN = 20.0


def _by_level(rows):
    return {row["level"]: row for row in rows}


def _value(rows, level, key):
    row = _by_level(rows).get(level)
    return None if row is None else row.get(key)


def _check(name, failures, detail_ok):
    return {"check": name, "ok": not failures, "detail": "; ".join(failures) if failures else detail_ok}


def first_level(rows):
    won = _value(rows, 1, "completion")
    failures = [] if won is not None and won >= FIRST_LEVEL_AT_LEAST else [f"level 1 at {won}"]
    return _check(f"level 1 won at least {FIRST_LEVEL_AT_LEAST:.0f} %", failures, f"{won} %")


def decline(rows):
    won = _value(rows, DECLINE_BY_LEVEL, "completion")
    low, high = DECLINE_RANGE
    ok = won is not None and low <= won <= high
    return _check(f"level {DECLINE_BY_LEVEL} won {low:.0f}-{high:.0f} %",
                  [] if ok else [f"level {DECLINE_BY_LEVEL} at {won}"], f"{won} %")


def saw_tooth(rows):
    """After the decline, each level goes the other way from the one before it: harder, easier, ..."""
    failures = []
    levels = sorted(r["level"] for r in rows if r["level"] >= DECLINE_BY_LEVEL)
    for before, level, after in zip(levels, levels[1:], levels[2:]):
        a, b, c = (_value(rows, n, "completion") for n in (before, level, after))
        if None in (a, b, c) or (b - a) * (c - b) >= 0:
            failures.append(f"{before}-{level}-{after}: {a}, {b}, {c}")
    return _check(f"saw-tooth from level {DECLINE_BY_LEVEL} on", failures, "alternates")


def lowest(rows):
    failures = [f"level {r['level']} at {r['completion']}" for r in rows
                if r["completion"] is None or r["completion"] < LOWEST]
    return _check(f"no level under {LOWEST:.0f} %", failures, "none")


def steps(rows):
    failures = []
    ordered = sorted(rows, key=lambda r: r["level"])
    for a, b in zip(ordered, ordered[1:]):
        if a["completion"] is None or b["completion"] is None or abs(a["completion"] - b["completion"]) > LARGEST_STEP:
            failures.append(f"{a['level']}-{b['level']}: {a['completion']} to {b['completion']}")
    return _check(f"neighbours at most {LARGEST_STEP:.0f} points apart", failures, "all")


def purchases(rows):
    failures = []
    early = sorted(r["level"] for r in rows if r["level"] <= STEADY_PURCHASES_UNTIL)
    for a, b in zip(early, early[1:]):
        bought = [_value(rows, n, "median_upgrades_bought_after") for n in (a, b)]
        if all(x is not None and x < 1 for x in bought) or None in bought:
            failures.append(f"none bought after levels {a} and {b}")
    for r in rows:
        bought = r["median_upgrades_bought_after"]
        if bought is not None and bought > MOST_BOUGHT:
            failures.append(f"{bought} bought after level {r['level']}")
    return _check(f"an upgrade at least every second level to {STEADY_PURCHASES_UNTIL}, "
                  f"at most {MOST_BOUGHT} a level", failures, "yes")


def upgrade_gain(rows):
    first, last = UPGRADE_GAIN_LEVELS
    failures = []
    for r in rows:
        if not first <= r["level"] <= last:
            continue
        with_, without = r["completion"], r["completion_no_upgrades"]
        if with_ is None or without is None or with_ - without < UPGRADE_GAIN:
            failures.append(f"level {r['level']}: {with_} with, {without} without")
    return _check(f"upgrades add at least {UPGRADE_GAIN:.0f} points on levels {first}-{last}", failures, "yes")


# Where scripts/tune-levels aims each level, inside the checks above with some room: the climb-down
# from level 1 to the middle of the decline range by level 10 ...
BAND_ROOM = 8.0
# ... then, after the decline, levels taking turns at least this far above or below the one before,
# easier ones at least EASIER_AT_LEAST, harder ones at most HARDER_AT_MOST.
TURN_AT_LEAST = 6.0
EASIER_AT_LEAST = 70.0
HARDER_AT_MOST = 72.0
STEP_ROOM = 2.0


def band(level, before=None, before_that=None):
    """The win rate (low, high) a level is tuned into, given the measured rates of the two levels
    before it (None where there is none)."""
    low, high = DECLINE_RANGE
    if level == 1:
        return FIRST_LEVEL_AT_LEAST, 100.0
    if level < DECLINE_BY_LEVEL:
        middle = (low + high) / 2
        aim = 100.0 - (100.0 - middle) * (level - 1) / (DECLINE_BY_LEVEL - 1)
        lo, hi = aim - BAND_ROOM, aim + BAND_ROOM
    elif level == DECLINE_BY_LEVEL:
        lo, hi = low + STEP_ROOM * 2, high - STEP_ROOM
    elif before is None:
        lo, hi = LOWEST, 100.0
    else:
        going_up = before_that is not None and before < before_that
        if going_up:
            lo, hi = max(before + TURN_AT_LEAST, EASIER_AT_LEAST), 100.0
        else:
            lo, hi = LOWEST + BAND_ROOM, min(before - TURN_AT_LEAST, HARDER_AT_MOST)
    if before is not None:
        lo, hi = max(lo, before - (LARGEST_STEP - STEP_ROOM)), min(hi, before + (LARGEST_STEP - STEP_ROOM))
    return lo, min(hi, 100.0)


def in_band(row, before=None, before_that=None):
    """Whether a level's report row lands in its band (and, where upgrades must count, far enough
    above its no-upgrade rate)."""
    won, without = row["completion"], row["completion_no_upgrades"]
    if won is None:
        return False
    lo, hi = band(row["level"], before, before_that)
    first, last = UPGRADE_GAIN_LEVELS
    if first <= row["level"] <= last and (without is None or won - without < UPGRADE_GAIN):
        return False
    return lo <= won <= hi


CHECKS = [first_level, decline, saw_tooth, lowest, steps, purchases, upgrade_gain]


def evaluate(rows):
    """Every check on the rows, in a fixed order."""
    return [check(rows) for check in CHECKS]
