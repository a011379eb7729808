"""MonsterCollection: one sprite per monster look, named after the look.

Every creature is built from a body plan (its silhouette) and a few features drawn over it:
eyes, a mouth, horns, ears, wings, arms, legs, spikes, a tail and an accessory. A look is one row
of LOOKS; bosses are drawn on a larger canvas with a thicker outline, a glow behind them and
fiercer eyes. Coordinates inside a creature are fractions of its box, so one plan serves both
sizes. Normal monsters are 280 x 320 texels (about 3 units at 100 texels a unit), bosses 400 x
440.
"""
import math

from .looks import WHITE
from .paint import cut, darken, intersect, lighten, rotate_points, union, with_alpha
from .sheet import Look

NAME = "MonsterCollection"
# Wider than the shared sheets, so 68 creatures fit one texture under 4096 texels tall.
SHEET_WIDTH = 2048

NORMAL = (280, 320)
BOSS = (400, 440)
INK = (28, 20, 30)
# Eye colours for looks that name none, picked by the look's plan and colour.
IRISES = [(60, 140, 220), (90, 60, 40), (60, 170, 80), (200, 120, 30), (120, 70, 180),
          (40, 40, 50)]


class Frame:
    """Maps fractions of the creature's box (x across, y down) to sprite texels."""

    def __init__(self, x0, y0, w, h):
        self.x0, self.y0, self.w, self.h = x0, y0, w, h

    def p(self, x, y):
        return (self.x0 + x * self.w, self.y0 + y * self.h)

    def pts(self, points):
        return [self.p(x, y) for x, y in points]

    def box(self, x0, y0, x1, y1):
        return (*self.p(x0, y0), *self.p(x1, y1))

    def r(self, v):
        return v * self.w


# ---- painting ----

def outlined(c, mask, base, ow, shade=True, light_rim=True):
    """A part of the creature: dark outline, body colour lit from the upper left, a shade along
    its lower right and a light rim on top."""
    c.fill(c.grow(mask, ow), INK)
    x0, y0, x1, y1 = c.bbox(mask)
    c.fill(mask, c.vgrad([(0, lighten(base, 0.28)), (0.55, base), (1, darken(base, 0.25))],
                         y0, y1))
    if shade:
        c.fill(cut(mask, c.shift(mask, -(x1 - x0) * 0.08, -(y1 - y0) * 0.06)),
               darken(base, 0.45), 0.55)
    if light_rim:
        c.fill(cut(mask, c.shift(mask, 0, max(1.5, ow * 0.6))), WHITE, 0.45)


def ground_shadow(c, f):
    c.fill(c.soft(c.ellipse(f.box(0.14, 0.93, 0.86, 1.0)), 4), (0, 0, 0), 0.35)


# ---- body plans: each gives the body mask and where the face sits (centre x, y, width) ----

def plan_blob(c, f):
    return c.ellipse(f.box(0.1, 0.3, 0.9, 0.96)), (0.5, 0.56, 0.62)


def plan_ball(c, f):
    return c.circle(*f.p(0.5, 0.6), f.r(0.38)), (0.5, 0.55, 0.6)


def plan_tall(c, f):
    return c.ellipse(f.box(0.24, 0.1, 0.76, 0.96)), (0.5, 0.32, 0.42)


def plan_box(c, f):
    return c.rrect(f.box(0.14, 0.2, 0.86, 0.9), f.r(0.08)), (0.5, 0.44, 0.56)


def plan_pear(c, f):
    return union(c.circle(*f.p(0.5, 0.36), f.r(0.22)),
                 c.ellipse(f.box(0.14, 0.44, 0.86, 0.96))), (0.5, 0.36, 0.36)


def plan_tri(c, f):
    m = c.polygon(f.pts([(0.5, 0.06), (0.94, 0.94), (0.06, 0.94)]))
    return c.shrink(c.grow(m, f.r(0.04)), f.r(0.04)), (0.5, 0.6, 0.42)


def plan_trapezoid(c, f):
    m = c.polygon(f.pts([(0.3, 0.16), (0.7, 0.16), (0.92, 0.92), (0.08, 0.92)]))
    return c.shrink(c.grow(m, f.r(0.03)), f.r(0.03)), (0.5, 0.42, 0.42)


def plan_humanoid(c, f):
    head = c.circle(*f.p(0.5, 0.24), f.r(0.17))
    torso = c.rrect(f.box(0.27, 0.38, 0.73, 0.76), f.r(0.1))
    legs = union(c.rrect(f.box(0.31, 0.7, 0.46, 0.96), f.r(0.05)),
                 c.rrect(f.box(0.54, 0.7, 0.69, 0.96), f.r(0.05)))
    return union(head, torso, legs), (0.5, 0.24, 0.3)


def plan_bird(c, f):
    body = c.ellipse(f.box(0.16, 0.38, 0.84, 0.9))
    head = c.circle(*f.p(0.5, 0.32), f.r(0.22))
    feet = union(c.rect(f.box(0.36, 0.86, 0.42, 0.97)), c.rect(f.box(0.58, 0.86, 0.64, 0.97)))
    return union(body, head, feet), (0.5, 0.3, 0.38)


def plan_octo(c, f):
    head = c.ellipse(f.box(0.16, 0.08, 0.84, 0.66))
    arms = []
    for i in range(5):
        x = 0.22 + i * 0.14
        sway = 0.07 if i % 2 else -0.07
        arms.append(c.line(f.pts([(x, 0.55), (x + sway, 0.75), (x - sway * 0.6, 0.95)]),
                           f.r(0.09)))
    return union(head, *arms), (0.5, 0.4, 0.5)


def plan_spider(c, f):
    legs = []
    for side in (-1, 1):
        for i in range(4):
            y = 0.5 + i * 0.06
            legs.append(c.line(f.pts([(0.5, y), (0.5 + side * (0.3 + i * 0.03), y - 0.18 + i * 0.04),
                                      (0.5 + side * (0.42 + i * 0.02), 0.95)]), f.r(0.035)))
    body = c.ellipse(f.box(0.26, 0.36, 0.74, 0.8))
    return union(body, *legs), (0.5, 0.56, 0.4)


def plan_tree(c, f):
    trunk = c.polygon(f.pts([(0.38, 0.5), (0.62, 0.5), (0.7, 0.96), (0.3, 0.96)]))
    canopy = union(c.circle(*f.p(0.5, 0.3), f.r(0.26)), c.circle(*f.p(0.28, 0.42), f.r(0.2)),
                   c.circle(*f.p(0.72, 0.42), f.r(0.2)))
    return union(trunk, canopy), (0.5, 0.66, 0.26)


def plan_star(c, f):
    pts = []
    for i in range(16):
        a = math.radians(-90 + i * 22.5)
        r = 0.44 if i % 2 == 0 else 0.27
        pts.append((0.5 + r * math.cos(a), 0.55 + r * math.sin(a) * 0.95))
    return c.polygon(f.pts(pts)), (0.5, 0.55, 0.42)


def plan_snake(c, f):
    coil = union(c.ellipse(f.box(0.1, 0.72, 0.9, 0.96)), c.ellipse(f.box(0.2, 0.56, 0.8, 0.8)))
    neck = c.line(f.pts([(0.55, 0.62), (0.6, 0.4), (0.5, 0.26)]), f.r(0.14))
    head = c.ellipse(f.box(0.28, 0.08, 0.72, 0.36))
    return union(coil, neck, head), (0.5, 0.2, 0.38)


def plan_mountain(c, f):
    m = c.polygon(f.pts([(0.5, 0.06), (0.66, 0.3), (0.76, 0.26), (0.96, 0.94), (0.04, 0.94),
                         (0.3, 0.34)]))
    return c.shrink(c.grow(m, f.r(0.03)), f.r(0.03)), (0.5, 0.6, 0.44)


def plan_robot(c, f):
    head = c.rrect(f.box(0.28, 0.08, 0.72, 0.36), f.r(0.05))
    body = c.rrect(f.box(0.18, 0.38, 0.82, 0.8), f.r(0.05))
    legs = union(c.rect(f.box(0.3, 0.78, 0.42, 0.96)), c.rect(f.box(0.58, 0.78, 0.7, 0.96)))
    neck = c.rect(f.box(0.44, 0.34, 0.56, 0.4))
    return union(head, body, legs, neck), (0.5, 0.22, 0.34)


def plan_chest(c, f):
    return c.rrect(f.box(0.08, 0.34, 0.92, 0.94), f.r(0.06)), (0.5, 0.66, 0.6)


def plan_bomb(c, f):
    return c.circle(*f.p(0.5, 0.6), f.r(0.36)), (0.5, 0.6, 0.56)


def plan_wisp(c, f):
    flame = c.polygon(f.pts([(0.5, 0.04), (0.66, 0.3), (0.8, 0.62), (0.72, 0.86), (0.5, 0.96),
                             (0.28, 0.86), (0.2, 0.62), (0.34, 0.3)]))
    return c.shrink(c.grow(flame, f.r(0.05)), f.r(0.05)), (0.5, 0.64, 0.46)


def plan_cage(c, f):
    return c.rrect(f.box(0.14, 0.2, 0.86, 0.94), f.r(0.12)), (0.5, 0.6, 0.5)


def plan_portal(c, f):
    return c.ellipse(f.box(0.12, 0.08, 0.88, 0.96)), (0.5, 0.5, 0.5)


PLANS = {
    "blob": plan_blob, "ball": plan_ball, "tall": plan_tall, "box": plan_box, "pear": plan_pear,
    "tri": plan_tri, "trapezoid": plan_trapezoid, "humanoid": plan_humanoid, "bird": plan_bird,
    "octo": plan_octo, "spider": plan_spider, "tree": plan_tree, "star": plan_star,
    "snake": plan_snake, "mountain": plan_mountain, "robot": plan_robot, "chest": plan_chest,
    "bomb": plan_bomb, "wisp": plan_wisp, "cage": plan_cage, "portal": plan_portal,
}


# ---- features ----

def draw_eyes(c, f, face, n, size, style, iris, fierce, ow):
    fx, fy, fw = face
    r = f.r(size)
    if n == 1:
        xs = [fx]
    elif n == 2:
        xs = [fx - fw * 0.26, fx + fw * 0.26]
    else:
        xs = [fx - fw * 0.32, fx, fx + fw * 0.32]
    for i, x in enumerate(xs):
        cx, cy = f.p(x, fy - (0.03 if n == 3 and i == 1 else 0))
        if style == "visor":
            continue
        white = c.ellipse((cx - r, cy - r * 1.1, cx + r, cy + r * 1.1))
        c.fill(c.grow(white, ow * 0.8), INK)
        c.fill(white, (255, 250, 240) if not fierce else (255, 226, 150))
        pupil_r = r * (0.55 if style != "tiny" else 0.35)
        px = cx + (r * 0.18 if x <= fx else -r * 0.18)
        if fierce:
            iris = (236, 52, 30)
            c.glow(c.circle(px, cy + r * 0.1, pupil_r), r * 0.6, (255, 90, 30), 0.7)
        c.fill(c.circle(px, cy + r * 0.1, pupil_r), iris)
        c.fill(c.circle(px, cy + r * 0.1, pupil_r * 0.55), INK)
        c.fill(c.circle(px - pupil_r * 0.35, cy - pupil_r * 0.2, pupil_r * 0.28), WHITE)
        if style == "sleepy":
            c.fill(intersect(c.rect((cx - r * 1.3, cy - r * 1.3, cx + r * 1.3, cy - r * 0.05)),
                             c.grow(white, ow * 0.8)), darken(iris, 0.1))
        if style in ("angry",) or fierce:
            inner = 1 if x < fx else -1
            if n == 1:
                brow = [(cx - r * 1.2, cy - r * 1.5), (cx, cy - r * 0.9), (cx + r * 1.2, cy - r * 1.5)]
            else:
                brow = [(cx - r * 1.1 * inner, cy - r * 1.6), (cx + r * 1.0 * inner, cy - r * 0.8)]
            c.fill(c.line(brow, r * 0.45), INK)
    if style == "visor":
        cx, cy = f.p(fx, fy)
        band = c.rrect((cx - f.r(fw * 0.45), cy - r * 0.7, cx + f.r(fw * 0.45), cy + r * 0.7),
                       r * 0.5)
        c.fill(c.grow(band, ow * 0.8), INK)
        c.glow(band, r, iris, 0.6)
        c.fill(band, c.hgrad([(0, darken(iris, 0.2)), (0.5, lighten(iris, 0.5)),
                              (1, darken(iris, 0.2))], cx - f.r(fw * 0.45), cx + f.r(fw * 0.45)))


def draw_mouth(c, f, face, kind, size, ow):
    if kind == "none":
        return
    fx, fy, fw = face
    cx, cy = f.p(fx, fy + size * 1.9)
    w, h = f.r(fw * 0.28), f.r(size * 0.9)
    if kind == "o":
        m = c.ellipse((cx - h * 0.6, cy - h * 0.5, cx + h * 0.6, cy + h * 0.7))
        c.fill(c.grow(m, ow * 0.6), INK)
        c.fill(m, (120, 30, 40))
        return
    if kind == "frown":
        c.fill(c.arc(cx, cy + h, w, 200, 340, ow * 1.4), INK)
        return
    if kind == "beak":
        beak = c.polygon([(cx - w * 0.6, cy - h * 0.9), (cx + w * 0.6, cy - h * 0.9),
                          (cx, cy + h * 0.6)])
        c.fill(c.grow(beak, ow * 0.7), INK)
        c.fill(beak, c.vgrad([(0, (255, 200, 60)), (1, (230, 120, 30))], cy - h, cy + h))
        return
    if kind == "mustache":
        for side in (-1, 1):
            tip = c.polygon([(cx, cy - h * 0.4), (cx + side * w * 1.4, cy - h * 0.1),
                             (cx + side * w * 1.6, cy - h * 0.9), (cx + side * w * 0.7, cy + h * 0.3),
                             (cx, cy + h * 0.2)])
            c.fill(c.grow(tip, ow * 0.5), INK)
            c.fill(tip, (60, 36, 24))
        return
    # A grin: a dark half-moon with teeth or fangs.
    m = intersect(c.ellipse((cx - w, cy - h * 1.2, cx + w, cy + h)),
                  c.rect((cx - w - 1, cy - h * 0.3, cx + w + 1, cy + h + 1)))
    c.fill(c.grow(m, ow * 0.6), INK)
    c.fill(m, (110, 24, 36))
    c.fill(intersect(c.ellipse((cx - w * 0.5, cy + h * 0.2, cx + w * 0.5, cy + h * 1.1)), m),
           (220, 80, 90))
    if kind == "teeth":
        n = 5
        for i in range(n):
            x = cx - w * 0.8 + i * (w * 1.6 / (n - 1))
            c.fill(intersect(c.polygon([(x - w * 0.13, cy - h * 0.3), (x + w * 0.13, cy - h * 0.3),
                                        (x, cy + h * 0.15)]), m), WHITE)
    elif kind == "fangs":
        for side in (-1, 1):
            x = cx + side * w * 0.5
            c.fill(c.polygon([(x - w * 0.15, cy - h * 0.3), (x + w * 0.15, cy - h * 0.3),
                              (x, cy + h * 0.7)]), WHITE)


def horn_masks(c, f, kind, top):
    out = []
    for side in (-1, 1):
        x = 0.5 + side * 0.2
        if kind == "devil":
            pts = [(x - 0.06, top + 0.06), (x + 0.06, top + 0.06), (x + side * 0.1, top - 0.14)]
            out.append(c.polygon(f.pts(pts)))
        elif kind == "ram":
            cx, cy = f.p(x + side * 0.06, top + 0.02)
            out.append(c.ring(cx, cy, f.r(0.1), f.r(0.06)))
        elif kind == "antlers":
            base = f.p(x, top + 0.04)
            tip = f.p(x + side * 0.18, top - 0.16)
            mid = f.p(x + side * 0.06, top - 0.06)
            out.append(union(c.line([base, mid, tip], f.r(0.035)),
                             c.line([mid, f.p(x - side * 0.02, top - 0.17)], f.r(0.03)),
                             c.line([f.p(x + side * 0.12, top - 0.1), f.p(x + side * 0.1, top - 0.2)],
                                    f.r(0.025))))
        elif kind == "big":
            pts = [(x - 0.07, top + 0.08), (x + 0.07, top + 0.08), (x + side * 0.22, top - 0.2)]
            out.append(c.polygon(f.pts(pts)))
    if kind == "single":
        out = [c.polygon(f.pts([(0.44, top + 0.06), (0.56, top + 0.06), (0.5, top - 0.18)]))]
    return union(*out) if out else None


def ear_masks(c, f, kind, top):
    out = []
    for side in (-1, 1):
        x = 0.5 + side * 0.28
        if kind == "pointy":
            out.append(c.polygon(f.pts([(x - 0.07, top + 0.1), (x + 0.07, top + 0.1),
                                        (x + side * 0.12, top - 0.1)])))
        elif kind == "round":
            out.append(c.circle(*f.p(x, top + 0.02), f.r(0.09)))
        elif kind == "long":
            out.append(c.ellipse(f.box(x - 0.05 + side * 0.05, top - 0.2, x + 0.05 + side * 0.05,
                                       top + 0.1)))
    return union(*out) if out else None


def wing_masks(c, f, kind):
    out = []
    for side in (-1, 1):
        if kind == "bat":
            pts = [(0.5 + side * 0.12, 0.42), (0.5 + side * 0.48, 0.18), (0.5 + side * 0.44, 0.36),
                   (0.5 + side * 0.5, 0.5), (0.5 + side * 0.38, 0.5), (0.5 + side * 0.4, 0.64),
                   (0.5 + side * 0.14, 0.6)]
        else:
            pts = [(0.5 + side * 0.12, 0.44), (0.5 + side * 0.5, 0.3), (0.5 + side * 0.48, 0.44),
                   (0.5 + side * 0.42, 0.58), (0.5 + side * 0.16, 0.66)]
        out.append(c.polygon(f.pts(pts)))
    return union(*out)


def top_at(c, f, body, x):
    """The body's top edge at a fraction across its box, as a fraction down it."""
    px = int(round(f.p(x, 0)[0] * c.ss))
    column = body.crop((px, 0, px + 1, body.height)).getbbox()
    if column is None:
        return None
    return (column[1] / c.ss - f.y0) / f.h


def spike_masks(c, f, body, n):
    """Spikes standing on the body's top edge, spread over its upper width."""
    x0, _, x1, _ = c.bbox(body)
    left, right = (x0 - f.x0) / f.w, (x1 - f.x0) / f.w
    spread = (right - left) * 0.32
    out = []
    for i in range(n):
        x = 0.5 - spread + i * (2 * spread / max(1, n - 1))
        y = top_at(c, f, body, x)
        if y is None:
            continue
        lift = 0.13 - abs(x - 0.5) * 0.12
        # Leaning out from the middle, as if growing from a round back.
        lean = (x - 0.5) * 0.35
        out.append(c.polygon(f.pts([(x - 0.045, y + 0.05), (x + 0.045, y + 0.05),
                                    (x + lean, y - lift)])))
    return union(*out)


def draw_pattern(c, f, body, kind, colour):
    if kind == "spots":
        for x, y, r in ((0.3, 0.62, 0.05), (0.66, 0.7, 0.06), (0.42, 0.8, 0.04), (0.72, 0.52, 0.04),
                        (0.24, 0.78, 0.035)):
            c.fill(intersect(c.circle(*f.p(x, y), f.r(r)), body), colour, 0.8)
    elif kind == "stripes":
        for i in range(5):
            y = 0.5 + i * 0.09
            c.fill(intersect(c.line(f.pts([(0.0, y + 0.04), (1.0, y - 0.04)]), f.r(0.03)), body),
                   colour, 0.7)
    elif kind == "belly":
        c.fill(intersect(c.ellipse(f.box(0.3, 0.58, 0.7, 0.98)), body), colour)
    elif kind == "bolts":
        for x, y in ((0.24, 0.46), (0.76, 0.46), (0.24, 0.74), (0.76, 0.74)):
            c.fill(intersect(c.circle(*f.p(x, y), f.r(0.025)), body), colour)
    elif kind == "rings":
        for i in range(4):
            y = 0.64 + i * 0.08
            c.fill(intersect(c.line(f.pts([(0.0, y), (1.0, y)]), f.r(0.025)), body), colour, 0.8)
    elif kind == "bark":
        for x in (0.42, 0.5, 0.58):
            c.fill(intersect(c.line(f.pts([(x, 0.6), (x + 0.02, 0.94)]), f.r(0.015)), body),
                   colour, 0.8)
    elif kind == "snow":
        c.fill(intersect(c.polygon(f.pts([(0.5, 0.0), (0.72, 0.32), (0.6, 0.3), (0.5, 0.38),
                                          (0.4, 0.3), (0.28, 0.36)])), body), colour)
    elif kind == "bandage":
        for i in range(6):
            y = 0.18 + i * 0.13
            c.fill(intersect(c.line(f.pts([(0.0, y), (1.0, y + 0.06)]), f.r(0.018)), body),
                   colour, 0.7)


def draw_accessory(c, f, kind, colour, top, ow):
    if kind == "crown":
        m = c.polygon(f.pts([(0.32, top + 0.02), (0.32, top - 0.1), (0.41, top - 0.04),
                             (0.5, top - 0.14), (0.59, top - 0.04), (0.68, top - 0.1),
                             (0.68, top + 0.02)]))
        outlined(c, m, colour, ow)
        for x in (0.41, 0.5, 0.59):
            c.fill(c.circle(*f.p(x, top - 0.01), f.r(0.018)), (220, 40, 70))
    elif kind == "helmet":
        m = intersect(c.circle(*f.p(0.5, top + 0.12), f.r(0.2)), c.rect(f.box(0, 0, 1, top + 0.1)))
        outlined(c, m, colour, ow)
        outlined(c, c.polygon(f.pts([(0.47, top - 0.1), (0.53, top - 0.1), (0.5, top - 0.2)])),
                 (220, 40, 50), ow)
    elif kind == "hat":
        brim = c.ellipse(f.box(0.22, top - 0.02, 0.78, top + 0.06))
        cone = c.polygon(f.pts([(0.34, top + 0.02), (0.66, top + 0.02), (0.6, top - 0.28)]))
        outlined(c, union(brim, cone), colour, ow)
        c.fill(c.polygon(f.pts([(0.56, top - 0.16), (0.62, top - 0.2), (0.6, top - 0.12)])),
               (255, 230, 120))
    elif kind == "scarf":
        band = c.rrect(f.box(0.2, top, 0.8, top + 0.08), f.r(0.03))
        tail = c.polygon(f.pts([(0.62, top + 0.06), (0.74, top + 0.06), (0.8, top + 0.3),
                                (0.68, top + 0.28)]))
        outlined(c, union(band, tail), colour, ow)
    elif kind == "mask":
        m = c.rrect(f.box(0.26, top - 0.04, 0.74, top + 0.06), f.r(0.04))
        outlined(c, m, colour, ow)
    elif kind == "gear":
        cx, cy = f.p(0.5, top)
        teeth = []
        for i in range(8):
            a = math.radians(i * 45)
            teeth.append(c.circle(cx + f.r(0.12) * math.cos(a), cy + f.r(0.12) * math.sin(a),
                                  f.r(0.04)))
        m = cut(union(c.circle(cx, cy, f.r(0.12)), *teeth), c.circle(cx, cy, f.r(0.05)))
        outlined(c, m, colour, ow)


def creature(spec, size, boss):
    def draw(c):
        w, h = size
        f = Frame(w * 0.06, h * 0.08, w * 0.88, h * 0.88)
        ow = 4.5 if boss else 3.2
        base = spec["colour"]
        if boss:
            c.glow(c.ellipse(f.box(0.1, 0.14, 0.9, 0.96)), 22, spec.get("aura", (255, 60, 40)),
                   0.45)
        ground_shadow(c, f)
        body, face = PLANS[spec["plan"]](c, f)
        x0, y0, x1, y1 = c.bbox(body)
        top = (y0 - f.y0) / f.h
        # Behind the body: wings, tail, horns and ears.
        if spec.get("wings"):
            outlined(c, wing_masks(c, f, spec["wings"]), spec.get("wing_colour", darken(base, 0.25)),
                     ow)
        if spec.get("tail"):
            tail = c.line(f.pts([(0.7, 0.86), (0.92, 0.74), (0.96, 0.52)]), f.r(0.06))
            tail = union(tail, c.polygon(f.pts([(0.9, 0.5), (1.0, 0.5), (0.96, 0.38)])))
            outlined(c, tail, darken(base, 0.15), ow)
        horn_top = top + spec.get("horn_drop", 0.04)
        if spec.get("horns"):
            outlined(c, horn_masks(c, f, spec["horns"], horn_top),
                     spec.get("horn_colour", (240, 226, 200)), ow)
        if spec.get("ears"):
            outlined(c, ear_masks(c, f, spec["ears"], horn_top), darken(base, 0.1), ow)
        if spec.get("spikes"):
            outlined(c, spike_masks(c, f, body, spec["spikes"]),
                     spec.get("spike_colour", lighten(base, 0.35)), ow)
        # Arms reach out from the sides.
        if spec.get("arms"):
            ay = spec.get("arm_y", 0.6)
            for side in (-1, 1):
                arm = c.line(f.pts([(0.5 + side * 0.3, ay), (0.5 + side * 0.46, ay + 0.08),
                                    (0.5 + side * 0.44, ay + 0.2)]), f.r(0.07))
                fist = c.circle(*f.p(0.5 + side * 0.44, ay + 0.22), f.r(0.06))
                outlined(c, union(arm, fist), darken(base, 0.08), ow)
        if spec.get("legs"):
            for side in (-1, 1):
                leg = c.rrect(f.box(0.5 + side * 0.2 - 0.07, 0.82, 0.5 + side * 0.2 + 0.07, 0.98),
                              f.r(0.04))
                outlined(c, leg, darken(base, 0.2), ow)
        outlined(c, body, base, ow)
        if spec.get("pattern"):
            draw_pattern(c, f, body, spec["pattern"], spec.get("pattern_colour",
                                                              lighten(base, 0.4)))
        if spec.get("accessory"):
            draw_accessory(c, f, spec["accessory"], spec.get("accessory_colour", (250, 200, 60)),
                           top + spec.get("accessory_drop", 0.02), ow)
        extra = spec.get("extra")
        if extra:
            extra(c, f, ow)
        eye_size = spec.get("eye_size", 0.075)
        draw_eyes(c, f, face, spec.get("eyes", 2), eye_size, spec.get("eye_style", "round"),
                  spec.get("iris", IRISES[sum(map(ord, spec["plan"] + str(base))) % len(IRISES)]),
                  boss or spec.get("fierce", False), ow)
        draw_mouth(c, f, face, spec.get("mouth", "grin"), eye_size, ow)
    return draw


# ---- extras for the looks that need a detail of their own ----

def chest_extra(c, f, ow):
    lid = c.rrect(f.box(0.06, 0.2, 0.94, 0.44), f.r(0.08), bottom=False)
    outlined(c, lid, (150, 90, 40), ow)
    for x in (0.2, 0.8):
        c.fill(c.rect(f.box(x - 0.03, 0.2, x + 0.03, 0.94)), (250, 200, 70))
    c.fill(c.rect(f.box(0.06, 0.42, 0.94, 0.47)), (250, 200, 70))
    lock = c.rrect(f.box(0.43, 0.38, 0.57, 0.52), f.r(0.02))
    outlined(c, lock, (250, 206, 70), ow * 0.7)


def bomb_extra(c, f, ow):
    cap = c.rrect(f.box(0.42, 0.17, 0.58, 0.27), f.r(0.02))
    outlined(c, cap, (120, 120, 130), ow)
    c.fill(c.line(f.pts([(0.5, 0.18), (0.56, 0.08), (0.66, 0.06)]), f.r(0.025)), (200, 170, 120))
    c.glow(c.circle(*f.p(0.67, 0.05), f.r(0.04)), 10, (255, 200, 60), 0.9)
    c.fill(c.circle(*f.p(0.67, 0.05), f.r(0.03)), (255, 250, 200))


def cage_extra(c, f, ow):
    for i in range(5):
        x = 0.22 + i * 0.14
        c.fill(c.line(f.pts([(x, 0.22), (x, 0.92)]), f.r(0.025)), (90, 90, 100))
    c.fill(c.rrect(f.box(0.1, 0.14, 0.9, 0.24), f.r(0.04)), (120, 110, 100))


def portal_extra(c, f, ow):
    for i, r in enumerate((0.34, 0.26, 0.18)):
        c.fill(c.ring(*f.p(0.5, 0.52), f.r(r), f.r(0.03)), lighten((120, 80, 255), 0.2 * i), 0.8)


def robot_extra(c, f, ow):
    c.fill(c.line(f.pts([(0.5, 0.09), (0.5, 0.0)]), f.r(0.02)), INK)
    c.glow(c.circle(*f.p(0.5, 0.0), f.r(0.03)), 8, (255, 80, 80), 0.8)
    c.fill(c.circle(*f.p(0.5, 0.0), f.r(0.03)), (255, 90, 90))
    c.fill(c.rrect(f.box(0.34, 0.48, 0.66, 0.66), f.r(0.03)), (60, 220, 200), 0.8)


def knight_extra(c, f, ow):
    helm = intersect(c.circle(*f.p(0.5, 0.24), f.r(0.19)), c.rect(f.box(0, 0, 1, 0.22)))
    outlined(c, helm, (180, 190, 205), ow)
    sword = c.polygon(f.pts([(0.88, 0.14), (0.92, 0.14), (0.92, 0.66), (0.88, 0.66)]))
    guard = c.rect(f.box(0.83, 0.64, 0.97, 0.68))
    outlined(c, union(sword, guard), (220, 226, 236), ow * 0.7)


def mask_extra(c, f, ow):
    for side in (-1, 1):
        c.fill(c.line(f.pts([(0.5 + side * 0.08, 0.78), (0.5 + side * 0.14, 0.9)]), f.r(0.02)),
               (200, 60, 60), 0.8)


def flower_extra(c, f, ow):
    for i in range(8):
        a = math.radians(i * 45)
        cx, cy = f.p(0.5 + 0.28 * math.cos(a), 0.42 + 0.26 * math.sin(a))
        petal = c.circle(cx, cy, f.r(0.12))
        c.fill(c.grow(petal, ow), INK)
        c.fill(petal, (250, 110, 170))
    core = c.circle(*f.p(0.5, 0.42), f.r(0.22))
    outlined(c, core, (255, 210, 70), ow)
    c.fill(c.rect(f.box(0.47, 0.66, 0.53, 0.96)), (70, 150, 60))


def triple_tree_extra(c, f, ow):
    for x in (0.18, 0.82):
        crown = c.circle(*f.p(x, 0.2), f.r(0.14))
        outlined(c, crown, (70, 140, 60), ow)


def gigapet_extra(c, f, ow):
    c.fill(c.rrect(f.box(0.3, 0.7, 0.7, 0.8), f.r(0.02)), (230, 60, 60))
    c.fill(c.circle(*f.p(0.5, 0.82), f.r(0.04)), (255, 210, 60))


def summoner_extra(c, f, ow):
    orb = c.circle(*f.p(0.86, 0.42), f.r(0.07))
    c.glow(orb, 16, (160, 90, 255), 0.9)
    c.fill(orb, (210, 170, 255))
    c.fill(c.line(f.pts([(0.86, 0.5), (0.86, 0.96)]), f.r(0.025)), (110, 70, 40))


def wizard_extra(c, f, ow):
    axe = union(c.line(f.pts([(0.1, 0.3), (0.1, 0.9)]), f.r(0.025)),
                c.polygon(f.pts([(0.1, 0.3), (0.0, 0.24), (-0.02, 0.44), (0.1, 0.4)])))
    outlined(c, axe, (200, 200, 214), ow * 0.7)


def stage_skip_extra(c, f, ow):
    portal_extra(c, f, ow)


def kratos_extra(c, f, ow):
    for side in (-1, 1):
        blade = c.polygon(f.pts([(0.5 + side * 0.36, 0.52), (0.5 + side * 0.48, 0.4),
                                 (0.5 + side * 0.5, 0.62)]))
        outlined(c, blade, (220, 220, 230), ow * 0.7)
    c.fill(c.line(f.pts([(0.42, 0.1), (0.5, 0.3), (0.46, 0.5)]), f.r(0.02)), (200, 30, 30))


def hayst_extra(c, f, ow):
    for i in range(3):
        y = 0.5 + i * 0.12
        c.fill(c.line(f.pts([(0.02, y), (0.14, y)]), f.r(0.02)), (255, 255, 255), 0.7)


def megabomb_extra(c, f, ow):
    bomb_extra(c, f, ow)
    c.fill(c.polygon(f.pts([(0.5, 0.5), (0.56, 0.62), (0.5, 0.74), (0.44, 0.62)])), (255, 80, 60),
           0.8)


# One row per look: the body plan, its colour and its features. Bosses are named in BOSSES.
LOOKS = [
    ("BambooBot", dict(plan="robot", colour=(120, 190, 90), pattern="rings",
                       pattern_colour=(70, 120, 50), eye_style="visor", iris=(120, 255, 160),
                       mouth="none", extra=robot_extra)),
    ("Beans", dict(plan="tall", colour=(196, 120, 70), pattern="spots", eyes=2, mouth="o",
                   pattern_colour=(150, 80, 40), legs=True)),
    ("Cactus", dict(plan="tall", colour=(70, 170, 90), arms=True, arm_y=0.4, spikes=5,
                    spike_colour=(250, 240, 200), mouth="teeth", eye_style="angry",
                    pattern="stripes", pattern_colour=(40, 120, 60))),
    ("Animal", dict(plan="blob", colour=(200, 150, 90), ears="pointy", pattern="belly",
                    pattern_colour=(250, 220, 170), mouth="fangs", tail=True, legs=True)),
    ("BallOfFury", dict(plan="ball", colour=(236, 80, 50), spikes=7, spike_colour=(255, 200, 80),
                        eye_style="angry", mouth="teeth", eyes=2)),
    ("Beast", dict(plan="blob", colour=(120, 80, 60), horns="ram", arms=True, mouth="fangs",
                   eye_style="angry", pattern="belly", pattern_colour=(170, 130, 100), legs=True)),
    ("Bob", dict(plan="box", colour=(250, 210, 80), eyes=2, mouth="grin", arms=True, legs=True,
                 accessory="hat", accessory_colour=(70, 90, 200))),
    ("Buggy", dict(plan="spider", colour=(90, 180, 60), eyes=2, eye_size=0.09, mouth="fangs",
                   wings="feather", wing_colour=(200, 240, 255), iris=(255, 60, 60))),
    ("CardFolks", dict(plan="box", colour=(245, 245, 240), pattern="bolts",
                       pattern_colour=(220, 40, 50), arms=True, legs=True, mouth="grin",
                       accessory="crown")),
    ("Doppio", dict(plan="pear", colour=(110, 70, 50), eyes=2, mouth="teeth",
                    accessory="scarf", accessory_colour=(250, 240, 230), accessory_drop=0.24,
                    arms=True)),
    ("EarthGuru", dict(plan="pear", colour=(150, 120, 80), pattern="spots",
                       pattern_colour=(110, 160, 70), eyes=3, eye_style="sleepy", mouth="frown",
                       accessory="mask", accessory_colour=(90, 160, 80), accessory_drop=0.3)),
    ("Flower", dict(plan="ball", colour=(90, 170, 70), eyes=2, mouth="teeth",
                    extra=flower_extra)),
    ("FlyBoy", dict(plan="ball", colour=(150, 200, 240), wings="bat", wing_colour=(90, 120, 190),
                    eyes=1, eye_size=0.12, mouth="fangs")),
    ("ZV1000", dict(plan="robot", colour=(170, 180, 195), pattern="bolts",
                    pattern_colour=(90, 100, 120), eye_style="visor", iris=(255, 70, 70),
                    mouth="none", arms=True, extra=robot_extra)),
    ("Knight", dict(plan="humanoid", colour=(150, 160, 180), arms=True, arm_y=0.44,
                    eye_style="visor", iris=(120, 200, 255), mouth="none", extra=knight_extra)),
    ("DarkKnight", dict(plan="humanoid", colour=(60, 56, 80), arms=True, arm_y=0.44,
                        horns="devil", eye_style="visor", iris=(255, 60, 60), mouth="none",
                        extra=knight_extra)),
    ("Mask", dict(plan="tall", colour=(236, 226, 200), eyes=2, eye_style="angry", mouth="teeth",
                  pattern="stripes", pattern_colour=(200, 60, 60), extra=mask_extra)),
    ("Mountain", dict(plan="mountain", colour=(130, 130, 150), pattern="snow",
                      pattern_colour=(250, 250, 255), arms=True, eyes=2, mouth="frown")),
    ("Mummy", dict(plan="humanoid", colour=(226, 214, 180), pattern="bandage",
                   pattern_colour=(170, 150, 110), arms=True, arm_y=0.44, eyes=2,
                   iris=(80, 255, 120), mouth="o")),
    ("MushSpider", dict(plan="spider", colour=(200, 70, 70), pattern="spots",
                        pattern_colour=(255, 250, 240), eyes=3, mouth="fangs")),
    ("Octaman", dict(plan="octo", colour=(180, 90, 200), pattern="spots",
                     pattern_colour=(230, 160, 240), eyes=2, eye_size=0.09, mouth="o")),
    ("Oger", dict(plan="blob", colour=(120, 160, 80), arms=True, legs=True, ears="pointy",
                  mouth="fangs", eye_style="angry", pattern="belly",
                  pattern_colour=(170, 200, 130))),
    ("Patrick", dict(plan="star", colour=(255, 150, 170), eyes=2, mouth="grin",
                     pattern="spots", pattern_colour=(240, 110, 140))),
    ("PooMan", dict(plan="tri", colour=(140, 96, 60), pattern="rings",
                    pattern_colour=(100, 66, 40), eyes=2, mouth="grin", arms=True, arm_y=0.66)),
    ("PoorGuy", dict(plan="humanoid", colour=(176, 150, 120), arms=True, arm_y=0.44, eyes=2,
                     eye_style="sleepy", mouth="frown", accessory="hat",
                     accessory_colour=(110, 90, 70))),
    ("Puppet", dict(plan="humanoid", colour=(230, 190, 150), arms=True, arm_y=0.44, eyes=2,
                    mouth="grin", pattern="stripes", pattern_colour=(200, 50, 60),
                    accessory="hat", accessory_colour=(200, 50, 60))),
    ("RoboTom", dict(plan="robot", colour=(230, 130, 50), pattern="bolts",
                     pattern_colour=(120, 60, 30), eyes=2, mouth="teeth", arms=True,
                     extra=robot_extra)),
    ("RockFruit", dict(plan="ball", colour=(150, 110, 170), pattern="spots",
                       pattern_colour=(110, 80, 130), eyes=2, mouth="teeth",
                       accessory="crown", accessory_colour=(90, 170, 70))),
    ("RockOwl", dict(plan="bird", colour=(140, 130, 120), ears="pointy", eyes=2, eye_size=0.1,
                     iris=(255, 190, 40), mouth="beak", wings="feather",
                     wing_colour=(110, 100, 92))),
    ("SaltySam", dict(plan="pear", colour=(240, 230, 215), eyes=2, mouth="mustache",
                      accessory="hat", accessory_colour=(40, 60, 120), arms=True)),
    ("Slardeer", dict(plan="blob", colour=(170, 120, 80), horns="antlers",
                      horn_colour=(230, 210, 170), ears="long", legs=True, eyes=2,
                      mouth="o", pattern="spots", pattern_colour=(230, 200, 160))),
    ("Abominable", dict(plan="blob", colour=(220, 236, 250), arms=True, legs=True, horns="big",
                        mouth="fangs", eye_style="angry", iris=(80, 160, 255),
                        pattern="belly", pattern_colour=(170, 200, 230))),
    ("AngryBird", dict(plan="bird", colour=(230, 60, 50), eyes=2, eye_style="angry",
                       mouth="beak", pattern="belly", pattern_colour=(250, 220, 190),
                       spikes=3, spike_colour=(200, 40, 40))),
    ("BallieMcBallFace", dict(plan="ball", colour=(250, 250, 245), pattern="stripes",
                              pattern_colour=(60, 60, 70), eyes=2, mouth="grin", legs=True)),
    ("BigBird", dict(plan="bird", colour=(255, 210, 60), eyes=2, mouth="beak",
                     wings="feather", wing_colour=(240, 160, 40), legs=False)),
    ("Blobby", dict(plan="blob", colour=(80, 210, 200), eyes=1, eye_size=0.11, mouth="o",
                    pattern="spots", pattern_colour=(160, 250, 240))),
    ("BossBigSpikes", dict(plan="ball", colour=(150, 40, 60), spikes=9,
                           spike_colour=(250, 230, 210), horns="big", mouth="teeth",
                           aura=(255, 80, 40))),
    ("BossBrownTree", dict(plan="tree", colour=(120, 82, 50), pattern="bark",
                           pattern_colour=(80, 50, 30), arms=True, arm_y=0.56, mouth="teeth",
                           eyes=2, aura=(160, 255, 80))),
    ("BossGearz", dict(plan="robot", colour=(190, 150, 60), pattern="bolts",
                       pattern_colour=(110, 80, 30), arms=True, eyes=1, eye_size=0.1,
                       mouth="teeth", accessory="gear", accessory_colour=(160, 160, 170),
                       extra=robot_extra, aura=(255, 180, 40))),
    ("BossGigaPet", dict(plan="blob", colour=(240, 140, 190), ears="round", horns="devil",
                         legs=True, arms=True, mouth="fangs", extra=gigapet_extra,
                         aura=(255, 90, 200))),
    ("BossMustachio", dict(plan="pear", colour=(250, 200, 160), mouth="mustache", arms=True,
                           accessory="hat", accessory_colour=(40, 40, 50), eyes=2,
                           aura=(255, 120, 60))),
    ("BossTripleTree", dict(plan="tree", colour=(80, 150, 70), pattern="bark",
                            pattern_colour=(40, 90, 40), eyes=3, mouth="teeth",
                            extra=triple_tree_extra, aura=(120, 255, 120))),
    ("BossWizardAxeEar", dict(plan="humanoid", colour=(110, 90, 190), ears="long", arms=True,
                              arm_y=0.44, accessory="hat", accessory_colour=(70, 50, 150),
                              mouth="teeth", extra=wizard_extra, aura=(150, 100, 255))),
    ("DarkLord", dict(plan="humanoid", colour=(50, 30, 60), horns="big", wings="bat",
                      wing_colour=(90, 20, 40), arms=True, arm_y=0.44, mouth="fangs",
                      accessory="crown", accessory_colour=(200, 170, 60), aura=(200, 20, 60))),
    ("MrScarf", dict(plan="tall", colour=(90, 110, 200), accessory="scarf",
                     accessory_colour=(230, 60, 60), accessory_drop=0.4, eyes=2, mouth="grin",
                     arms=True, arm_y=0.56)),
    ("NinjaStar", dict(plan="star", colour=(90, 100, 120), accessory="mask",
                       accessory_colour=(200, 30, 40), accessory_drop=0.32, eyes=2,
                       eye_style="angry", mouth="none")),
    ("Ramstein", dict(plan="blob", colour=(236, 230, 220), horns="ram", horn_colour=(160, 120, 80),
                      pattern="spots", pattern_colour=(255, 255, 255), legs=True, eyes=2,
                      eye_style="angry", mouth="grin")),
    ("SerpentFace", dict(plan="snake", colour=(60, 170, 120), pattern="stripes",
                         pattern_colour=(230, 220, 90), eyes=2, iris=(255, 200, 0),
                         mouth="fangs")),
    ("SpikyEye", dict(plan="ball", colour=(120, 60, 160), spikes=8, spike_colour=(200, 160, 255),
                      eyes=1, eye_size=0.16, iris=(255, 120, 30), mouth="none")),
    ("SquareHead", dict(plan="box", colour=(100, 200, 120), eyes=2, eye_size=0.06, mouth="teeth",
                        ears="round", legs=True, pattern="bolts", pattern_colour=(60, 130, 80))),
    ("Squidz", dict(plan="octo", colour=(250, 140, 90), eyes=1, eye_size=0.12, mouth="none",
                    pattern="rings", pattern_colour=(220, 100, 60))),
    ("Summoner", dict(plan="humanoid", colour=(70, 60, 130), accessory="hat",
                      accessory_colour=(50, 40, 100), arms=True, arm_y=0.44, eyes=2,
                      iris=(200, 120, 255), mouth="none", extra=summoner_extra)),
    ("Tanticlor", dict(plan="spider", colour=(230, 190, 60), pattern="stripes",
                       pattern_colour=(60, 40, 30), eyes=2, mouth="fangs", horns="single")),
    ("TomatoMan", dict(plan="ball", colour=(230, 50, 40), accessory="crown",
                       accessory_colour=(70, 170, 60), eyes=2, mouth="grin", arms=True, legs=True)),
    ("Trapezoid", dict(plan="trapezoid", colour=(70, 150, 230), pattern="stripes",
                       pattern_colour=(40, 90, 170), eyes=2, mouth="frown", arms=True)),
    ("Tritopus", dict(plan="octo", colour=(60, 180, 170), eyes=3, mouth="o", horns="single")),
    ("Vamp", dict(plan="humanoid", colour=(210, 200, 220), wings="bat", wing_colour=(60, 20, 40),
                  arms=True, arm_y=0.44, eyes=2, iris=(220, 20, 40), mouth="fangs",
                  ears="pointy")),
    ("Viper", dict(plan="snake", colour=(120, 60, 150), pattern="spots",
                   pattern_colour=(250, 200, 60), eyes=2, eye_style="angry", iris=(255, 60, 60),
                   mouth="fangs", horns="devil")),
    ("Walker", dict(plan="tall", colour=(160, 200, 90), legs=True, eyes=1, eye_size=0.12,
                    mouth="grin", pattern="spots", pattern_colour=(110, 150, 60))),
    ("Woody", dict(plan="tree", colour=(150, 110, 70), pattern="bark",
                   pattern_colour=(100, 70, 40), eyes=2, mouth="o")),
    ("Yeti", dict(plan="pear", colour=(236, 240, 250), arms=True, legs=True, horns="devil",
                  horn_colour=(200, 220, 255), mouth="fangs", iris=(60, 150, 255),
                  pattern="belly", pattern_colour=(180, 210, 240))),
    ("Chest", dict(plan="chest", colour=(170, 100, 45), eyes=2, mouth="teeth", iris=(255, 200, 40),
                   extra=chest_extra)),
    ("ManaMonster", dict(plan="wisp", colour=(70, 150, 255), eyes=2, iris=(200, 240, 255),
                         mouth="o", pattern="belly", pattern_colour=(170, 220, 255))),
    ("StageSkipMonster", dict(plan="portal", colour=(60, 40, 120), eyes=1, eye_size=0.12,
                              iris=(255, 230, 90), mouth="teeth", spikes=5,
                              spike_colour=(160, 120, 255), extra=stage_skip_extra,
                              aura=(140, 90, 255))),
    ("Tutorial", dict(plan="cage", colour=(200, 180, 150), eyes=2, eye_size=0.09,
                      iris=(120, 80, 40), mouth="o", ears="round", extra=cage_extra)),
    ("MegaBomb", dict(plan="bomb", colour=(60, 60, 80), eyes=2, eye_style="angry",
                      iris=(255, 90, 40), mouth="grin", extra=megabomb_extra)),
    ("Hayst", dict(plan="tall", colour=(250, 230, 60), eyes=2, eye_style="angry", mouth="grin",
                   spikes=3, spike_colour=(255, 160, 40), legs=True, extra=hayst_extra)),
    ("Kratos", dict(plan="humanoid", colour=(220, 210, 200), arms=True, arm_y=0.44, eyes=2,
                    eye_style="angry", iris=(255, 200, 60), mouth="teeth", extra=kratos_extra,
                    fierce=True)),
]

BOSSES = {"BossBigSpikes", "BossBrownTree", "BossGearz", "BossGigaPet", "BossMustachio",
          "BossTripleTree", "BossWizardAxeEar", "DarkLord", "StageSkipMonster"}


def looks():
    out = []
    for name, spec in LOOKS:
        boss = name in BOSSES
        size = BOSS if boss else NORMAL
        # Pivot at the feet: a monster stands on the battlefield's ground line.
        out.append(Look(name, size, creature(spec, size, boss), pivot=(0.5, 0.04), ss=2))
    return out
