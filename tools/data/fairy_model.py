#!/usr/bin/env python3
"""Writes the video fairy's reward network that the local game server hands out:
resources/ServerData/FairyRewardNet.onnx (an ONNX file, written here without any library) and
FairyRewardNet.keys (its input feature names, one a line, in input order).

The network scores the seven video rewards from the player's state: 31 inputs, a hidden layer of
12 units with Relu, then seven scores through Softmax. Its weights are authored, not trained:
each reward leans on its own acceptance rate and away from being shown often, diamonds fade as
the day's diamond fairies are collected, mana refills win when mana runs low, and gold rewards
when the player is early in the game; a little seeded noise keeps the scores apart.

    python3 tools/data/fairy_model.py          # rewrite the files
    python3 tools/data/fairy_model.py --check  # exit 1 when one is out of date
"""
import os
import random
import struct
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "resources", "ServerData")

PREFIXES = ["diamonds", "all_gold", "mana", "all_damage", "gold", "equipment", "active_skill"]
KEYS = (["overall_stage_pct", "current_stage_pct", "current_mana", "mana_pct", "in_tournament",
         "vip_status", "current_gold_exponent"]
        + [p + "_acceptance_rate" for p in PREFIXES]
        + [p + "_accepted_count" for p in PREFIXES]
        + [p + "_shown_count" for p in PREFIXES]
        + ["current_total_iaa_revenue", "current_total_iaa_watched",
           "fairy_diamond_collected_amount"])
HIDDEN = 12


def weights():
    rng = random.Random(16106)
    n = len(KEYS)
    w1 = [[rng.uniform(-0.05, 0.05) for _ in range(HIDDEN)] for _ in range(n)]
    b1 = [0.1] * HIDDEN
    w2 = [[rng.uniform(-0.05, 0.05) for _ in range(len(PREFIXES))] for _ in range(HIDDEN)]
    b2 = [0.4, 0.2, 0.1, 0.2, 0.3, 0.0, 0.1]
    k = KEYS.index
    # Units 0-6: each reward's liking, its acceptance rate up and its shown count (damped) down.
    for r, p in enumerate(PREFIXES):
        w1[k(p + "_acceptance_rate")][r] += 2.0
        w1[k(p + "_shown_count")][r] -= 0.05
        w1[k(p + "_accepted_count")][r] += 0.02
        w2[r][r] += 1.5
    # Unit 7: low mana calls for the refill.
    w1[k("mana_pct")][7] -= 1.5
    b1[7] = 1.0
    w2[7][PREFIXES.index("mana")] += 1.2
    # Unit 8: early in the game gold matters most.
    w1[k("overall_stage_pct")][8] -= 4.0
    b1[8] = 0.8
    w2[8][PREFIXES.index("gold")] += 0.8
    w2[8][PREFIXES.index("all_gold")] += 0.6
    # Unit 9: the day's diamond fairies collected push diamonds down.
    w1[k("fairy_diamond_collected_amount")][9] += 0.3
    w2[9][PREFIXES.index("diamonds")] -= 1.0
    # Unit 10: far into a run, damage and skills help push on.
    w1[k("current_stage_pct")][10] += 1.2
    w2[10][PREFIXES.index("all_damage")] += 0.7
    w2[10][PREFIXES.index("active_skill")] += 0.5
    # Unit 11: players who watch many videos take equipment well.
    w1[k("current_total_iaa_watched")][11] += 0.01
    w2[11][PREFIXES.index("equipment")] += 0.8
    return w1, b1, w2, b2


def varint(v):
    out = bytearray()
    while True:
        b = v & 0x7F
        v >>= 7
        if v:
            out.append(b | 0x80)
        else:
            out.append(b)
            return bytes(out)


def field(number, wire, payload):
    key = varint((number << 3) | wire)
    if wire == 0:
        return key + varint(payload)
    return key + varint(len(payload)) + payload


def text(number, s):
    return field(number, 2, s.encode("utf-8"))


def tensor(name, dims, values):
    raw = struct.pack("<%df" % len(values), *values)
    body = b"".join(field(1, 0, d) for d in dims) + field(2, 0, 1) + text(8, name)
    return body + field(9, 2, raw)


def value_info(name, dims):
    shape = b"".join(field(1, 2, field(1, 0, d)) for d in dims)
    tensor_type = field(1, 0, 1) + field(2, 2, shape)
    return text(1, name) + field(2, 2, field(1, 2, tensor_type))


def node(op, inputs, outputs, name, attributes=b""):
    body = b"".join(text(1, i) for i in inputs) + b"".join(text(2, o) for o in outputs)
    return body + text(3, name) + text(4, op) + attributes


def model():
    w1, b1, w2, b2 = weights()
    n, m = len(KEYS), len(PREFIXES)
    flat1 = [w1[i][j] for i in range(n) for j in range(HIDDEN)]
    flat2 = [w2[i][j] for i in range(HIDDEN) for j in range(m)]
    axis = text(1, "axis") + field(3, 0, 3) + field(20, 0, 2)  # AttributeProto INT
    graph = b"".join([
        field(1, 2, node("MatMul", ["state", "w1"], ["h0"], "dense1")),
        field(1, 2, node("Add", ["h0", "b1"], ["h1"], "bias1")),
        field(1, 2, node("Relu", ["h1"], ["h2"], "relu1")),
        field(1, 2, node("MatMul", ["h2", "w2"], ["s0"], "dense2")),
        field(1, 2, node("Add", ["s0", "b2"], ["s1"], "bias2")),
        field(1, 2, node("Softmax", ["s1"], ["scores"], "softmax", field(5, 2, axis))),
        text(2, "fairy_reward_net"),
        field(5, 2, tensor("w1", [n, HIDDEN], flat1)),
        field(5, 2, tensor("b1", [HIDDEN], b1)),
        field(5, 2, tensor("w2", [HIDDEN, m], flat2)),
        field(5, 2, tensor("b2", [m], b2)),
        field(11, 2, value_info("state", [1, 1, 1, n])),
        field(12, 2, value_info("scores", [1, 1, 1, m])),
    ])
    opset = field(8, 2, text(1, "") + field(2, 0, 13))
    return field(1, 0, 8) + text(2, "skyrend") + opset + field(7, 2, graph)


def main():
    outputs = {
        os.path.join(OUT, "FairyRewardNet.onnx"): model(),
        os.path.join(OUT, "FairyRewardNet.keys"): ("\n".join(KEYS) + "\n").encode("utf-8"),
    }
    if "--check" in sys.argv[1:]:
        stale = []
        for path, data in outputs.items():
            try:
                with open(path, "rb") as handle:
                    current = handle.read()
            except OSError:
                current = None
            if current != data:
                stale.append(os.path.relpath(path, ROOT))
        if stale:
            sys.stderr.write("out of date (run python3 tools/data/fairy_model.py): %s\n"
                             % ", ".join(stale))
            return 1
        return 0
    os.makedirs(OUT, exist_ok=True)
    for path, data in outputs.items():
        with open(path, "wb") as handle:
            handle.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
