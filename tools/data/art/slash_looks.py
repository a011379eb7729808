"""The slash looks: for every slash item, a whole picture of the slash sheet (SwordMasterSlash,
movies.py) in that look, which the game copies over the sheet when the look is worn.

Each picture is the sheet with its brightness mapped onto the look's own colours (dark, middle,
light; some looks run through the rainbow across the sheet) and, for some looks, a pattern of
stripes, rings or specks laid into the blade. The shapes and the transparency stay the sheet's,
so every clip lines up. The pictures are named as the game asks for them, "PlayerPNGs/Slash/"
and the look, with dots for the slashes of the path ("PlayerPNGs.Slash.Slash_Fire.png"); the
default look is the sheet itself. The looks' pictures keep 255 colours, which keeps the two
hundred of them small.
"""
import colorsys
import functools
import math
import os

from PIL import Image, ImageChops, ImageOps

import equipment as data

NAME = "SwordMasterSlash"
PREFIX = "PlayerPNGs.Slash."

# Looks whose names say their colours: (words, (dark, middle, light)), the first match wins.
NAMED = [
    (("Rainbow", "Paint", "Dancer", "Jester"), None),
    (("BlueFlame", "EmbersBlue", "StarsBlue", "BlueKnight", "BluePirate"),
     ((10, 30, 120), (60, 130, 255), (220, 240, 255))),
    (("FireBlack", "BlackDragon", "Darkness", "DarkEnergy", "DarkAlien", "DarkAngel", "Reaper",
      "Demon", "Devil", "Corrupted", "Headless", "Hollow", "Skulls", "Ghost", "Bane"),
     ((20, 0, 30), (120, 40, 170), (230, 200, 255))),
    (("Fire", "Lava", "Pyro", "Embers", "Flame", "Sun", "Dragon", "Grill", "RedTribe"),
     ((120, 10, 0), (255, 110, 20), (255, 240, 150))),
    (("Water", "Frost", "Snow", "Aquamarine", "Surf", "Beach", "Tropical", "Yeti", "Lifeguard",
      "MouthWash"), ((0, 40, 110), (40, 170, 240), (220, 250, 255))),
    (("Leaves", "Green", "Jade", "Druid", "Nomad", "Smelly", "HolidayTree", "Grinch",
      "Shepherd"), ((10, 60, 10), (80, 200, 60), (220, 255, 180))),
    (("Gold", "Midas", "Platinum", "Diamond", "Prestig", "Greed", "Collector", "GoldRain"),
     ((90, 60, 0), (240, 190, 40), (255, 255, 220))),
    (("Lightning", "Electric", "Zeus", "Mech", "HighTec", "Lightning"),
     ((40, 30, 90), (250, 240, 80), (255, 255, 255))),
    (("Petals", "Cupid", "Lolita", "Magenta", "Doll", "Teddy", "LightBunny", "Picnic"),
     ((110, 0, 60), (255, 100, 180), (255, 225, 240))),
    (("Stone", "Sandstone", "Runestone", "Fortress", "Knight", "Chains", "Padlock", "Tank"),
     ((40, 40, 50), (150, 150, 165), (245, 245, 250))),
]
# The pattern laid into a look's blade, by the look's number when its name names none.
PATTERNS = ("none", "stripes", "rings", "specks")
NAMED_PATTERNS = [(("Stars", "Snow", "Diamond", "Petals", "Leaves", "Embers", "Souls"), "specks"),
                  (("Lightning", "Electric", "Zeus", "Chains", "Tribe"), "stripes"),
                  (("Water", "Surf", "Wonder", "Wolf", "Web"), "rings")]


def slash_looks():
    """(value, name) of every slash item, in the catalogue's order."""
    return [(value, member) for value, member, category, _ in data.items() if category == "Slash"]


def _colours(name, value):
    for words, colours in NAMED:
        if any(word in name for word in words):
            return colours
    # Any other look takes a hue of its own from its number, spread round the circle.
    hue = (value * 0.6180339887) % 1.0
    dark, middle, light = ((0.9, 0.35), (0.8, 0.95), (0.22, 1.0))
    return tuple(tuple(round(255 * v) for v in colorsys.hsv_to_rgb(hue, s, b))
                 for s, b in (dark, middle, light))


def _pattern(name, value):
    for words, pattern in NAMED_PATTERNS:
        if any(word in name for word in words):
            return pattern
    return PATTERNS[value % len(PATTERNS)]


def _tiled(tile, size):
    out = Image.new("L", size)
    for y in range(0, size[1], tile.height):
        for x in range(0, size[0], tile.width):
            out.paste(tile, (x, y))
    return out


@functools.lru_cache(maxsize=None)
def _pattern_mask(kind, size, variant):
    """A grey picture the blade's brightness is multiplied with: white leaves it as it was."""
    if kind == "none":
        return Image.new("L", size, 255)
    if kind == "stripes":
        period = 14 + variant % 9
        tile = Image.new("L", (period, period), 255)
        px = tile.load()
        for y in range(period):
            for x in range(period):
                if (x + y) % period < period // 3:
                    px[x, y] = 150
        return _tiled(tile, size)
    if kind == "rings":
        period = 18 + variant % 7
        tile = Image.new("L", (240, 240), 255)
        px = tile.load()
        for y in range(240):
            for x in range(240):
                if int(math.hypot(x - 120, y - 120)) % period < 5:
                    px[x, y] = 140
        return _tiled(tile, size)
    # Specks: a fixed scatter of bright points on a dimmer blade.
    tile = Image.new("L", (128, 128), 165)
    px = tile.load()
    seed = variant * 7919 + 17
    for _ in range(260):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        x = seed % 127
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        y = seed % 127
        for dx, dy in ((0, 0), (1, 0), (0, 1), (1, 1)):
            px[x + dx, y + dy] = 255
    return _tiled(tile, size)


@functools.lru_cache(maxsize=None)
def _rainbow(size):
    w, h = size
    strip = Image.new("RGB", (w, 1))
    px = strip.load()
    for x in range(w):
        r, g, b = colorsys.hsv_to_rgb((x / 180.0) % 1.0, 0.75, 1.0)
        px[x, 0] = (round(r * 255), round(g * 255), round(b * 255))
    return strip.resize(size)


def look_picture(sheet, name, value):
    """The sheet in one look's colours and pattern."""
    alpha = sheet.getchannel("A")
    grey = ImageOps.grayscale(sheet.convert("RGB"))
    # The sheet's blades are mid-bright: stretched, the look's light colours reach their edges.
    grey = ImageOps.autocontrast(grey, cutoff=1)
    kind = _pattern(name, value)
    grey = ImageChops.multiply(grey, _pattern_mask(kind, sheet.size, value % 8))
    colours = _colours(name, value)
    if colours is None:
        picture = ImageChops.multiply(_rainbow(sheet.size), grey.convert("RGB"))
        picture = ImageChops.screen(picture, ImageOps.colorize(grey, (0, 0, 0), (90, 90, 90)))
    else:
        dark, middle, light = colours
        picture = ImageOps.colorize(grey, dark, light, middle)
    picture = picture.convert("RGBA")
    picture.putalpha(alpha)
    return picture.quantize(colors=255, method=Image.Quantize.FASTOCTREE)


def write_looks(out_dir, write_picture):
    """Every look's picture beside the sheet, which must have been drawn into `out_dir` first.
    Returns the names written."""
    path = os.path.join(out_dir, NAME + ".png")
    if not os.path.exists(path):
        return []
    with Image.open(path) as opened:
        sheet = opened.convert("RGBA")
    written = write_picture(PREFIX + "SlashDefault", lambda: sheet, out_dir)
    for value, name in slash_looks():
        written += write_picture(PREFIX + name,
                                 lambda n=name, v=value: look_picture(sheet, n, v), out_dir)
    return written
