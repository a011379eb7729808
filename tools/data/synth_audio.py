#!/usr/bin/env python3
"""Synthesises the game's sounds and music from oscillators, noise and envelopes.

Usage: synth_audio.py --out DIR [--seed N]   writes DIR/sounds/<SoundEnum name>.wav (one per sound
                                              but "none") and DIR/music/<track>.wav
       synth_audio.py --check DIR            checks that every clip decodes, is audible, differs
                                              from every other and that music loops seamlessly

Everything is drawn from a seeded generator, so one seed always gives the same files. 16-bit
mono PCM at 22050 Hz. The music is one phrase rendered circularly (tails wrap to its start) and
repeated, so the file's end runs into its start without a click.
"""
import argparse
import hashlib
import math
import os
import random
import struct
import sys
import wave

RATE = 22050

# The order and names of the game's SoundEnum, letter for letter (presentation/audio/AudioTypes.h).
SOUNDS = """none TapButton1 TapButton2 CollectCoin CollectCoin2 Hit1 Hit2 BossSpawned BossDeath
Swing MonsterNoise1 MonsterNoise2 MonsterNoise3 MonsterNoise4 MonsterNoise5 Slice3 Unavailable
HalfMonsterSlash ChargeAttack ArrowLaunch MagicLaunch MonsterDeath BladeSlice1 BladeSlice2
BladeSlice3 MagicSlice1 MagicSlice2 MagicSlice3 MonsterTapHit BurstCharge HeroSlash FairyTap
HeroSpawn HeroLevelUp CollectRelic Upgrade ActiveSkillActivated DiamondSound Fart Bark
soundPrestige RewardSoundBG RewardExplosion Sparkle HelperGrowQTE HelperShrinkQTE LightningAttack
BladeSlice4 BladeSlice5 HeavenlyStrike1 HeavenlyStrike2 ChestOpen ClanShipEnter CrateLaunch
ClanCrateOpen FairyTap2 HeavyChestImpact BigCoin FireSwordStart FireSwordLoop FireSwordSwipe
ManaRegen Doom MakeItRain PetChirp2 PetTapQTEComplete PetQTEMashFinisher ElectricLoop
ElectricStart PetFlyUpQTE ClanShipLoop SwordClink CymbalRoll IntroRainLoop Intro Shing LowBoom
FairyEnter DualPetEnter ThunderVolleyImpact ThunderVolleyShot MagnumOpusActivation SoulSummon
SealSuction MetalTing DrumRoll""".split()
MUSIC = ["MainMusic", "ClanDungeonMusic", "CTMainMusic"]
MUSIC_MIN_SECONDS = 60


def rng_for(name, seed):
    digest = hashlib.sha256(f"{seed}:{name}".encode()).digest()
    return random.Random(int.from_bytes(digest[:8], "little"))


def env_exp(t, decay):
    return math.exp(-t * decay)


def render(seconds, fn):
    n = max(1, int(seconds * RATE))
    return [fn(i / RATE, i) for i in range(n)]


class Noise:
    def __init__(self, r):
        self.r = r
        self.low = 0.0

    def white(self):
        return self.r.uniform(-1, 1)

    def lowpassed(self, amount):
        self.low += amount * (self.white() - self.low)
        return self.low


def bell(r):
    base = r.uniform(700, 1800)
    partials = [(1, 1.0), (2.01, 0.5), (3.02, 0.3), (4.7, 0.15)]
    decay = r.uniform(5, 9)
    return render(r.uniform(0.35, 0.7), lambda t, i: env_exp(t, decay) * sum(
        a * math.sin(2 * math.pi * base * m * t) for m, a in partials) * 0.5)


def swish(r):
    noise = Noise(r)
    cut = r.uniform(0.15, 0.5)
    length = r.uniform(0.18, 0.35)
    tone = r.uniform(300, 900)

    def f(t, i):
        shape = math.sin(math.pi * min(1.0, t / length))
        return shape * (0.7 * noise.lowpassed(cut) + 0.2 * math.sin(2 * math.pi * tone * (1 - t) * t))
    return render(length, f)


def hit(r):
    noise = Noise(r)
    start = r.uniform(150, 320)
    decay = r.uniform(14, 24)

    def f(t, i):
        freq = start * (1 - 0.6 * min(1.0, t * 6))
        return env_exp(t, decay) * (0.6 * math.sin(2 * math.pi * freq * t) + 0.5 * noise.white())
    return render(r.uniform(0.15, 0.3), f)


def growl(r):
    base = r.uniform(70, 160)
    vib = r.uniform(4, 9)
    length = r.uniform(0.4, 0.8)

    def f(t, i):
        freq = base * (1 + 0.08 * math.sin(2 * math.pi * vib * t))
        saw = 2 * ((freq * t) % 1.0) - 1
        return math.sin(math.pi * min(1.0, t / length)) * saw * 0.5
    return render(length, f)


def boom(r):
    noise = Noise(r)
    start = r.uniform(60, 110)
    decay = r.uniform(3, 6)

    def f(t, i):
        freq = start * math.exp(-t * 2)
        return env_exp(t, decay) * (0.8 * math.sin(2 * math.pi * freq * t) +
                                    0.4 * noise.lowpassed(0.08))
    return render(r.uniform(0.7, 1.3), f)


def blip(r):
    freq = r.uniform(500, 1400)
    length = r.uniform(0.05, 0.12)
    square = r.random() < 0.5

    def f(t, i):
        s = math.sin(2 * math.pi * freq * t)
        if square:
            s = 1.0 if s >= 0 else -1.0
        return env_exp(t, 30) * s * 0.4
    return render(length, f)


def arpeggio(r):
    root = r.uniform(260, 440)
    steps = r.choice([[0, 4, 7, 12], [0, 3, 7, 10, 12], [0, 5, 7, 12, 17], [0, 7, 12, 16, 19]])
    note = r.uniform(0.06, 0.11)

    def f(t, i):
        k = min(len(steps) - 1, int(t / note))
        freq = root * 2 ** (steps[k] / 12)
        local = t - k * note
        return env_exp(local, 8) * (math.sin(2 * math.pi * freq * t) +
                                    0.3 * math.sin(4 * math.pi * freq * t)) * 0.4
    return render(note * len(steps) + 0.3, f)


def roll(r):
    noise = Noise(r)
    rate = r.uniform(14, 24)
    length = r.uniform(0.9, 1.5)

    def f(t, i):
        local = (t * rate) % 1.0
        swell = 0.3 + 0.7 * min(1.0, t / length)
        return swell * env_exp(local / rate, 40) * noise.white() * 0.6
    return render(length, f)


def loop(r):
    # A whole number of cycles of every part, so the clip loops cleanly.
    seconds = 2.0
    cycles = [r.randint(80, 220), r.randint(3, 9)]
    noise_amount = r.uniform(0.1, 0.5)
    noise = Noise(r)
    n = int(seconds * RATE)
    blend = RATE // 20
    raw = [noise.lowpassed(0.2) for _ in range(n + blend)]
    # The grain's tail fades into its start, so the last sample runs on into the first.
    grain = raw[:n]
    for i in range(blend):
        a = i / blend
        grain[i] = raw[i] * a + raw[n + i] * (1 - a)

    def f(t, i):
        carrier = math.sin(2 * math.pi * cycles[0] * t / seconds)
        wobble = 0.5 + 0.5 * math.sin(2 * math.pi * cycles[1] * t / seconds)
        return 0.35 * carrier * wobble + noise_amount * grain[i]
    return render(seconds, f)


def zap(r):
    noise = Noise(r)
    start = r.uniform(1200, 2400)
    length = r.uniform(0.25, 0.5)

    def f(t, i):
        freq = start * (1 - 0.8 * t / length)
        crackle = noise.white() if r.random() < 0.3 else 0.0
        return env_exp(t, 6) * (0.5 * math.sin(2 * math.pi * freq * t) + 0.3 * crackle)
    return render(length, f)


RECIPES = [
    (("Coin", "Diamond", "Sparkle", "Relic", "Ting", "Shing", "Clink", "BigCoin"), bell),
    (("Loop",), loop),
    (("Roll",), roll),
    (("Boom", "Impact", "Doom", "Explosion", "Spawned", "BossDeath", "Enter", "Launch"), boom),
    (("Lightning", "Electric", "Thunder", "Zap"), zap),
    (("Slice", "Slash", "Swing", "Swipe", "Arrow", "Sword"), swish),
    (("Hit", "Charge", "Burst", "Suction"), hit),
    (("Monster", "Bark", "Fart", "Death", "Chirp"), growl),
    (("Tap", "Button", "Unavailable"), blip),
    (("Magic", "Heavenly", "Prestige", "Reward", "Upgrade", "LevelUp", "Summon", "Fairy",
      "Skill", "Mana", "Rain", "QTE", "Intro", "Opus", "Chest", "Crate", "Start", "Spawn"),
     arpeggio),
]


def recipe_for(name):
    for words, fn in RECIPES:
        if any(w in name for w in words):
            return fn
    return blip


def normalise(samples, peak=0.8):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def fade_edges(samples):
    # A few milliseconds of fade in and out: no click at a one-shot's start or end.
    n = min(len(samples) // 4, RATE // 200)
    for i in range(n):
        samples[i] *= i / n
        samples[-1 - i] *= i / n
    return samples


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def synth_sound(name, seed):
    r = rng_for(name, seed)
    samples = normalise(recipe_for(name)(r))
    if "Loop" not in name:
        samples = fade_edges(samples)
    return samples


# ---- music ------------------------------------------------------------------------------------

TRACKS = {
    # tempo, root (Hz), chord degrees per bar, brightness
    "MainMusic": (112, 196.0, [[0, 4, 7], [9, 12, 16], [5, 9, 12], [7, 11, 14]], 0.35),
    "ClanDungeonMusic": (92, 146.8, [[0, 3, 7], [8, 12, 15], [5, 8, 12], [7, 10, 14]], 0.2),
    "CTMainMusic": (128, 220.0, [[0, 4, 7], [5, 9, 12], [2, 5, 9], [7, 11, 14]], 0.45),
}


def synth_music(name, seed):
    tempo, root, chords, bright = TRACKS[name]
    r = rng_for(name, seed)
    beat = 60.0 / tempo
    bars = len(chords) * 2
    phrase_beats = bars * 4
    n = int(round(phrase_beats * beat * RATE))
    buf = [0.0] * n

    def add_note(start, length, freq, amp, decay, harmonics):
        first = int(start * RATE)
        count = int(length * RATE)
        for k in range(count):
            t = k / RATE
            e = env_exp(t, decay) * min(1.0, t * 200)
            s = sum(h_amp * math.sin(2 * math.pi * freq * h * t) for h, h_amp in harmonics)
            buf[(first + k) % n] += amp * e * s  # tails wrap round to the phrase's start

    pattern = [r.randrange(3) for _ in range(8)]
    for bar in range(bars):
        chord = chords[bar % len(chords)]
        t0 = bar * 4 * beat
        add_note(t0, 4 * beat, root / 2 * 2 ** (chord[0] / 12), 0.35, 0.7, [(1, 1.0), (2, 0.3)])
        for step in range(8):
            degree = chord[pattern[(step + bar) % 8]]
            octave = 2 if step % 4 == 3 else 1
            add_note(t0 + step * beat / 2, beat, root * octave * 2 ** (degree / 12), 0.18, 5,
                     [(1, 1.0), (2, bright), (3, bright / 2)])
        if bar % 2 == 1:
            add_note(t0 + 3 * beat, beat, root * 2 * 2 ** (chord[2] / 12), 0.1, 3, [(1, 1.0)])
    phrase = normalise(buf, 0.6)
    repeats = max(1, math.ceil(MUSIC_MIN_SECONDS * RATE / len(phrase)))
    return phrase * repeats


# ---- check ------------------------------------------------------------------------------------

def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise ValueError(f"{path}: not 16-bit mono")
        frames = w.readframes(w.getnframes())
        rate = w.getframerate()
    count = len(frames) // 2
    return rate, [v / 32767 for v in struct.unpack(f"<{count}h", frames)]


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / max(1, len(samples)))


def check(folder):
    faults = []
    digests = {}
    for name in SOUNDS[1:] + ["music/" + m for m in MUSIC]:
        path = os.path.join(folder, (name if name.startswith("music/") else "sounds/" + name) +
                            ".wav")
        try:
            rate, samples = read_wav(path)
        except (OSError, ValueError, wave.Error, struct.error) as error:
            faults.append(f"{name}: does not decode ({error})")
            continue
        if rms(samples) < 0.02:
            faults.append(f"{name}: not audible")
        digest = hashlib.sha256(struct.pack(f"<{len(samples)}f", *samples)).hexdigest()
        if digest in digests:
            faults.append(f"{name}: the same as {digests[digest]}")
        digests[digest] = name
        if name.startswith("music/"):
            if len(samples) < MUSIC_MIN_SECONDS * rate:
                faults.append(f"{name}: shorter than {MUSIC_MIN_SECONDS} s")
            # Seamless: the jump from the last sample to the first is no bigger than the
            # largest step inside the file.
            largest = max(abs(b - a) for a, b in zip(samples, samples[1:]))
            if abs(samples[0] - samples[-1]) > largest + 1e-6:
                faults.append(f"{name}: clicks where it loops")
    for fault in faults:
        print(fault)
    print(f"{len(digests)} clips checked, {len(faults)} faults")
    return 1 if faults else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out")
    parser.add_argument("--check")
    parser.add_argument("--seed", type=int, default=19)
    args = parser.parse_args()
    if args.check:
        return check(args.check)
    if not args.out:
        parser.error("--out or --check is needed")
    for name in SOUNDS[1:]:
        write_wav(os.path.join(args.out, "sounds", name + ".wav"), synth_sound(name, args.seed))
    for name in MUSIC:
        write_wav(os.path.join(args.out, "music", name + ".wav"), synth_music(name, args.seed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
