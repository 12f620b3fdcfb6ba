#!/usr/bin/env python3
"""Lays out the level scenes content/Scenes/Level<N>.json from the difficulty assets and the level plan.

Each level of content/Generator/LevelPlan.json names a difficulty asset (RunnerDifficultyData under
content/Generator/Difficulty/) and how much tougher than their templates its obstacles and its
run-out are. The level lays out the plan's opening groups, then what the asset draws (its group lists
repeated by their rates and shuffled, or its ordered groups), then the level's own closing groups,
with the asset's single objects in the gaps, spaced by its m_SpaceBefore / m_SpaceAfter ranges. The track runs from the gang's start at z = 0 along
-z (the engine's forward) to the finish line and the endgame run-out; every level draws from its own
seeded generator, so running this again writes the same files. The level order of the remote defaults
is written too, with the plan's bonus run after every few levels when it is switched on.

A difficulty asset with a rate outside 0..100, an empty list it draws from or a template that does not
exist stops the run with the asset and field named, and nothing is written.

    scripts/make-levels.py            # rewrites the level scenes and the level order
    scripts/make-levels.py --check    # fails when a file differs from what this would write
    scripts/make-levels.py --content DIR   # works on another content folder
"""

import json
import random
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def content_folder(argv):
    """The content folder to work on: the repository's, or the one after --content (for tests)."""
    if "--content" in argv:
        return Path(argv[argv.index("--content") + 1]).resolve()
    return ROOT / "content"


CONTENT = content_folder(sys.argv[1:])
SCENES = CONTENT / "Scenes"
TEMPLATES = CONTENT / "Templates"
DIFFICULTIES = CONTENT / "Generator" / "Difficulty"
PLAN = CONTENT / "Generator" / "LevelPlan.json"
REMOTE_DEFAULTS = CONTENT / "Programming" / "Assets" / "Data" / "RemoteVariables.json"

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




# --- Reading the content the levels are made of ------------------------------------------------------


class ContentError(Exception):
    """A difficulty asset, the plan or a template that the levels cannot be made from."""


def shown_path(path):
    return path.relative_to(CONTENT.parent)


def load_json(path):
    try:
        return json.loads(path.read_text())
    except (OSError, ValueError) as error:
        raise ContentError(f"{shown_path(path)}: cannot be read ({error})")


def template_names():
    return {p.stem: p for p in TEMPLATES.rglob("*.json")}


DIFFICULTY_LISTS = [
    ("m_Obstacles", "m_ObstacleRate"),
    ("m_Collectibles", "m_CollectibleRate"),
    ("m_Others", "m_OthersRate"),
    ("m_EasyGroups", "m_EasyGroupRate"),
    ("m_MediumGroups", "m_MediumGroupRate"),
    ("m_HardGroups", "m_HardGroupRate"),
]
GROUP_LISTS = {"m_OrderedGroup", "m_EasyGroups", "m_MediumGroups", "m_HardGroups"}


def load_difficulty(name, templates):
    """A RunnerDifficultyData asset, checked: rates 0..100, no list left empty that is drawn from,
    every template present (and every group one a RunnerObjectGroup)."""
    path = DIFFICULTIES / f"{name}.json"
    if not path.exists():
        raise ContentError(f"{shown_path(path)}: no such difficulty asset")
    data = load_json(path)
    where = shown_path(path)
    ordered = data.get("m_PlacementOrder", 0) == 1
    for lst, rate in DIFFICULTY_LISTS:
        value = data.get(rate, 0)
        if not isinstance(value, int) or not 0 <= value <= 100:
            raise ContentError(f"{where}: {rate} is {value!r}, not a whole number from 0 to 100")
        if not ordered and value > 0 and not data.get(lst):
            raise ContentError(f"{where}: {lst} is empty but {rate} is {value}")
    if ordered and not data.get("m_OrderedGroup"):
        raise ContentError(f"{where}: m_OrderedGroup is empty but m_PlacementOrder is Ordered")
    if not ordered and not any(data.get(rate, 0) > 0 and data.get(lst) for lst, rate in DIFFICULTY_LISTS[3:]):
        raise ContentError(f"{where}: every group list is empty or has a rate of 0: nothing to lay out")
    for lst in [l for l, _ in DIFFICULTY_LISTS] + ["m_OrderedGroup"]:
        for item in data.get(lst, []):
            if item not in templates:
                raise ContentError(f"{where}: {lst} names the template '{item}', which does not exist")
            if lst in GROUP_LISTS and not is_group(load_json(templates[item])):
                raise ContentError(f"{where}: {lst} names '{item}', which is no RunnerObjectGroup template")
    return data


def is_group(template):
    return any(c.get("type") == "RunnerObjectGroup" for c in template.get("components", []))


def repeated(items, times):
    return [item for _ in range(times) for item in items]


def object_list(data, rng):
    """What the game's RunnerDifficultyData.GetObjectList draws, with the level's own generator."""
    if data.get("m_PlacementOrder", 0) == 1:
        return []
    out = []
    for lst, rate in DIFFICULTY_LISTS[:3]:
        out += repeated(data.get(lst, []), data.get(rate, 0))
    rng.shuffle(out)
    return out


def group_list(data, rng):
    if data.get("m_PlacementOrder", 0) == 1:
        return list(data["m_OrderedGroup"])
    out = []
    for lst, rate in DIFFICULTY_LISTS[3:]:
        out += repeated(data.get(lst, []), data.get(rate, 0))
    rng.shuffle(out)
    return out


def load_plan(templates):
    data = load_json(PLAN)
    where = shown_path(PLAN)
    levels = data.get("levels")
    if not isinstance(levels, list) or not levels:
        raise ContentError(f"{where}: levels is empty")
    for i, level in enumerate(levels, start=1):
        name = level.get("difficulty", "")
        if not (DIFFICULTIES / f"{name}.json").exists():
            raise ContentError(f"{where}: levels[{i}].difficulty names '{name}', which is no difficulty asset")
        for key in ("health", "runout", "closingHealth"):
            if key == "closingHealth" and key not in level:
                continue
            if not isinstance(level.get(key), (int, float)) or level[key] <= 0:
                raise ContentError(f"{where}: levels[{i}].{key} must be a number above 0")
    for name in data.get("openingGroups", []):
        if name not in templates:
            raise ContentError(f"{where}: openingGroups names the template '{name}', which does not exist")
    for i, level in enumerate(levels, start=1):
        for name in level.get("closing", []):
            if name not in templates or not is_group(load_json(templates[name])):
                raise ContentError(f"{where}: levels[{i}].closing names '{name}', which is no group template")
    bonus = data.get("bonusRun", {})
    if bonus.get("enabled") and (not bonus.get("scene") or int(bonus.get("afterEveryLevels", 0)) < 1):
        raise ContentError(f"{where}: bonusRun needs a scene and afterEveryLevels of 1 or more")
    return data


# --- Snapping onto the track ---------------------------------------------------------------------------


def snap(offset, group_z, volume_offset_y):
    """Where a group's object lands, as NearestPointDetector.DetectPoint puts it: the track's path is
    its centre line (x = 0, y = 0, along z), so the point nearest to the object is (0, 0, z); the
    object keeps its sideways and upwards offset, raised by the volume offset."""
    nearest = (0.0, 0.0, group_z + offset["z"])
    return vec(nearest[0] + offset["x"], nearest[1] + offset["y"] + volume_offset_y, nearest[2])


def numeric_label(operation, value):
    sign = {0: "+", 1: "-", 2: "x", 3: "/"}[operation]
    return sign + shown(value)


def health_label(health):
    """An obstacle's hit points over it, in a smaller type when long, so the labels of a row of
    obstacles side by side stay apart."""
    text = str(health)
    label = {"type": "TextLabel", "path": "Graphics/Health", "text": text}
    if len(text) > 4:
        label["fontSize"] = int(110 * 4 / len(text))
    return label


def round_health(value):
    return max(100, int(round(value, -2)))


class LevelBuilder:
    def __init__(self, number, entry, difficulty, templates, opening):
        self.level = Level(number)
        self.entry = entry
        self.difficulty = difficulty
        self.templates = templates
        self.opening = opening
        self.placed = 0

    def template(self, name):
        return load_json(self.templates[name])

    def template_component(self, name, kind):
        for c in self.template(name).get("components", []):
            if c.get("type") == kind:
                return c
        return {}

    def place_group(self, name, z, mirror, strength):
        """One group template laid out at z: its objects copied in, snapped onto the track, gates told
        of their partners, obstacle health scaled to the level."""
        level = self.level
        self.placed += 1
        group_name = f"{self.placed:02d} {name}"
        group = self.template(name)
        children = []
        detectors = []
        gate_paths = []
        for child in group.get("children", []):
            child = json.loads(json.dumps(child))
            offset = dict(child.get("position", vec(0, 0, 0)))
            offset.setdefault("y", 0.0)
            if mirror:
                offset["x"] = -offset["x"]
            child["position"] = snap(offset, 0.0, 0.0)
            components = child.setdefault("components", [])
            for c in components:
                if c.get("type") == "NearestPointDetector":
                    c["m_OffsetPos"] = offset
                    detectors.append(level.path(group_name, child["name"]))
            kinds = {c.get("type"): c for c in components}
            if "NumericGate" in kinds:
                gate = kinds["NumericGate"]
                base = self.template_component(child["template"], "NumericGate")
                value = gate.get("m_Value", base.get("m_Value", 0))
                components.append(
                    {"type": "TextLabel", "path": "Graphics/Value", "text": numeric_label(base.get("m_Operation", 0), value)}
                )
            if "GuyGate" in kinds and child["template"] == "GuyGateUp":
                # Open a moment after the first member, so the members close behind it join too.
                kinds["GuyGate"]["m_DestroyDelay"] = 0.12
            if "ObstacleSettings" in kinds:
                health = round_health(kinds["ObstacleSettings"]["m_ObstacleHealth"] * strength)
                kinds["ObstacleSettings"]["m_ObstacleHealth"] = health
                components.append(health_label(health))
            for gate_kind in ("NumericGate", "GuyGate", "SpreadGate"):
                if gate_kind in kinds:
                    gate_paths.append((kinds[gate_kind], level.path(group_name, child["name"])))
            children.append(child)
        for component, own in gate_paths:
            component["m_RelatedGates"] = [p for _, p in gate_paths if p != own]
        level.objects.append(
            {
                "name": group_name,
                "position": vec(0, 0, z),
                "components": [{"type": "RunnerObjectGroup", "m_Objects": detectors}],
                "children": children,
            }
        )
        return min([c["position"]["z"] for c in children] + [0.0])

    def place_single(self, name, z):
        level = self.level
        self.placed += 1
        x = level.rng.choice([-3.0, 0.0, 3.0])
        if name == "FinishHiddenFlag":
            x = level.rng.choice([-1.0, 1.0]) * (TRACK_HALF_WIDTH + 1.2)
        elif name in ("JumpPad", "MoneyThrower"):
            x = 0.0
        entry = {"template": name, "name": f"{self.placed:02d} {name}", "position": vec(x, 0, z)}
        settings = self.template_component(name, "ObstacleSettings")
        if settings:
            health = round_health(settings.get("m_ObstacleHealth", 0) * self.entry["health"])
            entry["components"] = [
                {"type": "ObstacleSettings", "m_ObstacleHealth": health},
                health_label(health),
            ]
        level.objects.append(entry)

    def build(self, name):
        level = self.level
        rng = level.rng
        data = self.difficulty
        # The closing groups stand last, before the finish: the level's final test.
        closing = list(self.entry.get("closing", []))
        groups = self.opening + group_list(data, rng) + closing
        singles = object_list(data, rng)
        before = data.get("m_SpaceBefore", {"x": 2, "y": 4})
        after = data.get("m_SpaceAfter", {"x": 10, "y": 13})
        z = -FIRST_SECTION
        for i, group in enumerate(groups):
            z -= rng.uniform(before["x"], before["y"])
            last = i >= len(groups) - len(closing)
            strength = self.entry.get("closingHealth", self.entry["health"]) if last else self.entry["health"]
            far = self.place_group(group, z, rng.random() < 0.5, strength)
            gap = rng.uniform(after["x"], after["y"])
            if i < len(singles) and i > 0:
                # Single objects stand in the gaps between groups, away from both.
                self.place_single(singles[i - 1], z + far - gap / 2.0)
            z += far - gap
        for single in singles[max(0, len(groups) - 1):]:
            self.place_single(single, z)
            z -= rng.uniform(after["x"], after["y"])
        length = -z + 8.0
        level.objects.insert(
            0,
            {
                # The difficulty asset is named, not referenced: the game does not load them.
                "name": f"Track Generator ({name})",
                "components": [
                    {
                        "type": "RunnerGenerator",
                        "m_PlatformSize": {"x": TRACK_HALF_WIDTH * 2, "y": 0.2},
                        "m_LevelLength": int(round(length)),
                        "m_TotalObjectSpot": len(groups) + len(singles),
                        "m_ObjectSpawnStartSpot": 0,
                        "m_ObjectSpawnEndSpot": len(groups) + len(singles) - 1,
                        "m_LevelContainer": level.root,
                    }
                ],
            },
        )
        level.environment(length)
        level.gang_and_cameras()
        level.runout(length, self.entry["runout"])
        return level


def level_order(plan):
    count = len(plan["levels"])
    order = []
    bonus = plan.get("bonusRun", {})
    for number in range(1, count + 1):
        order.append(f"Level{number}")
        if bonus.get("enabled") and number % int(bonus["afterEveryLevels"]) == 0 and number < count:
            order.append(bonus["scene"])
    return order


def render():
    """Every file the generator writes, by path, as text; raises ContentError before any is written."""
    templates = template_names()
    plan = load_plan(templates)
    difficulties = {}
    files = {}
    for number, entry in enumerate(plan["levels"], start=1):
        name = entry.get("difficulty", "")
        if name not in difficulties:
            difficulties[name] = load_difficulty(name, templates)
        opening = [] if difficulties[name].get("m_PlacementOrder", 0) == 1 else list(plan.get("openingGroups", []))
        level = LevelBuilder(number, entry, difficulties[name], templates, opening).build(name)
        files[SCENES / f"{level.name}.json"] = json.dumps(level.scene(), indent=1) + "\n"
    remote = load_json(REMOTE_DEFAULTS)
    remote["m_LevelOrderData"]["m_LevelList"] = level_order(plan)
    files[REMOTE_DEFAULTS] = json.dumps(remote, indent=4) + "\n"
    return files, len(plan["levels"])


def stale_levels(count):
    """Generated level scenes beyond the plan's count (left over from a longer plan)."""
    out = []
    for path in SCENES.glob("Level*.json"):
        suffix = path.stem[len("Level"):]
        if suffix.isdigit() and int(suffix) > count:
            out.append(path)
    return out


def main():
    check = "--check" in sys.argv[1:]
    try:
        files, count = render()
    except ContentError as error:
        print(f"make-levels: {error}; nothing written", file=sys.stderr)
        return 2
    if check:
        stale = [p.name for p, text in files.items() if not p.exists() or p.read_text() != text]
        stale += [p.name for p in stale_levels(count)]
        if stale:
            print("Out of date (run scripts/make-levels.py): " + ", ".join(sorted(stale)), file=sys.stderr)
            return 1
        return 0
    for path, text in files.items():
        if not path.exists() or path.read_text() != text:
            path.write_text(text)
    for path in stale_levels(count):
        path.unlink()
    return 0


if __name__ == "__main__":
    sys.exit(main())
