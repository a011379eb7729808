#!/usr/bin/env python3
"""Generates the built-in PlayerImprovementsInfo document: the sword master levels at which its
damage takes a further multiplier, that multiplier, and the running product from that level on.

    python3 tools/data/player_improvements.py          # rewrite the document
    python3 tools/data/player_improvements.py --check  # exit 1 when it is out of date
"""
import os
import sys

import generated

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DOCUMENT = os.path.join(ROOT, "resources", "Documents", "PlayerImprovementsInfo.csv")

# (first level, last level, level step, multiplier): early thresholds come often and small, later
# ones rarer and larger, so the damage curve keeps pace with the cost growth.
BANDS = [
    (10, 100, 10, 1.5),
    (125, 500, 25, 2.0),
    (600, 2000, 100, 2.5),
    (2500, 10000, 500, 3.0),
]


def rows():
    total = 1.0
    out = []
    for first, last, step, amount in BANDS:
        for level in range(first, last + 1, step):
            total *= amount
            out.append((level, amount, total))
    levels = [level for level, _, _ in out]
    if levels != sorted(set(levels)):
        sys.exit("player_improvements.py: levels must rise strictly")
    return out


def number(value):
    text = "%.6g" % value
    return text.replace("e+", "E")


def render():
    lines = ["Level,AmountNew,TotalNew"]
    for level, amount, total in rows():
        lines.append("%d,%s,%s" % (level, number(amount), number(total)))
    return "\n".join(lines) + "\n"


def main():
    return generated.write_or_check({DOCUMENT: render()}, "player_improvements.py", "", "")


if __name__ == "__main__":
    sys.exit(main())
