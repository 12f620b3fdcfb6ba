#!/usr/bin/env python3
"""Lays out the level scenes content/Scenes/Level1.json ... Level10.json from the track templates.

The levels are authored here rather than by hand so that their difficulty rises in one place: each
level is a list of sections (gate pairs, obstacle rows, pickups, jump pads, money throwers) placed
along the track, which runs from the gang's start at z = 0 along -z (the engine's forward) to the
finish line and the endgame run-out. Every level draws its layout from its own seeded generator, so
running this again writes the same files.

    scripts/make-levels.py            # rewrites the ten level scenes
    scripts/make-levels.py --check    # fails when a scene differs from what this would write
"""

import json
import random
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SCENES = ROOT / "content" / "Scenes"
LEVEL_COUNT = 10

TRACK_HALF_WIDTH = 4.5
# The run-out template's rows (row number, obstacle kind) and their hit points before scaling.
RUNOUT_ROWS = [(1, "MoneyObstacle"), (2, "MoneyObstacle"), (3, "Locker"), (4, "MoneyObstacle"),
               (5, "MoneyObstacle"), (6, "Locker"), (7, "MoneyObstacle"), (8, "MoneyObstacle")]
RUNOUT_HEALTH = [1500, 2500, 4300, 6700, 9500, 12700, 16200, 20000]
RUNOUT_HAT_HEALTH = 30000
RUNOUT_LENGTH = 42.0  # from the finish line to the wall at the end of the run-out
# Deep enough for the largest gang even at a few frames a second (a member goes per frame and step).
END_WALL_DEPTH = 300.0
GATE_X = 2.25  # gate pairs stand at -GATE_X and +GATE_X
SECTION_SPACING = 17.0  # track units between two sections
FIRST_SECTION = 20.0  # distance from the start to the first section


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def primitive(name, mesh, material, position, scale, rotation=None):
    obj = {
        "name": name,
        "position": position,
        "scale": scale,
        "components": [{"type": "MeshFilter", "mesh": mesh}, {"type": "Renderer", "materials": [material]}],
    }
    if rotation:
        obj["rotation"] = rotation
    return obj


def label(name, text, position, size, color=(1, 1, 1)):
    return {
        "name": name,
        "position": position,
        "components": [
            {
                "type": "TextLabel",
                "text": text,
                "fontSize": size,
                "bold": True,
                "color": {"r": color[0], "g": color[1], "b": color[2], "a": 1},
            }
        ],
    }


def shown(value):
    """A gate operand as its label shows it: 2 for 2.0, 1.5 for 1.5."""
    return str(int(value)) if float(value).is_integer() else str(value)


class Level:
    def __init__(self, number):
        self.number = number
        self.name = f"Level{number}"
        self.root = f"{self.name} Root"
        self.rng = random.Random(1000 + number)
        self.objects = []  # children of the level root
        self.sections = 0

    def path(self, *parts):
        return "/".join((self.root,) + parts)

    # --- Track objects -----------------------------------------------------------------------------

    def numeric_gate(self, name, kind, operation, value, x, z, partner):
        """A gate of kind "Power" or "FireRate" with operation Add/Subtract/Multiply/Divide."""
        template = f"{kind}Gate{operation}"
        sign = {"Add": "+", "Subtract": "-", "Multiply": "x", "Divide": "/"}[operation]
        op_index = ["Add", "Subtract", "Multiply", "Divide"].index(operation)
        return {
            "template": template,
            "name": name,
            "position": vec(x, 0, z),
            "components": [
                {
                    "type": "NumericGate",
                    "m_Operation": op_index,
                    "m_Value": value,
                    "m_RelatedGates": [partner],
                },
                {"type": "TextLabel", "path": "Graphics/Value", "text": sign + shown(value)},
            ],
        }

    def gate_pair(self, z, left, right):
        """left/right: (kind, operation, value) tuples; the pair closes together."""
        self.sections += 1
        group = f"Gates {self.sections}"
        left_path = self.path(group, "Left")
        right_path = self.path(group, "Right")
        self.objects.append(
            {
                "name": group,
                "position": vec(0, 0, z),
                "children": [
                    self.numeric_gate("Left", *left, -GATE_X, 0, right_path),
                    self.numeric_gate("Right", *right, GATE_X, 0, left_path),
                ],
            }
        )

    def guy_pair(self, z, up_left, up_delay):
        """A gate that adds members beside one that takes one away."""
        self.sections += 1
        group = f"Gang Gates {self.sections}"
        left, right = ("GuyGateUp", "GuyGateDown") if up_left else ("GuyGateDown", "GuyGateUp")

        def gate(name, template, x, partner):
            entry = {
                "template": template,
                "name": name,
                "position": vec(x, 0, 0),
                "components": [{"type": "GuyGate", "m_RelatedGates": [self.path(group, partner)]}],
            }
            if template == "GuyGateUp":
                # Open a moment after the first member, so the members close behind it join too.
                entry["components"][0]["m_DestroyDelay"] = up_delay
            return entry

        self.objects.append(
            {
                "name": group,
                "position": vec(0, 0, z),
                "children": [gate("Left", left, -GATE_X, "Right"), gate("Right", right, GATE_X, "Left")],
            }
        )

    def spread_pair(self, z, spread_left, other):
        self.sections += 1
        group = f"Spread Gates {self.sections}"
        spread_x, other_x = (-GATE_X, GATE_X) if spread_left else (GATE_X, -GATE_X)
        spread_name, other_name = ("Left", "Right") if spread_left else ("Right", "Left")
        self.objects.append(
            {
                "name": group,
                "position": vec(0, 0, z),
                "children": [
                    {
                        "template": "SpreadGate",
                        "name": spread_name,
                        "position": vec(spread_x, 0, 0),
                        "components": [{"type": "SpreadGate", "m_RelatedGates": [self.path(group, other_name)]}],
                    },
                    self.numeric_gate(other_name, *other, other_x, 0, self.path(group, spread_name)),
                ],
            }
        )

    def obstacles(self, z, xs, health, depth=1.0):
        """A row of obstacles; `depth` stretches them along the track (a deep wall holds a gang inside
        it longer, and a member is lost at every step one is inside)."""
        self.sections += 1
        group = f"Obstacles {self.sections}"
        children = []
        for i, x in enumerate(xs):
            children.append(
                {
                    "template": "Obstacle",
                    "name": f"Obstacle {i + 1}",
                    "position": vec(x, 0, 0),
                    "scale": vec(1, 1, depth),
                    "components": [
                        {"type": "ObstacleSettings", "m_ObstacleHealth": health},
                        {"type": "TextLabel", "path": "Graphics/Health", "text": str(health)},
                    ],
                }
            )
        self.objects.append({"name": group, "position": vec(0, 0, z), "children": children})

    def single(self, template, name, x, z):
        self.sections += 1
        self.objects.append({"template": template, "name": f"{name} {self.sections}", "position": vec(x, 0, z)})

    # --- The level as a whole ----------------------------------------------------------------------

    def environment(self, length):
        """Ground, track strip and its edges from behind the start to past the run-out."""
        total = length + RUNOUT_LENGTH + END_WALL_DEPTH + 20.0
        center = -(total / 2.0) + 12.0
        self.objects.insert(
            0,
            {
                "name": "Environment",
                "children": [
                    primitive("Ground", "Plane", "Green", vec(0, -0.3, center), vec(60, 1, total + 60)),
                    primitive("Track", "Cube", "Track", vec(0, -0.1, center), vec(TRACK_HALF_WIDTH * 2, 0.2, total)),
                    primitive("Edge L", "Cube", "TrackEdge", vec(-TRACK_HALF_WIDTH - 0.2, 0.2, center),
                              vec(0.4, 0.6, total)),
                    primitive("Edge R", "Cube", "TrackEdge", vec(TRACK_HALF_WIDTH + 0.2, 0.2, center),
                              vec(0.4, 0.6, total)),
                    label("Caption", f"Level {self.number}", vec(0, 0.05, 6),
                          120, (0.15, 0.15, 0.2)),
                ],
            },
        )

    def gang_and_cameras(self):
        # The gang carries its start, play and ending cameras (its template's GangCameras).
        self.objects.insert(1, {"template": "Gang", "name": "Gang"})
        self.objects.append(
            {
                "name": "Level Manager",
                "components": [
                    {"type": "LevelManager", "StartSequenceCamera": self.path("Gang", "GangCameras", "StartCamera")}
                ],
            }
        )

    def runout(self, length, strength):
        """The run-out after the finish, its rows made `strength` times as hard as the template's, and a
        wall at its end that no gang breaks, so that every run-out ends on the platforms."""
        overrides = []
        for row, kind in RUNOUT_ROWS:
            for i in (1, 2, 3):
                name = f"Row {row} {kind} {i}"
                health = int(round(RUNOUT_HEALTH[row - 1] * strength, -2))
                overrides.append({"type": "ObstacleSettings", "path": name, "m_ObstacleHealth": health})
                overrides.append({"type": "TextLabel", "path": f"{name}/Graphics/Health", "text": str(health)})
        hat = int(round(RUNOUT_HAT_HEALTH * strength, -2))
        overrides.append({"type": "ObstacleSettings", "path": "Hat Obstacle", "m_ObstacleHealth": hat})
        overrides.append({"type": "TextLabel", "path": "Hat Obstacle/Graphics/Health", "text": str(hat)})
        self.objects.append(
            {"template": "EndgameRunout", "name": "Endgame", "position": vec(0, 0, -length), "components": overrides}
        )
        self.objects.append(
            {
                "template": "Obstacle",
                "name": "End Wall",
                # Deep enough that no gang runs through it: members inside are lost one per step.
                "position": vec(0, 0, -length - RUNOUT_LENGTH - END_WALL_DEPTH / 2.0),
                # Wider than the track too: a wide formation's outer members stand beyond its edges.
                "scale": vec(12.5, 2.0, END_WALL_DEPTH / 1.2),
                "components": [
                    {
                        "type": "ObstacleSettings",
                        "m_ObstacleHealth": 2000000000,
                        "m_ObstacleHealthModifyMultiplier": 0,
                        "HealthText": None,
                    },
                    {"type": "TextLabel", "path": "Graphics/Health", "text": ""},
                ],
            }
        )

    def scene(self):
        return {"objects": [{"name": self.root, "children": self.objects}]}


def difficulty(number):
    """0 for the first level, 1 for the last."""
    return (number - 1) / (LEVEL_COUNT - 1)


def good_and_bad_power(level):
    good = level.rng.choice(
        [("Power", "Add", level.rng.choice([200, 300, 400])), ("Power", "Multiply", level.rng.choice([2, 2, 3]))]
    )
    bad = level.rng.choice(
        [
            ("Power", "Subtract", level.rng.choice([200, 300, 500])),
            ("Power", "Divide", level.rng.choice([2, 2, 3])),
            ("Power", "Add", 100),
        ]
    )
    return good, bad


def good_and_bad_fire_rate(level):
    good = ("FireRate", "Add", level.rng.choice([20, 30, 50]))
    bad = level.rng.choice([("FireRate", "Subtract", level.rng.choice([10, 20])), ("FireRate", "Divide", 2)])
    return good, bad


def build(number):
    level = Level(number)
    d = difficulty(number)
    sections = 6 + number // 2  # 6 sections on the first level, 11 on the last
    length = FIRST_SECTION + sections * SECTION_SPACING + 8.0
    # The first sections grow the gang; walls of obstacles come later, and harder.
    kinds = ["guy", "power", "obstacles", "guy", "fire", "money"]
    extra = ["obstacles", "power", "pickup", "wall", "guy", "jump", "spread", "wall", "obstacles"]
    plan = kinds + level.rng.sample(extra, sections - len(kinds)) if sections > len(kinds) else kinds
    plan = plan[:sections]
    # Some shuffling of the middle keeps levels from repeating one another.
    middle = plan[2:]
    level.rng.shuffle(middle)
    plan = plan[:2] + middle
    base_health = int(1500 + 20000 * d)
    for i, kind in enumerate(plan):
        z = -(FIRST_SECTION + i * SECTION_SPACING)
        left_good = level.rng.random() < 0.5
        if kind in ("power", "fire"):
            good, bad = good_and_bad_power(level) if kind == "power" else good_and_bad_fire_rate(level)
            level.gate_pair(z, *((good, bad) if left_good else (bad, good)))
        elif kind == "guy":
            level.guy_pair(z, left_good, 0.12)
        elif kind == "spread":
            level.spread_pair(z, left_good, ("Power", "Subtract", 200))
        elif kind == "obstacles":
            xs = level.rng.choice([[-3.0], [3.0], [0.0], [-3.0, 3.0]])
            level.obstacles(z, xs, base_health + level.rng.randrange(0, 1000, 100))
        elif kind == "wall":
            # Across the whole track: it has to be shot down, or members are lost in it.
            level.obstacles(z, [-3.0, 0.0, 3.0], int(round(4000 + 130000 * d**1.5, -2)), depth=1.0 + 1.2 * d)
        elif kind == "pickup":
            level.single("MemberPickup", "Member Pickup", level.rng.choice([-3.0, 3.0]), z)
        elif kind == "jump":
            level.single("JumpPad", "Jump Pad", 0.0, z)
        elif kind == "money":
            level.single("MoneyThrower", "Money Thrower", 0.0, z)
    level.environment(length)
    level.gang_and_cameras()
    level.runout(length, 2.0 + 6.0 * d)
    return level


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for number in range(1, LEVEL_COUNT + 1):
        level = build(number)
        text = json.dumps(level.scene(), indent=1) + "\n"
        target = SCENES / f"{level.name}.json"
        if check:
            if not target.exists() or target.read_text() != text:
                stale.append(target.name)
        else:
            target.write_text(text)
    if stale:
        print("Out of date (run scripts/make-levels.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
