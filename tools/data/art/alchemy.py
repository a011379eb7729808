"""AlchemyCollection: every ingredient of the alchemy event in its forms: itself (the mixing
spot), on the shelf, missing from the shelf (grey), as a white silhouette (the brew's flash) and
as an outline (the recipe book); the missing-recipe icon."""
import math

from .paint import darken, lighten
from .sheet import Look

NAME = "AlchemyCollection"
INK = (28, 20, 36)
# Keep in step with kColours in events/holiday/alchemy/AlchemyIngredientVisualData.cpp.
INGREDIENT_COLOURS = [
    (0.92, 0.36, 0.22), (0.55, 0.82, 0.98), (0.36, 0.66, 0.30), (0.98, 0.90, 0.45),
    (0.80, 0.62, 0.40), (0.45, 0.55, 0.92), (0.86, 0.58, 0.16), (0.96, 0.60, 0.86),
    (0.70, 0.92, 0.96), (0.24, 0.42, 0.30), (0.90, 0.90, 0.96), (0.60, 0.95, 0.50),
    (0.50, 0.25, 0.70), (1.00, 0.72, 0.55),
]
SHAPES = ["crystal", "drop", "leaf", "star", "pile", "shard", "gem"]


def _rgb(c):
    return tuple(int(round(v * 255)) for v in c)


def _shape(c, kind, index):
    """The ingredient's shape as a mask; every second one is turned, so no two look alike."""
    turn = (index // len(SHAPES)) * math.pi / 5
    cx, cy = 32, 34

    def rot(points):
        out = []
        for x, y in points:
            dx, dy = x - cx, y - cy
            out.append((cx + dx * math.cos(turn) - dy * math.sin(turn),
                        cy + dx * math.sin(turn) + dy * math.cos(turn)))
        return out

    if kind == "crystal":
        return c.polygon(rot([(32, 6), (50, 26), (42, 58), (22, 58), (14, 26)]))
    if kind == "drop":
        return c.polygon(rot([(32, 6), (48, 36), (44, 52), (32, 58), (20, 52), (16, 36)]))
    if kind == "leaf":
        return c.polygon(rot([(32, 6), (52, 30), (32, 58), (12, 30)]))
    if kind == "star":
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            r = 26 if i % 2 == 0 else 11
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        return c.polygon(rot(pts))
    if kind == "pile":
        return c.polygon(rot([(8, 56), (20, 30), (32, 18), (44, 30), (56, 56)]))
    if kind == "shard":
        return c.polygon(rot([(18, 8), (50, 14), (44, 58), (12, 44)]))
    return c.polygon(rot([(20, 12), (44, 12), (56, 28), (32, 58), (8, 28)]))


def _form(index, form):
    colour = _rgb(INGREDIENT_COLOURS[index])
    kind = SHAPES[index % len(SHAPES)]

    def draw(c):
        mask = _shape(c, kind, index)
        if form == "White":
            c.fill(mask, (255, 255, 255))
            return
        if form == "Outline":
            c.fill(c.grow(mask, 3), INK)
            c.fill(mask, lighten(colour, 0.55))
            return
        paint = colour if form != "Missing" else (150, 150, 156)
        if form == "Shelf":
            c.fill(c.rrect((2, 46, 62, 62), 4), (120, 84, 52))
        c.shadow(mask, dy=2, blur=2)
        c.fill(c.grow(mask, 2), INK)
        c.fill(mask, c.vgrad([(0, lighten(paint, 0.35)), (1, darken(paint, 0.3))]))
    return draw


def _missing(c):
    face = c.circle(32, 32, 26)
    c.fill(c.grow(face, 2), INK)
    c.fill(face, (120, 110, 140))
    c.fill(c.rect((28, 16, 36, 38)), (255, 255, 255))
    c.fill(c.circle(32, 46, 4), (255, 255, 255))


def ingredient_icon(c):
    """A round flask with a green brew: the ingredient icon beside rewards that pay ingredients."""
    from .paint import union
    flask = union(c.circle(32, 40, 19), c.rect((26, 8, 38, 26)))
    c.shadow(flask, dy=2, blur=2)
    c.fill(c.grow(flask, 2), INK)
    c.fill(flask, (214, 232, 240))
    c.fill(c.circle(32, 42, 15), c.vgrad([(0, (150, 236, 110)), (1, (54, 150, 60))]))
    c.fill(c.rect((24, 6, 40, 11)), (150, 110, 70))
    c.fill(c.circle(26, 36, 3), (255, 255, 255), opacity=0.8)


def looks():
    rows = [Look("IconMissingIngredient", (64, 64), _missing, ss=2),
            Look("iconAlchemyIngredient", (64, 64), ingredient_icon, ss=2)]
    for i in range(len(INGREDIENT_COLOURS)):
        name = "Ingredient%d" % i
        rows.append(Look(name, (64, 64), _form(i, ""), ss=2))
        for form in ("Shelf", "Missing", "White", "Outline"):
            rows.append(Look(name + form, (64, 64), _form(i, form), ss=2))
    return rows
