"""The country flags a profile shows ("CountryFlag_" + the country code), one for each country
the game names (the COUNTRY_NAME_ texts): simple plain-colour drawings of each flag's pattern.
A country without one shows its stand-in box with the flag's name."""
import math
import os
import re

from .paint import cut, union
from .sheet import Look

SIZE = (60, 40)
W, H = SIZE
RED = (206, 32, 48)
WHITE = (250, 250, 250)
BLUE = (22, 52, 140)
NAVY = (10, 36, 110)
YELLOW = (252, 206, 0)
GREEN = (0, 150, 70)
BLACK = (20, 20, 20)
LOCALIZATION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "localization_en.txt")


def _bands(c, colours, vertical=False, weights=None):
    weights = weights or [1] * len(colours)
    total, at = float(sum(weights)), 0.0
    for colour, weight in zip(colours, weights):
        span = (W if vertical else H) * weight / total
        box = (at, 0, at + span, H) if vertical else (0, at, W, at + span)
        c.fill(c.rect(box), colour)
        at += span


def _star(c, cx, cy, r, points=5, inner=0.42, turn=-90):
    pts = []
    for i in range(points * 2):
        radius = r if i % 2 == 0 else r * inner
        a = math.radians(turn + i * 180.0 / points)
        pts.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return c.polygon(pts)


def _bar(c, x0, y0, x1, y1, width):
    """A straight band of `width` from (x0, y0) to (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy) or 1
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return c.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])


def _union_jack(c, w, h):
    c.fill(c.rect((0, 0, w, h)), NAVY)
    c.fill(union(_bar(c, 0, 0, w, h, h * 0.2), _bar(c, 0, h, w, 0, h * 0.2)), WHITE)
    c.fill(union(_bar(c, 0, 0, w, h, h * 0.07), _bar(c, 0, h, w, 0, h * 0.07)), RED)
    c.fill(union(c.rect((w * 0.42, 0, w * 0.58, h)), c.rect((0, h * 0.36, w, h * 0.64))), WHITE)
    c.fill(union(c.rect((w * 0.46, 0, w * 0.54, h)), c.rect((0, h * 0.42, w, h * 0.58))), RED)


def _us(c):
    _bands(c, [RED if i % 2 == 0 else WHITE for i in range(13)])
    c.fill(c.rect((0, 0, W * 0.42, H * 7 / 13)), NAVY)
    for row in range(5):
        for col in range(6):
            c.fill(c.circle(2.4 + col * 4.2, 2.4 + row * 4.2, 0.9), WHITE)


def _gb(c):
    _union_jack(c, W, H)


def _br(c):
    c.fill(c.rect((0, 0, W, H)), GREEN)
    c.fill(c.polygon([(W / 2, 4), (W - 5, H / 2), (W / 2, H - 4), (5, H / 2)]), YELLOW)
    c.fill(c.circle(W / 2, H / 2, 9), NAVY)
    c.fill(_bar(c, W / 2 - 9, H / 2 - 1, W / 2 + 9, H / 2 + 2, 2), WHITE)


def _jp(c):
    c.fill(c.rect((0, 0, W, H)), WHITE)
    c.fill(c.circle(W / 2, H / 2, H * 0.3), (188, 0, 45))


def _kr(c):
    c.fill(c.rect((0, 0, W, H)), WHITE)
    cx, cy, r = W / 2, H / 2, H * 0.25
    c.fill(c.circle(cx, cy, r), (0, 71, 160))
    c.fill(c.pie(cx, cy, r, 180 + 34, 360 + 34), (205, 46, 58))
    for x, y, turn in ((9, 8, 1), (W - 9, 8, -1), (9, H - 8, -1), (W - 9, H - 8, 1)):
        for k in range(3):
            o = (k - 1) * 2.2
            c.fill(_bar(c, x - 4 + o * turn, y - 2.5 - o, x + 4 + o * turn, y + 2.5 - o, 1.3), BLACK)


def _cn(c):
    c.fill(c.rect((0, 0, W, H)), (222, 41, 16))
    c.fill(_star(c, 10, 10, 6), YELLOW)
    for x, y in ((20, 4), (24, 8), (24, 14), (20, 18)):
        c.fill(_star(c, x, y, 2), YELLOW)


def _ca(c):
    _bands(c, [RED, WHITE, RED], vertical=True, weights=[1, 2, 1])
    c.fill(_star(c, W / 2, H / 2 + 1, 9, points=11, inner=0.55), RED)
    c.fill(c.rect((W / 2 - 1, H / 2 + 4, W / 2 + 1, H / 2 + 12)), RED)


def _au(c):
    c.fill(c.rect((0, 0, W, H)), NAVY)
    _union_jack(c, W / 2, H / 2)
    c.fill(_star(c, W * 0.25, H * 0.75, 5, points=7), WHITE)
    for x, y, r in ((W * 0.75, H * 0.2, 2.2), (W * 0.62, H * 0.48, 2.2), (W * 0.88, H * 0.42, 2.2),
                    (W * 0.75, H * 0.82, 2.4), (W * 0.8, H * 0.56, 1.2)):
        c.fill(_star(c, x, y, r, points=7), WHITE)


def _se(c):
    c.fill(c.rect((0, 0, W, H)), (0, 106, 167))
    c.fill(union(c.rect((17, 0, 25, H)), c.rect((0, 16, W, 24))), (254, 204, 0))


def _tr(c):
    c.fill(c.rect((0, 0, W, H)), (227, 10, 23))
    c.fill(cut(c.circle(22, H / 2, 10), c.circle(25, H / 2, 8)), WHITE)
    c.fill(_star(c, 36, H / 2, 5, turn=180), WHITE)


DRAWN = {
    "US": _us,
    "GB": _gb,
    "DE": lambda c: _bands(c, [BLACK, (221, 0, 0), (255, 206, 0)]),
    "FR": lambda c: _bands(c, [(0, 35, 149), WHITE, (237, 41, 57)], vertical=True),
    "ES": lambda c: _bands(c, [(170, 21, 27), (241, 191, 0), (170, 21, 27)], weights=[1, 2, 1]),
    "IT": lambda c: _bands(c, [(0, 146, 70), WHITE, (206, 43, 55)], vertical=True),
    "BR": _br,
    "JP": _jp,
    "KR": _kr,
    "CN": _cn,
    "RU": lambda c: _bands(c, [WHITE, (0, 57, 166), (213, 43, 30)]),
    "CA": _ca,
    "AU": _au,
    "NL": lambda c: _bands(c, [(174, 28, 40), WHITE, (33, 70, 139)]),
    "SE": _se,
    "TR": _tr,
}


def listed_countries():
    """The country codes the game names, in the order of its texts."""
    with open(LOCALIZATION, encoding="utf-8") as f:
        return re.findall(r"^COUNTRY_NAME_([A-Z]{2})\t", f.read(), re.M)


def looks():
    codes = listed_countries()
    missing = [code for code in codes if code not in DRAWN]
    if missing:
        raise ValueError("no flag drawn for the listed countries " + ", ".join(missing))
    return [Look("CountryFlag_" + code, SIZE, DRAWN[code], ss=4) for code in codes]
