"""PrestigeCollection: the prestige screens' pictures. "IconPrestige" is the prestige row's icon in
the sword master's list (a rising arrow through a turning ring); "prestigePanelPicture" the
prestige panel's picture (a portal of light with the sword master's sword in it), and its two
bonus-event looks ("PrestigePanelBonusRelics": relics around the portal,
"PrestigePanelBonusAdditiveRelicMultiplier": a rising arrow on it). The reward icons of the panel:
"IconArtifact" (an amulet), "FirstTimeReward" (a gift with a star), "IconRelicBooster" (a relic with
an up arrow), "IconSeasonalRelics" and "IconSeasonalRelicsMultiplier" (seasonal relics, one and
several), "IconGorakSouls" (a soul).
"""
from .looks import draw_emblem, shard, star_points
from .paint import darken, lighten
from .sheet import Look

NAME = "PrestigeCollection"
INK = (26, 22, 36)
RELIC = (240, 96, 44)
SEASONAL = (168, 88, 232)
PORTAL = (120, 90, 230)
GOLD = (250, 200, 60)


def _arrow(c, cx, top, bottom, half, colour):
    head = c.polygon([(cx, top), (cx + half, top + half), (cx + half * 0.45, top + half),
                      (cx + half * 0.45, bottom), (cx - half * 0.45, bottom),
                      (cx - half * 0.45, top + half), (cx - half, top + half)])
    c.fill(c.grow(head, 3), INK)
    c.fill(head, c.vgrad([(0, lighten(colour, 0.4)), (1, darken(colour, 0.2))], top=top,
                         bottom=bottom))


def _icon_prestige(c):
    ring = c.ring(64, 68, 52, 12)
    c.fill(c.grow(ring, 3), INK)
    c.fill(ring, c.conic(64, 68, [(0, lighten(PORTAL, 0.4)), (0.5, PORTAL),
                                  (1, lighten(PORTAL, 0.4))]))
    c.glow(c.circle(64, 68, 38), 6, lighten(PORTAL, 0.5), 0.5)
    c.fill(c.circle(64, 68, 38), lighten(PORTAL, 0.6), 0.5)
    _arrow(c, 64, 8, 104, 30, GOLD)


def _portal(c, extra=None):
    w, h = 180, 180
    c.glow(c.ellipse((24, 14, 156, 170)), 10, lighten(PORTAL, 0.5), 0.7)
    outer = c.ellipse((24, 14, 156, 170))
    c.fill(c.grow(outer, 3), INK)
    c.fill(outer, c.rgrad(90, 92, 80, [(0, (255, 255, 255)), (0.45, lighten(PORTAL, 0.5)),
                                       (1, PORTAL)]))
    c.fill(c.ring(90, 92, 66, 6), (255, 255, 255), 0.4)
    # The sword master's sword, point down, in the light.
    blade = c.polygon([(84, 40), (96, 40), (96, 128), (90, 142), (84, 128)])
    c.fill(c.grow(blade, 2), INK)
    c.fill(blade, (230, 236, 248))
    guard = c.rrect((68, 34, 112, 44), 4)
    c.fill(c.grow(guard, 2), INK)
    c.fill(guard, GOLD)
    grip = c.rrect((85, 14, 95, 34), 3)
    c.fill(c.grow(grip, 2), INK)
    c.fill(grip, (120, 74, 44))
    if extra:
        extra(c)
    return (w, h)


def _bonus_relics(c):
    for x, y, s in ((34, 146, 40), (146, 140, 44), (150, 40, 30)):
        shard(c, x, y, s, RELIC)


def _bonus_multiplier(c):
    _arrow(c, 150, 96, 168, 20, (110, 220, 120))
    shard(c, 34, 146, 40, RELIC)


def _artifact(c):
    draw_emblem(c, "amulet", (10, 10, 118, 118), light=(GOLD, darken(GOLD, 0.3)))


def _first_time(c):
    draw_emblem(c, "gift", (12, 18, 116, 122), light=((240, 90, 90), (190, 50, 60)),
                accent=GOLD)
    star = c.polygon(star_points(98, 26, 22, 9, 5))
    c.fill(c.grow(star, 2), INK)
    c.fill(star, GOLD)


def _relic_booster(c):
    shard(c, 56, 70, 100, RELIC)
    _arrow(c, 100, 52, 118, 20, (110, 220, 120))


def _seasonal(c):
    shard(c, 64, 64, 108, SEASONAL)


def _seasonal_multiplier(c):
    shard(c, 44, 74, 76, darken(SEASONAL, 0.15))
    shard(c, 84, 56, 90, SEASONAL)


def _gorak_souls(c):
    colour = (120, 255, 170)
    tail = c.polygon([(64, 84), (34, 120), (58, 104), (64, 124), (72, 104), (96, 120)])
    c.glow(c.circle(64, 56, 36), 8, colour, 0.6)
    c.fill(tail, colour, 0.75)
    body = c.circle(64, 56, 34)
    c.fill(c.grow(body, 3), INK)
    c.fill(body, c.vgrad([(0, lighten(colour, 0.5)), (1, colour)], top=22, bottom=90))
    for x in (52, 76):
        c.fill(c.ellipse((x - 5, 46, x + 5, 62)), INK)


def looks():
    portal = (180, 180)
    return [
        Look("IconPrestige", (128, 128), _icon_prestige, ss=2),
        Look("prestigePanelPicture", portal, lambda c: _portal(c), ss=2),
        Look("PrestigePanelBonusRelics", portal, lambda c: _portal(c, _bonus_relics), ss=2),
        Look("PrestigePanelBonusAdditiveRelicMultiplier", portal,
             lambda c: _portal(c, _bonus_multiplier), ss=2),
        Look("IconArtifact", (128, 128), _artifact, ss=2),
        Look("FirstTimeReward", (128, 128), _first_time, ss=2),
        Look("IconRelicBooster", (128, 128), _relic_booster, ss=2),
        Look("IconSeasonalRelics", (128, 128), _seasonal, ss=2),
        Look("IconSeasonalRelicsMultiplier", (128, 128), _seasonal_multiplier, ss=2),
        Look("IconGorakSouls", (128, 128), _gorak_souls, ss=2),
    ]
