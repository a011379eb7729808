"""The battlefield's backgrounds: one sky and one ground picture per theme.

Each theme's sky is bg<Theme>Sky (1080 x 1360: its lower edge meets the ground's top, its upper
part runs above the screen) and its ground is bg<Theme>Ground (1080 x 800, the top edge the line
the fighters stand on). They draw at their own size, without supersampling: the battlefield shows
them at about one texel a pixel, and fifteen themes at twice the size would slow every build.
Random placements use fixed seeds, so the pictures come out the same every run.
"""
import math
import random

from PIL import ImageDraw

from .backdrops import _cloud, _range, _snow, _stars
from .paint import Canvas, darken, lighten, mix, union

SKY_W, SKY_H = 1080, 1360
GROUND_W, GROUND_H = 1080, 800
# Where the ground's top meets the sky, and the band of the sky the screen shows above it.
HORIZON = SKY_H
SS = 1


def _many(c, shapes):
    """One mask of many small shapes: ("p", points) polygons and ("e", box) ellipses."""
    m = c.blank()
    d = ImageDraw.Draw(m)
    for kind, data in shapes:
        if kind == "p":
            d.polygon([(x * c.ss, y * c.ss) for x, y in data], fill=255)
        else:
            d.ellipse([v * c.ss for v in data], fill=255)
    return m


def _sky(stops):
    c = Canvas(SKY_W, SKY_H, SS)
    c.fill(c.rect((0, 0, SKY_W, SKY_H)), c.vgrad(stops))
    return c


def _ground(top, bottom, seed):
    c = Canvas(GROUND_W, GROUND_H, SS)
    c.fill(c.rect((0, 0, GROUND_W, GROUND_H)), c.vgrad([(0, top), (1, bottom)]))
    return c, random.Random(seed)


def _edge(c, colour, height=14):
    """A lit strip along the ground's top edge."""
    c.fill(c.rect((0, 0, c.w, height)), c.vgrad([(0, lighten(colour, 0.25)), (1, colour)], 0, height))


def _band_shade(c, y0, y1, colour=(0, 0, 0), opacity=110):
    c.fill(c.rect((0, y0, c.w, y1)), c.vgrad([(0, colour + (opacity,)), (1, colour + (0,))], y0, y1))


def _blades(c, rng, count, y0, y1, colour, opacity=0.7, tall=10):
    shapes = []
    for _ in range(count):
        x, y = rng.uniform(0, c.w), rng.uniform(y0, y1)
        shapes.append(("p", [(x - 4, y + 10), (x, y - 6 - rng.uniform(0, tall)), (x + 4, y + 10)]))
    c.fill(_many(c, shapes), colour, opacity)


def _pebbles(c, rng, count, y0, y1, colour, rmin=6, rmax=18, opacity=1.0):
    shapes, shades = [], []
    for _ in range(count):
        x, y, r = rng.uniform(0, c.w), rng.uniform(y0, y1), rng.uniform(rmin, rmax)
        shapes.append(("e", (x - r * 1.4, y - r, x + r * 1.4, y + r)))
        shades.append(("e", (x - r * 1.4, y - r + 4, x + r * 1.4, y + r + 4)))
    c.fill(_many(c, shades), darken(colour, 0.6), 0.5 * opacity)
    c.fill(_many(c, shapes), c.vgrad([(0, lighten(colour, 0.2)), (1, darken(colour, 0.25))],
                                     y0, y1), opacity)


def _hills(c, rng, base_y, amplitude, colour, bottom=SKY_H, waves=2.0):
    phase = rng.uniform(0, math.tau)
    pts = [(x, base_y - amplitude * (0.5 + 0.5 * math.sin(x / c.w * math.tau * waves / 2 + phase)))
           for x in range(-20, c.w + 41, 20)]
    mask = c.polygon(pts + [(c.w + 40, bottom), (-20, bottom)])
    c.fill(mask, c.vgrad([(0, lighten(colour, 0.1)), (1, darken(colour, 0.2))],
                         base_y - amplitude, bottom))
    return mask


def _moon(c, x, y, r, colour, glow):
    c.glow(c.circle(x, y, r), r, glow, 0.45)
    c.fill(c.circle(x, y, r), c.rgrad(x - r / 3, y - r / 3, r * 1.4, [(0, lighten(colour, 0.3)),
                                                                     (1, colour)]))


def _haze(c, y0, y1, colour, opacity=140):
    c.fill(c.rect((0, y0, c.w, y1)), c.vgrad([(0, colour + (0,)), (1, colour + (opacity,))], y0, y1))


# --- the themes ------------------------------------------------------------------------------

def meadow_sky():
    c = _sky([(0, (70, 150, 232)), (0.65, (150, 206, 248)), (1, (214, 240, 252))])
    c.fill(c.rect((0, 0, SKY_W, SKY_H)), c.rgrad(860, 420, 380, [(0, (255, 255, 230, 150)),
                                                                 (1, (255, 255, 230, 0))]))
    for cx, cy, s in ((180, 480, 80), (760, 640, 96), (430, 860, 60), (960, 980, 54)):
        _cloud(c, cx, cy, s)
    rng = random.Random(12)
    _hills(c, rng, 1210, 90, (120, 190, 120))
    _hills(c, rng, 1300, 60, (96, 170, 84))
    return c.result()


def meadow_ground():
    c, rng = _ground((116, 84, 52), (68, 46, 30), 1200)
    edge = [(x, 180 + 16 * math.sin(x / 57.0) + 9 * math.sin(x / 23.0 + 1)) for x in
            range(-20, GROUND_W + 40, 20)]
    c.fill(c.polygon([(-20, 0), (GROUND_W + 40, 0)] + edge[::-1]),
           c.vgrad([(0, (132, 200, 82)), (1, (78, 146, 52))], 0, 210))
    _edge(c, (150, 214, 98))
    _blades(c, rng, 160, 20, 170, (170, 224, 112))
    flowers = [("e", (x - 5, y - 5, x + 5, y + 5)) for x, y in
               ((rng.uniform(0, GROUND_W), rng.uniform(30, 160)) for _ in range(40))]
    c.fill(_many(c, flowers), (255, 236, 120))
    _pebbles(c, rng, 40, 260, 780, (160, 140, 120))
    _band_shade(c, 190, 240, (40, 30, 20))
    return c.result()


def enchanted_forest_sky():
    c = _sky([(0, (16, 48, 52)), (0.6, (40, 110, 96)), (1, (150, 210, 170))])
    rng = random.Random(2)
    c.fill(c.rect((0, 0, SKY_W, SKY_H)), c.rgrad(540, 1100, 500, [(0, (220, 255, 200, 120)),
                                                                  (1, (220, 255, 200, 0))]))
    for layer, (colour, scale) in enumerate((((40, 96, 80), 0.7), ((22, 62, 54), 1.0))):
        trunks, crowns = [], []
        for i in range(7 - layer * 2):
            x = rng.uniform(-40, SKY_W + 40)
            w = 40 * scale
            trunks.append(("p", [(x - w / 2, SKY_H), (x - w / 3, 700 - layer * 120),
                                 (x + w / 3, 700 - layer * 120), (x + w / 2, SKY_H)]))
            for _ in range(4):
                r = rng.uniform(120, 190) * scale
                cy = rng.uniform(520, 760) - layer * 140
                crowns.append(("e", (x - r + rng.uniform(-90, 90), cy - r * 0.8,
                                     x + r + rng.uniform(-90, 90), cy + r * 0.8)))
        c.fill(_many(c, trunks), darken(colour, 0.35))
        c.fill(_many(c, crowns), colour)
    bugs = [("e", (x - 3, y - 3, x + 3, y + 3)) for x, y in
            ((rng.uniform(0, SKY_W), rng.uniform(700, 1340)) for _ in range(40))]
    mask = _many(c, bugs)
    c.glow(mask, 10, (220, 255, 140), 0.6)
    c.fill(mask, (240, 255, 180))
    _haze(c, 1150, SKY_H, (90, 160, 120), 150)
    return c.result()


def enchanted_forest_ground():
    c, rng = _ground((46, 92, 54), (20, 40, 28), 2200)
    _edge(c, (70, 130, 70))
    _blades(c, rng, 120, 10, 200, (90, 150, 80), 0.6)
    for _ in range(9):
        x, y, s = rng.uniform(40, GROUND_W - 40), rng.uniform(60, 400), rng.uniform(18, 34)
        c.fill(c.rect((x - s * 0.25, y, x + s * 0.25, y + s * 1.2)), (236, 226, 200))
        c.fill(c.pie(x, y + 4, s, 180, 360), c.vgrad([(0, (230, 70, 80)), (1, (160, 40, 60))],
                                                      y - s, y))
    _pebbles(c, rng, 30, 300, 780, (70, 90, 70))
    return c.result()


def savannah_sky():
    c = _sky([(0, (250, 170, 80)), (0.55, (255, 206, 120)), (1, (255, 232, 170))])
    c.glow(c.circle(720, 980, 110), 120, (255, 240, 170), 0.6)
    c.fill(c.circle(720, 980, 110), (255, 244, 200))
    rng = random.Random(10)
    _hills(c, rng, 1280, 40, (214, 160, 90))
    for x, s in ((220, 1.0), (880, 0.75), (560, 0.55)):
        base = 1300
        c.fill(c.line([(x, base), (x - 10 * s, base - 160 * s), (x + 30 * s, base - 250 * s)],
                      14 * s), (70, 44, 30))
        c.fill(c.ellipse((x - 150 * s, base - 300 * s, x + 190 * s, base - 220 * s)), (64, 70, 36))
        c.fill(c.ellipse((x - 90 * s, base - 320 * s, x + 140 * s, base - 270 * s)), (80, 90, 44))
    return c.result()


def savannah_ground():
    c, rng = _ground((214, 168, 84), (140, 96, 50), 1000)
    _edge(c, (230, 190, 100))
    _blades(c, rng, 200, 10, 260, (240, 206, 120), 0.8, tall=18)
    _pebbles(c, rng, 30, 300, 780, (170, 130, 90))
    return c.result()


def canyon_sky():
    c = _sky([(0, (110, 170, 230)), (0.7, (240, 200, 160)), (1, (250, 220, 180))])
    rng = random.Random(13)
    for base, colour, count in ((1150, (200, 120, 90), 4), (1260, (170, 86, 60), 3)):
        for i in range(count):
            x0 = rng.uniform(-100, SKY_W - 100)
            w = rng.uniform(220, 380)
            top = base - rng.uniform(160, 320)
            mesa = c.polygon([(x0, SKY_H), (x0 + 30, top + 30), (x0 + 60, top),
                              (x0 + w - 60, top), (x0 + w - 30, top + 30), (x0 + w, SKY_H)])
            c.fill(mesa, c.vgrad([(0, lighten(colour, 0.15)), (1, darken(colour, 0.2))], top, SKY_H))
            for k in range(3):
                y = top + 60 + k * 70
                c.fill(c.rect((x0 + 30, y, x0 + w - 30, y + 10)), darken(colour, 0.15), 0.6)
    _haze(c, 1100, SKY_H, (250, 200, 160), 120)
    return c.result()


def canyon_ground():
    c, rng = _ground((190, 96, 60), (110, 50, 34), 1300)
    _edge(c, (210, 120, 76))
    for k in range(6):
        y = 80 + k * 110
        c.fill(c.rect((0, y, GROUND_W, y + 12)), (150, 70, 46), 0.5)
    _pebbles(c, rng, 50, 30, 780, (200, 120, 80), 8, 24)
    return c.result()


def forgotten_ruins_sky():
    c = _sky([(0, (80, 70, 130)), (0.6, (220, 150, 130)), (1, (250, 210, 160))])
    rng = random.Random(5)
    _hills(c, rng, 1240, 80, (150, 110, 120))
    stone = (196, 176, 150)
    for i, x in enumerate((140, 330, 520, 760, 950)):
        height = (520, 380, 600, 260, 460)[i]
        top = SKY_H - height
        c.fill(c.rect((x - 40, top, x + 40, SKY_H)), c.hgrad([(0, lighten(stone, 0.15)),
                                                              (1, darken(stone, 0.25))], x - 40, x + 40))
        for k in range(1, 4):
            c.fill(c.rect((x - 40 + k * 20 - 2, top, x - 40 + k * 20 + 2, SKY_H)),
                   darken(stone, 0.2), 0.5)
        c.fill(c.rect((x - 56, top - 30, x + 56, top)), darken(stone, 0.1))
        if i % 2 == 0:  # a broken top
            c.fill(c.polygon([(x - 40, top - 30), (x + 10, top - 70), (x + 40, top - 30)]),
                   darken(stone, 0.05))
    c.fill(c.rect((300, 940, 800, 980)), darken(stone, 0.15))
    _haze(c, 1150, SKY_H, (250, 210, 170), 120)
    return c.result()


def forgotten_ruins_ground():
    c, rng = _ground((190, 168, 128), (120, 100, 76), 500)
    _edge(c, (210, 190, 150))
    for row in range(5):
        y = 40 + row * 150
        offset = (row % 2) * 90
        for col in range(-1, 7):
            x = col * 180 + offset
            tile = c.rrect((x + 6, y + 6, x + 174, y + 144), 10)
            c.fill(tile, mix((170, 150, 116), (140, 120, 92), rng.random()), 0.8)
    _blades(c, rng, 60, 10, 700, (120, 150, 80), 0.6)
    return c.result()


def ice_guardians_sky():
    c = _sky([(0, (120, 170, 230)), (0.6, (200, 226, 250)), (1, (236, 246, 255))])
    rng = random.Random(6)
    far, _ = _range(c, rng, 1100, 260, 90, (150, 170, 210), (230, 240, 255), SKY_H, 0.4)
    _snow(c, far, 40, opacity=0.8)
    near, _ = _range(c, rng, 1260, 200, 120, (120, 150, 200), (220, 236, 255), SKY_H, 0.5)
    _snow(c, near, 30, opacity=0.7)
    for x, h in ((180, 300), (860, 380), (600, 220)):
        spire = c.polygon([(x - 50, SKY_H), (x, SKY_H - h), (x + 50, SKY_H)])
        c.fill(spire, c.hgrad([(0, (220, 245, 255)), (1, (130, 190, 230))], x - 50, x + 50), 0.9)
    return c.result()


def ice_guardians_ground():
    c, rng = _ground((236, 244, 252), (170, 196, 224), 600)
    _edge(c, (250, 252, 255))
    for _ in range(10):
        x, y = rng.uniform(0, GROUND_W), rng.uniform(60, 700)
        w = rng.uniform(60, 160)
        c.fill(c.ellipse((x - w, y - w / 4, x + w, y + w / 4)), (160, 210, 240), 0.6)
    sparkle = [("e", (x - 2, y - 2, x + 2, y + 2)) for x, y in
               ((rng.uniform(0, GROUND_W), rng.uniform(0, 780)) for _ in range(80))]
    c.fill(_many(c, sparkle), (255, 255, 255))
    return c.result()


def lost_city_sky():
    c = _sky([(0, (10, 40, 80)), (0.6, (20, 110, 140)), (1, (60, 170, 180))])
    rng = random.Random(7)
    rays = [("p", [(x, 0), (x + 80, 0), (x + 260, SKY_H), (x + 140, SKY_H)])
            for x in (60, 340, 620, 880)]
    c.fill(_many(c, rays), (180, 240, 255), 0.12)
    for layer, colour in enumerate(((30, 90, 120), (20, 66, 96))):
        for i in range(5 - layer):
            x = rng.uniform(-50, SKY_W - 100)
            w, h = rng.uniform(100, 180), rng.uniform(220, 480) - layer * 60
            top = SKY_H - h
            c.fill(c.rect((x, top, x + w, SKY_H)), colour)
            c.fill(c.pie(x + w / 2, top, w / 2, 180, 360), colour)
            windows = [("e", (x + 20 + k * 40, top + 60 + j * 70, x + 40 + k * 40, top + 90 + j * 70))
                       for k in range(int((w - 30) // 40)) for j in range(int((h - 90) // 70))]
            if windows:
                c.fill(_many(c, windows), darken(colour, 0.5))
    bubbles = [("e", (x - r, y - r, x + r, y + r)) for x, y, r in
               ((rng.uniform(0, SKY_W), rng.uniform(200, 1300), rng.uniform(3, 10)) for _ in range(50))]
    c.fill(_many(c, bubbles), (200, 250, 255), 0.5)
    return c.result()


def lost_city_ground():
    c, rng = _ground((210, 190, 140), (120, 110, 90), 700)
    _edge(c, (226, 210, 160))
    for _ in range(8):
        x, y = rng.uniform(40, GROUND_W - 40), rng.uniform(20, 300)
        colour = rng.choice(((240, 110, 120), (250, 160, 90), (190, 110, 220)))
        for k in range(5):
            angle = -math.pi / 2 + (k - 2) * 0.4
            c.fill(c.line([(x, y + 40), (x + 40 * math.cos(angle), y + 40 + 50 * math.sin(angle))],
                          8), colour)
    _pebbles(c, rng, 40, 200, 780, (200, 180, 150))
    return c.result()


def flaming_cavern_sky():
    c = _sky([(0, (30, 8, 8)), (0.5, (90, 20, 14)), (1, (220, 90, 30))])
    rng = random.Random(4)
    drips = [("p", [(x - w, 0), (x, rng.uniform(180, 520)), (x + w, 0)]) for x, w in
             ((rng.uniform(0, SKY_W), rng.uniform(30, 70)) for _ in range(14))]
    c.fill(_many(c, drips), (50, 16, 14))
    _range(c, rng, 1230, 180, 80, (70, 20, 16), (200, 70, 30), SKY_H, 0.6)
    c.fill(c.rect((0, 0, SKY_W, SKY_H)), c.rgrad(540, 1400, 600, [(0, (255, 140, 40, 150)),
                                                                  (1, (255, 80, 20, 0))]))
    embers = [("e", (x - 3, y - 3, x + 3, y + 3)) for x, y in
              ((rng.uniform(0, SKY_W), rng.uniform(500, 1340)) for _ in range(40))]
    mask = _many(c, embers)
    c.glow(mask, 8, (255, 150, 40), 0.6)
    c.fill(mask, (255, 210, 120))
    return c.result()


def flaming_cavern_ground():
    c, rng = _ground((56, 40, 40), (24, 16, 18), 400)
    cracks = []
    for _ in range(12):
        x, y = rng.uniform(0, GROUND_W), rng.uniform(20, 760)
        pts = [(x, y)]
        for _ in range(4):
            x, y = x + rng.uniform(20, 70), y + rng.uniform(-30, 30)
            pts.append((x, y))
        cracks.append(pts)
    for pts in cracks:
        line = c.line(pts, 6)
        c.glow(line, 10, (255, 120, 30), 0.5)
        c.fill(line, (255, 190, 80))
    c.fill(c.rect((0, 0, GROUND_W, 12)), (255, 130, 50), 0.7)
    return c.result()


def bushido_valley_sky():
    c = _sky([(0, (250, 170, 190)), (0.6, (255, 210, 210)), (1, (255, 236, 226))])
    c.fill(c.circle(300, 760, 120), (240, 90, 90))
    mountain = c.polygon([(160, SKY_H), (560, 860), (620, 850), (1020, SKY_H)])
    c.fill(mountain, c.vgrad([(0, (150, 130, 170)), (1, (190, 160, 190))], 850, SKY_H))
    c.fill(c.polygon([(480, 930), (560, 860), (620, 850), (700, 930), (640, 910), (590, 940),
                      (540, 915)]), (255, 250, 255))
    # A pagoda of three roofs.
    x, base = 820, 1330
    for k, w in enumerate((150, 120, 90)):
        y = base - 110 - k * 100
        c.fill(c.rect((x - w * 0.5, y, x + w * 0.5, y + 100)), (120, 40, 40))
        c.fill(c.polygon([(x - w, y + 20), (x, y - 40), (x + w, y + 20)]), (60, 30, 40))
    rng = random.Random(11)
    for cx in (120, 460):
        c.fill(c.line([(cx, SKY_H), (cx + 20, 1120), (cx + 80, 1040)], 16), (80, 40, 40))
        blossom = [("e", (cx + dx - 50, 1010 + dy - 36, cx + dx + 50, 1010 + dy + 36)) for dx, dy in
                   ((rng.uniform(-80, 160), rng.uniform(-60, 60)) for _ in range(8))]
        c.fill(_many(c, blossom), (255, 180, 200))
    return c.result()


def bushido_valley_ground():
    c, rng = _ground((120, 170, 100), (60, 100, 60), 1100)
    _edge(c, (150, 200, 120))
    c.fill(c.rect((0, 200, GROUND_W, 260)), (190, 170, 130), 0.9)
    petals = [("e", (x - 6, y - 3, x + 6, y + 3)) for x, y in
              ((rng.uniform(0, GROUND_W), rng.uniform(10, 780)) for _ in range(90))]
    c.fill(_many(c, petals), (255, 190, 210))
    _blades(c, rng, 80, 20, 190, (160, 210, 120), 0.6)
    return c.result()


def moonlight_sky():
    c = _sky([(0, (8, 10, 40)), (0.7, (30, 40, 100)), (1, (70, 80, 140))])
    rng = random.Random(9)
    _stars(c, rng, 140, 0, 1100)
    _moon(c, 300, 560, 140, (240, 240, 220), (200, 210, 255))
    c.fill(c.circle(250, 520, 26), (210, 210, 196), 0.5)
    c.fill(c.circle(350, 620, 18), (210, 210, 196), 0.5)
    _hills(c, rng, 1200, 120, (30, 36, 80))
    _hills(c, rng, 1290, 70, (20, 24, 60))
    return c.result()


def moonlight_ground():
    c, rng = _ground((40, 56, 100), (14, 18, 40), 900)
    _edge(c, (70, 90, 150))
    _blades(c, rng, 140, 10, 200, (80, 110, 170), 0.6)
    _pebbles(c, rng, 40, 260, 780, (60, 70, 110))
    return c.result()


def arcane_fields_sky():
    c = _sky([(0, (40, 16, 80)), (0.6, (130, 70, 180)), (1, (220, 160, 230))])
    rng = random.Random(0)
    _stars(c, rng, 90, 0, 900, (240, 220, 255))
    for x, y, s in ((220, 700, 60), (820, 560, 80), (600, 900, 40)):
        crystal = c.polygon([(x, y - s * 1.6), (x + s * 0.6, y), (x, y + s * 1.2), (x - s * 0.6, y)])
        c.glow(crystal, 30, (200, 140, 255), 0.5)
        c.fill(crystal, c.hgrad([(0, (240, 200, 255)), (1, (140, 80, 220))], x - s, x + s))
    _hills(c, rng, 1220, 100, (110, 60, 150))
    _hills(c, rng, 1300, 60, (80, 40, 120))
    return c.result()


def arcane_fields_ground():
    c, rng = _ground((110, 70, 150), (50, 28, 80), 0)
    _edge(c, (150, 100, 200))
    _blades(c, rng, 120, 10, 200, (170, 130, 220), 0.6)
    runes = [c.ring(x, y, 26, 4) for x, y in ((200, 320), (560, 420), (900, 300))]
    mask = union(*runes)
    c.glow(mask, 12, (220, 160, 255), 0.6)
    c.fill(mask, (240, 210, 255))
    return c.result()


def cybertown_sky():
    c = _sky([(0, (10, 6, 30)), (0.6, (40, 20, 80)), (1, (120, 40, 120))])
    rng = random.Random(1)
    _stars(c, rng, 40, 0, 700, (200, 220, 255))
    for layer, colour in enumerate(((40, 30, 80), (20, 14, 44))):
        x = -30
        while x < SKY_W:
            w = rng.uniform(80, 150)
            h = rng.uniform(300, 640) - layer * 120
            top = SKY_H - h
            c.fill(c.rect((x, top, x + w - 8, SKY_H)), colour)
            lights = [("p", [(x + 12 + k * 24, top + 20 + j * 36), (x + 24 + k * 24, top + 20 + j * 36),
                             (x + 24 + k * 24, top + 36 + j * 36), (x + 12 + k * 24, top + 36 + j * 36)])
                      for k in range(int((w - 20) // 24)) for j in range(int((h - 40) // 36))
                      if rng.random() < 0.35]
            if lights:
                c.fill(_many(c, lights), rng.choice(((80, 240, 255), (255, 80, 200), (255, 230, 120))),
                       0.8 - 0.3 * layer)
            x += w
    sign = c.rrect((140, 900, 420, 960), 12)
    c.glow(sign, 16, (255, 60, 200), 0.7)
    c.fill(sign, (255, 140, 230))
    return c.result()


def cybertown_ground():
    c, rng = _ground((40, 40, 60), (16, 16, 26), 100)
    c.fill(c.rect((0, 0, GROUND_W, 10)), (80, 240, 255))
    c.glow(c.rect((0, 0, GROUND_W, 10)), 14, (80, 240, 255), 0.5)
    for k in range(6):
        x = 60 + k * 180
        c.fill(c.rect((x, 280, x + 90, 296)), (255, 230, 120), 0.8)
    grid = [("p", [(x, 420), (x + 3, 420), (x + 3 + (x - 540) * 0.4, 800), ((x - 540) * 0.4 + x, 800)])
            for x in range(0, GROUND_W + 1, 90)]
    c.fill(_many(c, grid), (255, 80, 200), 0.5)
    return c.result()


def mech_factory_sky():
    c = _sky([(0, (70, 70, 80)), (0.6, (160, 130, 110)), (1, (220, 170, 120))])
    rng = random.Random(8)
    for x, h in ((150, 560), (300, 460), (900, 620)):
        c.fill(c.rect((x - 30, SKY_H - h, x + 30, SKY_H)), (60, 56, 60))
        c.fill(c.rect((x - 38, SKY_H - h, x + 38, SKY_H - h + 30)), (90, 80, 80))
        for k in range(3):
            r = 50 + k * 30
            c.fill(c.circle(x + 20 + k * 40, SKY_H - h - 60 - k * 90, r), (120, 110, 110),
                   0.5 - 0.12 * k)
    c.fill(c.rect((400, 1010, 820, SKY_H)), (80, 74, 76))
    windows = [("p", [(x, 1060), (x + 50, 1060), (x + 50, 1120), (x, 1120)]) for x in range(430, 800, 80)]
    c.fill(_many(c, windows), (255, 200, 100), 0.8)
    for x, y, r in ((600, 900, 90), (760, 960, 60)):
        gear = c.circle(x, y, r)
        teeth = [("p", [(x + (r + 16) * math.cos(a - 0.12), y + (r + 16) * math.sin(a - 0.12)),
                        (x + (r + 16) * math.cos(a + 0.12), y + (r + 16) * math.sin(a + 0.12)),
                        (x + r * math.cos(a + 0.2), y + r * math.sin(a + 0.2)),
                        (x + r * math.cos(a - 0.2), y + r * math.sin(a - 0.2))])
                 for a in (k * math.tau / 10 for k in range(10))]
        c.fill(union(gear, _many(c, teeth)), (110, 100, 100))
        c.fill(c.circle(x, y, r * 0.35), (70, 64, 66))
    _ = rng
    return c.result()


def mech_factory_ground():
    c, rng = _ground((120, 120, 128), (60, 60, 66), 800)
    _edge(c, (170, 170, 176))
    for row in range(4):
        for col in range(6):
            x, y = col * 180, 30 + row * 190
            plate = c.rect((x + 4, y + 4, x + 176, y + 184))
            c.fill(plate, mix((130, 130, 138), (100, 100, 108), rng.random()), 0.7)
            rivets = [("e", (px - 4, py - 4, px + 4, py + 4)) for px, py in
                      ((x + 16, y + 16), (x + 164, y + 16), (x + 16, y + 172), (x + 164, y + 172))]
            c.fill(_many(c, rivets), (180, 180, 186))
    stripes = [("p", [(x, 220), (x + 40, 220), (x + 80, 260), (x + 40, 260)]) for x in range(-40, GROUND_W, 80)]
    c.fill(_many(c, stripes), (240, 190, 40), 0.8)
    return c.result()


def fallout_land_sky():
    c = _sky([(0, (90, 96, 50)), (0.6, (170, 170, 90)), (1, (210, 200, 130))])
    rng = random.Random(3)
    x = -20
    while x < SKY_W:
        w, h = rng.uniform(90, 170), rng.uniform(180, 420)
        top = SKY_H - h
        broken = [(x, SKY_H), (x, top + rng.uniform(0, 40)), (x + w * 0.3, top),
                  (x + w * 0.5, top + rng.uniform(30, 80)), (x + w * 0.8, top + 10),
                  (x + w - 10, top + rng.uniform(20, 90)), (x + w - 10, SKY_H)]
        c.fill(c.polygon(broken), (70, 66, 46))
        x += w + rng.uniform(10, 60)
    _haze(c, 900, SKY_H, (200, 210, 110), 130)
    c.glow(c.circle(760, 540, 70), 90, (220, 240, 120), 0.4)
    c.fill(c.circle(760, 540, 70), (236, 240, 170))
    return c.result()


def fallout_land_ground():
    c, rng = _ground((120, 100, 70), (60, 50, 36), 300)
    _edge(c, (140, 120, 80))
    for _ in range(6):
        x, y, w = rng.uniform(60, GROUND_W - 60), rng.uniform(60, 600), rng.uniform(60, 130)
        puddle = c.ellipse((x - w, y - w / 4, x + w, y + w / 4))
        c.glow(puddle, 14, (150, 255, 60), 0.4)
        c.fill(puddle, (120, 220, 60))
    cracks = [c.line([(x, y), (x + 40, y + 20), (x + 70, y - 10)], 4) for x, y in
              ((rng.uniform(0, GROUND_W), rng.uniform(40, 760)) for _ in range(14))]
    c.fill(union(*cracks), (50, 40, 30), 0.8)
    return c.result()


def challenge_tournament_sky():
    c = _sky([(0, (14, 6, 22)), (0.45, (60, 14, 50)), (0.8, (140, 30, 48)), (1, (190, 60, 40))])
    rng = random.Random(14)
    _stars(c, rng, 50, 0, 700, (255, 190, 200))
    _moon(c, 540, 620, 130, (220, 70, 60), (255, 80, 60))
    wall_top = 1040
    c.fill(c.rect((0, wall_top, SKY_W, SKY_H)), c.vgrad([(0, (70, 22, 40)), (1, (34, 10, 24))],
                                                       wall_top, SKY_H))
    arches = [("p", [(x + 20, SKY_H), (x + 20, wall_top + 120), (x + 60, wall_top + 80),
                     (x + 100, wall_top + 120), (x + 100, SKY_H)]) for x in range(20, SKY_W, 120)]
    c.fill(_many(c, arches), c.vgrad([(0, (230, 90, 50)), (1, (120, 30, 40))], wall_top, SKY_H))
    c.fill(c.rect((0, wall_top - 20, SKY_W, wall_top + 20)), (90, 30, 50))
    return c.result()


def challenge_tournament_ground():
    c, rng = _ground((110, 40, 40), (40, 12, 20), 1400)
    _edge(c, (150, 60, 50))
    c.fill(c.ellipse((-100, 60, GROUND_W + 100, 700)), c.rgrad(540, 380, 600, [
        (0, (210, 100, 70, 150)), (1, (120, 40, 40, 0))]))
    c.fill(c.ring(540, 380, 260, 10), (220, 120, 80), 0.5)
    _pebbles(c, rng, 30, 40, 780, (120, 60, 50), 5, 12, 0.7)
    return c.result()


# In the order of the themes' values.
THEMES = [
    ("ArcaneFields", arcane_fields_sky, arcane_fields_ground),
    ("Cybertown", cybertown_sky, cybertown_ground),
    ("EnchantedForest", enchanted_forest_sky, enchanted_forest_ground),
    ("FalloutLand", fallout_land_sky, fallout_land_ground),
    ("FlamingCavern", flaming_cavern_sky, flaming_cavern_ground),
    ("ForgottenRuins", forgotten_ruins_sky, forgotten_ruins_ground),
    ("IceGuardians", ice_guardians_sky, ice_guardians_ground),
    ("LostCity", lost_city_sky, lost_city_ground),
    ("MechFactory", mech_factory_sky, mech_factory_ground),
    ("Moonlight", moonlight_sky, moonlight_ground),
    ("Savannah", savannah_sky, savannah_ground),
    ("BushidoValley", bushido_valley_sky, bushido_valley_ground),
    ("Meadow", meadow_sky, meadow_ground),
    ("Canyon", canyon_sky, canyon_ground),
    ("ChallengeTournament", challenge_tournament_sky, challenge_tournament_ground),
]

PICTURES = [(name, draw) for theme, sky, ground in THEMES
            for name, draw in (("bg%sSky" % theme, sky), ("bg%sGround" % theme, ground))]
