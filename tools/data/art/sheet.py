"""Sprite tables, packing and the files the engine reads.

A collection is a list of Look rows. Each is drawn on its own canvas, then all are packed into
one sheet PNG with a layout JSON beside it (the format of platform/gfx/SpriteAtlas.h). Frames
keep a two-texel copy of their edge around them, so filtering never pulls in a neighbour.
"""
import json
import os

from PIL import Image

from .paint import Canvas

EXTRUDE = 2
SHEET_WIDTH = 1024


class Look:
    """One sprite: its name, size in texels, drawing function and, for sliced sprites, the
    border (one number, or left, right, top, bottom) that keeps its size when stretched."""

    def __init__(self, name, size, draw, border=None, pivot=None, ss=4):
        self.name = name
        self.size = size
        self.draw = draw
        if isinstance(border, (int, float)):
            border = (border, border, border, border)
        self.border = border
        self.pivot = pivot
        self.ss = ss

    def render(self):
        c = Canvas(self.size[0], self.size[1], self.ss)
        self.draw(c)
        img = c.result()
        if img.size != tuple(self.size):
            raise ValueError(f"{self.name} drew {img.size}, not {self.size}")
        return img


def _pack(sizes, width):
    """Shelf packing, tallest first (ties by name order given), into a fixed width."""
    places = {}
    x = y = shelf = 0
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    for i in order:
        w, h = sizes[i][0] + 2 * EXTRUDE, sizes[i][1] + 2 * EXTRUDE
        if x + w > width:
            x, y, shelf = 0, y + shelf, 0
        places[i] = (x + EXTRUDE, y + EXTRUDE)
        x += w
        shelf = max(shelf, h)
    return places, y + shelf


def _paste_extruded(sheet, img, x, y):
    sheet.paste(img, (x, y))
    w, h = img.size
    for i in range(1, EXTRUDE + 1):
        sheet.paste(img.crop((0, 0, w, 1)), (x, y - i))
        sheet.paste(img.crop((0, h - 1, w, h)), (x, y + h - 1 + i))
    for i in range(1, EXTRUDE + 1):
        sheet.paste(sheet.crop((x, y - EXTRUDE, x + 1, y + h + EXTRUDE)), (x - i, y - EXTRUDE))
        sheet.paste(sheet.crop((x + w - 1, y - EXTRUDE, x + w, y + h + EXTRUDE)),
                    (x + w - 1 + i, y - EXTRUDE))


def _save_png(img, path):
    # Written beside the target and moved over it, so a reader never sees half a file.
    tmp = path + ".tmp"
    img.save(tmp, "PNG", compress_level=6)
    os.replace(tmp, path)


def plan(looks, sheet_width=None, sheet_height=None):
    """Where each look goes on its sheet: (width, height, [(x, y) per look]). A sheet is at
    least `sheet_height` high, for layouts that count from a fixed atlas height."""
    width = max(sheet_width or SHEET_WIDTH, max(look.size[0] for look in looks) + 2 * EXTRUDE)
    places, height = _pack([tuple(look.size) for look in looks], width)
    height = max((height + 3) // 4 * 4, sheet_height or 0)
    return width, height, [places[i] for i in range(len(looks))]


def write_sheet(name, looks, out_dir, sheet_width=None, sheet_height=None):
    names = [look.name for look in looks]
    repeated = sorted({n for n in names if names.count(n) > 1})
    if repeated:
        raise ValueError(f"{name} names these twice: {', '.join(repeated)}")
    images = [look.render() for look in looks]
    width, height, places = plan(looks, sheet_width, sheet_height)
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    frames = []
    for i, (look, img) in enumerate(zip(looks, images)):
        x, y = places[i]
        _paste_extruded(sheet, img, x, y)
        frame = {"name": look.name, "x": x, "y": y, "w": img.width, "h": img.height}
        if look.pivot is not None:
            frame["pivot"] = list(look.pivot)
        if look.border is not None:
            left, right, top, bottom = look.border
            frame["border"] = {"left": left, "right": right, "top": top, "bottom": bottom}
        frames.append(frame)
    _save_png(sheet, os.path.join(out_dir, name + ".png"))
    layout = os.path.join(out_dir, name + ".json")
    with open(layout + ".tmp", "w", encoding="utf-8") as f:
        f.write('{"size": [%d, %d], "frames": [\n' % (width, height))
        f.write(",\n".join("  " + json.dumps(fr) for fr in frames))
        f.write("\n]}\n")
    os.replace(layout + ".tmp", layout)
    return [name + ".png", name + ".json"]


def write_picture(name, draw, out_dir):
    img = draw()
    _save_png(img, os.path.join(out_dir, name + ".png"))
    return [name + ".png"]
