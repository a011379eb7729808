"""HUDCollection: the play screen's tabs, counters, badges and side buttons."""
from .emblems import EMBLEMS, Box
from .looks import (WHITE, bevel_box, coin, diamond, draw_emblem, paint_emblem, round_face,
                    shard, sparkle, spinner, star_points)
from .paint import cut, intersect, union
from .sheet import Look
from .skills import ICON, PERKS, square_icon
from . import kit_extras

NAME = "HUDCollection"

TAB_COLOURS = {
    "tabRed": (245, 113, 66),
    "tabBlue": (84, 214, 236),
    "tabYellow": (246, 228, 93),
    "tabGreen": (141, 204, 99),
    "tabPurple": (177, 128, 225),
    "tabTurquoise": (109, 173, 173),
}
TAB_SIZE = (174, 100)
TAB_BORDER = (30, 30, 32, 20)

# Tab icon name (without "Icon") -> emblem.
TAB_ICONS = {
    "TabPlayer": "sword",
    "TabHelper": "helpers",
    "TabEquipment": "armour",
    "TabPet": "paw",
    "TabArtifact": "amulet",
    "TabPerk": "shop_bag",
}

LIGHT = (WHITE, (206, 214, 232))
DIMMED = ((150, 150, 156), (104, 104, 110))

RELIC = (240, 96, 44)
SEASONAL_RELIC = (168, 88, 232)


def tab(base, disabled=False):
    def draw(c):
        w, h = TAB_SIZE
        bevel_box(c, (3, 3, w - 3, h + 8), 24, base, bottom=False,
                  shine=0.12 if disabled else 0.4, light=0.18 if disabled else 0.32)
        if disabled:
            c.fill(c.rrect((5, 5, w - 5, h + 8), 22, bottom=False), (0, 0, 0), 0.18)
    return draw


def tab_icon(emblem, dimmed=False):
    def draw(c):
        if dimmed:
            draw_emblem(c, emblem, (11, 10, 69, 68), light=DIMMED, outline=(20, 20, 24),
                        accent=(64, 64, 70), shadow=0.3, rim=0.2)
        else:
            draw_emblem(c, emblem, (11, 10, 69, 68), light=LIGHT)
    return draw


def tab_highlight(c):
    # A bright rim round the active tab's top and sides, open below.
    outer = c.rrect((6, 6, 74, 70), 26, bottom=False)
    inner = c.rrect((11, 11, 69, 70), 21, bottom=False)
    rim = cut(outer, inner)
    c.glow(rim, 6, (255, 236, 150), 0.9)
    c.fill(rim, c.vgrad([(0, (255, 255, 236)), (1, (255, 220, 120))], 6, 60))


def highlight_bar(c):
    m = c.rrect((1, 1, 39, 39), 10)
    c.fill(m, c.vgrad([(0, (255, 255, 255)), (1, (222, 222, 222))], 1, 39))
    c.fill(cut(m, c.shift(m, 0, 2)), WHITE, 1.0)
    c.fill(cut(m, c.shift(m, 0, -2)), (180, 180, 180), 0.8)


def black_bar(c):
    c.fill(c.rect((0, 0, 64, 64)), c.vgrad([(0, (26, 26, 34)), (1, (10, 10, 14))]))
    c.fill(c.rect((0, 0, 64, 2)), (76, 76, 92))
    c.fill(c.rect((0, 2, 64, 4)), (0, 0, 0), 0.6)


def scroll_bg(c):
    box = (2, 2, 94, 94)
    c.fill(c.rrect(box, 22), (176, 176, 190))
    face = c.rrect((4, 4, 92, 92), 20)
    c.fill(face, c.vgrad([(0, (255, 255, 255)), (1, (232, 232, 240))], 4, 92))
    c.fill(cut(face, c.shift(face, 0, 2.5)), WHITE, 1.0)
    c.fill(cut(face, c.shift(face, 0, -2.5)), (200, 200, 212), 0.8)


def list_row(c):
    bevel_box(c, (3, 2, 125, 92), 16, (70, 74, 100), shine=0.16, shadow=0.4, light=0.22)


def close_button(c):
    round_face(c, 40, 39, 35, (222, 64, 52))
    draw_emblem(c, "cross", (22, 21, 58, 57), ow=2.2, rim=0.4)


def expand_button(c):
    round_face(c, 40, 39, 35, (78, 112, 168))
    c.fill(cut(c.circle(40, 39, 27), c.circle(40, 39, 24.5)), (255, 255, 255), 0.22)


# Points down: the menu bar shows it unturned on the expanded list (press to shrink) and turned
# half round on the normal one.
def expand_arrow(c):
    draw_emblem(c, "down_arrow", (8, 7, 40, 39), ow=2.2)


def dark_screen(c):
    c.fill(c.rect((0, 0, 8, 8)), WHITE)


def badge_circle(c):
    disc = c.circle(22, 21.5, 20)
    c.shadow(disc, dy=1.5, blur=3, opacity=0.5)
    c.fill(disc, WHITE)
    red = c.circle(22, 21.5, 16.5)
    c.fill(red, c.vgrad([(0, (255, 104, 92)), (0.5, (232, 44, 40)), (1, (176, 20, 24))], 5, 38))
    band = c.ellipse((12, 7, 32, 20))
    c.fill(intersect(band, red), c.vgrad([(0, (255, 255, 255, 255)), (1, (255, 255, 255, 0))], 7, 20),
           0.55)


def new_badge(c):
    burst = c.polygon(star_points(32, 32, 30, 22.5, 14, turn=-90))
    c.shadow(burst, dy=2, blur=3, opacity=0.45)
    c.fill(c.grow(burst, 1.5), (176, 84, 0))
    c.fill(burst, c.vgrad([(0, (255, 246, 140)), (0.5, (255, 212, 40)), (1, (240, 150, 10))], 2, 62))
    ring = cut(c.circle(32, 32, 19), c.circle(32, 32, 16.5))
    c.fill(ring, (255, 255, 210), 0.7)
    c.fill(cut(burst, c.shift(burst, 0, 1.5)), WHITE, 0.8)
    sparkle(c, 22, 20, 7)
    sparkle(c, 43, 42, 4, 0.7)


def counter_frame(c):
    pill = c.rrect((1, 1, 119, 55), 27)
    c.fill(pill, c.vgrad([(0, (0, 0, 0, 175)), (1, (0, 0, 0, 135))], 1, 55))
    c.fill(cut(pill, c.shrink(pill, 1.6)), (255, 255, 255, 56))
    c.fill(cut(c.shrink(pill, 1.6), c.shift(c.shrink(pill, 1.6), 0, 2)), (255, 255, 255, 30))


def side_button(base, emblem=None, light=LIGHT, accent=(72, 80, 104), extra=None):
    def draw(c):
        bevel_box(c, (6, 5, 94, 95), 24, base, lip=5)
        if emblem:
            draw_emblem(c, emblem, (25, 20, 75, 70), light=light, accent=accent)
        if extra:
            extra(c)
    return draw


def two_and_x(c, box):
    """The label "x2" from strokes: a cross, then a two of an arc, a diagonal and a foot."""
    b = Box(box)
    w = b.r(0.13)
    x = union(c.line(b.pts([(0.06, 0.46), (0.36, 0.86)]), w),
              c.line(b.pts([(0.36, 0.46), (0.06, 0.86)]), w))
    two = union(c.arc(*b.p(0.70, 0.33), b.r(0.22), 170, 390, w),
                c.line(b.pts([(0.88, 0.42), (0.52, 0.86), (0.94, 0.86)]), w, round_ends=True))
    return union(x, two)


def relic_multiplier(c):
    shard(c, 44, 42, 44, RELIC)
    label = two_and_x(c, (46, 50, 88, 92))
    paint_emblem(c, label, None, ((255, 255, 255), (255, 232, 170)), ow=2.6)


def inactive_gold(c):
    draw_emblem(c, "coin_bag", (25, 18, 75, 68), light=((246, 214, 150), (196, 140, 70)),
                accent=(110, 66, 24))
    coin(c, 70, 72, 13)


def eggs(c):
    body, spots = EMBLEMS["egg"](c, (27, 19, 73, 71))
    paint_emblem(c, body, spots, ((255, 252, 236), (236, 222, 190)), accent=(86, 172, 120))


def reconnect_button(c):
    bevel_box(c, (4, 4, 196, 76), 32, (80, 150, 232), lip=5)


SIDE_BUTTONS = [
    ("optionsButton", side_button((112, 128, 156), "gear")),
    ("clanButton", side_button((66, 116, 212), "shield", accent=(200, 60, 60))),
    ("announcementButton", side_button((236, 146, 56), "megaphone")),
    ("dailyRewardButton", side_button((222, 78, 142), "gift", accent=(220, 60, 80))),
    ("eggsButton", side_button((58, 178, 160), extra=eggs)),
    ("tournamentButton", side_button((150, 92, 214), "trophy",
                                     light=((255, 236, 150), (232, 170, 40)),
                                     accent=(255, 255, 220))),
    ("scheduledBonusButton", side_button((104, 188, 76), "clock", accent=(60, 70, 90))),
    ("bundleOfferButton", side_button((218, 78, 66), "chest",
                                      light=((236, 178, 110), (170, 104, 50)),
                                      accent=(250, 214, 90))),
    ("inactiveGoldButton", side_button((196, 136, 48), extra=inactive_gold)),
    ("relicMultiplierButton", side_button((104, 58, 140), extra=relic_multiplier)),
    ("skillTreeButton", side_button((70, 150, 96), "up_arrow")),
    ("achievementsButton", side_button((204, 160, 40), "tick")),
    # The solo raid tower: a portal-blue button with the globe, greyed while locked.
    ("iconSoloRaidHUD", side_button((92, 70, 196), "globe", accent=(180, 230, 255))),
    ("iconSoloRaidHUDLocked", side_button((110, 110, 120), "globe", light=((200, 200, 206), (150, 150, 158)))),
]


def looks():
    # The perks by their ids, for the shop's deals.
    rows = [Look(name, (ICON, ICON), square_icon(colour, symbol)) for name, colour, symbol in PERKS]
    for name, colour in TAB_COLOURS.items():
        rows.append(Look(name, TAB_SIZE, tab(colour), TAB_BORDER))
    rows.append(Look("tabBlack", TAB_SIZE, tab((72, 72, 80), disabled=True), TAB_BORDER))
    for stem, emblem in TAB_ICONS.items():
        rows.append(Look(stem + "Icon", (80, 80), tab_icon(emblem)))
        rows.append(Look(stem + "IconDimmed", (80, 80), tab_icon(emblem, dimmed=True)))
    rows += [
        Look("tabHighlight", (80, 70), tab_highlight, (32, 32, 32, 8)),
        Look("highlightBar", (40, 40), highlight_bar, 14),
        Look("blackBar", (64, 64), black_bar, 16),
        Look("scrollBG", (96, 96), scroll_bg, 32),
        Look("listRow", (128, 96), list_row, (30, 30, 30, 30)),
        Look("closeButton", (80, 80), close_button),
        Look("expandButton", (80, 80), expand_button),
        Look("expandArrow", (48, 48), expand_arrow),
        Look("darkScreen", (8, 8), dark_screen, ss=1),
        Look("badgeCircle", (44, 44), badge_circle),
        Look("newBadge", (64, 64), new_badge),
        Look("coin", (60, 60), lambda c: coin(c, 30, 29, 26)),
        Look("diamond", (60, 60), lambda c: diamond(c, 30, 30, 56)),
        Look("relic", (60, 60), lambda c: shard(c, 30, 30, 56, RELIC)),
        Look("seasonalRelic", (60, 60), lambda c: shard(c, 30, 30, 56, SEASONAL_RELIC)),
        Look("counterFrame", (120, 56), counter_frame, (28, 28, 27, 27)),
    ]
    for name, draw in SIDE_BUTTONS:
        rows.append(Look(name, (100, 100), draw))
    rows += [
        Look("reconnectButton", (200, 80), reconnect_button, (40, 40, 34, 40)),
        Look("spinner", (64, 64), lambda c: spinner(c, 64, 64)),
        # The heroes' class and ground-or-flying marks inside their rows' texts.
        Look("melee", (48, 48), lambda c: draw_emblem(c, "sword", (6, 6, 42, 42))),
        Look("spell", (48, 48), lambda c: draw_emblem(c, "sun", (6, 6, 42, 42))),
        Look("ranged", (48, 48), lambda c: draw_emblem(c, "arrow_right", (6, 6, 42, 42))),
        Look("flying", (48, 48), lambda c: draw_emblem(c, "cloud", (6, 6, 42, 42))),
        Look("ground", (48, 48), lambda c: draw_emblem(c, "shield", (6, 6, 42, 42))),
        # The heroes' automatic buyer: gold arrows while it runs, grey while it is off.
        Look("iconAutoBuyArrows", (64, 64), lambda c: spinner(c, 64, 64, (255, 206, 64))),
        Look("iconAutoBuyArrowsGray", (64, 64), lambda c: spinner(c, 64, 64, (150, 150, 150))),
    ]
    rows += kit_extras.hud_looks()
    return rows
