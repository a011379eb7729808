#!/usr/bin/env python3
"""Writes the mixer's layout (resources/Audio/MixerGroups.json): its exposed parameters in
decibels with the level each starts at, and its groups, each with its own parameter and the
parent parameter it sits under ("MainVolume" for the main game's sound, "DungeonVolume" for the
raid's). "MasterVolume" is over them all; its top, -5 dB, is full scale.

    python3 tools/data/audio_mixer.py          # rewrite the document
    python3 tools/data/audio_mixer.py --check  # exit 1 when it is out of date, or when its
                                               # groups are not those of AudioGroupEnum
"""
import json
import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import generated  # noqa: E402

DOCUMENT = os.path.join(generated.ROOT, "resources", "Audio", "MixerGroups.json")
TYPES = os.path.join(generated.ROOT, "presentation", "audio", "AudioTypes.h")

# The main game is heard at first; the raid's groups wait at silence until a raid begins.
TOP_LEVELS = [("MasterVolume", -5.0), ("MainVolume", 0.0), ("DungeonVolume", -80.0)]
# (group, parent): one row per AudioGroupEnum name.
GROUPS = [
    ("Music", "MainVolume"),
    ("SoundEffects", "MainVolume"),
    ("Helpers", "MainVolume"),
    ("Special", "MainVolume"),
    ("DungeonMusic", "DungeonVolume"),
    ("DungeonSoundEffects", "DungeonVolume"),
]


def enum_groups():
    with open(TYPES, encoding="utf-8") as handle:
        text = handle.read()
    match = re.search(r"#define AUDIO_GROUP_ENUM_MEMBERS\(X\)(.*?)\nZV_ENUM", text, re.S)
    if not match:
        raise SystemExit("no AUDIO_GROUP_ENUM_MEMBERS in " + TYPES)
    return re.findall(r"X\((\w+),", match.group(1))


def document():
    parameters = dict(TOP_LEVELS)
    for name, _ in GROUPS:
        parameters[name + "Volume"] = 0.0
    groups = [{"name": name, "parameter": name + "Volume", "parent": parent}
              for name, parent in GROUPS]
    return {"parameters": parameters, "groups": groups}


def main():
    names = [name for name, _ in GROUPS]
    if sorted(names) != sorted(enum_groups()):
        sys.stderr.write("the mixer's groups %s are not AudioGroupEnum's %s\n"
                         % (names, enum_groups()))
        return 1
    text = json.dumps(document(), indent=1) + "\n"
    return generated.write_or_check({DOCUMENT: text}, "audio_mixer.py", "mixer groups up to date",
                                    "wrote Audio/MixerGroups.json")


if __name__ == "__main__":
    sys.exit(main())
