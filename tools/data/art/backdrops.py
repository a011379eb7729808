"""Whole pictures: the loading backdrops, the battle sky and ground, the shared gradient.

Each is a single PNG named after its entry in PICTURES. Random placements use fixed seeds, so
the pictures come out the same every run.
"""
import math
import random

from PIL import Image

from .paint import Canvas, cut, darken, lighten, mix, union

# The big pictures draw at twice their size: enough to smooth the ridges, cheap enough to build.
SS = 2


def _ridge(rng, w, base_y, amplitude, step, roughness=0.5):
    """A mountain skyline from left to right: points along the top, closed at the bottom."""
    pts = []
    x = -step
    y = base_y
    while x <= w + step:
        y = base_y - amplitude * (0.5 + 0.5 * math.sin(x / (w / 2.7) + rng.random())) \
            - rng.uniform(0, amplitude * roughness)
        pts.append((x, y))
        x += step * rng.uniform(0.6, 1.4)
    return pts


def _range(c, rng, base_y, amplitude, step, colour, haze, bottom, roughness=0.5):
    top = _ridge(rng, c.w, base_y, amplitude, step, roughness)
    mask = c.polygon(top + [(c.w + step, bottom), (-step, bottom)])
    peak = min(y for _, y in top)
    c.fill(mask, c.vgrad([(0, lighten(colour, 0.12)), (1, mix(colour, haze, 0.5))], peak, bottom))
    return mask, top


def _snow(c, mask, depth, colour=(255, 244, 250), opacity=0.6):
    """Caps along a range's skyline: the strip between its top and the top moved down."""
    cap = c.soft(cut(mask, c.shift(mask, 0, depth)), 1)
    c.fill(cap, colour, opacity)


def _stars(c, rng, count, top, bottom, colour=(255, 255, 255)):
    for _ in range(count):
        x, y = rng.uniform(0, c.w), rng.uniform(top, bottom)
        r = rng.choice((0.8, 1.0, 1.2, 1.6, 2.2))
        fade = 1 - (y - top) / (bottom - top)
        c.fill(c.circle(x, y, r), colour, min(1.0, 0.35 + 0.65 * fade * rng.random()))
        if r > 2:
            c.glow(c.circle(x, y, r), 6, colour, 0.35)


def _cloud(c, cx, cy, s, colour=(255, 255, 255), shade=(200, 214, 236), opacity=1.0):
    puffs = [(-0.9, 0.15, 0.45), (-0.45, -0.15, 0.6), (0.1, -0.3, 0.72), (0.6, -0.05, 0.55),
             (1.0, 0.18, 0.42), (0.0, 0.2, 0.6)]
    parts = [c.circle(cx + dx * s, cy + dy * s, r * s) for dx, dy, r in puffs]
    parts.append(c.rrect((cx - 1.2 * s, cy - 0.05 * s, cx + 1.3 * s, cy + 0.6 * s), 0.3 * s))
    mask = union(*parts)
    c.fill(mask, c.vgrad([(0, colour), (0.55, colour), (1, shade)], cy - 1.0 * s, cy + 0.6 * s),
           opacity)


def _island(c, cx, cy, s, rock, grass):
    """A floating rock with a grassy top."""
    pts = [(cx - s, cy), (cx - 0.7 * s, cy + 0.35 * s), (cx - 0.3 * s, cy + 0.55 * s),
           (cx - 0.05 * s, cy + 1.2 * s), (cx + 0.25 * s, cy + 0.6 * s),
           (cx + 0.65 * s, cy + 0.4 * s), (cx + s, cy)]
    body = c.polygon(pts)
    c.fill(body, c.vgrad([(0, rock), (1, darken(rock, 0.5))], cy, cy + 1.2 * s))
    top = c.ellipse((cx - 1.04 * s, cy - 0.16 * s, cx + 1.04 * s, cy + 0.14 * s))
    c.fill(top, c.vgrad([(0, lighten(grass, 0.3)), (1, grass)], cy - 0.16 * s, cy + 0.14 * s))
    c.fill(c.ellipse((cx - 0.8 * s, cy - 0.14 * s, cx + 0.2 * s, cy - 0.02 * s)),
           lighten(grass, 0.5), 0.4)


def loading_scene():
    w, h = 1080, 1920
    c = Canvas(w, h, SS)
    rng = random.Random(1080)
    c.fill(c.rect((0, 0, w, h)), c.vgrad([
        (0.0, (18, 24, 72)), (0.3, (52, 56, 140)), (0.5, (136, 96, 176)),
        (0.62, (236, 150, 140)), (0.7, (255, 196, 140)), (1.0, (255, 214, 160))], 0, 1300))
    _stars(c, rng, 160, 0, 700)
    # The sun low over the peaks, with its glow.
    c.fill(c.rect((0, 0, w, h)), c.rgrad(540, 1030, 620, [
        (0, (255, 236, 190, 230)), (0.25, (255, 200, 150, 120)), (1, (255, 180, 150, 0))]))
    c.fill(c.circle(540, 1030, 84), (255, 246, 220))
    haze = (255, 200, 170)
    far, _ = _range(c, rng, 1260, 180, 70, (150, 120, 180), haze, h, 0.4)
    _snow(c, far, 26)
    c.fill(c.rect((0, 0, w, h)), c.vgrad([(0, (255, 210, 180, 0)), (1, (255, 210, 180, 120))],
                                         1050, 1320))
    middle, _ = _range(c, rng, 1360, 220, 90, (96, 78, 140), haze, h, 0.5)
    _snow(c, middle, 18, opacity=0.35)
    # Floating islands in the sky.
    for cx, cy, s in ((230, 760, 110), (860, 560, 80), (700, 930, 56)):
        _island(c, cx, cy, s, (112, 96, 132), (104, 168, 112))
    for cx, cy, s in ((180, 420, 70), (820, 300, 50), (520, 980, 60)):
        _cloud(c, cx, cy, s, (255, 236, 240), (214, 170, 200), 0.85)
    _range(c, rng, 1540, 160, 110, (56, 48, 96), (120, 90, 140), h, 0.5)
    c.fill(c.rect((0, 0, w, h)), c.vgrad([(0, (190, 140, 170, 0)), (1, (190, 140, 170, 110))],
                                         1450, 1620))
    _range(c, rng, 1720, 120, 140, (28, 30, 60), (30, 30, 60), h, 0.6)
    c.fill(c.rect((0, 1780, w, h)), c.vgrad([(0, (16, 18, 40, 0)), (1, (10, 10, 24, 255))],
                                            1780, h))
    return c.result()


def loading_scene_challenge():
    w, h = 1080, 1920
    c = Canvas(w, h, SS)
    rng = random.Random(666)
    c.fill(c.rect((0, 0, w, h)), c.vgrad([
        (0.0, (14, 6, 22)), (0.35, (54, 14, 52)), (0.6, (120, 24, 48)), (0.75, (176, 52, 40)),
        (1.0, (90, 20, 30))], 0, h))
    c.fill(c.rect((0, 0, w, h)), c.rgrad(540, 1200, 700, [
        (0, (255, 120, 60, 170)), (0.4, (200, 40, 60, 80)), (1, (120, 20, 60, 0))]))
    _stars(c, rng, 60, 0, 500, (255, 190, 200))
    # A blood-red moon over the arena.
    c.glow(c.circle(540, 560, 130), 120, (255, 80, 60), 0.45)
    moon = c.circle(540, 560, 130)
    c.fill(moon, c.rgrad(500, 510, 190, [(0, (255, 150, 110)), (1, (190, 40, 50))]))
    for x, y, r in ((480, 520, 26), (600, 600, 18), (560, 480, 12), (500, 630, 14)):
        c.fill(c.circle(x, y, r), (150, 30, 40), 0.35)
    # The arena wall: a row of arches, darker near the viewer.
    wall_top, wall_bottom = 1000, 1400
    wall = c.rect((0, wall_top, w, wall_bottom))
    arches = []
    for i in range(9):
        x0 = 20 + i * 120
        arches.append(c.rrect((x0 + 20, wall_top + 90, x0 + 100, wall_bottom - 60), 40,
                              bottom=False))
    openings = union(*arches)
    c.fill(wall, c.vgrad([(0, (70, 22, 40)), (1, (34, 10, 24))], wall_top, wall_bottom))
    c.fill(openings, c.vgrad([(0, (230, 90, 50)), (1, (120, 30, 40))], wall_top, wall_bottom))
    c.fill(c.rect((0, wall_top - 20, w, wall_top + 20)), (90, 30, 50))
    for i in range(10):
        c.fill(c.rect((i * 120 - 10, wall_top - 50, i * 120 + 40, wall_top - 18)), (80, 26, 46))
    # Torches between the arches.
    for i in range(1, 9, 2):
        x = 20 + i * 120
        c.fill(c.rect((x - 4, wall_top + 150, x + 4, wall_top + 230)), (30, 10, 16))
        c.glow(c.circle(x, wall_top + 140, 10), 60, (255, 140, 40), 0.6)
        c.fill(c.ellipse((x - 10, wall_top + 115, x + 10, wall_top + 155)), (255, 210, 110))
    # The arena floor, lit at its centre.
    c.fill(c.rect((0, wall_bottom, w, h)), c.vgrad([(0, (96, 34, 36)), (1, (30, 8, 18))],
                                                   wall_bottom, h))
    c.fill(c.ellipse((-200, 1450, w + 200, 2100)), c.rgrad(540, 1700, 700, [
        (0, (200, 90, 60, 150)), (1, (120, 40, 40, 0))]))
    c.fill(c.rect((0, 0, w, h)), c.vgrad([(0, (0, 0, 0, 0)), (1, (0, 0, 0, 160))], 1650, h))
    return c.result()


def battle_sky():
    w, h = 1080, 1120
    c = Canvas(w, h, SS)
    c.fill(c.rect((0, 0, w, h)), c.vgrad([(0, (70, 150, 232)), (0.6, (140, 200, 248)),
                                          (1, (206, 236, 252))]))
    c.fill(c.rect((0, 0, w, h)), c.rgrad(860, 180, 420, [
        (0, (255, 255, 230, 160)), (1, (255, 255, 230, 0))]))
    for cx, cy, s, o in ((180, 260, 80, 1.0), (760, 420, 100, 1.0), (420, 700, 64, 0.9),
                         (960, 840, 56, 0.85), (90, 930, 70, 0.9), (560, 130, 44, 0.8)):
        _cloud(c, cx, cy, s, opacity=o)
    return c.result()


def battle_ground():
    w, h = 1080, 800
    c = Canvas(w, h, SS)
    rng = random.Random(800)
    c.fill(c.rect((0, 0, w, h)), c.vgrad([(0, (122, 86, 52)), (1, (70, 46, 30))]))
    # Grass over earth, with a wavy lower edge.
    edge = [(x, 190 + 18 * math.sin(x / 57.0) + 10 * math.sin(x / 23.0 + 1)) for x in
            range(-20, w + 40, 20)]
    grass = c.polygon([(-20, 0), (w + 40, 0)] + edge[::-1])
    c.fill(grass, c.vgrad([(0, (132, 200, 82)), (1, (78, 146, 52))], 0, 220))
    c.fill(c.rect((0, 0, w, 14)), c.vgrad([(0, (196, 236, 134)), (1, (150, 214, 98))], 0, 14))
    for _ in range(140):
        x, y = rng.uniform(0, w), rng.uniform(20, 180)
        c.fill(c.polygon([(x - 4, y + 10), (x, y - 6 - rng.uniform(0, 8)), (x + 4, y + 10)]),
               (168, 222, 110), 0.7)
    for _ in range(60):
        x, y, r = rng.uniform(0, w), rng.uniform(260, h - 20), rng.uniform(6, 18)
        stone = c.ellipse((x - r * 1.4, y - r, x + r * 1.4, y + r))
        c.fill(c.shift(stone, 0, 3), (40, 26, 18), 0.6)
        c.fill(stone, c.vgrad([(0, (170, 150, 130)), (1, (110, 94, 80))], y - r, y + r))
    c.fill(c.rect((0, 200, w, 240)), c.vgrad([(0, (40, 30, 20, 110)), (1, (40, 30, 20, 0))],
                                             200, 240))
    return c.result()


# Clear at the top, opaque at the bottom: shades rise from a screen's lower edge.
def gradient():
    img = Image.new("RGBA", (16, 256))
    img.putdata([(255, 255, 255, y) for y in range(256) for _ in range(16)])
    return img


PICTURES = [
    ("loadingSceneBG", loading_scene),
    ("loadingSceneChallengeBG", loading_scene_challenge),
    ("battleSky", battle_sky),
    ("battleGround", battle_ground),
    ("gradient", gradient),
]

# The battlefield's themed backgrounds; imported last, as they draw with the helpers above.
from .battle_backgrounds import PICTURES as _BATTLE_BACKGROUNDS  # noqa: E402
from .clan import PICTURES as _CLAN_PICTURES  # noqa: E402

PICTURES += _BATTLE_BACKGROUNDS + _CLAN_PICTURES
