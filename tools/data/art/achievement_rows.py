"""AchievementRowCollection: the parts of the goals' list rows. A row's background, the bar of
its progress (track and fill), the mark of a tier that waits to be collected, and the big
collect buttons in their three looks (ready, not ready, a video to watch)."""
from .looks import INK, WHITE, bevel_box, inset_box, star_points
from .paint import darken, lighten
from .sheet import Look

NAME = "AchievementRowCollection"


def _row(c):
    # Light enough that a tint darkens it for a finished row.
    bevel_box(c, (2, 2, 126, 46), 12, (92, 104, 148), shine=0.25, light=0.2)


def _track(c):
    inset_box(c, (1, 1, 99, 23), 11, (26, 28, 40), rim=(255, 255, 255, 60))


def _fill(c):
    bevel_box(c, (1, 1, 99, 23), 11, (96, 206, 86), shadow=0, shine=0.35)


def _new(c):
    burst = c.polygon(star_points(24, 24, 22, 17, 12, turn=-90))
    c.shadow(burst, dy=1.5, blur=2, opacity=0.45)
    c.fill(c.grow(burst, 1.5), darken((226, 52, 48), 0.4))
    c.fill(burst, c.vgrad([(0, lighten((226, 52, 48), 0.3)), (1, darken((226, 52, 48), 0.15))], 2, 46))
    # An exclamation mark: the bar and its dot.
    c.fill(c.grow(c.rrect((21, 10, 27, 29), 3), 1.2), INK)
    c.fill(c.rrect((21, 10, 27, 29), 3), WHITE)
    c.fill(c.grow(c.circle(24, 35, 3.2), 1.2), INK)
    c.fill(c.circle(24, 35, 3.2), WHITE)


def _button(colour):
    def draw(c):
        face = c.rrect((3, 3, 93, 45), 10)
        c.fill(c.grow(face, 2), INK)
        c.fill(face, c.rgrad(48, 10, 60, [(0, lighten(colour, 0.35)), (0.7, colour),
                                         (1, darken(colour, 0.3))]))
    return draw


def looks():
    out = [Look("achievementRowBackground", (128, 48), _row, 14, ss=2),
           Look("achievementSliderTrack", (100, 24), _track, 11, ss=2),
           Look("achievementSliderFill", (100, 24), _fill, 11, ss=2),
           Look("achievementNewIcon", (48, 48), _new, ss=2)]
    for name, colour in (("buttonGreenBig-9slice", (84, 178, 70)),
                         ("buttonDisabledBig-9slice", (96, 98, 110)),
                         ("buttonBlueBig-9slice", (62, 138, 232))):
        out.append(Look(name, (96, 48), _button(colour), 14, ss=2))
    return out
