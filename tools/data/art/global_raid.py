"""GlobalRaidCollection: the global raid's side-bar button and the event bar's icon, the scroll
picture of the three phases (and its grey form once won), the progress bar, one picture per
phase for the reward rows (grey while not reached) with the rows' frame, collect button (green,
or grey while a collection runs) and checkmark, the warning circle and the highlight arrow of a
target zone, and the target, avoid and warn marks."""
from .paint import cut, darken, lighten
from .sheet import Look

NAME = "GlobalRaidCollection"
INK = (24, 18, 26)
PHASE_COLOURS = [(110, 186, 72), (62, 150, 220), (214, 68, 60)]
GREY = (130, 130, 140)


def _grey(colour):
    v = sum(colour) // 3
    return (v, v, v)


def _horde(count, colour):
    """A picture of `count` Gorak heads, one big one for the boss."""
    def draw(c):
        plate = c.rrect((4, 4, 124, 124), 18)
        c.fill(c.grow(plate, 2), INK)
        c.fill(plate, c.vgrad([(0, lighten(colour, 0.35)), (1, darken(colour, 0.4))]))
        r = 44 if count == 1 else 18 if count == 3 else 12
        spots = {1: [(64, 68)], 3: [(40, 74), (88, 74), (64, 44)],
                 6: [(30, 84), (64, 84), (98, 84), (46, 54), (82, 54), (64, 28)]}[count]
        for x, y in spots:
            head = c.circle(x, y, r)
            c.fill(c.grow(head, 2), INK)
            c.fill(head, c.rgrad(x - r / 3, y - r / 3, r * 1.4,
                                 [(0, (236, 226, 210)), (1, (150, 132, 112))]))
            for dx in (-r / 3, r / 3):
                c.fill(c.circle(x + dx, y - r / 6, max(2, r / 6)), (200, 40, 40))
    return draw


def _scroll(colours):
    def draw(c):
        body = c.rrect((8, 6, 248, 506), 16)
        c.shadow(body, dy=3, blur=4)
        c.fill(c.grow(body, 3), INK)
        c.fill(body, c.vgrad([(0, (240, 222, 180)), (1, (206, 178, 128))]))
        for i, colour in enumerate(colours):
            y = 40 + i * 160
            band = c.rrect((32, y, 224, y + 120), 14)
            c.fill(c.grow(band, 2), INK)
            c.fill(band, c.vgrad([(0, lighten(colour, 0.3)), (1, darken(colour, 0.3))]))
    return draw


def _bar(colour):
    def draw(c):
        bar = c.rrect((2, 2, 94, 30), 12)
        c.fill(c.grow(bar, 1), INK)
        c.fill(bar, c.vgrad([(0, lighten(colour, 0.3)), (1, darken(colour, 0.3))]))
    return draw


def _button(c_size=96):
    def draw(c):
        m = c_size / 2
        face = c.circle(m, m, m - 6)
        c.shadow(face, dy=2, blur=3)
        c.fill(c.grow(face, 3), INK)
        c.fill(face, c.rgrad(m - 10, m - 12, m, [(0, (255, 214, 110)), (1, (196, 84, 40))]))
        globe = c.circle(m, m, m / 2.2)
        c.fill(c.grow(globe, 2), INK)
        c.fill(globe, c.rgrad(m - 6, m - 6, m / 2, [(0, (130, 200, 255)), (1, (40, 90, 180))]))
        c.fill(c.line([(m - 22, m + 20), (m + 22, m - 20)], 6), (240, 240, 250))
    return draw


def _collect(colour):
    def draw(c):
        face = c.rrect((3, 3, 125, 45), 12)
        c.fill(c.grow(face, 2), INK)
        c.fill(face, c.vgrad([(0, lighten(colour, 0.2)), (1, darken(colour, 0.25))]))
    return draw


def _frame(c):
    """A white rounded outline, tinted by the row's reached or unreached colour."""
    outer = c.rrect((2, 2, 62, 62), 12)
    c.fill(cut(outer, c.rrect((7, 7, 57, 57), 8)), (255, 255, 255))


def _check(c):
    tick = [(10, 34), (24, 48), (54, 16)]
    c.fill(c.grow(c.line(tick, 9), 3), INK)
    c.fill(c.line(tick, 9), (110, 210, 90))


def _circle(width):
    def draw(c):
        c.fill(c.ring(64, 64, 56, width), (255, 255, 255))
    return draw


def _arrow(c):
    c.fill(c.polygon([(32, 4), (60, 56), (32, 42), (4, 56)]), (255, 255, 255))


def _mark(colour, glyph):
    def draw(c):
        face = c.circle(32, 32, 28)
        c.fill(c.grow(face, 2), INK)
        c.fill(face, colour)
        if glyph == "target":
            c.fill(c.ring(32, 32, 16, 4), (255, 255, 255))
            c.fill(c.circle(32, 32, 5), (255, 255, 255))
        elif glyph == "avoid":
            c.fill(c.line([(18, 18), (46, 46)], 6), (255, 255, 255))
            c.fill(c.line([(46, 18), (18, 46)], 6), (255, 255, 255))
        else:
            c.fill(c.rect((29, 14, 35, 38)), (255, 255, 255))
            c.fill(c.circle(32, 47, 4), (255, 255, 255))
    return draw


def looks():
    rows = [
        Look("globalRaidButton", (96, 96), _button(), ss=2),
        Look("GlobalRaidsicon", (64, 64), _button(64), ss=2),
        Look("GlobalRaidScrollImage", (256, 512), _scroll(PHASE_COLOURS), ss=1),
        Look("GlobalRaidScrollImageGray", (256, 512), _scroll([_grey(c) for c in PHASE_COLOURS]),
             ss=1),
        Look("GlobalRaidBarBG", (96, 32), _bar((110, 186, 72)), border=14, ss=2),
        Look("GlobalRaidBarBGDefeated", (96, 32), _bar((184, 70, 56)), border=14, ss=2),
        Look("globalRaidTargetCircle", (128, 128), _circle(8), ss=2),
        Look("globalRaidTargetInner", (128, 128), _circle(20), ss=2),
        Look("globalRaidTargetArrow", (64, 64), _arrow, ss=2),
        Look("globalRaidMarkTarget", (64, 64), _mark((62, 150, 220), "target"), ss=2),
        Look("globalRaidMarkAvoid", (64, 64), _mark((214, 68, 60), "avoid"), ss=2),
        Look("globalRaidMarkWarn", (64, 64), _mark((238, 146, 44), "warn"), ss=2),
        Look("rewardRowFrame", (64, 64), _frame, border=16, ss=2),
        Look("buttonGreenSmall", (128, 48), _collect((98, 190, 68)), border=14, ss=2),
        Look("buttonDisable-9slice", (128, 48), _collect((112, 116, 128)), border=14, ss=2),
        Look("checkmark", (64, 64), _check, ss=2),
    ]
    for phase, (count, colour) in enumerate(zip([6, 3, 1], PHASE_COLOURS), 1):
        rows.append(Look("RewardImage%d" % phase, (128, 128), _horde(count, colour), ss=1))
        rows.append(Look("RewardImage%dGray" % phase, (128, 128), _horde(count, GREY), ss=1))
    return rows
