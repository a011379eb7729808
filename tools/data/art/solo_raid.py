"""SoloRaidCollection: the solo raid tower's portals (one per portal variant, each in its
locked, active, timed-out and completed state), the floor glows and difficulty skulls per
difficulty variant, and the tower's decorations."""
from .paint import cut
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
    return rows
