"""Emblem shapes: each takes a canvas and the square box to fill and gives (body, accent) masks.

The body is the emblem's silhouette; the accent (or None) marks details drawn over it in a
contrasting colour. Shapes are laid out in fractions of the box, so one emblem serves a tab icon
and a round button alike. New emblems go in EMBLEMS at the bottom.
"""
import math

from PIL import Image

from .paint import cut, intersect, rotate_points, union


class Box:
    """Maps fractions of a square box to canvas pixels."""

    def __init__(self, box):
        self.x0, self.y0, x1, y1 = box
        self.s = min(x1 - self.x0, y1 - self.y0)

    def p(self, x, y):
        return (self.x0 + x * self.s, self.y0 + y * self.s)

    def pts(self, points):
        return [self.p(x, y) for x, y in points]

    def r(self, v):
        return v * self.s

    def box(self, x0, y0, x1, y1):
        return (*self.p(x0, y0), *self.p(x1, y1))


def _rotated(c, mask, degrees, centre):
    """The mask turned clockwise about a point (sprite pixels)."""
    cx, cy = centre
    return mask.rotate(-degrees, resample=Image.BICUBIC, center=(cx * c.ss, cy * c.ss))


def sword(c, box):
    b = Box(box)
    # Laid out upright and longer than the box, then turned onto the diagonal.
    blade = c.polygon(b.pts([(0.5, -0.12), (0.565, -0.02), (0.565, 0.70), (0.435, 0.70),
                             (0.435, -0.02)]))
    guard = c.rrect(b.box(0.25, 0.68, 0.75, 0.77), b.r(0.035))
    grip = c.rect(b.box(0.455, 0.76, 0.545, 0.95))
    pommel = c.circle(*b.p(0.5, 1.0), b.r(0.065))
    body = union(blade, guard, grip, pommel)
    fuller = c.line(b.pts([(0.5, 0.04), (0.5, 0.62)]), b.r(0.028))
    centre = b.p(0.5, 0.5)
    return _rotated(c, body, 45, centre), _rotated(c, fuller, 45, centre)


def helpers(c, box):
    b = Box(box)
    floor = c.rect(b.box(0, 0, 1, 0.9))
    side = []
    for x in (0.24, 0.76):
        head = c.circle(*b.p(x, 0.36), b.r(0.12))
        shoulders = c.ellipse(b.box(x - 0.2, 0.52, x + 0.2, 1.1))
        side.append(union(head, shoulders))
    front_head = c.circle(*b.p(0.5, 0.30), b.r(0.155))
    front_body = c.ellipse(b.box(0.23, 0.50, 0.77, 1.2))
    front = union(front_head, front_body)
    back = cut(union(*side), c.grow(front, b.r(0.05)))
    body = intersect(union(back, front), floor)
    # The front figure wears a helmet: a dome over the brow with a nose guard.
    dome = intersect(front_head, c.rect(b.box(0, 0, 1, 0.29)))
    guard = c.rect(b.box(0.475, 0.26, 0.525, 0.38))
    return body, union(dome, intersect(guard, front_head))


def armour(c, box):
    b = Box(box)
    body = c.polygon(b.pts([
        (0.08, 0.26), (0.32, 0.10), (0.41, 0.20), (0.59, 0.20), (0.68, 0.10), (0.92, 0.26),
        (0.86, 0.46), (0.76, 0.46), (0.75, 0.80), (0.5, 0.94), (0.25, 0.80), (0.24, 0.46),
        (0.14, 0.46)]))
    body = c.shrink(c.grow(body, b.r(0.03)), b.r(0.03))
    ridge = c.line(b.pts([(0.5, 0.30), (0.5, 0.84)]), b.r(0.035))
    chest = c.line(b.pts([(0.30, 0.50), (0.5, 0.60), (0.70, 0.50)]), b.r(0.035))
    rivets = union(c.circle(*b.p(0.19, 0.30), b.r(0.03)), c.circle(*b.p(0.81, 0.30), b.r(0.03)))
    return body, union(ridge, chest, rivets)


def paw(c, box):
    b = Box(box)
    pad = union(c.ellipse(b.box(0.25, 0.48, 0.75, 0.90)),
                c.ellipse(b.box(0.20, 0.62, 0.50, 0.92)),
                c.ellipse(b.box(0.50, 0.62, 0.80, 0.92)))
    toes = []
    for (x, y, rx, ry, turn) in ((0.15, 0.42, 0.095, 0.13, -30), (0.37, 0.22, 0.10, 0.14, -8),
                                 (0.63, 0.22, 0.10, 0.14, 8), (0.85, 0.42, 0.095, 0.13, 30)):
        toe = c.ellipse(b.box(x - rx, y - ry, x + rx, y + ry))
        toes.append(_rotated(c, toe, turn, b.p(x, y)))
    return union(pad, *toes), None


def amulet(c, box):
    b = Box(box)
    chain = c.line(b.pts([(0.18, 0.02), (0.5, 0.40), (0.82, 0.02)]), b.r(0.055))
    setting = c.circle(*b.p(0.5, 0.64), b.r(0.29))
    bail = c.rrect(b.box(0.43, 0.30, 0.57, 0.42), b.r(0.04))
    gem = c.polygon(b.pts([(0.5, 0.44), (0.67, 0.64), (0.5, 0.84), (0.33, 0.64)]))
    body = union(chain, setting, bail)
    ring = cut(c.circle(*b.p(0.5, 0.64), b.r(0.23)), c.circle(*b.p(0.5, 0.64), b.r(0.20)))
    return body, union(ring, gem)


def shop_bag(c, box):
    b = Box(box)
    bag = c.polygon(b.pts([(0.16, 0.34), (0.84, 0.34), (0.90, 0.94), (0.10, 0.94)]))
    bag = c.shrink(c.grow(bag, b.r(0.04)), b.r(0.04))
    handle = c.arc(*b.p(0.5, 0.36), b.r(0.19), 180, 360, b.r(0.07))
    body = union(bag, handle)
    coin = cut(c.circle(*b.p(0.5, 0.65), b.r(0.17)), c.circle(*b.p(0.5, 0.65), b.r(0.12)))
    coin = union(coin, c.rect(b.box(0.47, 0.57, 0.53, 0.73)))
    return body, coin


def gear(c, box):
    b = Box(box)
    cx, cy = b.p(0.5, 0.5)
    parts = [c.circle(cx, cy, b.r(0.32))]
    for i in range(8):
        tooth = [(cx - b.r(0.075), cy - b.r(0.46)), (cx + b.r(0.075), cy - b.r(0.46)),
                 (cx + b.r(0.10), cy - b.r(0.25)), (cx - b.r(0.10), cy - b.r(0.25))]
        parts.append(c.polygon(rotate_points(tooth, i * 45, (cx, cy))))
    body = cut(union(*parts), c.circle(cx, cy, b.r(0.13)))
    accent = cut(c.circle(cx, cy, b.r(0.24)), c.circle(cx, cy, b.r(0.19)))
    return body, accent


def _shield_points(b, inset=0.0):
    top, bottom, left, right = 0.06 + inset, 0.95 - inset * 1.4, 0.14 + inset, 0.86 - inset
    pts = [(left, top + 0.06), (0.5, top), (right, top + 0.06), (right, 0.48)]
    for i in range(1, 12):
        t = i / 12.0
        pts.append((right - (right - 0.5) * math.sin(t * math.pi / 2),
                    0.48 + (bottom - 0.48) * (1 - math.cos(t * math.pi / 2))))
    pts.append((0.5, bottom))
    mirrored = [(1 - x, y) for x, y in reversed(pts[3:])]
    return b.pts(pts + mirrored[1:])


def shield(c, box):
    b = Box(box)
    body = c.polygon(_shield_points(b))
    inner = c.polygon(_shield_points(b, 0.09))
    band = cut(body, inner)
    cross = union(c.rect(b.box(0.45, 0.2, 0.55, 0.78)), c.rect(b.box(0.27, 0.38, 0.73, 0.48)))
    return body, union(band, intersect(cross, inner))


def megaphone(c, box):
    b = Box(box)
    horn = c.polygon(b.pts([(0.16, 0.40), (0.62, 0.16), (0.62, 0.78), (0.16, 0.58)]))
    mouth = c.ellipse(b.box(0.55, 0.14, 0.69, 0.80))
    back = c.rrect(b.box(0.07, 0.37, 0.20, 0.61), b.r(0.03))
    handle = c.polygon(b.pts([(0.26, 0.56), (0.37, 0.60), (0.33, 0.84), (0.22, 0.84)]))
    waves = union(c.arc(*b.p(0.66, 0.47), b.r(0.18), -40, 40, b.r(0.055)),
                  c.arc(*b.p(0.66, 0.47), b.r(0.31), -40, 40, b.r(0.055)))
    body = union(horn, mouth, back, handle, waves)
    accent = c.ellipse(b.box(0.585, 0.22, 0.655, 0.72))
    return body, accent


def gift(c, box):
    b = Box(box)
    base = c.rrect(b.box(0.15, 0.46, 0.85, 0.94), b.r(0.04))
    lid = c.rrect(b.box(0.09, 0.32, 0.91, 0.48), b.r(0.04))
    loops = union(c.ring(*b.p(0.35, 0.21), b.r(0.13), b.r(0.06)),
                  c.ring(*b.p(0.65, 0.21), b.r(0.13), b.r(0.06)))
    body = union(base, lid, loops)
    ribbon = union(c.rect(b.box(0.43, 0.30, 0.57, 0.95)), c.circle(*b.p(0.5, 0.30), b.r(0.07)),
                   loops)
    return body, ribbon


def _egg_points(b, cx, cy, rx, ry):
    pts = []
    for i in range(64):
        t = 2 * math.pi * i / 64
        # Narrower above, fuller below.
        pts.append((cx + rx * math.sin(t) * (1 - 0.16 * math.cos(t)), cy - ry * math.cos(t)))
    return b.pts(pts)


def egg(c, box):
    b = Box(box)
    body = c.polygon(_egg_points(b, 0.5, 0.52, 0.34, 0.44))
    spots = union(c.circle(*b.p(0.40, 0.34), b.r(0.07)), c.circle(*b.p(0.62, 0.52), b.r(0.09)),
                  c.circle(*b.p(0.38, 0.70), b.r(0.06)), c.circle(*b.p(0.60, 0.22), b.r(0.04)))
    return body, spots


def trophy(c, box):
    b = Box(box)
    cup = union(c.rect(b.box(0.25, 0.08, 0.75, 0.30)),
                intersect(c.ellipse(b.box(0.25, -0.06, 0.75, 0.60)), c.rect(b.box(0, 0.08, 1, 1))))
    handles = union(c.ring(*b.p(0.24, 0.28), b.r(0.13), b.r(0.055)),
                    c.ring(*b.p(0.76, 0.28), b.r(0.13), b.r(0.055)))
    stem = c.polygon(b.pts([(0.44, 0.54), (0.56, 0.54), (0.54, 0.76), (0.46, 0.76)]))
    base = union(c.rrect(b.box(0.32, 0.74, 0.68, 0.84), b.r(0.02)),
                 c.rrect(b.box(0.24, 0.83, 0.76, 0.94), b.r(0.03)))
    body = union(cup, handles, stem, base)
    star = c.polygon(_star(b, 0.5, 0.30, 0.13, 0.055, 5))
    return body, star


def _star(b, cx, cy, outer, inner, points, turn=-90):
    pts = []
    for i in range(points * 2):
        a = math.radians(turn + i * 180.0 / points)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return b.pts(pts)


def clock(c, box):
    b = Box(box)
    face = c.circle(*b.p(0.5, 0.54), b.r(0.38))
    bells = _rotated(c, c.pie(*b.p(0.21, 0.22), b.r(0.14), 180, 360), -35, b.p(0.21, 0.22))
    bells = union(bells, _rotated(c, c.pie(*b.p(0.79, 0.22), b.r(0.14), 180, 360), 35,
                                  b.p(0.79, 0.22)))
    feet = union(c.line(b.pts([(0.30, 0.84), (0.22, 0.96)]), b.r(0.06)),
                 c.line(b.pts([(0.70, 0.84), (0.78, 0.96)]), b.r(0.06)))
    body = union(face, bells, feet)
    hands = c.line(b.pts([(0.5, 0.30), (0.5, 0.54), (0.68, 0.62)]), b.r(0.055))
    ring = cut(c.circle(*b.p(0.5, 0.54), b.r(0.33)), c.circle(*b.p(0.5, 0.54), b.r(0.30)))
    return body, union(hands, ring)


def chest(c, box):
    b = Box(box)
    lid = intersect(c.ellipse(b.box(0.08, 0.14, 0.92, 0.70)), c.rect(b.box(0, 0, 1, 0.44)))
    lid = union(lid, c.rect(b.box(0.08, 0.40, 0.92, 0.46)))
    base = c.rrect(b.box(0.08, 0.46, 0.92, 0.88), b.r(0.04))
    body = union(lid, base)
    bands = union(c.rect(b.box(0.08, 0.43, 0.92, 0.49)), c.rect(b.box(0.24, 0.14, 0.31, 0.88)),
                  c.rect(b.box(0.69, 0.14, 0.76, 0.88)))
    lock = cut(c.rrect(b.box(0.42, 0.38, 0.58, 0.60), b.r(0.03)),
               c.circle(*b.p(0.5, 0.48), b.r(0.025)))
    return body, union(intersect(bands, body), lock)


def coin_bag(c, box):
    b = Box(box)
    sack = c.circle(*b.p(0.5, 0.64), b.r(0.32))
    neck = c.polygon(b.pts([(0.36, 0.26), (0.64, 0.26), (0.58, 0.40), (0.42, 0.40)]))
    flaps = c.polygon(b.pts([(0.26, 0.08), (0.40, 0.16), (0.5, 0.10), (0.60, 0.16), (0.74, 0.08),
                             (0.64, 0.30), (0.36, 0.30)]))
    body = union(sack, neck, flaps)
    tie = c.line(b.pts([(0.36, 0.34), (0.64, 0.34)]), b.r(0.06))
    coin = cut(c.circle(*b.p(0.5, 0.66), b.r(0.15)), c.circle(*b.p(0.5, 0.66), b.r(0.105)))
    return body, union(tie, coin)


def spinner_ring(c, box, gap=70):
    b = Box(box)
    cx, cy = b.p(0.5, 0.5)
    return c.arc(cx, cy, b.r(0.44), -90 + gap / 2, 270 - gap / 2, b.r(0.16)), None


def cross(c, box, width=0.16):
    b = Box(box)
    return union(c.line(b.pts([(0.2, 0.2), (0.8, 0.8)]), b.r(width)),
                 c.line(b.pts([(0.8, 0.2), (0.2, 0.8)]), b.r(width))), None


def up_arrow(c, box):
    b = Box(box)
    head = c.polygon(b.pts([(0.5, 0.08), (0.92, 0.52), (0.66, 0.52), (0.66, 0.90), (0.34, 0.90),
                            (0.34, 0.52), (0.08, 0.52)]))
    return c.shrink(c.grow(head, b.r(0.04)), b.r(0.04)), None


def down_arrow(c, box):
    b = Box(box)
    head = c.polygon(b.pts([(0.5, 0.92), (0.92, 0.48), (0.66, 0.48), (0.66, 0.10), (0.34, 0.10),
                            (0.34, 0.48), (0.08, 0.48)]))
    return c.shrink(c.grow(head, b.r(0.04)), b.r(0.04)), None


def plus(c, box):
    b = Box(box)
    return union(c.rrect(b.box(0.16, 0.40, 0.84, 0.60), b.r(0.05)),
                 c.rrect(b.box(0.40, 0.16, 0.60, 0.84), b.r(0.05))), None


def minus(c, box):
    b = Box(box)
    return c.rrect(b.box(0.16, 0.40, 0.84, 0.60), b.r(0.05)), None


def tick(c, box):
    b = Box(box)
    return c.line(b.pts([(0.14, 0.52), (0.40, 0.78), (0.88, 0.22)]), b.r(0.17)), None


def side_arrow(c, box, right=True):
    b = Box(box)
    pts = [(0.24, 0.08), (0.86, 0.5), (0.24, 0.92)]
    if not right:
        pts = [(1 - x, y) for x, y in pts]
    shape = c.polygon(b.pts(pts))
    return c.shrink(c.grow(shape, b.r(0.07)), b.r(0.07)), None


def alien_head(c, box):
    b = Box(box)
    head = c.ellipse(b.box(0.12, 0.36, 0.88, 0.86))
    ears = union(c.circle(*b.p(0.16, 0.48), b.r(0.09)), c.circle(*b.p(0.84, 0.48), b.r(0.09)))
    antenna = union(c.line(b.pts([(0.5, 0.38), (0.56, 0.14), (0.74, 0.18)]), b.r(0.04)),
                    c.circle(*b.p(0.78, 0.17), b.r(0.075)))
    body = union(head, ears, antenna)
    eyes = union(c.circle(*b.p(0.36, 0.56), b.r(0.07)), c.circle(*b.p(0.64, 0.56), b.r(0.07)))
    smile = c.arc(*b.p(0.5, 0.62), b.r(0.16), 30, 150, b.r(0.035))
    return body, union(eyes, smile)


def controller(c, box):
    b = Box(box)
    top = c.rrect(b.box(0.12, 0.26, 0.88, 0.62), b.r(0.16))
    grips = union(_rotated(c, c.ellipse(b.box(0.08, 0.36, 0.36, 0.80)), 20, b.p(0.22, 0.58)),
                  _rotated(c, c.ellipse(b.box(0.64, 0.36, 0.92, 0.80)), -20, b.p(0.78, 0.58)))
    body = union(top, grips)
    eyes = union(c.ellipse(b.box(0.30, 0.40, 0.42, 0.54)), c.ellipse(b.box(0.58, 0.40, 0.70, 0.54)))
    return body, eyes


def person(c, box):
    b = Box(box)
    head = c.circle(*b.p(0.5, 0.30), b.r(0.19))
    shoulders = intersect(c.ellipse(b.box(0.12, 0.56, 0.88, 1.24)), c.rect(b.box(0, 0, 1, 0.92)))
    # A sliver between head and shoulders keeps the two apart at small sizes.
    body = union(head, cut(shoulders, c.grow(head, b.r(0.05))))
    return body, None


def globe(c, box):
    b = Box(box)
    cx, cy = b.p(0.5, 0.5)
    body = c.circle(cx, cy, b.r(0.44))
    w = b.r(0.045)
    meridian = cut(c.ellipse(b.box(0.30, 0.06, 0.70, 0.94)), c.ellipse(b.box(0.345, 0.105, 0.655, 0.895)))
    lines = union(c.line(b.pts([(0.06, 0.5), (0.94, 0.5)]), w, False),
                  c.line(b.pts([(0.5, 0.06), (0.5, 0.94)]), w, False),
                  c.line(b.pts([(0.14, 0.29), (0.86, 0.29)]), w, False),
                  c.line(b.pts([(0.14, 0.71), (0.86, 0.71)]), w, False))
    return body, union(meridian, lines)


def gamepad(c, box):
    b = Box(box)
    top = c.rrect(b.box(0.08, 0.26, 0.92, 0.64), b.r(0.17))
    grips = union(_rotated(c, c.ellipse(b.box(0.06, 0.36, 0.36, 0.84)), 22, b.p(0.21, 0.60)),
                  _rotated(c, c.ellipse(b.box(0.64, 0.36, 0.94, 0.84)), -22, b.p(0.79, 0.60)))
    body = union(top, grips)
    pad = union(c.rect(b.box(0.20, 0.41, 0.38, 0.49)), c.rect(b.box(0.25, 0.36, 0.33, 0.54)))
    keys = union(c.circle(*b.p(0.66, 0.40), b.r(0.045)), c.circle(*b.p(0.76, 0.48), b.r(0.045)),
                 c.circle(*b.p(0.66, 0.56), b.r(0.045)), c.circle(*b.p(0.56, 0.48), b.r(0.045)))
    return body, union(pad, keys)


def monitor(c, box):
    b = Box(box)
    screen = c.rrect(b.box(0.04, 0.12, 0.96, 0.70), b.r(0.07))
    neck = c.polygon(b.pts([(0.42, 0.68), (0.58, 0.68), (0.63, 0.84), (0.37, 0.84)]))
    foot = c.rrect(b.box(0.24, 0.82, 0.76, 0.91), b.r(0.04))
    body = union(screen, neck, foot)
    glass = c.rrect(b.box(0.12, 0.20, 0.88, 0.62), b.r(0.03))
    # A brush stroke across the glass: the picture the settings change.
    hills = c.polygon(b.pts([(0.12, 0.62), (0.36, 0.36), (0.50, 0.50), (0.62, 0.40), (0.88, 0.62)]))
    return body, cut(glass, intersect(hills, glass))


def digits(c, box):
    """"123" on a tag, the digits drawn from strokes."""
    b = Box(box)
    body = c.rrect(b.box(0.0, 0.18, 1.0, 0.82), b.r(0.14))
    w = b.r(0.085)
    one = c.line(b.pts([(0.13, 0.36), (0.22, 0.29), (0.22, 0.71)]), w)
    two = union(c.arc(*b.p(0.45, 0.41), b.r(0.11), 180, 380, w),
                c.line(b.pts([(0.555, 0.45), (0.35, 0.71), (0.57, 0.71)]), w))
    three = union(c.arc(*b.p(0.755, 0.395), b.r(0.095), 200, 450, w),
                  c.arc(*b.p(0.755, 0.605), b.r(0.105), 270, 520, w))
    return body, union(one, two, three)


def bell(c, box):
    b = Box(box)
    dome = union(c.circle(*b.p(0.5, 0.40), b.r(0.27)),
                 c.polygon(b.pts([(0.23, 0.40), (0.77, 0.40), (0.86, 0.76), (0.14, 0.76)])))
    rim = c.rrect(b.box(0.07, 0.72, 0.93, 0.83), b.r(0.05))
    clapper = c.circle(*b.p(0.5, 0.88), b.r(0.085))
    knob = c.circle(*b.p(0.5, 0.12), b.r(0.07))
    body = union(dome, rim, clapper, knob)
    band = c.line(b.pts([(0.20, 0.64), (0.80, 0.64)]), b.r(0.05), False)
    return body, band


def cloud(c, box):
    b = Box(box)
    body = union(c.circle(*b.p(0.32, 0.56), b.r(0.19)), c.circle(*b.p(0.55, 0.43), b.r(0.25)),
                 c.circle(*b.p(0.76, 0.59), b.r(0.16)),
                 c.rrect(b.box(0.13, 0.56, 0.92, 0.75), b.r(0.09)))
    # A plug's prongs under the cloud: the game's online services.
    prongs = union(c.rect(b.box(0.40, 0.54, 0.45, 0.66)), c.rect(b.box(0.55, 0.54, 0.60, 0.66)),
                   c.rrect(b.box(0.36, 0.42, 0.64, 0.56), b.r(0.04)))
    return body, prongs


def film(c, box):
    b = Box(box)
    body = c.rrect(b.box(0.06, 0.16, 0.94, 0.84), b.r(0.08))
    holes = []
    for i in range(5):
        x = 0.15 + i * 0.175
        holes.append(c.rect(b.box(x, 0.21, x + 0.09, 0.28)))
        holes.append(c.rect(b.box(x, 0.72, x + 0.09, 0.79)))
    play = c.polygon(b.pts([(0.40, 0.35), (0.66, 0.50), (0.40, 0.65)]))
    return body, union(*holes, play)


def speaker_muted(c, box):
    b = Box(box)
    cone = union(c.rrect(b.box(0.04, 0.36, 0.26, 0.64), b.r(0.03)),
                 c.polygon(b.pts([(0.22, 0.36), (0.50, 0.12), (0.50, 0.88), (0.22, 0.64)])))
    w = b.r(0.10)
    cross_mark = union(c.line(b.pts([(0.64, 0.36), (0.92, 0.64)]), w),
                       c.line(b.pts([(0.92, 0.36), (0.64, 0.64)]), w))
    return union(cone, cross_mark), cross_mark


def fairy_wings(c, box):
    b = Box(box)
    wings = []
    for side in (-1, 1):
        x = 0.5 + side * 0.22
        upper = c.ellipse(b.box(x - 0.20, 0.10, x + 0.20, 0.56))
        wings.append(_rotated(c, upper, side * 30, b.p(0.5 + side * 0.04, 0.50)))
        lower = c.ellipse(b.box(x - 0.13, 0.48, x + 0.13, 0.86))
        wings.append(_rotated(c, lower, -side * 25, b.p(0.5 + side * 0.03, 0.54)))
    figure = union(c.circle(*b.p(0.5, 0.24), b.r(0.08)),
                   c.ellipse(b.box(0.44, 0.34, 0.56, 0.80)))
    body = union(*wings, figure)
    return body, figure


def sun(c, box):
    b = Box(box)
    cx, cy = b.p(0.5, 0.5)
    rays = []
    for i in range(8):
        ray = [(cx - b.r(0.07), cy - b.r(0.30)), (cx, cy - b.r(0.48)), (cx + b.r(0.07), cy - b.r(0.30))]
        rays.append(c.polygon(rotate_points(ray, i * 45, (cx, cy))))
    body = union(c.circle(cx, cy, b.r(0.27)), *rays)
    face = union(c.circle(*b.p(0.42, 0.45), b.r(0.035)), c.circle(*b.p(0.58, 0.45), b.r(0.035)),
                 c.arc(*b.p(0.5, 0.50), b.r(0.12), 30, 150, b.r(0.04)))
    return body, face


def chain_link(c, box):
    b = Box(box)

    def link(x0, x1):
        outer = c.rrect(b.box(x0, 0.34, x1, 0.66), b.r(0.16))
        inner = c.rrect(b.box(x0 + 0.11, 0.45, x1 - 0.11, 0.55), b.r(0.05))
        return _rotated(c, cut(outer, inner), -45, b.p(0.5, 0.5))

    return union(link(0.04, 0.60), link(0.40, 0.96)), None


EMBLEMS = {
    "sword": sword,
    "helpers": helpers,
    "armour": armour,
    "paw": paw,
    "amulet": amulet,
    "shop_bag": shop_bag,
    "gear": gear,
    "shield": shield,
    "megaphone": megaphone,
    "gift": gift,
    "egg": egg,
    "trophy": trophy,
    "clock": clock,
    "chest": chest,
    "coin_bag": coin_bag,
    "spinner": spinner_ring,
    "cross": cross,
    "up_arrow": up_arrow,
    "down_arrow": down_arrow,
    "plus": plus,
    "minus": minus,
    "tick": tick,
    "arrow_right": lambda c, box: side_arrow(c, box, True),
    "arrow_left": lambda c, box: side_arrow(c, box, False),
    "alien_head": alien_head,
    "controller": controller,
    "person": person,
    "globe": globe,
    "gamepad": gamepad,
    "monitor": monitor,
    "digits": digits,
    "bell": bell,
    "cloud": cloud,
    "film": film,
    "speaker_muted": speaker_muted,
    "fairy_wings": fairy_wings,
    "sun": sun,
    "chain_link": chain_link,
}
