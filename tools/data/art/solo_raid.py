"""SoloRaidCollection: the solo raid tower's portals (one per portal variant, each in its
locked, active, timed-out and completed state) and the farming portal's, the floor glows and
difficulty skulls per difficulty variant, the tower's decorations and each world variant's
background."""
import math
import random

from .paint import cut, union
from .sheet import Look

NAME = "SoloRaidCollection"

PORTAL_VARIANTS = 5
DIFFICULTY_VARIANTS = 4
WORLD_VARIANTS = 4

# One hue per portal variant; the state dims or greys it.
PORTAL_HUES = [(120, 84, 226), (54, 168, 214), (222, 92, 64), (72, 186, 104), (226, 176, 52)]
DIFFICULTY_HUES = [(120, 200, 120), (230, 200, 70), (236, 128, 50), (210, 50, 60)]
STATES = {"Locked": 0.35, "Active": 1.0, "TimedOut": 0.6, "Completed": 0.8}


def shade(colour, k):
    return tuple(int(v * k + 90 * (1 - k)) for v in colour)


def portal(hue, state):
    k = STATES[state]

    def draw(c):
        frame = c.ellipse((8, 4, 112, 156))
        c.shadow(frame)
        c.fill(frame, shade((70, 62, 84), max(k, 0.5)))
        inner = c.ellipse((20, 16, 100, 144))
        c.fill(inner, shade(hue, k))
        swirl = cut(c.ellipse((34, 34, 86, 126)), c.ellipse((44, 48, 76, 112)))
        c.fill(swirl, shade((255, 255, 255), k), opacity=0.55 * k)
        if state == "Completed":
            c.fill(c.line([(40, 82), (56, 100), (84, 62)], 10), (255, 255, 255))
        if state == "Locked":
            c.fill(c.ellipse((48, 60, 72, 84)), (230, 230, 236))
            c.fill(c.polygon([(50, 78), (70, 78), (74, 104), (46, 104)]), (230, 230, 236))
    return draw


def glow(hue):
    def draw(c):
        c.fill(c.soft(c.ellipse((6, 10, 114, 50)), 6), hue, opacity=0.8)
    return draw


def skull(hue, active):
    colour = hue if active else (120, 120, 128)

    def draw(c):
        head = c.ellipse((10, 6, 50, 42))
        c.fill(head, colour)
        c.fill(c.polygon([(18, 34), (42, 34), (38, 52), (22, 52)]), colour)
        for eye in ((18, 20, 28, 30), (32, 20, 42, 30)):
            c.fill(c.ellipse(eye), (30, 24, 34))
    return draw


def decoration(hue, top):
    def draw(c):
        points = [(4, 30), (60, 2), (116, 30)] if top else [(4, 2), (60, 30), (116, 2)]
        c.fill(c.line(points, 6), hue)
    return draw


def looks():
    rows = []
    for v in range(1, PORTAL_VARIANTS + 1):
        for state in STATES:
            rows.append(Look("soloPortal%d%s" % (v, state), (120, 160), portal(PORTAL_HUES[v - 1], state)))
    for d in range(1, DIFFICULTY_VARIANTS + 1):
        hue = DIFFICULTY_HUES[d - 1]
        rows.append(Look("iconPortalFloorGlow%d" % d, (120, 60), glow(hue)))
        rows.append(Look("iconDifficulty%d" % d, (60, 60), skull(hue, True)))
        rows.append(Look("iconDifficulty%dInactive" % d, (60, 60), skull(hue, False)))
    for w in range(1, WORLD_VARIANTS + 1):
        hue = PORTAL_HUES[(w - 1) % len(PORTAL_HUES)]
        rows.append(Look("iconTopDecoration%d" % w, (120, 32), decoration(hue, True)))
        rows.append(Look("iconBottomDecoration%d" % w, (120, 32), decoration(hue, False)))
    return rows + _more_looks()


# The farming portal: rose, with a sun over its swirl, in the same four states.
FARMING_HUE = (236, 110, 160)


def farming_portal(state):
    base = portal(FARMING_HUE, state)
    k = STATES[state]

    def draw(c):
        base(c)
        sun = c.circle(60, 30, 12)
        c.fill(sun, shade((255, 236, 150), k))
        for i in range(8):
            a = i * math.pi / 4
            c.fill(c.line([(60 + 16 * math.cos(a), 30 + 16 * math.sin(a)),
                           (60 + 22 * math.cos(a), 30 + 22 * math.sin(a))], 3),
                   shade((255, 236, 150), k))
    return draw


# The world backgrounds are drawn light and plain, so the panel's colour for the world tints them;
# each world variant has its own skyline.
BG_SIZE = (250, 340)


def _background_sky(c):
    c.fill(c.rect((0, 0, c.w, c.h)), c.vgrad([(0, (255, 255, 255)), (1, (150, 150, 160))]))
    rng = random.Random(7)
    for _ in range(40):
        x, y = rng.uniform(0, c.w), rng.uniform(0, c.h * 0.6)
        c.fill(c.circle(x, y, rng.choice((0.8, 1.2, 1.6))), (255, 255, 255), 0.7)


def _spires(c):
    for x, w, h in ((20, 34, 220), (70, 26, 160), (120, 44, 280), (180, 30, 190), (225, 36, 240)):
        body = c.polygon([(x - w / 2, c.h), (x - w / 2, c.h - h), (x, c.h - h - 30),
                          (x + w / 2, c.h - h), (x + w / 2, c.h)])
        c.fill(body, (110, 110, 120), 0.85)
        for y in range(int(c.h - h + 14), c.h - 20, 34):
            c.fill(c.rect((x - 4, y, x + 4, y + 12)), (235, 235, 200), 0.8)


def _crystals(c):
    rng = random.Random(11)
    for i in range(9):
        x = 14 + i * 28 + rng.uniform(-6, 6)
        h = rng.uniform(90, 260)
        w = rng.uniform(16, 30)
        shard = c.polygon([(x - w / 2, c.h), (x - w / 3, c.h - h * 0.8), (x, c.h - h),
                           (x + w / 3, c.h - h * 0.8), (x + w / 2, c.h)])
        c.fill(shard, (200, 200, 215), 0.75)
        c.fill(c.polygon([(x, c.h - h), (x + w / 3, c.h - h * 0.8), (x + w / 2, c.h), (x, c.h)]),
               (140, 140, 155), 0.6)


def _islands(c):
    for cx, cy, r in ((60, 110, 40), (185, 170, 52), (95, 250, 34), (210, 290, 28)):
        top = c.ellipse((cx - r, cy - r * 0.25, cx + r, cy + r * 0.25))
        rock = c.polygon([(cx - r, cy), (cx + r, cy), (cx + r * 0.2, cy + r * 1.2),
                          (cx - r * 0.3, cy + r * 0.9)])
        c.fill(union(top, rock), (120, 120, 130), 0.85)
        c.fill(top, (225, 225, 225), 0.9)
    c.fill(c.rect((0, c.h - 24, c.w, c.h)), (130, 130, 140), 0.7)


def _arches(c):
    for x in (10, 95, 180):
        c.fill(c.rect((x, 120, x + 60, c.h)), (125, 125, 135), 0.85)
        c.fill(c.ellipse((x + 12, 150, x + 48, 210)), (235, 235, 240), 0.9)
        c.fill(c.rect((x + 12, 180, x + 48, c.h)), (235, 235, 240), 0.9)
    c.fill(c.rect((0, 100, c.w, 124)), (110, 110, 120), 0.9)
    for x in range(0, c.w, 24):
        c.fill(c.rect((x, 88, x + 12, 102)), (110, 110, 120), 0.9)


SKYLINES = [_spires, _crystals, _islands, _arches]


def world_background(v):
    def draw(c):
        _background_sky(c)
        SKYLINES[(v - 1) % len(SKYLINES)](c)
    return draw


def _more_looks():
    rows = []
    for state in STATES:
        rows.append(Look("soloPortalFarming%s" % state, (120, 160), farming_portal(state)))
    for v in range(1, WORLD_VARIANTS + 1):
        rows.append(Look("soloRaidWorldBackground%d" % v, BG_SIZE, world_background(v), ss=2))
    return rows


