"""UICollection: dialogs, panels, buttons and form controls."""
import math

from .looks import INK, WHITE, bevel_box, draw_emblem, inset_box, round_face, spinner
from .paint import cut, darken, intersect, lighten, union
from .sheet import Look
from . import kit_extras

NAME = "UICollection"

BUTTONS = {
    "buttonGreen": (98, 190, 68),
    "buttonBlue": (66, 138, 232),
    "buttonRed": (222, 70, 58),
    "buttonGrey": (138, 144, 156),
    "buttonYellow": (246, 200, 56),
    "buttonOrange2": (240, 132, 36),
    "buttonOrangeBig": (244, 140, 40),
    "grayButtonBig": (112, 116, 126),
    # A sold-out product's buy button.
    "grayButtonSmall": (112, 116, 126),
    "goldButtonBig": (236, 184, 52),
    # An artifact row's upgrade button while the relics pay for it.
    "ButtonPurpleBig": (150, 92, 214),
    # An equipment set's craft button while the shards pay for the piece.
    "buttonGreenBig": (98, 190, 68),
    # A pet row's equip button.
    "buttonGreenSmall": (98, 190, 68),
    # The choose-your-reward panel's confirm button, ready and waiting for a choice.
    "buttonBlueSmall-9slice": (66, 138, 232),
    "buttonDisable-9slice": (112, 116, 128),
    # Near white: a button drawn in its own colour tints it, and keeps its bevel and rim.
    "buttonTint": (228, 228, 232),
}
GOLD = (232, 188, 104)
PANEL = (50, 54, 78)


def panel_frame(c):
    box = (4, 3, 124, 123)
    c.shadow(c.rrect(box, 22), dy=3, blur=6, opacity=0.55)
    c.fill(c.rrect(box, 22), (28, 20, 14))
    rim = c.rrect((6, 5, 122, 121), 20)
    c.fill(rim, c.vgrad([(0, lighten(GOLD, 0.35)), (0.5, GOLD), (1, darken(GOLD, 0.4))], 5, 121))
    c.fill(cut(rim, c.shift(rim, 0, 2)), WHITE, 0.6)
    c.fill(c.rrect((12, 11, 116, 115), 14), (40, 28, 18))
    face = c.rrect((14, 13, 114, 113), 12)
    c.fill(face, c.vgrad([(0, lighten(PANEL, 0.08)), (1, darken(PANEL, 0.3))], 13, 113))
    c.fill(cut(face, c.shift(face, 0, 4)), (0, 0, 0), 0.4)


def panel_header(c):
    bevel_box(c, (4, 4, 252, 68), 18, (176, 52, 62), outline=(58, 18, 22), shine=0.3)
    trim = cut(c.rrect((8, 8, 248, 62), 14), c.rrect((10, 10, 246, 60), 12))
    c.fill(trim, GOLD, 0.75)


def button(base):
    def draw(c):
        bevel_box(c, (3, 3, 157, 69), 20, base, lip=5)
    return draw


def close_x(c):
    bevel_box(c, (5, 4, 59, 60), 15, (220, 66, 54), lip=4)
    draw_emblem(c, "cross", (17, 14, 47, 44), ow=2.0, rim=0.4)


def check_box(c):
    c.shadow(c.rrect((4, 4, 52, 52), 12), dy=2, blur=3, opacity=0.4)
    c.fill(c.rrect((4, 4, 52, 52), 12), c.vgrad([(0, lighten(GOLD, 0.4)), (1, darken(GOLD, 0.35))],
                                                 4, 52))
    inset_box(c, (8, 8, 48, 48), 9, (38, 42, 60))


def check_mark(c):
    draw_emblem(c, "tick", (5, 6, 43, 44), light=((196, 255, 150), (70, 190, 50)),
                outline=(16, 60, 16), ow=2.2)


def pill_track(c):
    inset_box(c, (2, 2, 98, 48), 23, (34, 38, 54), rim=(255, 255, 255, 80))


def pill_highlight(c):
    bevel_box(c, (2, 2, 98, 48), 23, (96, 206, 86), shadow=0, shine=0.4)


def drop_down(c):
    bevel_box(c, (3, 3, 157, 61), 14, (68, 74, 104), shine=0.2, light=0.25)


def tooltip(c):
    box = (3, 3, 93, 69)
    c.shadow(c.rrect(box, 12), dy=3, blur=5, opacity=0.5)
    c.fill(c.rrect(box, 12), (98, 64, 30))
    face = c.rrect((5, 5, 91, 67), 10)
    c.fill(face, c.vgrad([(0, (255, 250, 230)), (1, (236, 218, 176))], 5, 67))
    c.fill(cut(face, c.shift(face, 0, 2)), WHITE, 0.9)


def refresh_arrows(c, w=64, h=64, colour=WHITE):
    """Two arcs chasing each other round, each ending in an arrow head: turning it reads as a
    refresh that runs."""
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.32
    shapes = []
    for start in (-60, 120):
        end = start + 130
        shapes.append(c.arc(cx, cy, r, start, end, r * 0.34))
        a = math.radians(end)
        tip = (cx + r * math.cos(a), cy + r * math.sin(a))
        # The head points along the turn, just past the arc's end.
        along = (-math.sin(a), math.cos(a))
        out = (math.cos(a), math.sin(a))
        s = r * 0.42
        shapes.append(c.polygon([(tip[0] + out[0] * s, tip[1] + out[1] * s),
                                 (tip[0] - out[0] * s, tip[1] - out[1] * s),
                                 (tip[0] + along[0] * s * 1.3, tip[1] + along[1] * s * 1.3)]))
    whole = union(*shapes)
    c.fill(c.shift(c.grow(whole, 2), 0, 1.5), (0, 0, 0), 0.35)
    c.fill(c.grow(whole, 2), INK)
    c.fill(whole, colour)


def tooltip_pointer(c):
    """The bubble's pointer: a wedge in the bubble's rim and face, its point up towards what it
    explains and its base meeting the bubble's top edge."""
    rim = c.polygon([(24, 2), (46, 30), (2, 30)])
    c.fill(rim, (98, 64, 30))
    face = c.polygon([(24, 7), (40.5, 30), (7.5, 30)])
    c.fill(face, (255, 250, 230))


def input_field(c):
    inset_box(c, (2, 2, 158, 62), 12, (28, 30, 42), rim=(255, 255, 255, 90), ow=2)


def section_header(c):
    band = c.rrect((2, 4, 198, 44), 10)
    c.shadow(band, dy=2, blur=3, opacity=0.4)
    c.fill(band, c.vgrad([(0, (88, 94, 130)), (1, (50, 54, 80))], 4, 44))
    c.fill(cut(band, c.shift(band, 0, 2)), WHITE, 0.35)
    c.fill(intersect(band, c.rect((0, 40, 200, 44))), GOLD)


def row_frame(c):
    bevel_box(c, (3, 2, 125, 76), 14, (84, 90, 122), shine=0.15, shadow=0.4, light=0.2)


def round_symbol(base, emblem):
    def draw(c):
        round_face(c, 32, 31, 28, base)
        draw_emblem(c, emblem, (17, 16, 47, 46), ow=2.0, rim=0.4)
    return draw


def arrow(name):
    def draw(c):
        draw_emblem(c, name, (6, 6, 50, 50), light=((255, 244, 200), (240, 186, 70)), ow=2.4)
    return draw


def toast(c):
    pill = c.rrect((2, 2, 198, 62), 30)
    c.fill(pill, c.vgrad([(0, (16, 16, 22, 215)), (1, (0, 0, 0, 185))], 2, 62))
    c.fill(cut(pill, c.shrink(pill, 1.6)), (255, 255, 255, 70))


def scroll_track(c):
    c.fill(c.rrect((2, 1, 14, 63), 6), (0, 0, 0, 110))


def scroll_handle(c):
    bar = c.rrect((2, 1, 14, 63), 6)
    c.fill(bar, (40, 44, 58))
    face = c.rrect((3, 2, 13, 62), 5)
    c.fill(face, c.hgrad([(0, (240, 242, 250)), (1, (176, 182, 198))], 3, 13))


def page_dot(c):
    c.fill(c.circle(12, 12, 8), (0, 0, 0, 90))
    c.fill(c.circle(12, 12, 6.5), (255, 255, 255, 120))


def page_dot_active(c):
    c.glow(c.circle(12, 12, 6), 5, (255, 230, 140), 0.8)
    c.fill(c.circle(12, 12, 8), (120, 84, 20))
    c.fill(c.circle(12, 12, 6.8), c.vgrad([(0, (255, 255, 230)), (1, (255, 204, 70))], 5, 19))


def progress_frame(c):
    box = (2, 2, 118, 34)
    c.fill(c.rrect(box, 16), (24, 18, 14))
    rim = c.rrect((3, 3, 117, 33), 15)
    c.fill(rim, c.vgrad([(0, lighten(GOLD, 0.3)), (1, darken(GOLD, 0.4))], 3, 33))
    inset_box(c, (6, 6, 114, 30), 12, (22, 22, 30), rim=(0, 0, 0, 0), ow=0)


def progress_fill(c):
    bar = c.rrect((1, 1, 99, 27), 13)
    c.fill(bar, c.vgrad([(0, (255, 255, 255)), (0.6, (236, 236, 236)), (1, (196, 196, 196))],
                        1, 27))
    sheen = c.rrect((5, 3, 95, 12), 5)
    c.fill(intersect(sheen, bar), WHITE, 0.8)


def community(base, emblem):
    def draw(c):
        round_face(c, 50, 49, 44, base)
        draw_emblem(c, emblem, (24, 22, 76, 74), ow=0, accent=base, shadow=0.35, rim=0,
                    light=(WHITE, (232, 232, 240)))
    return draw


def looks():
    rows = [
        Look("panelFrame", (128, 128), panel_frame, 44),
        Look("panelHeader", (256, 72), panel_header, (40, 40, 30, 30)),
    ]
    for name, colour in BUTTONS.items():
        rows.append(Look(name, (160, 72), button(colour), (30, 30, 26, 32)))
    rows += [
        Look("closeX", (64, 64), close_x),
        Look("checkBox", (56, 56), check_box),
        Look("checkMark", (48, 48), check_mark),
        Look("toggleTrack", (100, 50), pill_track, (25, 25, 24, 24)),
        Look("toggleHighlight", (100, 50), pill_highlight, (25, 25, 24, 24)),
        Look("dropDownFrame", (160, 64), drop_down, 24),
        Look("tooltipFrame", (96, 72), tooltip, 24),
        Look("tooltipPointer", (48, 32), tooltip_pointer),
        Look("inputField", (160, 64), input_field, 22),
        Look("sectionHeader", (200, 48), section_header, (24, 24, 20, 20)),
        Look("rowFrame", (128, 80), row_frame, 24),
        Look("plusButton", (64, 64), round_symbol((92, 188, 66), "plus")),
        Look("minusButton", (64, 64), round_symbol((220, 70, 58), "minus")),
        Look("arrowLeft", (56, 56), arrow("arrow_left")),
        Look("arrowRight", (56, 56), arrow("arrow_right")),
        Look("toastFrame", (200, 64), toast, (32, 32, 30, 30)),
        Look("scrollBarTrack", (16, 64), scroll_track, 8),
        Look("scrollBarHandle", (16, 64), scroll_handle, 8),
        Look("pageDot", (24, 24), page_dot),
        Look("pageDotActive", (24, 24), page_dot_active),
        Look("white", (8, 8), lambda c: c.fill(c.rect((0, 0, 8, 8)), WHITE), ss=1),
        Look("circle", (64, 64), lambda c: c.fill(c.circle(32, 32, 32), WHITE)),
        Look("progressBarFrame", (120, 36), progress_frame, (18, 18, 16, 16)),
        Look("progressBarFill", (100, 28), progress_fill, (13, 13, 12, 12)),
        Look("redditButton", (100, 100), community((255, 69, 0), "alien_head")),
        Look("discordButton", (100, 100), community((88, 101, 242), "controller")),
        Look("IconAPILink", (64, 64), round_symbol((66, 138, 232), "chain_link")),
        Look("spinner", (64, 64), lambda c: spinner(c, 64, 64)),
        Look("iconRefresh", (64, 64), lambda c: refresh_arrows(c, 64, 64)),
    ]
    rows += kit_extras.ui_looks()
    return rows
