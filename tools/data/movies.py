#!/usr/bin/env python3
"""Writes the files the game reads beside the movies' frame sheets (art/movies.py): for each
movie, under resources/Movies/<movie>/, its description (Movie.txt: the sheet and the image of
each frame), its animation flags (AnimationFlags.txt), its track flags (TrackFlags.txt) and, for the sword
master, where each worn part stands per frame (PartFlags.txt). The
sheets themselves are drawn with the other sprites (draw_sprites.py), from the same tables.

    /usr/bin/python3 tools/data/movies.py          # rewrite the files
    /usr/bin/python3 tools/data/movies.py --check  # exit 1 when one is out of date, or when a
                                                   # name of PlayerAnimations has no clip in a movie

The art modules need Pillow, as tools/data/draw_sprites.py does.
"""
import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import generated  # noqa: E402
from art import movies  # noqa: E402

MOVIES = os.path.join(generated.ROOT, "resources", "Movies")
ANIMATIONS = os.path.join(generated.ROOT, "presentation", "PlayerAnimations.h")


def player_animations():
    """The names of the enumeration, in order, as its header lists them."""
    with open(ANIMATIONS, encoding="utf-8") as handle:
        text = handle.read()
    match = re.search(r"ZV_ENUM_SEQUENTIAL\(\s*PlayerAnimations\s*,(.*?)\)", text, re.S)
    if not match:
        raise SystemExit("no PlayerAnimations list in " + ANIMATIONS)
    return [name.strip() for name in match.group(1).split(",") if name.strip()]


def missing_clips(all_movies):
    """(movie, name) for each animation name a movie has no clip of."""
    names = player_animations()
    out = []
    for movie in all_movies:
        clips = {name for name, _, _ in movie.clips}
        out.extend((movie.name, name) for name in names if name not in clips)
    return out


def main():
    all_movies = movies.movies()
    missing = missing_clips(all_movies)
    all_movies = all_movies + movies.effect_movies()
    if missing:
        sys.stderr.write("clips missing: %s\n" % ", ".join("%s %s" % m for m in missing))
        return 1
    outputs = {}
    for movie in all_movies:
        folder = os.path.join(MOVIES, movie.name)
        outputs[os.path.join(folder, "Movie.txt")] = movies.description(movie)
        outputs[os.path.join(folder, "AnimationFlags.txt")] = movies.animation_flags(movie)
        outputs[os.path.join(folder, "TrackFlags.txt")] = movies.track_flags(movie)
        parts = movies.part_flags(movie)
        if parts:
            outputs[os.path.join(folder, "PartFlags.txt")] = parts
    return generated.write_or_check(outputs, "movies.py", "movies up to date",
                                    "wrote the movies' descriptions and flags")


if __name__ == "__main__":
    sys.exit(main())
