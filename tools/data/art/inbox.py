"""InboxCollection: the inbox's tabs (chosen and not) and their emblems, its list frames (a
standard record and a clan post), the count badge, the poll's answer bars, the collect-all button
(green while it can collect, grey otherwise), the rating prompt's white and dark stars and the
notification's icons; and the new-content panel's picture."""
from .backdrops import SS
from .looks import INK, WHITE, bevel_box, draw_emblem, inset_box, round_face, sparkle, star_points
from .paint import Canvas, darken, lighten
from .sheet import Look

NAME = "InboxCollection"

TAB = (150, 64)
TAB_ON = (70, 146, 232)
TAB_OFF = (112, 116, 128)
TAB_ICON = 52
FRAME = (120, 80)
PAPER = (244, 238, 224)
CLAN_PAPER = (226, 236, 250)
BAR = (160, 24)
STAR = 64
BUTTON = (128, 48)


# The tab stretches as nine slices; its emblem is a picture of its own beside the caption, not
# stretched with the tab.
def _tab(base, chosen):
    def draw(c):
        bevel_box(c, (3, 3, TAB[0] - 3, TAB[1] - 2), 14, base, bottom=False, lip=0 if chosen else 3,
                  shine=0.4 if chosen else 0.15)
    return draw


def _tab_icon(base, emblem, chosen):
    def draw(c):
        light = (WHITE, (214, 224, 240)) if chosen else ((210, 212, 218), (170, 172, 180))
        draw_emblem(c, emblem, (6, 6, TAB_ICON - 6, TAB_ICON - 6), light=light,
                    accent=darken(base, 0.3), ow=2.0, shadow=0.3, rim=0.3)
    return draw


def _frame(paper, edge):
    def draw(c):
        bevel_box(c, (2, 2, FRAME[0] - 2, FRAME[1] - 2), 12, paper, outline=edge, lip=3,
                  shine=0.15, light=0.1, dark=0.08)
    return draw


def _badge(c):
    round_face(c, 24, 24, 20, (226, 54, 48), ow=2.5, shine=0.45)


def _bar_back(c):
    inset_box(c, (1, 1, BAR[0] - 1, BAR[1] - 1), 10, (70, 74, 86))


def _bar_fill(c):
    bevel_box(c, (1, 1, BAR[0] - 1, BAR[1] - 1), 10, (88, 184, 72), shadow=0, ow=1.5, shine=0.4)


def _button(base):
    def draw(c):
        bevel_box(c, (3, 3, BUTTON[0] - 3, BUTTON[1] - 3), 12, base, lip=4, shine=0.35)
    return draw


def _star(fill, edge):
    def draw(c):
        star = c.polygon(star_points(STAR / 2, STAR / 2 + 2, STAR * 0.46, STAR * 0.2, 5))
        c.shadow(star, dy=2, blur=3, opacity=0.4)
        c.fill(star, edge)
        inner = c.polygon(star_points(STAR / 2, STAR / 2 + 2, STAR * 0.4, STAR * 0.165, 5))
        c.fill(inner, c.vgrad([(0, lighten(fill, 0.2)), (1, darken(fill, 0.12))], 6, STAR - 6))
    return draw


def _notification(size):
    def draw(c):
        r = size / 2
        round_face(c, r, r, r - 4, (236, 150, 40))
        draw_emblem(c, "bell", (r * 0.45, r * 0.4, r * 1.55, r * 1.55), accent=(150, 82, 20),
                    ow=2.0, shadow=0.3, rim=0.3)
    return draw


def looks():
    return [
        Look("inboxTabNewsOn", TAB, _tab(TAB_ON, True), (20, 20, 20, 8)),
        Look("inboxTabNewsOff", TAB, _tab(TAB_OFF, False), (20, 20, 20, 8)),
        Look("inboxTabClanOn", TAB, _tab(TAB_ON, True), (20, 20, 20, 8)),
        Look("inboxTabClanOff", TAB, _tab(TAB_OFF, False), (20, 20, 20, 8)),
        Look("inboxTabIconNewsOn", (TAB_ICON, TAB_ICON), _tab_icon(TAB_ON, "megaphone", True)),
        Look("inboxTabIconNewsOff", (TAB_ICON, TAB_ICON), _tab_icon(TAB_OFF, "megaphone", False)),
        Look("inboxTabIconClanOn", (TAB_ICON, TAB_ICON), _tab_icon(TAB_ON, "shield", True)),
        Look("inboxTabIconClanOff", (TAB_ICON, TAB_ICON), _tab_icon(TAB_OFF, "shield", False)),
        Look("inboxItemFrame", FRAME, _frame(PAPER, (150, 124, 92)), 22),
        Look("inboxClanItemFrame", FRAME, _frame(CLAN_PAPER, (92, 116, 160)), 22),
        Look("inboxBadge", (48, 48), _badge),
        Look("pollBarBack", BAR, _bar_back, 11),
        Look("pollBarFill", BAR, _bar_fill, 11),
        Look("buttonGreenSmall", BUTTON, _button((98, 190, 68)), 16),
        Look("buttonDisable-9slice", BUTTON, _button((112, 116, 128)), 16),
        # The prompt tints the white star; the dark one stands behind it as the empty place.
        Look("rateStarWhite", (STAR, STAR), _star((255, 255, 255), (120, 110, 90))),
        Look("rateStarDark", (STAR, STAR), _star((69, 69, 69), (30, 30, 34))),
        # The notification's small and large icons, by the names a scheduled notification gives.
        Look("notification_small", (48, 48), _notification(48)),
        Look("notification_large", (128, 128), _notification(128)),
    ]


def new_content_picture():
    """An opened gift under a burst of light and stars, on a dusk sky."""
    w, h = 440, 240
    c = Canvas(w, h, SS)
    c.fill(c.rect((0, 0, w, h)), c.vgrad([(0, (52, 64, 140)), (0.7, (146, 96, 170)),
                                          (1, (236, 150, 120))]))
    c.glow(c.circle(w / 2, 120, 40), 70, (255, 236, 160), 0.8)
    for cx, cy, r in ((70, 50, 10), (370, 60, 12), (110, 170, 7), (330, 180, 8), (220, 30, 9)):
        sparkle(c, cx, cy, r)
    for cx, cy, s in ((150, 80, 16), (300, 92, 20), (260, 40, 12)):
        c.fill(c.polygon(star_points(cx, cy, s, s * 0.42, 5)), (255, 226, 110))
    draw_emblem(c, "gift", (w / 2 - 60, 100, w / 2 + 60, 220), light=((250, 96, 110), (200, 50, 70)),
                outline=INK, accent=(255, 214, 70), ow=3.0)
    return c.result()


def _reward_picture(sky, emblem, light, accent):
    """A reward mail's header: its emblem in a glow over a sky band."""
    def draw():
        w, h = 400, 200
        c = Canvas(w, h, SS)
        c.fill(c.rect((0, 0, w, h)), c.vgrad([(0, sky[0]), (1, sky[1])]))
        c.glow(c.circle(w / 2, h / 2, 50), 60, (255, 240, 190), 0.6)
        for cx, cy, r in ((80, 50, 9), (320, 60, 11), (120, 160, 7), (300, 150, 8)):
            sparkle(c, cx, cy, r)
        draw_emblem(c, emblem, (w / 2 - 70, 30, w / 2 + 70, 170), light=light, accent=accent,
                    ow=3.0)
        return c.result()
    return draw


PICTURES = [
    ("NewContentPanelImage", new_content_picture),
    # The solo raid's and the clan raid's reward mails.
    ("SoloRaidVictory", _reward_picture(((40, 60, 120), (110, 70, 150)), "trophy",
                                        ((255, 226, 110), (230, 160, 40)), (150, 90, 20))),
    ("finalizationImage", _reward_picture(((120, 40, 40), (60, 30, 50)), "shield",
                                          ((220, 226, 236), (150, 160, 176)), (200, 60, 50))),
]
