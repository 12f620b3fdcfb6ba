#!/usr/bin/env python3
"""Lays out the bonus run scene content/Scenes/BonusRun1.json: one runner on a curved spline with speed,
jump and fly pads, colour gates before colour walls, low walls to jump, money to collect and a short
run-out past the finish that ends under a gold arch. Positions along the track are given as distances from the start and sideways
offsets; this script places them on the same curve the engine's SplinePath draws (uniform Catmull-Rom
through the control points, ends mirrored).

    scripts/make-bonus-run.py            # writes the scene
    scripts/make-bonus-run.py --check    # fails when the scene differs from what this would write
"""

import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE = "BonusRun1"
OUT = os.path.join(ROOT, "content", "Scenes", SCENE + ".json")
R = SCENE + " Root"

CONTROL = [(0, 0, 0), (0, 0, -40), (5, 0, -80), (0, 0, -120), (-7, 0, -160), (-3, 0, -200),
           (4, 0, -240), (3, 0, -280), (0, 0, -320), (0, 0, -352)]
HALF_WIDTH = 3.0     # of the track
LIMIT = 2.4          # sideways reach of the runner
FINISH = 282.0       # distance of the finish line; the run-out follows
RUNOUT_START = 284.0  # where the run-out's coloured zones begin
ZONE = 12.0          # length of one run-out zone

# Money. What one piece pays before the income upgrade: on the track, and in each zone of the run-out
# (further is worth more). Tuned so that the first bonus run pays about one or one and a half upgrades
# at its place in the level order, about what the ordinary levels around it pay.
TRACK_COIN = 2
RUNOUT_COINS = [2, 3, 4, 5, 6, 7]
ZONE_LOOKS = ["Yellow", "Red", "Blue", "Green", "Purple", "Gold"]
# The same scene stands at several places of the level order; later places pay a little more, to keep
# pace with the prices a player meets there (gently: the income upgrade already grows every piece, and
# a steeper curve made every level after the first bonus run a walk-over): level number -> factor on
# every piece (linear between the points, the last one holding after it).
PAYOUT_BY_LEVEL = [(6, 1.0), (12, 1.2), (18, 1.35), (24, 1.5), (30, 1.6)]


def ctrl(i):
    n = len(CONTROL)
    if i < 0:
        return tuple(2 * a - b for a, b in zip(CONTROL[0], CONTROL[1]))
    if i >= n:
        return tuple(2 * a - b for a, b in zip(CONTROL[n - 1], CONTROL[n - 2]))
    return CONTROL[i]


def point(seg, t):
    p0, p1, p2, p3 = ctrl(seg - 1), ctrl(seg), ctrl(seg + 1), ctrl(seg + 2)
    t2, t3 = t * t, t * t * t
    return tuple(0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3)
                 for a, b, c, d in zip(p0, p1, p2, p3))


SAMPLES = []
for s in range(len(CONTROL) - 1):
    for k in range(0 if s == 0 else 1, 65):
        SAMPLES.append(point(s, k / 64))
LENGTHS = [0.0]
for a, b in zip(SAMPLES, SAMPLES[1:]):
    LENGTHS.append(LENGTHS[-1] + math.dist(a, b))
TOTAL = LENGTHS[-1]


def at(d):
    """Position and unit tangent at distance d along the track; past its end, straight on."""
    if d > TOTAL:
        p, t = at(TOTAL)
        return tuple(a + b * (d - TOTAL) for a, b in zip(p, t)), t
    d = max(0.0, min(TOTAL, d))
    i = 1
    while i < len(LENGTHS) - 1 and LENGTHS[i] < d:
        i += 1
    span = LENGTHS[i] - LENGTHS[i - 1]
    f = (d - LENGTHS[i - 1]) / span if span > 0 else 0.0
    a, b = SAMPLES[i - 1], SAMPLES[i]
    p = tuple(x + (y - x) * f for x, y in zip(a, b))
    t = tuple(y - x for x, y in zip(a, b))
    n = math.hypot(t[0], t[2]) or 1.0
    return p, (t[0] / n, 0.0, t[2] / n)


def r(v):
    return round(v, 4) + 0.0


def place(d, side=0.0, y=0.0):
    """Position and rotation of an object at distance d, `side` units to the right, facing along the track."""
    p, t = at(d)
    yaw = math.atan2(-t[0], -t[2])
    right = (math.cos(yaw), 0.0, -math.sin(yaw))
    pos = {"x": r(p[0] + right[0] * side), "y": r(p[1] + y), "z": r(p[2] + right[2] * side)}
    rot = {"x": 0, "y": r(math.sin(yaw / 2)), "z": 0, "w": r(math.cos(yaw / 2))}
    return pos, rot


def flat(rot):
    """The rotation `rot` (a yaw) tipped forward by a quarter turn: a label lying on the track, read along it."""
    k = math.sqrt(0.5)
    s, c = rot["y"], rot["w"]
    return {"x": r(-c * k), "y": r(s * k), "z": r(s * k), "w": r(c * k)}


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def shape(name, mesh, material, position, scale, rotation=None):
    o = {"name": name, "position": position, "scale": scale,
         "components": [{"type": "MeshFilter", "mesh": mesh},
                        {"type": "Renderer", "materials": material if isinstance(material, list) else [material]}]}
    if rotation:
        o["rotation"] = rotation
    return o


def filt():
    return {"m_InteractionLayers": 1, "m_InteractionTags": ["Player"]}


def trigger_box(size, center):
    return {"type": "BoxCollider", "isTrigger": True, "center": center, "size": size}


# --- The track -----------------------------------------------------------------------------------

def environment():
    # Tiles rather than one huge plane: each stays well inside what the renderer culls and fogs.
    children = [shape("Ground %d" % k, "Plane", "Green", vec(0, -0.3, 30 - 60 * k), vec(120, 1, 60.5))
                for k in range(8)]
    step = 4.0
    d = 0.0
    i = 0
    # The track begins a little behind the runner, where the camera looks from.
    pos, rot = place(0, 0, -0.15)
    pos["z"] = r(pos["z"] + 8)
    children.append(shape("Track Start", "Cube", "Track", pos, vec(HALF_WIDTH * 2, 0.3, 16), rot))
    for side, label in ((-1, "L"), (1, "R")):
        epos, erot = place(0, side * (HALF_WIDTH + 0.15), 0.1)
        epos["z"] = r(epos["z"] + 8)
        children.append(shape("Edge %s Start" % label, "Cube", "TrackEdge", epos, vec(0.3, 0.5, 16), erot))
    while d < TOTAL + 8:
        pos, rot = place(d + step / 2, 0, -0.15)
        stripe = "Track"
        if d >= RUNOUT_START:
            stripe = ZONE_LOOKS[min(len(ZONE_LOOKS) - 1, int((d - RUNOUT_START) // ZONE))]
        if d >= TOTAL - 2:
            stripe = "Gold"  # where the runner stops
        children.append(shape("Track %d" % i, "Cube", stripe, pos, vec(HALF_WIDTH * 2, 0.3, step + 0.4), rot))
        for side, label in ((-1, "L"), (1, "R")):
            epos, erot = place(d + step / 2, side * (HALF_WIDTH + 0.15), 0.1)
            children.append(shape("Edge %s %d" % (label, i), "Cube", "TrackEdge", epos, vec(0.3, 0.5, step + 0.4), erot))
        d += step
        i += 1
    # Painted on the track ahead of the runner, stretched along it so that it reads from the camera.
    pos, rot = place(12, 0, 0.03)
    children.append({"name": "Caption", "position": pos, "rotation": flat(rot), "scale": vec(1, 1.8, 1),
                     "components": [{"type": "TextLabel", "text": "BONUS RUN", "fontSize": 64, "bold": True,
                                     "color": {"r": 1, "g": 0.85, "b": 0.2, "a": 1}}]})
    return {"name": "Environment", "children": children}


def track():
    return {"name": "Track", "components": [
        {"type": "SplinePath", "ControlPoints": [vec(*p) for p in CONTROL], "Resolution": 32}]}


# --- The runner ----------------------------------------------------------------------------------

def runner():
    base = R + "/Runner"
    model = base + "/Movement/Rotation/Model"
    limbs = ["Body", "Left Leg", "Right Leg", "Left Arm", "Right Arm"]
    colour = "Purple"

    def limb(name, x, y, sx, sy):
        return {"name": name, "position": vec(x, y, 0), "children": [
            shape("Shape", "Capsule", colour, vec(0, -sy / 2, 0), vec(sx, sy / 2, sx))]}

    model_object = {"name": "Model", "children": [
        shape("Body", "Capsule", colour, vec(0, 1.25, 0), vec(0.55, 0.45, 0.45)),
        shape("Head", "Sphere", "Skin", vec(0, 1.95, 0), vec(0.5, 0.5, 0.5)),
        shape("Cap", "Cylinder", "Yellow", vec(0, 2.18, 0), vec(0.52, 0.1, 0.52)),
        limb("Left Leg", -0.15, 0.85, 0.2, 0.85), limb("Right Leg", 0.15, 0.85, 0.2, 0.85),
        limb("Left Arm", -0.38, 1.55, 0.16, 0.7), limb("Right Arm", 0.38, 1.55, 0.16, 0.7),
    ], "components": [{"type": "RunnerPose", "m_Body": model + "/Body",
                       "m_LeftLeg": model + "/Left Leg", "m_RightLeg": model + "/Right Leg",
                       "m_LeftArm": model + "/Left Arm", "m_RightArm": model + "/Right Arm"}]}
    renderers = [model + "/Body"] + [model + "/" + n + "/Shape" for n in limbs[1:]]
    systems = base + "/Systems"
    return {
        "name": "Runner", "tag": "Player",
        "components": [
            {"type": "SplineFollower", "Spline": R + "/Track"},
            {"type": "Rigidbody", "isKinematic": True},
            {"type": "Runner", "m_SplineController": base, "m_MovementContainer": base + "/Movement",
             "m_RotationContainer": base + "/Movement/Rotation", "m_Renderers": renderers,
             "m_MovementSystem": systems, "m_JumpSystem": systems, "m_FlySystem": systems,
             "m_SpeedModifier": systems, "m_JumpModifier": systems, "m_FlyModifier": systems},
        ],
        "children": [
            {"name": "Movement", "children": [
                {"name": "Rotation", "tag": "Player", "components": [
                    {"type": "CapsuleCollider", "isTrigger": True, "center": vec(0, 1.0, 0), "radius": 0.4,
                     "height": 2.0}],
                 "children": [model_object]}]},
            {"name": "Systems", "components": [
                {"type": "HorizontalMovementSystem", "m_MoveSpeed": 10, "m_HorizontalMoveSpeed": 1.1,
                 "m_HorizontalLimits": {"x": -LIMIT, "y": LIMIT}, "m_RotateActive": True,
                 "m_RotateSpeed": 10, "m_MaxRotateAngle": 18},
                {"type": "JumpSystem", "m_JumpHeight": 2.4, "m_JumpDuration": 0.3},
                {"type": "FlySystem", "m_JumpHeight": 4.5, "m_JumpDuration": 2.0},
                {"type": "SpeedModifier", "m_Recover": True, "m_AccelerationSpeed": 2.5, "m_MaxSpeed": 17,
                 "m_MinSpeed": 3},
                {"type": "JumpModifier", "m_JumpSpeed": 3},
                {"type": "FlyModifier", "m_JumpSpeed": 1.6},
            ]},
        ],
    }


def camera():
    return {"name": "Runner Camera", "components": [
        {"type": "VirtualCamera", "Priority": 15,
         "Lens": {"FieldOfView": 62, "OrthographicSize": 5, "NearClipPlane": 0.3, "FarClipPlane": 260}},
        {"type": "RunnerCamera", "m_Runner": R + "/Runner", "m_Distance": 8.5, "m_Height": 5.4,
         "m_LookAhead": 7, "m_SideFollow": 0.55, "m_HeightFollow": 0.45, "m_Sharpness": 5}]}


# --- Track objects ---------------------------------------------------------------------------------

objects = []
counter = {}


def name(kind):
    counter[kind] = counter.get(kind, 0) + 1
    return "%s %d" % (kind, counter[kind])


def coin(d, side, y=0.0, income=TRACK_COIN):
    pos, rot = place(d, side, y)
    objects.append({"template": "Money", "name": name("Coin"), "position": pos, "rotation": rot,
                    "scale": vec(0.6, 0.6, 0.6),
                    "components": [{"type": "Collectible", "CanCollect": True, "BaseIncome": income}]})


def coin_line(d0, d1, side, step=2.0, y=0.0, income=TRACK_COIN):
    d = d0
    while d <= d1 + 1e-6:
        coin(d, side, y, income)
        d += step


def pad(kind, d, side, width, material, component, label):
    n = name(kind)
    pos, rot = place(d, side, 0)
    comp = dict(component)
    comp.update(filt())
    comp.update({"m_Colliders": [R + "/" + n]})
    objects.append({"name": n, "position": pos, "rotation": rot, "components": [
        # Twice as deep as the pad looks, for the same reason as the gates.
        trigger_box(vec(width, 1.2, 3.2), vec(0, 0.6, 0)), comp], "children": [
        shape("Pad", "Cube", material, vec(0, 0.08, 0), vec(width, 0.1, 1.6)),
        shape("Rim", "Cube", "Gun", vec(0, 0.06, 0), vec(width + 0.2, 0.08, 1.8)),
        {"name": "Label", "position": vec(0, 0.16, 0), "rotation": {"x": -0.707107, "y": 0, "z": 0, "w": 0.707107},
         "components": [{"type": "TextLabel", "text": label, "fontSize": 60, "bold": True,
                         "color": {"r": 1, "g": 1, "b": 1, "a": 1}}]},
    ]})


def speed_pad(d, side, width=2.0):
    pad("Speed Pad", d, side, width, "SpeedPad",
        {"type": "SpeedEffector", "m_Speed": 6, "m_Operator": 0, "m_Continuous": False, "m_EffectDuration": 1.5},
        "SPEED")


def jump_pad(d, side, width=2.0):
    pad("Jump Pad", d, side, width, "Yellow",
        {"type": "JumpEffector", "m_JumpHeight": 2.4, "m_EffectDuration": 0.3}, "JUMP")


def fly_pad(d, side, width=2.2):
    pad("Fly Pad", d, side, width, "Blue",
        {"type": "FlyEffector", "m_JumpHeight": 4.5, "m_Recover": True, "m_EffectDuration": 1.8}, "FLY")


def wall(d, side, width, height=1.0, pass_material=None, look="Red"):
    n = name("Colour Wall" if pass_material else "Wall")
    pos, rot = place(d, side, 0)
    comp = {"type": "RunnerBarrier", "m_Colliders": [R + "/" + n], "m_Container": R + "/" + n + "/Graphics",
            "m_DestroyOnInteraction": True}
    comp.update(filt())
    if pass_material:
        comp["m_PassMaterial"] = pass_material
    graphics = [shape("Block", "Cube", look, vec(0, height / 2, 0), vec(width, height, 0.5))]
    if not pass_material:
        # Stripes on the face say "jump" at a glance.
        for k in range(int(width // 1.2)):
            x = -width / 2 + 0.6 + k * 1.2
            graphics.append(shape("Stripe %d" % k, "Cube", "Yellow", vec(x, height / 2, 0.26), vec(0.45, height * 0.8, 0.02)))
    else:
        for x in (-width / 2, width / 2):
            graphics.append(shape("Post %s" % ("L" if x < 0 else "R"), "Cube", pass_material, vec(x, height / 2, 0),
                                  vec(0.3, height, 0.6)))
        # The ball of the gate that lets the runner through, so the pair reads at a glance.
        graphics.append(shape("Swatch", "Sphere", pass_material, vec(0, height / 2, 0.3), vec(1.0, 1.0, 0.25)))
    objects.append({"name": n, "position": pos, "rotation": rot, "components": [
        {"type": "BoxCollider", "isTrigger": True, "center": vec(0, height / 2, 0),
         "size": vec(width, height, 1.4 if pass_material else 0.8)},
        comp], "children": [{"name": "Graphics", "children": graphics}]})


def colour_gates(d, left, right):
    """A pair of colour gates side by side; left and right are (runner material, panel material)."""
    group = name("Colour Gates")
    children = []
    for side_name, side, (material, panel) in (("Left", -1.5, left), ("Right", 1.5, right)):
        other = "Right" if side_name == "Left" else "Left"
        path = R + "/" + group + "/" + side_name
        children.append({"name": side_name, "position": vec(side, 0, 0), "components": [
            # Deeper than it looks: a slow phone's long frame must not carry the runner past it unseen.
            trigger_box(vec(2.8, 3, 2.4), vec(0, 1.5, 0)),
            dict({"type": "ColorGate", "m_Colliders": [path], "m_Container": path + "/Graphics",
                  "m_DestroyOnInteraction": True, "m_RelatedGates": [R + "/" + group + "/" + other],
                  "m_Renderer": path + "/Graphics/Frame", "m_GateColor": panel, "m_RunnerColor": material},
                 **filt())],
            "children": [{"name": "Graphics", "children": [
                shape("Frame", "Gate", [material, panel], vec(0, 0, 0), vec(0.7, 1, 1)),
                shape("Swatch", "Sphere", material, vec(0, 1.5, 0.1), vec(0.8, 0.8, 0.2))]}]})
    pos, rot = place(d, 0, 0)
    objects.append({"name": group, "position": pos, "rotation": rot, "children": children})


def arch(text, post, banner, height, thickness, colour, font, band, depth):
    """Two posts over the track's edges and a banner with `text` across their tops."""
    return [
        shape("Post L", "Cube", post, vec(-HALF_WIDTH - 0.2, height / 2, 0), vec(thickness, height, thickness)),
        shape("Post R", "Cube", post, vec(HALF_WIDTH + 0.2, height / 2, 0), vec(thickness, height, thickness)),
        shape("Banner", "Cube", banner, vec(0, height, 0), vec(HALF_WIDTH * 2 + 0.4 + thickness, band, depth)),
        {"name": "Text", "position": vec(0, height, r(depth / 2 + 0.02)), "components": [
            {"type": "TextLabel", "text": text, "fontSize": font, "bold": True, "color": colour}]},
    ]


def finish(d):
    pos, rot = place(d, 0, 0)
    objects.append({"name": "Finish", "position": pos, "rotation": rot,
                    "children": arch("FINISH", "Gun", "Red", 3.2, 0.3, {"r": 1, "g": 1, "b": 1, "a": 1}, 70, 0.7, 0.2)})
    # Past the line the runner slows to a trot for the run-out.
    n = name("Run-out Brake")
    objects.append({"name": n, "position": pos, "rotation": rot, "components": [
        trigger_box(vec(HALF_WIDTH * 2, 3, 0.6), vec(0, 1.5, 0)),
        dict({"type": "SpeedEffector", "m_Colliders": [R + "/" + n], "m_Speed": 6, "m_Operator": 4,
              "m_Continuous": True, "m_EffectDuration": 0}, **filt())]})


def goal(d):
    """Where the runner stops: a gold arch over the track and a heap of gold behind it."""
    pos, rot = place(d, 0, 0)
    children = arch("BONUS!", "Gold", "Purple", 4.0, 0.5, {"r": 1, "g": 0.85, "b": 0.2, "a": 1}, 90, 1.0, 0.25)
    # Stacks of coins, tallest in the middle.
    for k, (x, z, height) in enumerate([(-1.6, -2.5, 3), (0, -3.0, 5), (1.6, -2.5, 4), (-0.8, -4.2, 2),
                                         (0.8, -4.2, 3)]):
        for level in range(height):
            children.append(shape("Coins %d-%d" % (k, level), "Cylinder", "Gold",
                                  vec(x, 0.12 + 0.25 * level, z), vec(1.1, 0.11, 1.1)))
    objects.append({"name": "Goal", "position": pos, "rotation": rot, "children": children})


def payout_curve():
    """PAYOUT_BY_LEVEL as a curve that is linear between its points (tangents are the slopes)."""
    keys = []
    for i, (level, factor) in enumerate(PAYOUT_BY_LEVEL):
        before = after = 0.0
        if i > 0:
            before = (factor - PAYOUT_BY_LEVEL[i - 1][1]) / (level - PAYOUT_BY_LEVEL[i - 1][0])
        if i + 1 < len(PAYOUT_BY_LEVEL):
            after = (PAYOUT_BY_LEVEL[i + 1][1] - factor) / (PAYOUT_BY_LEVEL[i + 1][0] - level)
        keys.append({"time": level, "value": factor, "inTangent": r(before), "outTangent": r(after)})
    return {"keys": keys}


def layout():
    coin_line(12, 22, 0)
    speed_pad(28, 0)
    coin_line(34, 46, -1.5)
    coin_line(34, 46, 1.5)
    colour_gates(56, ("Blue", "GatePanelBlue"), ("Red", "GatePanelRed"))
    coin_line(60, 66, -1.5)
    wall(72, 0, HALF_WIDTH * 2, 3.0, "Blue", "GatePanelBlue")
    coin_line(78, 90, 0)
    # A low wall lies under the top of the jump from the pad before it, 3.5 units on, where a runner
    # clears it even a frame early or late.
    jump_pad(98, 0, 2.4)
    wall(101.5, 0, HALF_WIDTH * 2, 1.0)
    coin_line(97, 107, 0, 1.6, 2.6)
    coin_line(114, 124, 1.6)
    coin_line(114, 124, -1.6)
    fly_pad(134, -1.4)
    coin_line(142, 162, -1.4, 2.0, 4.9)
    coin_line(140, 150, 1.6)
    # Far enough past the fly pad for the runner to land and steer round it, on the side away from the
    # gate it goes for next.
    wall(166, -1.5, 3.0, 1.0)
    colour_gates(184, ("Yellow", "GatePanelYellow"), ("Red", "GatePanelRed"))
    coin_line(188, 193, 1.5)
    wall(199, 0, HALF_WIDTH * 2, 3.0, "Red", "GatePanelRed")
    wall(214, -1.5, 3.0, 1.0)
    coin_line(212, 218, 1.5)
    wall(229, 1.5, 3.0, 1.0)
    coin_line(227, 233, -1.5)
    speed_pad(236, 0)
    coin_line(242, 254, 0)
    jump_pad(262, 0, HALF_WIDTH * 2 - 0.4)
    wall(265.5, 0, HALF_WIDTH * 2, 1.0)
    coin_line(261, 271, 0, 1.6, 2.6)
    finish(FINISH)
    # The run-out: money in every lane, worth more in each coloured zone further on.
    d = RUNOUT_START + 1.5
    while d < TOTAL - 3:
        income = RUNOUT_COINS[min(len(RUNOUT_COINS) - 1, int((d - RUNOUT_START) // ZONE))]
        for side in (-1.6, 0, 1.6):
            coin(d, side, 0, income)
        d += 3.0
    goal(TOTAL + 3)


def scene():
    layout()
    children = [environment(), track(), runner(), camera(),
                {"name": "Level Manager", "components": [
                    {"type": "LevelManager", "StartSequenceCamera": R + "/Runner Camera", "LevelTitle": "Bonus run"}]},
                {"name": "Bonus Run", "components": [{"type": "BonusRunController", "m_Runner": R + "/Runner",
                                                      "m_PayoutByLevel": payout_curve()}]}]
    children += objects
    return {"objects": [{"name": R, "children": children}]}


def main():
    text = json.dumps(scene(), indent=1) + "\n"
    if "--check" in sys.argv[1:]:
        with open(OUT) as f:
            if f.read() != text:
                print("%s is not current: run scripts/make-bonus-run.py" % os.path.relpath(OUT, ROOT))
                return 1
        return 0
    with open(OUT, "w") as f:
        f.write(text)
    print("wrote %s (track %.1f units)" % (os.path.relpath(OUT, ROOT), TOTAL))
    return 0


if __name__ == "__main__":
    sys.exit(main())
