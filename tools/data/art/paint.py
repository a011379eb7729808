"""Drawing primitives: a supersampled canvas, shape masks, gradient paints and layer effects.

Coordinates are in the sprite's own pixels (floats welcome); the canvas draws at `ss` times
that size and shrinks once at the end, which smooths every edge. Everything is integer image
work on fixed inputs, so the same script always draws the same bytes.
"""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

Colour = tuple


def mix(a, b, t):
    """The colour a fraction t of the way from a to b (alpha too when both have it)."""
    n = max(len(a), len(b))
    a = tuple(a) + (255,) * (n - len(a))
    b = tuple(b) + (255,) * (n - len(b))
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def lighten(c, t):
    return mix(c[:3], (255, 255, 255), t)


def darken(c, t):
    return mix(c[:3], (0, 0, 0), t)


def grey(c):
    """The colour's brightness as a grey."""
    v = int(round(0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]))
    return (v, v, v)


def with_alpha(c, a):
    return tuple(c[:3]) + (int(round(a)),)


def _stop_colour(stops, t):
    """Stops: [(0.0, colour), ..., (1.0, colour)] in order."""
    t = min(1.0, max(0.0, t))
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, 0 if t1 == t0 else (t - t0) / (t1 - t0))
    return mix(stops[-1][1], stops[-1][1], 0)


def rotate_points(points, degrees, centre):
    a = math.radians(degrees)
    ca, sa = math.cos(a), math.sin(a)
    cx, cy = centre
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca)
            for x, y in points]


class Canvas:
    def __init__(self, w, h, ss=4):
        self.w, self.h, self.ss = w, h, ss
        self.W, self.H = w * ss, h * ss
        self.img = Image.new("RGBA", (self.W, self.H), (0, 0, 0, 0))

    # ---- masks (L images at canvas resolution) ----

    def blank(self, value=0):
        return Image.new("L", (self.W, self.H), value)

    def _s(self, box):
        return [v * self.ss for v in box]

    def rect(self, box):
        m = self.blank()
        ImageDraw.Draw(m).rectangle(self._s(box), fill=255)
        return m

    def rrect(self, box, r, top=True, bottom=True):
        """A rounded rectangle; top/bottom False keeps those corners square."""
        m = self.blank()
        x0, y0, x1, y1 = self._s(box)
        rr = r * self.ss
        d = ImageDraw.Draw(m)
        d.rounded_rectangle([x0, y0, x1, y1], radius=rr, fill=255)
        # Square corners: fill the rounded band back in.
        if not top:
            d.rectangle([x0, y0, x1, min(y1, y0 + rr)], fill=255)
        if not bottom:
            d.rectangle([x0, max(y0, y1 - rr), x1, y1], fill=255)
        return m

    def ellipse(self, box):
        m = self.blank()
        ImageDraw.Draw(m).ellipse(self._s(box), fill=255)
        return m

    def circle(self, cx, cy, r):
        return self.ellipse((cx - r, cy - r, cx + r, cy + r))

    def ring(self, cx, cy, r, width):
        return cut(self.circle(cx, cy, r), self.circle(cx, cy, r - width))

    def polygon(self, points):
        m = self.blank()
        ImageDraw.Draw(m).polygon([(x * self.ss, y * self.ss) for x, y in points], fill=255)
        return m

    def line(self, points, width, round_ends=True):
        m = self.blank()
        pts = [(x * self.ss, y * self.ss) for x, y in points]
        w = width * self.ss
        ImageDraw.Draw(m).line(pts, fill=255, width=int(round(w)), joint="curve")
        if round_ends:
            for x, y in (pts[0], pts[-1]):
                ImageDraw.Draw(m).ellipse([x - w / 2, y - w / 2, x + w / 2, y + w / 2], fill=255)
        return m

    def arc(self, cx, cy, r, start, end, width):
        """An arc of a circle's band, angles in degrees clockwise from three o'clock."""
        m = self.blank()
        s = self.ss
        ImageDraw.Draw(m).arc([(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s],
                              start, end, fill=255, width=int(round(width * s)))
        return m

    def pie(self, cx, cy, r, start, end):
        m = self.blank()
        s = self.ss
        ImageDraw.Draw(m).pieslice([(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s],
                                   start, end, fill=255)
        return m

    def _filtered(self, mask, reach, f):
        """f applied to the part of the mask that can change: its lit box widened by reach
        canvas pixels. Small shapes on big pictures stay cheap."""
        box = mask.getbbox()
        if box is None:
            return mask.copy()
        reach = int(math.ceil(reach))
        x0, y0 = max(0, box[0] - reach), max(0, box[1] - reach)
        x1, y1 = min(self.W, box[2] + reach), min(self.H, box[3] + reach)
        out = Image.new("L", mask.size, 0)
        out.paste(f(mask.crop((x0, y0, x1, y1))), (x0, y0))
        return out

    def grow(self, mask, px):
        """The mask widened by about px pixels (rounded corners)."""
        if px <= 0:
            return mask
        sigma = px * self.ss / 2.0
        return self._filtered(mask, sigma * 4, lambda m: m.filter(ImageFilter.GaussianBlur(sigma))
                              .point(lambda v: 0 if v < 3 else (255 if v > 9 else (v - 3) * 42)))

    def shrink(self, mask, px):
        return ImageChops.invert(self.grow(ImageChops.invert(mask), px))

    def shift(self, mask, dx, dy):
        """The mask moved; what leaves the canvas is gone (no wrapping round)."""
        out = Image.new(mask.mode, mask.size, 0)
        out.paste(mask, (int(round(dx * self.ss)), int(round(dy * self.ss))))
        return out

    def bbox(self, mask):
        """The box of the mask's lit pixels, in sprite pixels."""
        b = mask.getbbox() or (0, 0, self.W, self.H)
        return tuple(v / self.ss for v in b)

    def soft(self, mask, px):
        sigma = px * self.ss
        return self._filtered(mask, sigma * 3, lambda m: m.filter(ImageFilter.GaussianBlur(sigma)))

    # ---- paints (RGBA images at canvas resolution) ----

    def flat(self, colour):
        c = tuple(colour) + (255,) * (4 - len(colour))
        return Image.new("RGBA", (self.W, self.H), c)

    def vgrad(self, stops, top=0, bottom=None):
        """Stops from `top` to `bottom` (sprite pixels), clamped beyond them."""
        bottom = self.h if bottom is None else bottom
        t0, t1 = top * self.ss, bottom * self.ss
        col = Image.new("RGBA", (1, self.H))
        span = max(1e-6, t1 - t0)
        col.putdata([_with4(_stop_colour(stops, (y + 0.5 - t0) / span)) for y in range(self.H)])
        return col.resize((self.W, self.H), Image.NEAREST)

    def hgrad(self, stops, left=0, right=None):
        right = self.w if right is None else right
        t0, t1 = left * self.ss, right * self.ss
        row = Image.new("RGBA", (self.W, 1))
        span = max(1e-6, t1 - t0)
        row.putdata([_with4(_stop_colour(stops, (x + 0.5 - t0) / span)) for x in range(self.W)])
        return row.resize((self.W, self.H), Image.NEAREST)

    def rgrad(self, cx, cy, r, stops):
        """Stops from the centre (0) to radius r (1), clamped beyond."""
        lut = [_with4(_stop_colour(stops, v / 181.0)) for v in range(256)]
        size = max(2, int(round(2 * r * self.ss)))
        g = Image.radial_gradient("L").resize((size, size), Image.BILINEAR)
        dist = self.blank(255)
        dist.paste(g, (int(round((cx - r) * self.ss)), int(round((cy - r) * self.ss))))
        bands = [dist.point([lut[v][i] for v in range(256)]) for i in range(4)]
        return Image.merge("RGBA", bands)

    def conic(self, cx, cy, stops, start=-90):
        """Stops round a centre, clockwise from the angle `start` (degrees from three o'clock)."""
        lut = [_with4(_stop_colour(stops, i / 359.0)) for i in range(360)]
        scx, scy = cx * self.ss, cy * self.ss
        data = []
        for y in range(self.H):
            for x in range(self.W):
                a = math.degrees(math.atan2(y + 0.5 - scy, x + 0.5 - scx)) - start
                data.append(lut[int(a % 360.0)])
        img = Image.new("RGBA", (self.W, self.H))
        img.putdata(data)
        return img

    # ---- layers ----

    def fill(self, mask, paint, opacity=1.0):
        """Paints through the mask, only over the mask's lit box."""
        box = mask.getbbox()
        if box is None:
            return
        mask = mask.crop(box)
        if isinstance(paint, tuple):
            layer = Image.new("RGBA", mask.size, tuple(paint) + (255,) * (4 - len(paint)))
        else:
            layer = paint.crop(box)
        alpha = ImageChops.multiply(layer.getchannel("A"), mask)
        if opacity < 1.0:
            alpha = alpha.point(lambda v: int(v * opacity))
        layer.putalpha(alpha)
        self.img.alpha_composite(layer, (box[0], box[1]))

    def shadow(self, mask, dx=0, dy=3, blur=3, colour=(0, 0, 0), opacity=0.45):
        m = self.soft(self.shift(mask, dx, dy), blur / 2.0) if blur else self.shift(mask, dx, dy)
        self.fill(m, with_alpha(colour, 255), opacity)

    def glow(self, mask, px, colour, opacity=0.8):
        self.fill(self.soft(self.grow(mask, px / 2.0), px / 2.0), with_alpha(colour, 255), opacity)

    def tint(self, colour):
        """Every painted pixel takes the colour, keeping its coverage: a silhouette."""
        alpha = self.img.getchannel("A")
        self.img = Image.new("RGBA", self.img.size, _with4(colour))
        self.img.putalpha(alpha)

    def result(self):
        if self.ss == 1:
            return self.img
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def _with4(c):
    return tuple(c) + (255,) * (4 - len(c))


def union(*masks):
    out = masks[0]
    for m in masks[1:]:
        out = ImageChops.lighter(out, m)
    return out


def cut(mask, hole):
    return ImageChops.subtract(mask, hole)


def intersect(a, b):
    return ImageChops.multiply(a, b)


def lerp(a, b, t):
    return a + (b - a) * t
