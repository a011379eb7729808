"""The house looks built from the primitives: bevelled boxes, round buttons, outlined emblems,
gems and coins. Collections compose these; a new look for many sprites belongs here.
"""
import math

from .emblems import EMBLEMS
from .paint import cut, darken, intersect, lighten, with_alpha

WHITE = (255, 255, 255)
INK = (30, 24, 34)  # the dark outline round emblems


def body_gradient(c, base, top, bottom, light=0.32, dark=0.22):
    return c.vgrad([(0, lighten(base, light)), (0.5, base), (1, darken(base, dark))], top, bottom)


def gloss(c, face_mask, box, strength=0.35, height=0.46, inset=3, r=0):
    """A soft white sheen over the upper part of a face."""
    x0, y0, x1, y1 = box
    h = (y1 - y0) * height
    band = c.rrect((x0 + inset, y0 + inset * 0.6, x1 - inset, y0 + h), max(0, r - inset))
    fade = c.vgrad([(0, (255, 255, 255, 255)), (1, (255, 255, 255, 0))], y0, y0 + h)
    c.fill(intersect(band, face_mask), fade, strength)


def rims(c, face_mask, base, light=0.55, shade=0.45, px=2):
    """A light edge along the top of a face and a shade along its bottom: the bevel."""
    c.fill(cut(face_mask, c.shift(face_mask, 0, px)), WHITE, light)
    c.fill(cut(face_mask, c.shift(face_mask, 0, -px)), darken(base, 0.5), shade)


def bevel_box(c, box, r, base, top=True, bottom=True, outline=None, ow=2.0, lip=0,
              shadow=0.45, shine=0.35, light=0.32, dark=0.22):
    """A raised box: soft shadow, dark outline, gradient face, bevel rims and a sheen. A lip
    draws a darker slab under the face, the depth of a pressable button."""
    x0, y0, x1, y1 = box
    outline = outline or darken(base, 0.62)
    if shadow:
        c.shadow(c.rrect(box, r, top, bottom), dy=2.5, blur=4, opacity=shadow)
    if lip:
        c.fill(c.rrect(box, r, top, bottom), outline)
        c.fill(c.rrect((x0 + ow, y0 + ow + lip, x1 - ow, y1 - ow), max(0, r - ow), top, bottom),
               darken(base, 0.38))
        y1 -= lip
    face = (x0, y0, x1, y1)
    c.fill(c.rrect(face, r, top, bottom), outline)
    inner = (x0 + ow, y0 + ow, x1 - ow, y1 - ow)
    im = c.rrect(inner, max(0, r - ow), top, bottom)
    c.fill(im, body_gradient(c, base, inner[1], inner[3], light, dark))
    rims(c, im, base)
    if shine:
        gloss(c, im, inner, shine, r=max(0, r - ow))
    return im, inner


def inset_box(c, box, r, base, top=True, bottom=True, rim=(255, 255, 255, 70), ow=1.5):
    """A sunken field: dark at the top where the edge shades it, a light lip below."""
    x0, y0, x1, y1 = box
    c.fill(c.rrect(box, r, top, bottom), rim)
    inner = (x0 + ow, y0 + ow, x1 - ow, y1 - ow)
    im = c.rrect(inner, max(0, r - ow), top, bottom)
    c.fill(im, c.vgrad([(0, darken(base, 0.35)), (0.35, base), (1, lighten(base, 0.06))],
                       inner[1], inner[3]))
    c.fill(cut(im, c.shift(im, 0, 3)), (0, 0, 0), 0.45)
    return im, inner


def round_face(c, cx, cy, r, base, ow=2.5, shadow=0.45, shine=0.4, outline=None):
    outline = outline or darken(base, 0.62)
    disc = c.circle(cx, cy, r)
    if shadow:
        c.shadow(disc, dy=2.5, blur=4, opacity=shadow)
    c.fill(disc, outline)
    inner = c.circle(cx, cy, r - ow)
    c.fill(inner, c.rgrad(cx - r * 0.25, cy - r * 0.35, r * 1.5,
                          [(0, lighten(base, 0.35)), (0.55, base), (1, darken(base, 0.3))]))
    rims(c, inner, base)
    if shine:
        band = c.ellipse((cx - r * 0.62, cy - r * 0.86, cx + r * 0.62, cy - r * 0.05))
        fade = c.vgrad([(0, (255, 255, 255, 255)), (1, (255, 255, 255, 0))], cy - r * 0.86,
                       cy - r * 0.05)
        c.fill(intersect(band, inner), fade, shine)
    return inner


def draw_emblem(c, name, box, light=(WHITE, (212, 220, 234)), outline=INK, ow=2.2,
                accent=(72, 80, 104), shadow=0.5, rim=0.7):
    """An emblem from EMBLEMS: outlined, shadowed, its body in a top-to-bottom gradient and its
    accent details in a second colour."""
    body, detail = EMBLEMS[name](c, box)
    return paint_emblem(c, body, detail, light, outline, ow, accent, shadow, rim)


def paint_emblem(c, body, detail, light, outline=INK, ow=2.2, accent=(72, 80, 104), shadow=0.5,
                 rim=0.7):
    x0, y0, x1, y1 = c.bbox(body)
    if ow:
        grown = c.grow(body, ow)
        if shadow:
            c.shadow(grown, dy=2, blur=3, opacity=shadow)
        c.fill(grown, outline)
    elif shadow:
        c.shadow(body, dy=2, blur=3, opacity=shadow)
    c.fill(body, c.vgrad([(0, light[0]), (1, light[1])], y0, y1))
    if detail is not None and accent is not None:
        c.fill(intersect(detail, body) if ow else detail, accent)
    if rim:
        c.fill(cut(body, c.shift(body, 0, 1.2)), WHITE, rim)
    return body


def star_points(cx, cy, outer, inner, points, turn=-90):
    pts = []
    for i in range(points * 2):
        a = math.radians(turn + i * 180.0 / points)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle(c, cx, cy, r, opacity=0.9):
    """A four-pointed glint."""
    c.glow(c.circle(cx, cy, r * 0.35), r * 0.8, WHITE, 0.5 * opacity)
    c.fill(c.polygon(star_points(cx, cy, r, r * 0.22, 4)), WHITE, opacity)


def coin(c, cx, cy, r, face=(248, 196, 52)):
    """A gold coin: rim, sunken inner face and a raised star."""
    edge = darken(face, 0.55)
    disc = c.circle(cx, cy, r)
    c.shadow(disc, dy=2, blur=3, opacity=0.45)
    c.fill(disc, edge)
    outer = c.circle(cx, cy, r - 1.8)
    c.fill(outer, c.vgrad([(0, lighten(face, 0.55)), (0.5, face), (1, darken(face, 0.28))],
                          cy - r, cy + r))
    inner = c.circle(cx, cy, r * 0.72)
    c.fill(inner, c.vgrad([(0, darken(face, 0.25)), (1, lighten(face, 0.25))], cy - r, cy + r))
    c.fill(cut(c.circle(cx, cy, r * 0.74), inner), darken(face, 0.45), 0.7)
    star = c.polygon(star_points(cx, cy + r * 0.02, r * 0.48, r * 0.2, 5))
    c.fill(c.shift(star, 0, 1.2), darken(face, 0.5), 0.6)
    c.fill(star, c.vgrad([(0, lighten(face, 0.7)), (1, lighten(face, 0.15))], cy - r * 0.5,
                         cy + r * 0.5))
    band = c.ellipse((cx - r * 0.7, cy - r * 0.9, cx + r * 0.3, cy - r * 0.2))
    c.fill(intersect(band, outer), WHITE, 0.28)
    sparkle(c, cx + r * 0.5, cy - r * 0.55, r * 0.35)


def faceted(c, outline_pts, centre, colour, outline=None, ow=2.0, light_from=(-1, -1),
            glint=True):
    """A cut gem or crystal: a polygon split into facets round a centre, each shaded by how it
    faces the light."""
    outline = outline or darken(colour, 0.62)
    whole = c.polygon(outline_pts)
    c.shadow(c.grow(whole, ow), dy=2.5, blur=3, opacity=0.45)
    c.fill(c.grow(whole, ow), outline)
    n = len(outline_pts)
    lx, ly = light_from
    ll = math.hypot(lx, ly)
    for i in range(n):
        a, b = outline_pts[i], outline_pts[(i + 1) % n]
        mx, my = (a[0] + b[0]) / 2 - centre[0], (a[1] + b[1]) / 2 - centre[1]
        facing = (mx * lx + my * ly) / (math.hypot(mx, my) * ll + 1e-6)
        shade = lighten(colour, 0.45 * facing) if facing > 0 else darken(colour, -0.35 * facing)
        c.fill(c.polygon([centre, a, b]), shade)
    # Hairlines between the facets keep them apart at small sizes.
    for p in outline_pts:
        c.fill(intersect(c.line([centre, p], 0.6, round_ends=False), whole),
               lighten(colour, 0.6), 0.35)
    if glint:
        sparkle(c, centre[0] - (centre[0] - outline_pts[0][0]) * 0.3 - 2,
                centre[1] - abs(centre[1] - outline_pts[0][1]) * 0.45, 6)
    return whole


def diamond(c, cx, cy, s, colour=(70, 170, 250)):
    """A brilliant-cut gem in a box of side s round (cx, cy)."""
    w, top, crown, bottom = s * 0.46, cy - s * 0.32, cy - s * 0.1, cy + s * 0.42
    girdle = [(cx - w, crown), (cx - w * 0.55, top), (cx + w * 0.55, top), (cx + w, crown)]
    whole = c.polygon(girdle + [(cx, bottom)])
    outline = darken(colour, 0.66)
    c.shadow(c.grow(whole, 2), dy=2.5, blur=3, opacity=0.45)
    c.fill(c.grow(whole, 2), outline)
    c.fill(whole, c.vgrad([(0, lighten(colour, 0.35)), (1, darken(colour, 0.35))], top, bottom))
    # Crown: a light table between darker bezels.
    table = [(cx - w * 0.3, top), (cx + w * 0.3, top), (cx + w * 0.45, crown), (cx - w * 0.45, crown)]
    c.fill(c.polygon([(cx - w, crown), (cx - w * 0.55, top), (cx - w * 0.3, top),
                      (cx - w * 0.45, crown)]), lighten(colour, 0.15))
    c.fill(c.polygon(table), lighten(colour, 0.6))
    c.fill(c.polygon([(cx + w, crown), (cx + w * 0.55, top), (cx + w * 0.3, top),
                      (cx + w * 0.45, crown)]), colour)
    # Pavilion: three long facets to the point.
    c.fill(c.polygon([(cx - w, crown), (cx - w * 0.45, crown), (cx, bottom)]),
           lighten(colour, 0.1))
    c.fill(c.polygon([(cx - w * 0.45, crown), (cx + w * 0.45, crown), (cx, bottom)]),
           c.vgrad([(0, lighten(colour, 0.3)), (1, colour)], crown, bottom))
    c.fill(c.polygon([(cx + w * 0.45, crown), (cx + w, crown), (cx, bottom)]),
           darken(colour, 0.3))
    c.fill(c.line([(cx - w, crown), (cx + w, crown)], 0.8, False), lighten(colour, 0.7), 0.6)
    sparkle(c, cx - w * 0.35, top + s * 0.04, s * 0.16)
    sparkle(c, cx + w * 0.7, crown + s * 0.12, s * 0.09, 0.7)
    return whole


def shard(c, cx, cy, s, colour):
    """A relic shard: an uneven crystal leaning right."""
    pts = [(cx + s * 0.02, cy - s * 0.44), (cx + s * 0.28, cy - s * 0.16), (cx + s * 0.22, cy + s * 0.34),
           (cx - s * 0.06, cy + s * 0.44), (cx - s * 0.28, cy + s * 0.12), (cx - s * 0.2, cy - s * 0.2)]
    whole = faceted(c, pts, (cx + s * 0.0, cy - s * 0.02), colour, glint=False)
    c.glow(whole, s * 0.08, lighten(colour, 0.5), 0.25)
    sparkle(c, cx - s * 0.1, cy - s * 0.22, s * 0.14)
    return whole


def spinner(c, w, h, colour=WHITE):
    """A ring with a gap whose arc fades towards its tail, so a turning spinner reads as motion."""
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.42
    gap = 70
    ring = c.arc(cx, cy, r, -90 + gap / 2, 270 - gap / 2, r * 0.32)
    fade = c.conic(cx, cy, [(0, with_alpha(colour, 40)), (1, with_alpha(colour, 255))],
                   -90 + gap / 2)
    c.fill(c.shift(ring, 0, 1.5), (0, 0, 0), 0.3)
    c.fill(ring, fade)
    c.fill(c.circle(cx + r * 0.84 * math.cos(math.radians(-90 - gap / 2)),
                    cy + r * 0.84 * math.sin(math.radians(-90 - gap / 2)), r * 0.16), colour)
