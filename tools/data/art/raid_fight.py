"""RaidFightCollection: the Gorak lord's part bars in a raid fight (a dark frame and a white fill
the fight tints by the part's layer), the bar's highlight while its part is selected and the
glow over enchanted armour."""
from .paint import cut
from .sheet import Look

NAME = "RaidFightCollection"
INK = (20, 18, 28)


def _frame(c):
    bar = c.rrect((2, 2, 94, 22), 9)
    c.fill(c.grow(bar, 1), INK)
    c.fill(bar, c.vgrad([(0, (58, 54, 70)), (1, (30, 28, 40))]))


def _fill(c):
    bar = c.rrect((4, 4, 92, 20), 7)
    c.fill(bar, c.vgrad([(0, (255, 255, 255)), (1, (196, 196, 204))]))


def _highlight(c):
    outer = c.rrect((1, 1, 95, 23), 10)
    c.fill(cut(outer, c.rrect((4, 4, 92, 20), 7)), (255, 236, 120))


def _glow(c):
    c.fill(c.circle(64, 64, 58), c.rgrad(64, 64, 60, [(0, (255, 170, 230, 200)), (1, (199, 1, 109, 0))]))


def looks():
    return [
        Look("RaidPartHealthBarBG", (96, 24), _frame, border=10, ss=2),
        Look("RaidPartHealthBarFill", (96, 24), _fill, border=8, ss=2),
        Look("RaidPartHighlight", (96, 24), _highlight, border=10, ss=2),
        Look("RaidEnchantedArmorGlow", (128, 128), _glow, ss=2),
    ]
