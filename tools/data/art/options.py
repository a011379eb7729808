"""OptionsCollection: the options menu's row icons, the services and media lists' row icons and
the settings panels' choice buttons."""
from .looks import WHITE, bevel_box, draw_emblem, round_face
from .sheet import Look

NAME = "OptionsCollection"

GREY = (128, 132, 142)
GREY_LIGHT = ((214, 216, 222), (162, 166, 176))
GREY_ACCENT = (92, 94, 104)

# Menu rows: each a coloured badge with a white emblem.
MENU = [
    ("optionsAccount", (70, 146, 232), "person"),
    ("optionsLanguage", (44, 170, 160), "globe"),
    ("optionsGame", (92, 182, 64), "gamepad"),
    ("optionsGraphics", (146, 92, 212), "monitor"),
    ("optionsNumbers", (236, 146, 44), "digits"),
    ("optionsNotifications", (226, 78, 66), "bell"),
    ("optionsServices", (84, 118, 196), "cloud"),
    ("optionsMedia", (222, 66, 124), "film"),
]

# The services and media lists' rows, drawn as the menu's.
LIST_ROWS = [
    ("servicesSupport", (58, 160, 120), "megaphone"),
    ("servicesUpdateHistory", (236, 146, 44), "clock"),
    ("servicesExport", (84, 118, 196), "cloud"),
    ("servicesDeleteAccount", (214, 62, 58), "cross"),
    ("servicesApiLink", (66, 138, 232), "chain_link"),
    ("mediaFacebook", (59, 89, 152), "person"),
    ("mediaTwitter", (29, 161, 242), "megaphone"),
    ("mediaInstagram", (193, 53, 132), "film"),
    ("mediaWebsite", (44, 170, 160), "globe"),
    ("mediaRateGame", (232, 176, 40), "trophy"),
]


def badge(base, emblem, light=(WHITE, (226, 230, 240)), accent=None):
    def draw(c):
        round_face(c, 40, 39, 35, base)
        draw_emblem(c, emblem, (18, 17, 62, 61), light=light, accent=accent or base,
                    ow=2.0, shadow=0.35, rim=0.3)
    return draw


def mute(c):
    draw_emblem(c, "speaker_muted", (8, 8, 56, 56), accent=(226, 62, 52), ow=2.4)


def choice_button(base, shine=0.35, light=0.32):
    def draw(c):
        bevel_box(c, (3, 3, 105, 57), 14, base, lip=4, shine=shine, light=light)
    return draw


def looks():
    rows = [Look(name, (80, 80), badge(base, emblem)) for name, base, emblem in MENU + LIST_ROWS]
    rows += [
        Look("optionsMute", (64, 64), mute),
        Look("optionsFairyEnabled", (80, 80),
             badge((232, 96, 178), "fairy_wings", light=((236, 252, 255), (150, 222, 250)),
                   accent=(250, 204, 70))),
        Look("optionsFairyDisabled", (80, 80),
             badge(GREY, "fairy_wings", light=GREY_LIGHT, accent=GREY_ACCENT)),
        Look("optionsWelcomeEnabled", (80, 80),
             badge((70, 162, 236), "sun", light=((255, 244, 150), (250, 180, 40)),
                   accent=(150, 82, 20))),
        Look("optionsWelcomeDisabled", (80, 80),
             badge(GREY, "sun", light=GREY_LIGHT, accent=GREY_ACCENT)),
        # The choice buttons: the chosen one blue, the other a flat grey.
        Look("buttonBlueSmall-9slice", (108, 60), choice_button((66, 138, 232)), 20),
        Look("buttonDisable-9slice", (108, 60), choice_button((112, 116, 128), 0.12, 0.18), 20),
    ]
    return rows
