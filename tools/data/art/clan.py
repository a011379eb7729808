"""ClanCollection: the clan icons, the chat stickers, the role badges, tag buttons and chat
balloons, and the battlefield's clan ship (a hull per theme, ten sailors, the cannon ball,
the Thunder Volley target and battery), the crate with its landing dust and burst, the clanmate
with its arrow, the HUD's clan button, the chat's check-in chest, and the bare clan shield the
join-a-clan notice wears in its header. Also that notice's picture (PICTURES).

An icon is a shield whose outline, colour and emblem come from its number, so no two of the
95 are alike; a sticker is a round face in its own colour with an emblem.
"""
import math

import clan as data

from .looks import draw_emblem, round_face
from .paint import Canvas, darken, lighten
from .sheet import Look

NAME = "ClanCollection"
SHEET_WIDTH = 2048
INK = (24, 18, 26)
COLOURS = [(214, 68, 60), (238, 146, 44), (249, 210, 36), (110, 186, 72), (52, 168, 140),
           (62, 150, 220), (86, 96, 212), (150, 86, 206), (212, 84, 170), (150, 110, 70),
           (120, 130, 146)]
GLYPHS = ["sword", "shield", "trophy", "gear", "paw", "sun", "cloud", "globe", "bell",
          "chain_link", "fairy_wings", "amulet"]
SHAPES = ["shield", "round", "diamond"]
ROLE_COLOURS = {"knight": (120, 170, 230), "rank_captain": (110, 186, 72),
                "master": (150, 86, 206), "leader": (249, 210, 36)}
TAG_GLYPHS = {"Relaxed": "cloud", "Chatty": "megaphone", "Competitive": "trophy",
              "Friendly": "helpers", "Raiding": "sword", "Expert": "gear"}
THEMES = {"": (150, 104, 60), "_purple": (132, 86, 180), "_green": (86, 150, 80),
          "_red": (184, 70, 56), "_thunderVolley": (70, 120, 210)}


def icon_identity(number):
    """The (shape, colour, glyph) of icon `number`; distinct for every icon."""
    index = data.ICONS.index(number)
    return (SHAPES[index % len(SHAPES)], COLOURS[(index // len(SHAPES)) % len(COLOURS)],
            GLYPHS[index // (len(SHAPES) * len(COLOURS))])


def _plate(c, shape, size):
    m = size / 2
    if shape == "shield":
        return c.polygon([(6, 5), (size - 6, 5), (size - 6, m), (m, size - 4), (6, m)])
    if shape == "round":
        return c.circle(m, m, m - 4)
    return c.polygon([(m, 3), (size - 3, m), (m, size - 3), (3, m)])


def _icon(shape, colour, glyph, size=64):
    def draw(c):
        plate = _plate(c, shape, size)
        c.fill(c.grow(plate, 2), INK)
        c.fill(plate, c.vgrad([(0, lighten(colour, 0.3)), (1, darken(colour, 0.35))]))
        draw_emblem(c, glyph, (size * 0.25, size * 0.22, size * 0.75, size * 0.72), ow=1.6,
                    shadow=0.3)
    return draw


def _sticker(colour, glyph):
    def draw(c):
        face = c.circle(48, 48, 42)
        c.shadow(face, dy=2, blur=3)
        c.fill(c.grow(face, 3), (255, 255, 255))
        c.fill(face, c.rgrad(40, 36, 50, [(0, lighten(colour, 0.4)), (1, darken(colour, 0.2))]))
        draw_emblem(c, glyph, (22, 20, 74, 72), ow=2, shadow=0.4)
    return draw


def _badge(colour):
    def draw(c):
        star = c.polygon([(16, 2), (20, 12), (30, 12), (22, 19), (25, 30), (16, 23), (7, 30),
                          (10, 19), (2, 12), (12, 12)])
        c.fill(c.grow(star, 1), INK)
        c.fill(star, c.vgrad([(0, lighten(colour, 0.4)), (1, colour)]))
    return draw


def _tag(glyph, on):
    def draw(c):
        body = c.rrect((2, 2, 94, 46), 12)
        c.fill(c.grow(body, 1), INK)
        c.fill(body, (86, 150, 220) if on else (120, 128, 140))
        draw_emblem(c, glyph, (8, 8, 40, 40), ow=1.2, shadow=0.2)
    return draw


def _balloon(mine):
    def draw(c):
        body = c.rrect((4, 4, 60, 52), 12)
        tail = c.polygon([(50, 44), (62, 60), (40, 50)] if mine else [(14, 44), (2, 60), (24, 50)])
        c.fill(c.grow(body, 2), INK)
        c.fill(c.grow(tail, 2), INK)
        paint = (214, 240, 255) if mine else (250, 250, 250)
        c.fill(body, paint)
        c.fill(tail, paint)
    return draw


def _chat_card(c):
    """A chat card's plate as wide as a chat row, white so that each card kind tints it its own
    colour; drawn whole rather than sliced, so no seam crosses it."""
    body = c.rrect((3, 3, 381, 61), 12)
    c.fill(c.grow(body, 2), INK)
    c.fill(body, c.vgrad([(0, (255, 255, 255)), (1, (200, 204, 216))]))
    c.fill(c.rrect((8, 6, 376, 14), 4), (255, 255, 255), 0.35)


def _chat_balloon(mine):
    """A balloon as wide as a chat row's, its tail at the bottom corner towards the sender."""
    def draw(c):
        body = c.rrect((10, 3, 310, 50), 12)
        tail = c.polygon([(296, 38), (318, 56), (280, 48)] if mine else [(24, 38), (2, 56), (40, 48)])
        c.fill(c.grow(body, 2), INK)
        c.fill(c.grow(tail, 2), INK)
        c.fill(body, c.vgrad([(0, (255, 255, 255)), (1, (226, 230, 238))], top=3, bottom=50))
        c.fill(tail, (226, 230, 238))
    return draw


# The chat cards' icons: a face of the card kind's colour with its emblem.
CHAT_ICONS = {"Chat-ImgActiveRaid": ((214, 68, 60), "sword"),
              "Chat-ImgGorakDefeated": ((249, 190, 36), "trophy"),
              "Chat-RaidClosed": ((120, 130, 146), "cross"),
              "Chat-NewLeader": ((150, 86, 206), "person"),
              "iconTournamentShare": ((62, 150, 220), "trophy"),
              "iconCTShare": ((212, 84, 170), "trophy"),
              "chatBuildShare": ((86, 96, 212), "gear"),
              "chatSeasonPass": ((110, 186, 72), "gift"),
              "chatClanLevelUp": ((52, 168, 140), "up_arrow"),
              "chatSharedAttack": ((238, 146, 44), "sword")}


def _chat_icon(colour, glyph):
    def draw(c):
        round_face(c, 32, 32, 27, colour)
        draw_emblem(c, glyph, (16, 16, 48, 48), ow=1.6, shadow=0.3)
    return draw


def _light_column(c):
    """The summoning light: a soft white column, brightest along its middle."""
    c.fill(c.rect((0, 0, 32, 128)), c.hgrad([(0, (255, 255, 255, 0)), (0.5, (255, 255, 240, 255)),
                                             (1, (255, 255, 255, 0))], 0, 32))


def _glitter(c):
    for x, y, r in ((12, 14, 5), (40, 10, 4), (26, 30, 6), (50, 36, 4), (14, 48, 4), (42, 54, 5)):
        c.fill(c.polygon([(x, y - r), (x + r * 0.3, y - r * 0.3), (x + r, y), (x + r * 0.3, y + r * 0.3),
                          (x, y + r), (x - r * 0.3, y + r * 0.3), (x - r, y), (x - r * 0.3, y - r * 0.3)]),
               (255, 246, 190))


def _aura(c):
    c.fill(c.ellipse((2, 2, 62, 62)), c.rgrad(32, 32, 30, [(0, (255, 236, 140, 200)),
                                                          (1, (255, 236, 140, 0))]))


def _ship(wood):
    def draw(c):
        hull = c.polygon([(8, 60), (152, 60), (136, 92), (24, 92)])
        c.shadow(hull, dy=3, blur=3)
        c.fill(c.grow(hull, 2), INK)
        c.fill(hull, c.vgrad([(0, lighten(wood, 0.2)), (1, darken(wood, 0.4))], top=60, bottom=92))
        balloon = c.ellipse((30, 4, 130, 52))
        c.fill(c.grow(balloon, 2), INK)
        c.fill(balloon, c.vgrad([(0, (236, 236, 240)), (1, (180, 184, 196))], top=4, bottom=52))
        for x in (44, 116):
            c.fill(c.line([(x, 46), (x, 62)], 2), INK)
        cannon = c.rrect((120, 50, 158, 62), 4)
        c.fill(c.grow(cannon, 1), INK)
        c.fill(cannon, (70, 74, 84))
    return draw


def _sailor(colour):
    def draw(c):
        head = c.circle(12, 8, 6)
        body = c.rrect((5, 14, 19, 30), 4)
        for part in (head, body):
            c.fill(c.grow(part, 1), INK)
        c.fill(head, (250, 214, 176))
        c.fill(body, colour)
    return draw


def _ball(c):
    ball = c.circle(12, 12, 9)
    c.fill(c.grow(ball, 1), INK)
    c.fill(ball, c.rgrad(9, 8, 12, [(0, (140, 146, 160)), (1, (40, 42, 52))]))


def _target(c):
    for r, colour in ((30, (255, 80, 60)), (21, (255, 255, 255)), (12, (255, 80, 60))):
        c.fill(c.circle(32, 32, r), colour)
    c.fill(c.line([(32, 0), (32, 64)], 2), INK)
    c.fill(c.line([(0, 32), (64, 32)], 2), INK)


def _battery(c):
    body = c.rrect((4, 8, 44, 28), 4)
    c.fill(c.grow(body, 2), INK)
    c.fill(body, (40, 44, 60))
    c.fill(c.rrect((7, 11, 41, 25), 2), (90, 200, 255))
    c.fill(c.rect((44, 13, 48, 23)), INK)


def _crate(c):
    box = c.rrect((6, 10, 58, 58), 4)
    c.shadow(box, dy=2, blur=2)
    c.fill(c.grow(box, 2), INK)
    c.fill(box, c.vgrad([(0, (196, 136, 74)), (1, (120, 76, 40))]))
    c.fill(c.line([(8, 12), (56, 56)], 3), (249, 210, 36))
    c.fill(c.line([(56, 12), (8, 56)], 3), (249, 210, 36))
    c.fill(c.rect((4, 6, 60, 14)), (90, 60, 34))


def _crate_smoke(c):
    """The dust a landing crate throws up: three soft grey puffs along the ground."""
    for x, y, r in ((18, 30, 16), (46, 28, 17), (32, 20, 15)):
        c.fill(c.circle(x, y, r), c.rgrad(x, y, r, [(0, (236, 230, 220, 220)), (0.7, (210, 204, 196, 150)),
                                                   (1, (200, 194, 186, 0))]))


def _crate_burst(c):
    """A crate bursting open: gold rays round a bright heart."""
    rays = []
    for k in range(12):
        a = math.radians(k * 30)
        b = math.radians(k * 30 + 9)
        rays += [(48, 48), (48 + 46 * math.cos(a), 48 + 46 * math.sin(a)),
                 (48 + 46 * math.cos(b), 48 + 46 * math.sin(b))]
        c.fill(c.polygon(rays[-3:]), (255, 214, 80, 200))
    c.fill(c.circle(48, 48, 30), c.rgrad(48, 48, 30, [(0, (255, 255, 236, 255)), (0.5, (255, 232, 120, 220)),
                                                     (1, (255, 200, 60, 0))]))


def _clanmate(c):
    head = c.circle(24, 14, 10)
    body = c.rrect((12, 24, 36, 60), 6)
    for part in (head, body):
        c.fill(c.grow(part, 2), INK)
    c.fill(head, (250, 214, 176))
    c.fill(body, (86, 96, 212))
    c.fill(c.line([(36, 30), (46, 4)], 3), (210, 214, 226))


def _arrow(c):
    arrow = c.polygon([(12, 0), (24, 0), (24, 18), (34, 18), (18, 36), (2, 18), (12, 18)])
    c.fill(c.grow(arrow, 2), INK)
    c.fill(arrow, (249, 210, 36))


def _button(c):
    body = c.circle(40, 40, 34)
    c.shadow(body, dy=3, blur=3)
    c.fill(c.grow(body, 3), INK)
    c.fill(body, c.vgrad([(0, (110, 170, 240)), (1, (40, 86, 170))]))
    draw_emblem(c, "shield", (20, 18, 60, 60), ow=2, shadow=0.4)


def _shield_bare(c):
    """The clan button's shield without its plate, for a panel header."""
    draw_emblem(c, "shield", (4, 4, 60, 60), ow=2, shadow=0.4)


def _button_locked(c):
    """The clan button before clans unlock: greyed, with a padlock."""
    body = c.circle(40, 40, 34)
    c.shadow(body, dy=3, blur=3)
    c.fill(c.grow(body, 3), INK)
    c.fill(body, c.vgrad([(0, (150, 154, 164)), (1, (84, 88, 100))]))
    shackle = c.line([(31, 38), (31, 28), (34, 23), (40, 21), (46, 23), (49, 28), (49, 38)], 5)
    lock = c.rrect((25, 36, 55, 60), 4)
    c.fill(c.grow(shackle, 2), INK)
    c.fill(shackle, (220, 222, 230))
    c.fill(c.grow(lock, 2), INK)
    c.fill(lock, c.vgrad([(0, (249, 210, 36)), (1, (196, 150, 20))], top=36, bottom=60))
    c.fill(c.circle(40, 47, 3), INK)


def _button_quest(c):
    """The clan button while a raid attack is open: its shield on a raid-red plate."""
    body = c.circle(40, 40, 34)
    c.shadow(body, dy=3, blur=3)
    c.fill(c.grow(body, 3), INK)
    c.fill(body, c.vgrad([(0, (250, 150, 70)), (1, (176, 40, 36))]))
    draw_emblem(c, "sword", (20, 18, 60, 60), ow=2, shadow=0.4)


def _quest_icon(c):
    """The sword that flies onto the clan button when an attack becomes possible."""
    glow = c.circle(32, 32, 28)
    c.fill(glow, c.rgrad(32, 32, 28, [(0, (255, 236, 150, 230)), (1, (255, 160, 60, 0))]))
    draw_emblem(c, "sword", (12, 10, 52, 54), ow=2, shadow=0.3)


def _no_connection(c):
    """A red disc with a white cross: the chat could not reach the server."""
    disc = c.circle(16, 16, 14)
    c.fill(c.grow(disc, 2), INK)
    c.fill(disc, c.vgrad([(0, (240, 90, 80)), (1, (180, 36, 30))]))
    c.fill(c.line([(10, 10), (22, 22)], 3), (255, 255, 255))
    c.fill(c.line([(22, 10), (10, 22)], 3), (255, 255, 255))


def _chest_bottom(c):
    """The check-in chest's box: wood with a gold band and its lock plate."""
    box = c.rrect((4, 4, 76, 44), 4, top=False)
    c.fill(c.grow(box, 2), INK)
    c.fill(box, c.vgrad([(0, (186, 120, 62)), (1, (112, 66, 34))], top=4, bottom=44))
    c.fill(c.rect((4, 4, 76, 12)), (249, 210, 36))
    lock = c.rrect((32, 2, 48, 22), 3)
    c.fill(c.grow(lock, 2), INK)
    c.fill(lock, (249, 210, 36))
    c.fill(c.circle(40, 12, 3), INK)


def _chest_top(c):
    """The check-in chest's lid, rounded over the box."""
    lid = c.rrect((4, 4, 80, 30), 12, bottom=False)
    c.fill(c.grow(lid, 2), INK)
    c.fill(lid, c.vgrad([(0, (214, 150, 84)), (1, (150, 92, 46))], top=4, bottom=30))
    c.fill(c.rect((38, 4, 46, 30)), (249, 210, 36))


def looks():
    rows = []
    for number in data.ICONS:
        shape, colour, glyph = icon_identity(number)
        rows.append(Look("ClanIcon%d" % number, (64, 64), _icon(shape, colour, glyph), ss=1))
    for index, (sticker_id, _default) in enumerate(data.STICKERS):
        colour = COLOURS[index % len(COLOURS)]
        glyph = GLYPHS[(index * 5) % len(GLYPHS)]
        rows.append(Look(data.sticker_image(sticker_id), (96, 96), _sticker(colour, glyph), ss=1))
    for sprite, colour in ROLE_COLOURS.items():
        rows.append(Look(sprite, (32, 32), _badge(colour), ss=2))
    for tag, glyph in TAG_GLYPHS.items():
        rows.append(Look("clanTag%s" % tag, (96, 48), _tag(glyph, False), ss=2))
        rows.append(Look("clanTag%sOn" % tag, (96, 48), _tag(glyph, True), ss=2))
    rows.append(Look("chatBalloonMine", (64, 64), _balloon(True), border=16, ss=2))
    rows.append(Look("chatBalloonYours", (64, 64), _balloon(False), border=16, ss=2))
    rows.append(Look("chatCard", (384, 64), _chat_card, ss=2))
    rows.append(Look("chatBalloonWideMine", (320, 58), _chat_balloon(True), ss=2))
    rows.append(Look("chatBalloonWideYours", (320, 58), _chat_balloon(False), ss=2))
    for sprite, (colour, glyph) in CHAT_ICONS.items():
        rows.append(Look(sprite, (64, 64), _chat_icon(colour, glyph), ss=2))
    rows.append(Look("clanmateLight", (32, 128), _light_column, ss=2))
    rows.append(Look("clanmateGlitter", (64, 64), _glitter, ss=2))
    rows.append(Look("clanmateAura", (64, 64), _aura, ss=2))
    for suffix, wood in THEMES.items():
        rows.append(Look("ClanShip_sheet" + suffix, (160, 96), _ship(wood), ss=2))
    for n in range(1, 11):
        rows.append(Look("Sailor%d" % n, (24, 32), _sailor(COLOURS[n % len(COLOURS)]), ss=2))
    rows.append(Look("clanShipCannonBall", (24, 24), _ball, ss=2))
    rows.append(Look("thunderVolleyTarget", (64, 64), _target, ss=2))
    rows.append(Look("thunderVolleyBattery", (48, 36), _battery, ss=2))
    rows.append(Look("clanCrate", (64, 64), _crate, ss=2))
    rows.append(Look("clanCrateSmoke", (64, 48), _crate_smoke, ss=2))
    rows.append(Look("clanCrateBurst", (96, 96), _crate_burst, ss=2))
    rows.append(Look("clanmate", (48, 64), _clanmate, ss=2))
    rows.append(Look("clanmateArrow", (36, 38), _arrow, ss=2))
    rows.append(Look("clanButton", (80, 80), _button, ss=2))
    rows.append(Look("clanButtonLocked", (80, 80), _button_locked, ss=2))
    rows.append(Look("clanIconNoBorder", (64, 64), _shield_bare, ss=2))
    rows.append(Look("clanIconClanQuestAvailable", (80, 80), _button_quest, ss=2))
    rows.append(Look("clanQuestIcon", (64, 64), _quest_icon, ss=2))
    rows.append(Look("clanNoConnection", (32, 32), _no_connection, ss=2))
    rows.append(Look("clanCheckInChestBottom", (80, 48), _chest_bottom, ss=2))
    rows.append(Look("clanCheckInChestTop", (84, 32), _chest_top, ss=2))
    return rows


def tutorial_join_clan():
    """The join-a-clan notice: three clanmates under their clan's banner on a hill, a free
    place marked beside them, and the clan ship sailing the sky above."""
    w, h = 720, 400
    c = Canvas(w, h, 2)
    c.fill(c.rect((0, 0, w, h)), c.vgrad([(0, (86, 150, 226)), (0.7, (170, 212, 248)),
                                          (1, (214, 236, 252))]))
    c.fill(c.rect((0, 0, w, h)), c.rgrad(600, 70, 260, [(0, (255, 250, 220, 170)),
                                                        (1, (255, 250, 220, 0))]))
    hill = c.ellipse((-160, 270, w + 160, 620))
    c.fill(hill, c.vgrad([(0, (132, 200, 82)), (1, (70, 136, 48))], top=270, bottom=400))
    # The clan ship: a balloon over a hull, its cannon forward.
    balloon = c.ellipse((70, 28, 250, 110))
    hull = c.polygon([(60, 118), (262, 118), (236, 156), (88, 156)])
    for part, paint in ((balloon, c.vgrad([(0, (246, 246, 250)), (1, (186, 190, 204))], top=28,
                                            bottom=110)),
                        (hull, c.vgrad([(0, (190, 134, 80)), (1, (110, 70, 40))], top=118,
                                       bottom=156))):
        c.shadow(part, dy=4, blur=4, opacity=0.3)
        c.fill(c.grow(part, 3), INK)
        c.fill(part, paint)
    for x in (104, 218):
        c.fill(c.line([(x, 104), (x, 120)], 3), INK)
    # The banner: a pole and a shield flag in the clan's blue.
    c.fill(c.line([(520, 330), (520, 120)], 7), INK)
    c.fill(c.line([(520, 330), (520, 120)], 4), (150, 110, 70))
    flag = c.polygon([(524, 126), (640, 126), (640, 196), (582, 226), (524, 196)])
    c.fill(c.grow(flag, 3), INK)
    c.fill(flag, c.vgrad([(0, (110, 170, 240)), (1, (40, 86, 170))], top=126, bottom=226))
    draw_emblem(c, "shield", (556, 140, 608, 196), ow=2, shadow=0.4)
    # The clanmates, and the place beside them left for the player: a dashed outline.
    for x, colour in ((300, COLOURS[0]), (380, COLOURS[5]), (460, COLOURS[3])):
        head = c.circle(x, 236, 22)
        body = c.rrect((x - 26, 262, x + 26, 340), 12)
        for part in (head, body):
            c.fill(c.grow(part, 3), INK)
        c.fill(head, (250, 214, 176))
        c.fill(body, c.vgrad([(0, lighten(colour, 0.2)), (1, darken(colour, 0.3))], top=262,
                             bottom=340))
    for y in range(244, 340, 18):
        c.fill(c.line([(596, y), (596, y + 9)], 4), (255, 255, 255), 0.9)
        c.fill(c.line([(652, y), (652, y + 9)], 4), (255, 255, 255), 0.9)
    c.fill(c.line([(606, 244), (642, 244)], 4), (255, 255, 255), 0.9)
    plus = c.polygon([(618, 270), (630, 270), (630, 286), (646, 286), (646, 298), (630, 298),
                      (630, 314), (618, 314), (618, 298), (602, 298), (602, 286), (618, 286)])
    c.fill(c.grow(plus, 2), INK)
    c.fill(plus, (249, 210, 36))
    return c.result()


PICTURES = [("TutorialJoinClan", tutorial_join_clan)]
