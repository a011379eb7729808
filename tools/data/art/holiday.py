"""HolidayEventCollection: the generic holiday event's look: its currency (icon, shop icon,
silhouette and sticker), the HUD button's icon, the upcoming-event picture, the path segments,
the two season pass icons, the four season badges, and per event type the info panel's picture
and header icon."""
from .paint import darken, lighten
from .sheet import Look

NAME = "HolidayEventCollection"
INK = (30, 20, 24)
RED = (206, 52, 58)
GOLD = (246, 196, 72)
BADGE_COLOURS = [(176, 120, 74), (184, 190, 204), (238, 190, 60), (120, 210, 236)]


def _star(cx, cy, r):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def _token(colour, star=(255, 255, 255), silhouette=False):
    def draw(c):
        face = c.circle(32, 32, 28)
        if silhouette:
            c.fill(face, (255, 255, 255))
            return
        c.shadow(face, dy=2, blur=2)
        c.fill(c.grow(face, 2), INK)
        c.fill(face, c.rgrad(24, 22, 34, [(0, lighten(colour, 0.35)), (1, darken(colour, 0.35))]))
        c.fill(c.ring(32, 32, 22, 3), lighten(colour, 0.5))
        c.fill(c.polygon(_star(32, 33, 15)), star)
    return draw


def _shop_chest(c):
    body = c.rrect((10, 30, 118, 112), 10)
    c.shadow(body, dy=3, blur=3)
    c.fill(c.grow(body, 3), INK)
    c.fill(body, c.vgrad([(0, lighten(RED, 0.2)), (1, darken(RED, 0.35))]))
    lid = c.rrect((6, 16, 122, 50), 12)
    c.fill(c.grow(lid, 3), INK)
    c.fill(lid, c.vgrad([(0, lighten(RED, 0.4)), (1, RED)]))
    c.fill(c.rect((56, 16, 72, 112)), GOLD)
    c.fill(c.polygon(_star(64, 74, 20)), (255, 255, 255))


def _event_icon(c):
    face = c.circle(48, 48, 42)
    c.shadow(face, dy=2, blur=3)
    c.fill(c.grow(face, 3), INK)
    c.fill(face, c.rgrad(36, 32, 50, [(0, (120, 200, 120)), (1, (30, 110, 60))]))
    tree = c.polygon([(48, 12), (76, 70), (20, 70)])
    c.fill(c.grow(tree, 2), INK)
    c.fill(tree, (40, 150, 70))
    c.fill(c.rect((42, 70, 54, 84)), (120, 80, 40))
    c.fill(c.polygon(_star(48, 16, 9)), GOLD)


def _sticker(c):
    body = c.rrect((2, 2, 94, 30), 14)
    c.fill(c.grow(body, 1), INK)
    c.fill(body, c.vgrad([(0, (255, 246, 224)), (1, (230, 206, 160))]))


def _upcoming(c):
    sky = c.rrect((4, 4, 252, 124), 14)
    c.fill(c.grow(sky, 2), INK)
    c.fill(sky, c.vgrad([(0, (40, 50, 110)), (1, (120, 90, 170))]))
    for x, y, r in [(40, 30, 5), (90, 50, 3), (200, 26, 6), (230, 70, 3), (150, 40, 4)]:
        c.fill(c.polygon(_star(x, y, r * 2)), (255, 240, 200))
    hill = c.ellipse((-40, 90, 300, 200))
    c.fill(hill, (236, 240, 250))
    c.fill(c.polygon(_star(128, 74, 26)), GOLD)


def _segment(colour):
    def draw(c):
        road = c.rrect((40, 0, 88, 256), 20)
        c.fill(c.grow(road, 2), INK)
        c.fill(road, c.vgrad([(0, lighten(colour, 0.3)), (1, darken(colour, 0.2))]))
        for y in (40, 128, 216):
            c.fill(c.circle(64, y, 10), lighten(colour, 0.6))
    return draw


def _rank_plate(colour):
    def draw(c):
        plate = c.rrect((2, 2, 126, 42), 12)
        c.fill(c.grow(plate, 1), INK)
        c.fill(plate, c.vgrad([(0, lighten(colour, 0.35)), (1, darken(colour, 0.25))]))
    return draw


def _pass(colour, stars):
    def draw(c):
        card = c.rrect((6, 14, 90, 82), 10)
        c.shadow(card, dy=2, blur=2)
        c.fill(c.grow(card, 2), INK)
        c.fill(card, c.vgrad([(0, lighten(colour, 0.3)), (1, darken(colour, 0.3))]))
        for i in range(stars):
            c.fill(c.polygon(_star(48 + (i - (stars - 1) / 2) * 26, 48, 12)), GOLD)
    return draw


def _badge(colour, rank):
    def draw(c):
        shield = c.polygon([(12, 8), (84, 8), (84, 52), (48, 90), (12, 52)])
        c.shadow(shield, dy=2, blur=2)
        c.fill(c.grow(shield, 3), INK)
        c.fill(shield, c.vgrad([(0, lighten(colour, 0.4)), (1, darken(colour, 0.3))]))
        for i in range(rank):
            c.fill(c.polygon(_star(48 + (i - (rank - 1) / 2) * 18, 40, 8)), (255, 255, 255))
    return draw


# The event types that have an info panel, with their colour and emblem.
INFO_TYPES = [("Prestige", (200, 120, 60), "star"), ("Tournament", (70, 130, 210), "cup"),
              ("Abyss", (110, 70, 170), "moon"), ("GlobalRaid", (190, 60, 60), "sword"),
              ("Alchemy", (60, 160, 120), "flask"), ("DungeonQuest", (150, 120, 80), "key")]


def _emblem(c, kind, cx, cy, r, colour):
    if kind == "star":
        c.fill(c.polygon(_star(cx, cy, r)), GOLD)
    elif kind == "cup":
        c.fill(c.polygon([(cx - r, cy - r * 0.8), (cx + r, cy - r * 0.8), (cx + r * 0.5, cy + r * 0.2),
                          (cx - r * 0.5, cy + r * 0.2)]), GOLD)
        c.fill(c.rect((cx - r * 0.15, cy + r * 0.2, cx + r * 0.15, cy + r * 0.7)), GOLD)
        c.fill(c.rect((cx - r * 0.5, cy + r * 0.7, cx + r * 0.5, cy + r * 0.9)), GOLD)
    elif kind == "moon":
        c.fill(c.circle(cx, cy, r), (236, 230, 255))
        c.fill(c.circle(cx + r * 0.45, cy - r * 0.2, r * 0.85), darken(colour, 0.2))
    elif kind == "sword":
        c.fill(c.polygon([(cx - r * 0.12, cy + r * 0.4), (cx, cy - r), (cx + r * 0.12, cy + r * 0.4)]),
               (230, 236, 246))
        c.fill(c.rect((cx - r * 0.5, cy + r * 0.4, cx + r * 0.5, cy + r * 0.55)), GOLD)
        c.fill(c.rect((cx - r * 0.1, cy + r * 0.55, cx + r * 0.1, cy + r)), (120, 80, 40))
    elif kind == "flask":
        c.fill(c.circle(cx, cy + r * 0.3, r * 0.65), (160, 240, 180))
        c.fill(c.rect((cx - r * 0.2, cy - r, cx + r * 0.2, cy - r * 0.2)), (220, 240, 250))
    else:
        c.fill(c.ring(cx - r * 0.4, cy, r * 0.4, r * 0.15), GOLD)
        c.fill(c.rect((cx - r * 0.05, cy - r * 0.1, cx + r, cy + r * 0.1)), GOLD)
        c.fill(c.rect((cx + r * 0.6, cy, cx + r * 0.75, cy + r * 0.4)), GOLD)


def _info_picture(colour, kind):
    def draw(c):
        sky = c.rrect((4, 4, 252, 124), 14)
        c.fill(c.grow(sky, 2), INK)
        c.fill(sky, c.vgrad([(0, lighten(colour, 0.35)), (1, darken(colour, 0.35))]))
        c.fill(c.ellipse((-30, 96, 286, 190)), darken(colour, 0.5))
        for x, y in [(36, 28), (70, 60), (190, 30), (222, 64)]:
            c.fill(c.polygon(_star(x, y, 6)), (255, 246, 220))
        _emblem(c, kind, 128, 62, 40, colour)
    return draw


def _info_icon(colour, kind):
    def draw(c):
        face = c.circle(32, 32, 28)
        c.fill(c.grow(face, 2), INK)
        c.fill(face, c.rgrad(24, 22, 34, [(0, lighten(colour, 0.35)), (1, darken(colour, 0.35))]))
        _emblem(c, kind, 32, 32, 17, colour)
    return draw


def looks():
    rows = [
        Look("iconEventCurrency", (64, 64), _token(RED), ss=2),
        Look("iconEventCurrencySilhouette", (64, 64), _token(RED, silhouette=True), ss=2),
        Look("iconShopEventReward", (128, 128), _shop_chest, ss=1),
        Look("eventIcon", (96, 96), _event_icon, ss=2),
        Look("holidayCurrencySticker", (96, 32), _sticker, border=14, ss=2),
        Look("upcomingEventImage", (256, 128), _upcoming, ss=1),
        Look("iconSeasonPass", (96, 96), _pass((70, 120, 210), 1), ss=2),
        Look("iconSuperSeasonPass", (96, 96), _pass((150, 70, 190), 2), ss=2),
    ]
    for i, colour in enumerate([(90, 160, 90), (90, 130, 200), (200, 120, 80)]):
        rows.append(Look("pathSegment%d" % i, (128, 256), _segment(colour), ss=1))
    for i, colour in enumerate(BADGE_COLOURS, 1):
        rows.append(Look("seasonBadge%d" % i, (96, 96), _badge(colour, i), ss=2))
        rows.append(Look("seasonRankBackground%d" % i, (128, 44), _rank_plate(colour), border=12, ss=2))
    for kind, colour, emblem in INFO_TYPES:
        rows.append(Look("image" + kind, (256, 128), _info_picture(colour, emblem), ss=1))
        rows.append(Look("Icon%sEvent" % kind, (64, 64), _info_icon(colour, emblem), ss=2))
    return rows
