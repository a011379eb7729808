"""TutorialCollection: the tutorial dialogue's box (sliced) and its two speakers' portraits, the
sword master ("DialoguePortraitPlayer": his face under the red headband) and the souls' bear
("DialoguePortraitBear": the tome's necrobear head), each on a round plate; and the pointing
finger ("tutorialFinger"), a gloved hand whose fingertip is at the bottom: the tutorials place it
above what it points at and turn it from there.
"""
from .paint import darken, lighten, union
from .sheet import Look
from .swordmaster import HAIR, INK, SKIN
from .tome import _bear_head

NAME = "TutorialCollection"
PLATE = (58, 70, 110)
BAND = (214, 52, 48)


def _box(c):
    face = c.rrect((2, 2, 62, 62), 14)
    c.fill(face, (196, 206, 236))
    c.fill(c.rrect((5, 5, 59, 59), 11),
           c.vgrad([(0, (40, 46, 74)), (1, (22, 26, 44))], top=5, bottom=59))


def _plate(c, size):
    r = size / 2
    disc = c.circle(r, r, r - 3)
    c.fill(c.grow(disc, 2), INK)
    c.fill(disc, c.rgrad(r, r * 0.7, r, [(0, lighten(PLATE, 0.35)), (1, darken(PLATE, 0.2))]))


def _player(c):
    _plate(c, 160)
    hair = c.ellipse((34, 26, 126, 96))
    c.fill(c.grow(hair, 3), INK)
    c.fill(hair, HAIR)
    face = c.ellipse((40, 46, 120, 136))
    c.fill(c.grow(face, 3), INK)
    c.fill(face, c.vgrad([(0, lighten(SKIN, 0.1)), (1, darken(SKIN, 0.1))], top=46, bottom=136))
    band = c.polygon([(36, 62), (124, 62), (124, 78), (36, 78)])
    tails = c.polygon([(118, 66), (146, 56), (140, 74), (150, 84), (118, 78)])
    for part in (band, tails):
        c.fill(c.grow(part, 2), INK)
        c.fill(part, BAND)
    for x in (64, 96):
        c.fill(c.ellipse((x - 6, 92, x + 6, 106)), INK)
        c.fill(c.circle(x + 2, 96, 2), (255, 255, 255))
    c.fill(c.arc(80, 108, 14, 30, 150, 3), INK)
    for x in (52, 108):
        c.fill(c.circle(x, 112, 6), (240, 150, 140), 0.6)


def _bear(c):
    _plate(c, 200)
    _bear_head(c)


GLOVE = (255, 255, 255)


def _finger(c):
    # The hand points down: the index finger reaches the bottom edge, the fist sits above it.
    fist = c.rrect((14, 10, 78, 66), 18)
    index = c.rrect((36, 50, 56, 116), 10)
    thumb = c.rrect((8, 34, 28, 70), 10)
    cuff = c.rrect((18, 2, 74, 20), 6)
    hand = union(fist, index, thumb)
    c.shadow(hand, dy=2, blur=2, opacity=0.35)
    c.fill(c.grow(union(hand, cuff), 3), INK)
    c.fill(hand, c.vgrad([(0, GLOVE), (1, (214, 220, 236))], top=10, bottom=116))
    c.fill(cuff, (90, 150, 230))
    for x in (34, 50, 64):
        c.fill(c.line([(x, 46), (x, 62)], 2), (170, 176, 196))
    c.fill(c.line([(42, 100), (50, 100)], 2), (170, 176, 196))


def looks():
    return [Look("DialogueBox", (64, 64), _box, border=18, ss=2),
            Look("DialoguePortraitPlayer", (160, 160), _player, ss=2),
            Look("DialoguePortraitBear", (200, 200), _bear, ss=2),
            Look("tutorialFinger", (90, 120), _finger, ss=2)]


# ---- the prestige and info panels' pictures (named textures) ----

def _scene(sky, emblems, glow):
    """A panel picture: a sky band, a glow behind the first emblem and the others beside it."""
    from .backdrops import SS
    from .looks import draw_emblem, sparkle
    from .paint import Canvas

    def draw():
        w, h = 400, 240
        c = Canvas(w, h, SS)
        c.fill(c.rect((0, 0, w, h)), c.vgrad([(0, sky[0]), (1, sky[1])]))
        c.glow(c.circle(w / 2, h / 2 + 10, 60), 80, glow, 0.7)
        for cx, cy, r in ((60, 40, 9), (340, 50, 11), (90, 190, 7), (320, 180, 8)):
            sparkle(c, cx, cy, r)
        # The first emblem large in the middle, a second one smaller in front of it.
        for i, (name, light, accent) in enumerate(emblems):
            span, dx, dy = (160, 0, 0) if i == 0 else (130, 40, 30)
            x, y = w / 2 + dx - span / 2, h / 2 + dy - span / 2 + 10
            draw_emblem(c, name, (x, y, x + span, y + span), light=light, accent=accent, ow=3.0)
        return c.result()
    return draw


GOLD = ((255, 226, 110), (230, 160, 40))
SILVER = ((226, 232, 244), (150, 160, 180))
RED = ((250, 110, 100), (190, 50, 50))

PICTURES = [
    # The first prestige: the sword master's blade before a risen sun.
    ("FirstPrestigeImage", _scene(((250, 170, 90), (120, 60, 110)),
                                  [("sun", GOLD, (200, 110, 30)), ("sword", SILVER, (90, 60, 40))],
                                  (255, 220, 150))),
    ("GenericTutorialImage", _scene(((60, 90, 160), (30, 40, 90)),
                                    [("trophy", GOLD, (150, 90, 20))], (255, 240, 190))),
    # The second prestige's three reasons: stronger, farther, more often.
    ("SecondPrestigePowerUp", _scene(((150, 60, 60), (70, 30, 50)),
                                     [("up_arrow", RED, (120, 30, 30))], (255, 200, 160))),
    ("SecondPrestigePushFar", _scene(((60, 120, 170), (30, 60, 100)),
                                     [("arrow_right", SILVER, (60, 80, 110))], (200, 230, 255))),
    ("SecondPrestigeOften", _scene(((70, 130, 80), (30, 70, 50)),
                                   [("clock", GOLD, (150, 90, 20))], (230, 255, 200))),
]
