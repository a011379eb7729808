"""RaidFightCollection: the Gorak lord's part bars in a raid fight (a dark frame and a white fill
the fight tints by the part's layer), the bar's highlight while its part is selected, the glow
over enchanted armour, and the card effects' objects: the explosive crate and its bomb, the
spirit-bomb fairy and its bomb, the totem fairy and its totem; the fog puff, the timer dial's half
disc and ring; each Gorak lord's portrait (named after the lord) and the white spotlight the raid
page tints in the lord's colour.

The raid info page's art: each lord's large portrait on its card, bare ("Enemy1Large") or in its
armour ("Enemy1LargeArmor", a steel helmet and shoulder plates), and both in grey once the lord is
beaten ("...Gray"); the sequence strip's grey icon of a beaten lord ("Enemy1Gray"); the card's
target mark ("buttonTarget", a red reticle) and avoid mark ("iconAvoidPart", a crossed-out grey
disc); the bonus rows' icons, one per group of bonus types on a round face of the group's colour,
with a green up or a red down arrow ("RaidEffect-Up-AllDamage" ...), and the enchantment's gem
("iconGorakEnchantment")."""
from .looks import draw_emblem, round_face
from .paint import cut, darken, grey, lighten, mix
from .sheet import Look

NAME = "RaidFightCollection"
INK = (20, 18, 28)


def _frame(c):
    bar = c.rrect((2, 2, 94, 22), 9)
    c.fill(c.grow(bar, 1), INK)
    c.fill(bar, c.vgrad([(0, (58, 54, 70)), (1, (30, 28, 40))]))


def _fill(c):
    bar = c.rrect((4, 4, 92, 20), 7)
    c.fill(bar, c.vgrad([(0, (255, 255, 255)), (1, (196, 196, 204))]))


def _highlight(c):
    outer = c.rrect((1, 1, 95, 23), 10)
    c.fill(cut(outer, c.rrect((4, 4, 92, 20), 7)), (255, 236, 120))


def _glow(c):
    c.fill(c.circle(64, 64, 58), c.rgrad(64, 64, 60, [(0, (255, 170, 230, 200)), (1, (199, 1, 109, 0))]))


def _crate(c):
    box = c.rrect((10, 18, 86, 86), 8)
    c.shadow(box, dy=3, blur=3)
    c.fill(c.grow(box, 2), INK)
    c.fill(box, c.vgrad([(0, (196, 138, 74)), (1, (132, 84, 40))]))
    for y in (34, 52, 70):
        c.fill(c.rect((12, y, 84, y + 3)), (98, 60, 28))
    sign = c.polygon([(48, 30), (66, 64), (30, 64)])
    c.fill(c.grow(sign, 2), INK)
    c.fill(sign, (250, 206, 60))
    c.fill(c.rect((46, 40, 50, 54)), INK)
    c.fill(c.circle(48, 59, 2.5), INK)


def _bomb(colour):
    def draw(c):
        body = c.circle(30, 36, 22)
        c.fill(c.grow(body, 2), INK)
        c.fill(body, c.rgrad(22, 28, 26, [(0, (120, 120, 136)), (1, colour)]))
        c.fill(c.line([(42, 18), (52, 8)], 4), (160, 120, 70))
        c.fill(c.circle(54, 6, 4), (255, 200, 60))
    return draw


def _fairy(wing, body):
    def draw(c):
        for box in ((8, 10, 44, 46), (52, 10, 88, 46)):
            w = c.ellipse(box)
            c.fill(w, (wing[0], wing[1], wing[2], 170))
        torso = c.ellipse((38, 26, 58, 70))
        c.fill(c.grow(torso, 2), INK)
        c.fill(torso, c.vgrad([(0, body), (1, (body[0] // 2, body[1] // 2, body[2] // 2))]))
        head = c.circle(48, 22, 9)
        c.fill(c.grow(head, 2), INK)
        c.fill(head, (250, 224, 196))
    return draw


def _totem(c):
    pole = c.rrect((40, 20, 56, 120), 4)
    c.fill(c.grow(pole, 2), INK)
    c.fill(pole, c.vgrad([(0, (150, 104, 60)), (1, (96, 62, 32))]))
    face = c.rrect((26, 8, 70, 48), 10)
    c.fill(c.grow(face, 2), INK)
    c.fill(face, c.vgrad([(0, (120, 212, 110)), (1, (46, 140, 60))]))
    for x in (38, 58):
        c.fill(c.circle(x, 24, 4), (255, 250, 220))
    c.fill(c.rect((38, 36, 58, 40)), INK)


def _meteor(c):
    tail = c.polygon([(20, 6), (44, 6), (40, 40), (24, 40)])
    c.fill(tail, c.vgrad([(0, (255, 220, 120, 0)), (1, (255, 150, 40, 220))], top=6, bottom=40))
    rock = c.circle(32, 46, 14)
    c.fill(c.grow(rock, 2), INK)
    c.fill(rock, c.rgrad(28, 42, 16, [(0, (255, 190, 90)), (1, (150, 60, 30))]))


def _cloud(c):
    puffs = None
    from .paint import union
    for x, y, r in ((30, 40, 20), (56, 30, 24), (82, 42, 18), (56, 48, 20)):
        puff = c.circle(x, y, r)
        puffs = puff if puffs is None else union(puffs, puff)
    c.fill(c.grow(puffs, 2), INK)
    c.fill(puffs, c.vgrad([(0, (120, 124, 150)), (1, (60, 62, 84))]))
    c.fill(c.polygon([(56, 52), (48, 70), (56, 68), (50, 86), (66, 62), (58, 64), (64, 52)]), (255, 235, 4))


# The lords' colours, as the enemy document gives them.
LORDS = [("EnemyPractice", (150, 150, 160)), ("Enemy1", (127, 178, 74)), ("Enemy2", (74, 143, 178)),
         ("Enemy3", (178, 114, 74)), ("Enemy4", (156, 74, 178)), ("Enemy5", (178, 74, 94)),
         ("Enemy6", (74, 178, 154)), ("Enemy7", (178, 168, 74)), ("Enemy8", (90, 74, 178)),
         ("EnemyGlobalBoss", (217, 74, 43))]


def _portrait(colour, armour=False, beaten=False, horns=0):
    """A Gorak head on a round plate of the lord's colour: horns (each lord's own sweep), brow and
    two red eyes; in its armour a steel helmet over the brow and plates on its shoulders; greyed,
    keeping a hint of its colour, once beaten."""
    def tone(c_):
        return darken(mix(grey(c_), c_, 0.3), 0.15) if beaten else c_

    def draw(c):
        plate = c.circle(64, 64, 60)
        c.fill(c.grow(plate, 2), INK)
        c.fill(plate, c.rgrad(48, 40, 90, [(0, tone(lighten(colour, 0.35))), (1, tone(darken(colour, 0.45)))]))
        for side in (-1, 1):
            tip = (64 + side * (50 - 4 * (horns % 4)), 12 + 5 * (horns // 4))
            horn = c.polygon([(64 + side * 22, 44), tip, (64 + side * 36, 50)])
            c.fill(c.grow(horn, 2), INK)
            c.fill(horn, tone((236, 226, 200)))
        if armour:
            for side in (-1, 1):
                pad = c.ellipse((64 + side * 40 - 22, 96, 64 + side * 40 + 22, 124))
                c.fill(c.grow(pad, 2), INK)
                c.fill(pad, c.vgrad([(0, tone((206, 214, 226))), (1, tone((112, 122, 140)))], 96, 124))
        head = c.ellipse((30, 34, 98, 110))
        c.fill(c.grow(head, 2), INK)
        c.fill(head, c.rgrad(54, 56, 60, [(0, tone((226, 214, 196))), (1, tone((140, 122, 104)))]))
        c.fill(c.rect((38, 58, 90, 64)), tone(darken(colour, 0.5)))
        if armour:
            helmet = c.rrect((32, 30, 96, 62), 14, bottom=False)
            c.fill(c.grow(helmet, 2), INK)
            c.fill(helmet, c.vgrad([(0, tone((220, 228, 238))), (1, tone((118, 128, 148)))], 30, 62))
            c.fill(c.rect((60, 30, 68, 62)), tone((150, 160, 178)))
            for x in (40, 88):
                c.fill(c.circle(x, 54, 2.5), INK)
        for x in (50, 78):
            c.fill(c.circle(x, 72, 6), tone((210, 36, 36)))
        c.fill(c.rrect((46, 90, 82, 98), 3), INK)
    return draw


def _target_mark(c):
    """A red reticle: a ring, four ticks into it and a dot in the middle."""
    c.fill(c.ring(32, 32, 27, 8), INK)
    c.fill(c.ring(32, 32, 25, 4), (232, 58, 48))
    for box in ((30, 2, 34, 18), (30, 46, 34, 62), (2, 30, 18, 34), (46, 30, 62, 34)):
        c.fill(c.grow(c.rect(box), 1), INK)
        c.fill(c.rect(box), (255, 236, 230))
    c.fill(c.circle(32, 32, 5), INK)
    c.fill(c.circle(32, 32, 3), (232, 58, 48))


def _avoid_mark(c):
    """A grey disc crossed out: nothing to aim at."""
    disc = c.circle(32, 32, 27)
    c.fill(c.grow(disc, 2), INK)
    c.fill(disc, c.vgrad([(0, (170, 170, 182)), (1, (104, 104, 118))]))
    bar = c.line([(16, 48), (48, 16)], 8)
    c.fill(c.grow(bar, 2), INK)
    c.fill(bar, (236, 236, 242))


# The bonus rows' groups (the page's table of bonus types), each with its emblem and colour.
EFFECTS = [("AllDamage", "sword", (214, 84, 60)), ("TargetDmg", "cross", (226, 132, 40)),
           ("CardChance", "amulet", (150, 92, 214)), ("AfflictionDmg", "cloud", (92, 168, 84)),
           ("CardDuration", "clock", (62, 140, 214)), ("CardStackCount", "chain_link", (70, 170, 176)),
           ("BurstDmg", "sun", (230, 182, 40)), ("DirectDmg", "person", (196, 74, 128)),
           ("SupportDmg", "shield", (110, 120, 150))]


def _effect(emblem, colour, up):
    def draw(c):
        round_face(c, 30, 32, 26, colour)
        draw_emblem(c, emblem, (14, 16, 46, 48))
        badge = c.circle(50, 50, 12)
        c.fill(c.grow(badge, 2), INK)
        c.fill(badge, (72, 186, 84) if up else (212, 58, 52))
        arrow = ([(50, 42), (58, 52), (53, 52), (53, 58), (47, 58), (47, 52), (42, 52)] if up else
                 [(50, 58), (58, 48), (53, 48), (53, 42), (47, 42), (47, 48), (42, 48)])
        c.fill(c.polygon(arrow), (255, 255, 255))
    return draw


def _enchantment(c):
    """The enchantment's gem: a pink cut stone in its glow."""
    c.fill(c.circle(32, 32, 30), c.rgrad(32, 32, 30, [(0, (255, 170, 230, 190)), (1, (199, 1, 109, 0))]))
    gem = c.polygon([(32, 8), (52, 26), (32, 56), (12, 26)])
    c.fill(c.grow(gem, 2), INK)
    c.fill(gem, c.vgrad([(0, (255, 160, 220)), (1, (176, 20, 110))], 8, 56))
    c.fill(c.polygon([(32, 8), (40, 26), (24, 26)]), (255, 224, 244))


def info_looks():
    out = []
    for i, (name, colour) in enumerate(LORDS):
        out.append(Look(name + "Gray", (128, 128), _portrait(colour, beaten=True, horns=i), ss=2))
        for armour in (False, True):
            large = name + ("LargeArmor" if armour else "Large")
            out.append(Look(large, (128, 128), _portrait(colour, armour, horns=i), ss=2))
            out.append(Look(large + "Gray", (128, 128), _portrait(colour, armour, True, i), ss=2))
    out.append(Look("buttonTarget", (64, 64), _target_mark, ss=2))
    out.append(Look("iconAvoidPart", (64, 64), _avoid_mark, ss=2))
    for group, emblem, colour in EFFECTS:
        for up in (True, False):
            out.append(Look("RaidEffect-%s-%s" % ("Up" if up else "Down", group), (64, 64),
                            _effect(emblem, colour, up), ss=2))
    out.append(Look("iconGorakEnchantment", (64, 64), _enchantment, ss=2))
    return out


def _spotlight(c):
    c.fill(c.circle(64, 64, 62), c.rgrad(64, 64, 62, [(0, (255, 255, 255, 170)), (1, (255, 255, 255, 0))]))


def _fog_puff(c):
    """A soft white cloud, densest at its middle; the fight tints it in the area's fog colour."""
    c.fill(c.ellipse((2, 2, 126, 62)), c.rgrad(64, 32, 62, [(0, (255, 255, 255, 200)), (0.6, (255, 255, 255, 90)),
                                                           (1, (255, 255, 255, 0))]))


def _timer_half(c):
    """The right half of the timer dial's disc, its straight edge on the left (where it turns)."""
    c.fill(c.pie(0, 64, 64, -90, 90), (255, 255, 255))


def _timer_ring(c):
    c.fill(c.ring(68, 68, 67, 8), INK)
    c.fill(c.ring(68, 68, 63, 3), (236, 226, 200))


def _debuff_back(c):
    c.fill(c.circle(32, 32, 31), INK)
    c.fill(c.circle(32, 32, 28), c.vgrad([(0, (70, 64, 86)), (1, (34, 30, 44))]))


def _debuff_ring(c):
    """The ring of an affliction icon's time gone, filled round from the top as it runs."""
    c.fill(c.ring(32, 32, 30, 5), (170, 255, 110))


def _missile(c):
    flame = c.polygon([(26, 40), (38, 40), (32, 62)])
    c.fill(flame, c.vgrad([(0, (255, 230, 120)), (1, (255, 120, 30, 0))], top=40, bottom=62))
    body = c.rrect((24, 8, 40, 42), 8)
    c.fill(c.grow(body, 2), INK)
    c.fill(body, c.vgrad([(0, (236, 236, 244)), (1, (150, 150, 170))]))
    c.fill(c.polygon([(24, 34), (16, 44), (24, 42)]), (220, 60, 50))
    c.fill(c.polygon([(40, 34), (48, 44), (40, 42)]), (220, 60, 50))


def _beam(c):
    c.fill(c.rrect((22, 0, 42, 128), 10), c.vgrad([(0, (200, 230, 255, 0)), (1, (200, 230, 255, 230))]))
    c.fill(c.rrect((28, 0, 36, 128), 4), c.vgrad([(0, (255, 255, 255, 0)), (1, (255, 255, 255))]))
    c.fill(c.circle(32, 116, 10), c.rgrad(32, 116, 12, [(0, (255, 255, 255)), (1, (160, 210, 255, 0))]))


def _shard(c):
    shard = c.polygon([(32, 6), (50, 28), (36, 58), (14, 34)])
    c.fill(c.grow(shard, 2), INK)
    c.fill(shard, c.vgrad([(0, (255, 220, 140)), (1, (200, 110, 40))]))


def _echo(c):
    c.fill(c.circle(32, 32, 30), c.rgrad(32, 32, 30, [(0, (220, 200, 255, 230)), (1, (90, 60, 220, 0))]))
    c.fill(c.polygon([(32, 10), (37, 27), (54, 32), (37, 37), (32, 54), (27, 37), (10, 32), (27, 27)]),
           (255, 255, 255))


def _chain_marker(c):
    c.fill(c.circle(32, 32, 30), c.rgrad(32, 32, 30, [(0, (190, 230, 255, 150)), (1, (80, 140, 255, 0))]))
    c.fill(c.ring(32, 32, 20, 4), (200, 235, 255, 235))
    c.fill(c.polygon([(34, 12), (24, 34), (32, 34), (28, 52), (42, 28), (34, 28), (38, 12)]), (255, 255, 255))


def _chain_link(c):
    # One link of the waving bolt: a bright core in a blue halo, drawn across the whole width so
    # links laid end to end read as one line.
    c.fill(c.rrect((0, 4, 64, 12), 4), c.vgrad([(0, (120, 180, 255, 0)), (0.5, (150, 200, 255, 220)),
                                                   (1, (120, 180, 255, 0))], top=4, bottom=12))
    c.fill(c.rect((0, 7, 64, 9)), (240, 250, 255))


def _chain_spear(c):
    c.fill(c.circle(32, 32, 22), c.rgrad(32, 32, 22, [(0, (220, 240, 255, 230)), (1, (110, 170, 255, 0))]))
    c.fill(c.polygon([(18, 24), (50, 32), (18, 40), (24, 32)]), (255, 255, 255))


def _static_charge(c):
    c.fill(c.circle(48, 48, 44), c.rgrad(48, 48, 44, [(0, (255, 250, 200, 200)), (1, (255, 210, 60, 0))]))
    bolt = c.polygon([(54, 10), (30, 52), (46, 52), (38, 86), (66, 40), (50, 40), (62, 10)])
    c.fill(c.grow(bolt, 2), (255, 200, 40))
    c.fill(bolt, (255, 255, 235))


def _tactics(colour):
    def draw(c):
        c.fill(c.ring(48, 48, 44, 6), (colour[0], colour[1], colour[2], 220))
        c.fill(c.circle(48, 48, 38), c.rgrad(48, 48, 38, [(0, (colour[0], colour[1], colour[2], 140)),
                                                            (1, (colour[0], colour[1], colour[2], 0))]))
    return draw



# The Gorak lord's body, one picture per shape and layer, drawn in greys: the fight tints each
# by its layer (bone, the lord's colour, steel), so one set serves every lord. Shapes: the head,
# the chest, a limb segment and an eye; layers: the skeleton, the body and the armour.
LIGHT, MID, DARK = (250, 250, 250), (196, 196, 196), (120, 120, 120)


def _shaded(c, mask, top, bottom):
    c.fill(c.grow(mask, 2), INK)
    c.fill(mask, c.vgrad([(0, LIGHT), (0.45, top), (1, bottom)]))


def _lord_head(layer):
    def draw(c):
        if layer == "Bone":
            skull = c.ellipse((20, 10, 108, 100))
            _shaded(c, skull, MID, DARK)
            jaw = c.rrect((38, 86, 90, 118), 10)
            _shaded(c, jaw, MID, DARK)
            for x in (44, 84):
                c.fill(c.ellipse((x - 14, 42, x + 14, 70)), INK)
            c.fill(c.polygon([(64, 72), (58, 84), (70, 84)]), INK)
            for x in range(46, 86, 8):
                c.fill(c.rect((x, 94, x + 5, 104)), INK)
        elif layer == "Flesh":
            for side in (-1, 1):
                horn = c.polygon([(64 + side * 22, 30), (64 + side * 56, 2), (64 + side * 38, 40)])
                _shaded(c, horn, MID, DARK)
            head = c.ellipse((14, 16, 114, 122))
            _shaded(c, head, MID, DARK)
            c.fill(c.rrect((28, 50, 100, 60), 5), DARK)
            for x in (46, 82):
                c.fill(c.circle(x, 70, 7), INK)
            c.fill(c.rrect((44, 94, 84, 102), 4), INK)
        else:
            helmet = c.rrect((10, 6, 118, 110), 40, bottom=False)
            _shaded(c, helmet, MID, DARK)
            c.fill(c.rect((58, 6, 70, 110)), MID)
            c.fill(c.rrect((26, 58, 102, 70), 5), INK)
            for x in (22, 106):
                for y in (30, 90):
                    c.fill(c.circle(x, y, 4), DARK)
    return draw


def _lord_chest(layer):
    def draw(c):
        if layer == "Bone":
            c.fill(c.grow(c.rect((58, 4, 70, 124)), 2), INK)
            c.fill(c.rect((58, 4, 70, 124)), MID)
            for i in range(5):
                y = 18 + i * 22
                rib = c.line([(62, y), (28 + i * 2, y + 10), (22 + i * 3, y + 20)], 7)
                rib = rib if i % 2 == 0 else rib
                _shaded(c, rib, MID, DARK)
                rib = c.line([(66, y), (100 - i * 2, y + 10), (106 - i * 3, y + 20)], 7)
                _shaded(c, rib, MID, DARK)
        elif layer == "Flesh":
            torso = c.rrect((6, 4, 122, 124), 34)
            _shaded(c, torso, MID, DARK)
            for side in (-1, 1):
                c.fill(c.ellipse((64 + side * 30 - 26, 18, 64 + side * 30 + 26, 58)), MID)
            c.fill(c.rect((62, 20, 66, 116)), DARK)
            for y in (70, 88, 106):
                c.fill(c.rect((44, y, 84, y + 3)), DARK)
        else:
            plate = c.rrect((4, 2, 124, 126), 26)
            _shaded(c, plate, MID, DARK)
            c.fill(c.polygon([(64, 8), (72, 64), (64, 120), (56, 64)]), LIGHT)
            for y in (42, 84):
                c.fill(c.rect((10, y, 118, y + 5)), DARK)
            for x in (16, 112):
                for y in (16, 112):
                    c.fill(c.circle(x, y, 4), DARK)
    return draw


def _lord_limb(layer):
    def draw(c):
        if layer == "Bone":
            shaft = c.rrect((24, 14, 40, 114), 7)
            _shaded(c, shaft, MID, DARK)
            for y in (14, 114):
                for x in (22, 42):
                    knob = c.circle(x, y, 9)
                    _shaded(c, knob, MID, DARK)
        elif layer == "Flesh":
            limb = c.rrect((6, 4, 58, 124), 24)
            _shaded(c, limb, MID, DARK)
            c.fill(c.ellipse((14, 18, 50, 66)), MID)
            c.fill(c.rect((30, 70, 34, 116)), DARK)
        else:
            for top, bottom in ((4, 44), (44, 84), (84, 124)):
                band = c.rrect((3, top, 61, bottom), 10)
                _shaded(c, band, MID, DARK)
                c.fill(c.rect((8, bottom - 6, 56, bottom - 3)), DARK)
    return draw


def _lord_eye(c):
    eye = c.circle(32, 32, 26)
    c.fill(c.grow(eye, 2), INK)
    c.fill(eye, c.rgrad(26, 26, 30, [(0, (255, 236, 200)), (0.4, (255, 70, 40)), (1, (150, 10, 10))]))


def lord_looks():
    out = [Look("GorakEye", (64, 64), _lord_eye, ss=2)]
    for layer in ("Bone", "Flesh", "Plate"):
        out.append(Look("Gorak%sHead" % layer, (128, 128), _lord_head(layer), ss=2))
        out.append(Look("Gorak%sChest" % layer, (128, 128), _lord_chest(layer), ss=2))
        out.append(Look("Gorak%sLimb" % layer, (64, 128), _lord_limb(layer), ss=2))
    return out

def looks():
    return [Look(name, (128, 128), _portrait(colour, horns=i), ss=2) for i, (name, colour) in enumerate(LORDS)] + lord_looks() + [
        Look("RaidGorakSpotlight", (128, 128), _spotlight, ss=2),
        Look("RaidPartHealthBarBG", (96, 24), _frame, border=10, ss=2),
        Look("RaidPartHealthBarFill", (96, 24), _fill, border=8, ss=2),
        Look("RaidPartHighlight", (96, 24), _highlight, border=10, ss=2),
        Look("RaidEnchantedArmorGlow", (128, 128), _glow, ss=2),
        Look("RaidExplosiveCrate", (96, 96), _crate, ss=2),
        Look("RaidCrateBomb", (64, 64), _bomb((40, 40, 52)), ss=2),
        Look("RaidSpiritBombFairy", (96, 80), _fairy((170, 210, 255), (110, 90, 220)), ss=2),
        Look("RaidSpiritBomb", (64, 64), _bomb((70, 40, 120)), ss=2),
        Look("RaidTotemFairy", (96, 80), _fairy((200, 255, 190), (60, 170, 80)), ss=2),
        Look("RaidFairyTotem", (96, 128), _totem, ss=2),
        Look("RaidMeteor", (64, 64), _meteor, ss=2),
        Look("RaidStormCloud", (112, 96), _cloud, ss=2),
        Look("RaidFogPuff", (128, 64), _fog_puff, ss=2),
        Look("RaidTimerHalf", (64, 128), _timer_half, pivot=(0, 0.5), ss=2),
        Look("RaidTimerRing", (136, 136), _timer_ring, ss=2),
        Look("RaidDebuffIconBack", (64, 64), _debuff_back, ss=2),
        Look("RaidDebuffRing", (64, 64), _debuff_ring, ss=2),
        Look("RaidMissile", (64, 64), _missile, ss=2),
        Look("RaidMoonBeam", (64, 128), _beam, ss=2),
        Look("RaidRicochet", (64, 64), _shard, ss=2),
        Look("RaidAstralEcho", (64, 64), _echo, ss=2),
        Look("RaidTeamTactics", (96, 96), _tactics((120, 200, 255)), ss=2),
        Look("RaidTeamTacticsBurst", (96, 96), _tactics((255, 210, 90)), ss=2),
        Look("RaidChainMarker", (64, 64), _chain_marker, ss=2),
        Look("RaidChainLink", (64, 16), _chain_link, ss=2),
        Look("RaidChainSpear", (64, 64), _chain_spear, ss=2),
        Look("RaidStaticCharge", (96, 96), _static_charge, ss=2),
    ] + info_looks()
