"""GameIntroCollection and pictures: the new game's cinematic, a storm over the battlefield that
a light from the sky breaks through for the sword master to come down.

Sprites: three lightning bolts ("introBolt1".."introBolt3", white cores in a blue glow, the strike
at the bottom), a rain streak ("introRainDrop"), a white texel block for the flash and the cover
("introFlash"), the glowing break in the clouds ("introRift"), the light falling from it
("introBeam"), the glow where it meets the ground ("introLandingGlow"), the streak behind the
falling sword master ("introTrail"), the soft band under the tap prompt ("introPromptBack") and
the skip button's frame (sliced) and arrows ("introSkipButton", "introSkipArrows").

Pictures: the storm sky ("GameIntroSky", 1260 x 2240: the horizon at HORIZON, the view's width
plus room for the camera's shake) and the ground ("GameIntroGround", 1260 x 1100: the line the
sword master stands on at GROUND_LINE, rocks and the battle's leftovers above it). The ground is
drawn bright: the intro tints it from black to a dim grey, so it shows as a night's ground.
Random placements use fixed seeds, so the pictures come out the same every run.
"""
import math
import random

from PIL import ImageChops

from .paint import Canvas, cut, darken, lighten, union
from .sheet import Look

NAME = "GameIntroCollection"
WHITE = (255, 255, 255)
BOLT = (170, 196, 255)

SKY_W, SKY_H = 1260, 2240
HORIZON = 1300
GROUND_W, GROUND_H = 1260, 1100
GROUND_LINE = 150


# ---- the sprites ----

def _bolt_path(rng, x0, y0, x1, y1, depth, spread, w):
    """A jagged line from (x0, y0) to (x1, y1): halves moved aside, again and again, kept
    within the sprite's width."""
    points = [(x0, y0), (x1, y1)]
    for _ in range(depth):
        out = [points[0]]
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            mx, my = (ax + bx) / 2, (ay + by) / 2
            length = math.hypot(bx - ax, by - ay)
            out.append((min(w - 56, max(56, mx + rng.uniform(-spread, spread) * length)), my))
            out.append((bx, by))
        points = out
    return points


def bolt(seed, lean):
    w, h = 260, 900

    def draw(c):
        rng = random.Random(seed)
        main = _bolt_path(rng, w / 2 - lean, 0, w / 2 + lean, h - 6, 6, 0.16, w)
        branches = []
        for start in (len(main) // 4, len(main) // 2, 2 * len(main) // 3):
            bx, by = main[start]
            side = rng.choice((-1, 1))
            end = (min(w - 56, max(56, bx + side * rng.uniform(50, 100))),
                   by + rng.uniform(120, 240))
            branches.append(_bolt_path(rng, bx, by, end[0], end[1], 4, 0.25, w))
        channel = c.line(main, 7)
        forks = union(*[c.line(b, 3) for b in branches])
        c.glow(union(channel, forks), 20, BOLT, 0.55)
        c.fill(c.grow(channel, 3), BOLT)
        c.fill(c.grow(forks, 2), BOLT, 0.85)
        c.fill(channel, WHITE)
        c.fill(forks, WHITE, 0.9)
        # The strike lights the place it lands.
        c.fill(c.ellipse((w / 2 + lean - 60, h - 30, w / 2 + lean + 60, h)),
               c.rgrad(w / 2 + lean, h - 15, 60, [(0, (255, 255, 255, 220)),
                                                  (1, (170, 196, 255, 0))]))
        # It comes out of the clouds: faint at the top.
        ramp = c.vgrad([(0, (0, 0, 0, 0)), (0.2, (0, 0, 0, 255)), (1, (0, 0, 0, 255))])
        c.img.putalpha(ImageChops.multiply(c.img.getchannel("A"), ramp.getchannel("A")))
    return Look("introBolt%d" % seed, (w, h), draw, ss=2)


def rain_drop(c):
    c.fill(c.line([(4, 4), (4, 68)], 3),
           c.vgrad([(0, (200, 215, 245, 0)), (1, (220, 232, 255, 230))], 4, 68))


def flash(c):
    c.fill(c.rect((0, 0, 16, 16)), WHITE)


def rift(c):
    # Square and round: the intro stretches it wide. A sun behind the storm, its light through
    # torn clouds rather than a disc.
    w = h = 400
    cx, cy = w / 2, h / 2
    c.fill(c.circle(cx, cy, w / 2), c.rgrad(cx, cy, w / 2, [
        (0, (255, 246, 214, 250)), (0.22, (255, 226, 160, 200)), (0.55, (250, 180, 110, 80)),
        (1, (200, 120, 90, 0))]))
    rng = random.Random(640)
    for _ in range(30):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(0.18, 0.7) * w / 2
        s = rng.uniform(14, 34)
        c.fill(c.soft(c.circle(cx + math.cos(a) * r * 1.2, cy + math.sin(a) * r * 0.7, s), 7),
               (44, 40, 72), rng.uniform(0.2, 0.45))
    c.fill(c.circle(cx, cy, 46), c.rgrad(cx, cy, 46, [(0, (255, 255, 250, 230)),
                                                     (1, (255, 244, 210, 0))]))


def beam(c):
    # The light widens as it falls, in rays.
    w, h = 320, 800
    cone = c.polygon([(w * 0.4, 0), (w * 0.6, 0), (w, h), (0, h)])
    c.fill(c.soft(cone, 14), c.hgrad([(0, (255, 220, 140, 0)), (0.3, (255, 224, 150, 90)),
                                      (0.5, (255, 246, 215, 200)), (0.7, (255, 224, 150, 90)),
                                      (1, (255, 220, 140, 0))]))
    rng = random.Random(800)
    for _ in range(7):
        t = rng.uniform(0.2, 0.8)
        c.fill(c.soft(c.line([(w * (0.45 + 0.1 * t), 0), (w * t, h)], rng.uniform(6, 14)), 5),
               (255, 250, 230), rng.uniform(0.15, 0.3))
    # Faint where it leaves the clouds, full where it reaches the ground.
    ramp = c.vgrad([(0, (0, 0, 0, 30)), (0.35, (0, 0, 0, 255)), (1, (0, 0, 0, 255))])
    c.img.putalpha(ImageChops.multiply(c.img.getchannel("A"), ramp.getchannel("A")))


def landing_glow(c):
    # Square and round: the intro flattens it onto the ground.
    w = h = 256
    c.fill(c.circle(w / 2, h / 2, w / 2), c.rgrad(w / 2, h / 2, w / 2, [
        (0, (255, 252, 235, 255)), (0.3, (255, 226, 150, 200)), (1, (255, 180, 90, 0))]))


def trail(c):
    w, h = 120, 520
    body = c.polygon([(w / 2 - 8, 0), (w / 2 + 8, 0), (w - 10, h - 60), (w / 2, h), (10, h - 60)])
    c.fill(c.soft(body, 8), c.vgrad([(0, (255, 230, 160, 0)), (0.6, (255, 236, 180, 150)),
                                     (1, (255, 252, 240, 255))]))
    core = c.polygon([(w / 2 - 2, 40), (w / 2 + 2, 40), (w / 2 + 16, h - 40), (w / 2, h - 6),
                      (w / 2 - 16, h - 40)])
    c.fill(c.soft(core, 3), c.vgrad([(0, (255, 255, 255, 0)), (1, (255, 255, 255, 255))]))


def prompt_back(c):
    w, h = 400, 96
    band = c.soft(c.rrect((24, 16, w - 24, h - 16), 32), 10)
    c.fill(band, (6, 8, 20), 0.62)


def skip_button(c):
    w, h = 160, 72
    box = c.rrect((3, 3, w - 3, h - 3), 28)
    c.fill(box, (10, 12, 28), 0.62)
    c.fill(cut(box, c.shrink(box, 3)), (226, 232, 250), 0.8)


def skip_arrows(c):
    for x in (6, 26):
        c.fill(c.polygon([(x, 6), (x + 18, 20), (x, 34)]), (236, 240, 255))


def looks():
    return [bolt(1, -40), bolt(2, 20), bolt(3, 50),
            Look("introRainDrop", (8, 72), rain_drop, ss=2),
            Look("introFlash", (16, 16), flash, ss=1),
            Look("introRift", (400, 400), rift, ss=1),
            Look("introBeam", (320, 800), beam, ss=1),
            Look("introLandingGlow", (256, 256), landing_glow, ss=1),
            Look("introTrail", (120, 520), trail, ss=1),
            Look("introPromptBack", (400, 96), prompt_back, ss=1),
            Look("introSkipButton", (160, 72), skip_button, border=(32, 32, 32, 32), ss=2),
            Look("introSkipArrows", (50, 40), skip_arrows, ss=2)]


# ---- the pictures ----

def _puff(c, cx, cy, s, body, rim, opacity):
    """A storm cloud: soft dark puffs, their undersides faintly lit."""
    rng = random.Random(int(cx * 7 + cy * 13))
    parts = []
    for _ in range(8):
        dx, dy = rng.uniform(-1.5, 1.5), rng.uniform(-0.5, 0.2)
        r = rng.uniform(0.45, 0.85)
        parts.append(c.circle(cx + dx * s, cy + dy * s, r * s))
    shape = union(*parts)
    c.fill(c.soft(c.shift(shape, 0, s * 0.1), s * 0.12), rim, opacity * 0.45)
    c.fill(c.soft(shape, s * 0.08), c.vgrad([(0, darken(body, 0.35)), (1, body)],
                                           cy - s, cy + s * 0.5), opacity)


def sky():
    c = Canvas(SKY_W, SKY_H, 1)
    rng = random.Random(2240)
    c.fill(c.rect((0, 0, SKY_W, SKY_H)), c.vgrad([
        (0, (6, 8, 20)), (0.35, (16, 20, 44)), (0.5, (30, 30, 62)), (HORIZON / SKY_H, (64, 52, 92)),
        (1, (20, 16, 30))]))
    # The light behind the storm, where the sky will open.
    c.fill(c.rect((0, 0, SKY_W, SKY_H)), c.rgrad(SKY_W / 2, 560, 700, [
        (0, (90, 80, 140, 120)), (1, (40, 40, 90, 0))]))
    # Cloud banks: far and pale near the horizon, near and dark high up.
    for row, (y0, y1, s0, s1, body, rim, op) in enumerate((
            (1000, 1220, 60, 90, (54, 48, 88), (120, 104, 160), 0.8),
            (640, 980, 100, 140, (38, 38, 72), (100, 96, 156), 0.9),
            (80, 600, 140, 190, (22, 24, 50), (84, 88, 146), 0.95))):
        count = 7 + row
        for i in range(count):
            x = (i + rng.uniform(-0.3, 0.3)) * SKY_W / (count - 1)
            _puff(c, x, rng.uniform(y0, y1), rng.uniform(s0, s1), body, rim, op)
    # Mountains on the horizon, and nearer hills.
    for base, amp, colour in ((HORIZON - 40, 170, (34, 30, 56)), (HORIZON + 10, 110, (22, 20, 38))):
        x, pts = -40, []
        while x <= SKY_W + 80:
            rise = 0.35 + 0.65 * abs(math.sin(x / 190.0 + rng.random() * 0.6))
            pts.append((x, base - amp * rise - rng.uniform(0, amp * 0.25)))
            x += rng.uniform(40, 90)
        c.fill(c.polygon(pts + [(SKY_W + 80, SKY_H), (-40, SKY_H)]), colour)
    # Sheets of rain in the distance.
    for _ in range(70):
        x, y = rng.uniform(0, SKY_W), rng.uniform(200, HORIZON)
        c.fill(c.line([(x, y), (x - 24, y + 160)], 2), (150, 160, 210), 0.12)
    return c.result()


def ground():
    c = Canvas(GROUND_W, GROUND_H, 1)
    rng = random.Random(1000)
    top = GROUND_LINE
    # The field, from the lit edge down into the dark.
    field = c.polygon([(-10, top + 6)] + [(x, top + 4 * math.sin(x / 40.0) + 3 * math.sin(x / 13.0))
                                          for x in range(0, GROUND_W + 20, 20)]
                      + [(GROUND_W + 10, GROUND_H), (-10, GROUND_H)])
    c.fill(field, c.vgrad([(0, (170, 210, 130)), (0.08, (120, 168, 96)), (0.35, (96, 110, 84)),
                           (1, (60, 56, 58))], top, GROUND_H))
    # Rocks at the sides, rising above the line against the sky.
    for pts, colour in (
            ([(-10, top + 20), (-10, 20), (40, 0), (110, 30), (150, 90), (200, top + 10)],
             (150, 140, 150)),
            ([(GROUND_W + 10, top + 20), (GROUND_W + 10, 10), (GROUND_W - 60, 40),
              (GROUND_W - 110, 10), (GROUND_W - 170, 70), (GROUND_W - 240, top + 10)],
             (140, 132, 150)),
            ([(880, top + 10), (910, top - 50), (950, top - 70), (990, top - 30), (1010, top + 10)],
             (160, 150, 160))):
        rock = c.polygon(pts)
        c.fill(rock, c.vgrad([(0, lighten(colour, 0.2)), (1, darken(colour, 0.35))], 0, top + 20))
        c.fill(cut(rock, c.shift(rock, 6, 4)), WHITE, 0.25)
    # Swords and spears left in the ground from battles before.
    for x, lean, length, hilt in ((560, 8, 120, True), (660, -14, 90, False), (780, 5, 150, False),
                                  (240, -10, 100, True), (1090, 12, 110, True)):
        tip = (x, top + 18)
        end = (x + lean, top + 18 - length)
        c.fill(c.line([tip, end], 6 if hilt else 4), (210, 214, 226))
        if hilt:
            c.fill(c.line([(end[0] - 16, end[1] + 14), (end[0] + 16, end[1] + 14)], 6),
                   (200, 170, 90))
        else:
            c.fill(c.polygon([(end[0] - 7, end[1] + 8), (end[0], end[1] - 14),
                              (end[0] + 7, end[1] + 8)]), (220, 224, 236))
    # A torn banner on a pole.
    c.fill(c.line([(470, top + 16), (470, top - 140)], 5), (150, 110, 70))
    c.fill(c.polygon([(472, top - 136), (540, top - 124), (520, top - 106), (548, top - 88),
                      (472, top - 96)]), (200, 60, 60))
    # Grass along the edge, stones further down.
    for _ in range(220):
        x = rng.uniform(0, GROUND_W)
        y = top + rng.uniform(-2, 30)
        c.fill(c.polygon([(x - 4, y + 10), (x + rng.uniform(-4, 4), y - 10 - rng.uniform(0, 12)),
                          (x + 4, y + 10)]), (190, 230, 140), 0.8)
    for _ in range(26):
        x, y = rng.uniform(0, GROUND_W), rng.uniform(top + 60, GROUND_H - 40)
        w, h = rng.uniform(120, 320), rng.uniform(24, 60)
        c.fill(c.soft(c.ellipse((x - w, y - h, x + w, y + h)), 20), (40, 50, 36), 0.35)
    for _ in range(28):
        x, y = rng.uniform(0, GROUND_W), rng.uniform(top + 70, GROUND_H - 20)
        r = rng.uniform(5, 14) * (0.6 + (y - top) / GROUND_H)
        stone = c.ellipse((x - r * 1.6, y - r * 0.8, x + r * 1.6, y + r * 0.8))
        c.fill(c.shift(stone, 0, 3), (30, 30, 34), 0.5)
        c.fill(stone, c.vgrad([(0, (170, 166, 170)), (1, (110, 106, 116))], y - r, y + r))
    return c.result()


PICTURES = [("GameIntroSky", sky), ("GameIntroGround", ground)]
