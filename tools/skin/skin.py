#!/usr/bin/env python3
"""Makes the skin of QvPanel and QvTrayicon from design.py: the window bitmaps and outlines ("RGN"
region data), the button pictures, the application icon and the overclock clips.

    skin.py OUTDIR [--preview FILE.png] [--draft]
    skin.py --list          (the names of the files it makes, one a line)

Every outline is checked before anything is written: its rectangle count and bounding box, the
region layout ExtCreateRegion takes, that it carries every control of its form, and that a closed
panel lies wholly behind the main window. Any failure ends with a message and exit code 1;
--draft, for working on the design, reports the failures and writes the files all the same."""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import design  # noqa: E402
import formats  # noqa: E402
import region  # noqa: E402
from paint import (Arc, Box, Canvas, Circle, Segment, brushed, clamp, crop, mix, over,  # noqa: E402
                   smooth, text_width)

# ---- Outlines ----

def mask_of(form):
    w, h = form.size
    inside = form.outline.inside
    return [[inside(x, y) for x in range(w)] for y in range(h)]


def check_form(form, mask, rects, main_mask):
    problems = []
    if len(rects) != form.rects:
        problems.append("%d rectangles, want %d" % (len(rects), form.rects))
    if region.bounding_box(rects) != form.bbox:
        problems.append("bounding box %r, want %r" % (region.bounding_box(rects), form.bbox))
    try:
        region.check_layout(rects)
    except region.RegionError as e:
        problems.append(str(e))
    l, t, r, b = form.bbox
    for name, (x0, y0, x1, y1) in form.controls.items():
        # A control reaching past the window's edge is carried as far as the window goes.
        clipped = (max(x0, l), max(y0, t), min(x1, r), min(y1, b))
        if not region.covers(mask, clipped):
            problems.append("outline does not carry %s %r" % (name, (x0, y0, x1, y1)))
    if form.home is not None:
        dx, dy = form.home
        for y, row in enumerate(mask):
            for x, inside in enumerate(row):
                if inside and not main_mask[y + dy][x + dx]:
                    problems.append("closed panel shows beside the main window at (%d, %d)"
                                    % (x + dx, y + dy))
                    break
            else:
                continue
            break
    return problems


# ---- Plates ----

def plate(form, mask, seed):
    """The window's metal: brushed steel with a bevelled rim and a lit line just inside the edge
    of the plate; the fins are brighter rounded bars."""
    w, h = form.size
    c = Canvas(w, h, (0.05, 0.05, 0.06))
    body, outline = form.body, form.outline
    metal = brushed(seed, design.STEEL)
    fin_metal = brushed(seed + 100, design.FIN, streak=0.02)
    hgt, col, emit, shine = c.height, c.col, c.emit, c.shine
    for y in range(h):
        tint = 0.03 * (1 - 2 * y / h)
        for x in range(w):
            if not mask[y][x]:
                continue
            i = y * w + x
            d = -body.sd(x + 0.5, y + 0.5)
            if d < 0:
                # A fin: a rounded bar standing out of the plate's side.
                m = fin_metal(x, y)
                col[i] = [m[0] + tint, m[1] + tint, m[2] + tint]
                hgt[i] = 2.8 * smooth(-outline.sd(x + 0.5, y + 0.5) / 2.0)
                shine[i] = 1.4
                continue
            m = metal(x, y)
            col[i] = [m[0] + tint, m[1] + tint, m[2] + tint]
            hgt[i] = 5.0 * smooth(d / 6.0) + 1.2 * smooth((d - 7) / 2.0)
            # The lit edge, brighter where the light falls on it.
            line = math.exp(-((d - 2.2) ** 2) / 0.9)
            if line > 0.01:
                facing = 0.55 + 0.45 * clamp(1 - (x / w + y / h))
                for k in range(3):
                    emit[i][k] += design.EDGE[k] * line * 0.55 * facing
    return c


# What design.py puts on a plate: one painter per kind of part.

def screen(c, shape):
    """A read-out glass sunk into the plate, with a faint reflection across its top."""
    c.fill(shape.grow(-1.5), design.GLASS, shine=0.35)
    c.raise_(shape, -3.0, 2.0)
    x0, y0, x1, y1 = shape.bounds
    c.glow(Box(x0 + 6, y0 + 4, x1 - 6, y0 + 5, 0.5), (0.05, 0.10, 0.13), 4, 0.6)


def title(c, text, cx, y):
    """A dot-matrix name plate."""
    half = text_width(text)
    c.raise_(Box(cx - half - 8, y - 4, cx + half + 8, y + 18, 6), -1.2, 1.5)
    c.fill(Box(cx - half - 6, y - 2, cx + half + 6, y + 16, 5), (0.05, 0.07, 0.09), shine=0.3)
    c.dot_text(text, cx, y + 0.5, design.EDGE)


def caption(c, text, cx, y):
    """Engraved into the metal."""
    c.text(text, round(cx - text_width(text) / 2), y, design.ENGRAVE, engrave=0.7)


def legend(c, text, cx, y):
    """Lit from behind a screen."""
    c.text(text, round(cx - text_width(text) / 2), y, design.LEGEND, emit=0.25)


def recess(c, shape):
    c.raise_(shape, -2.0, 2.0)
    c.fill(shape.grow(-1.0), (0.08, 0.09, 0.10))


def bezel(c, shape):
    ring = shape - shape.grow(-2.0)
    c.raise_(ring, 1.2, 1.0)
    c.fill(ring, (0.22, 0.25, 0.28), shine=1.5)


def rule(c, x0, y0, x1, y1):
    c.fill(Segment(x0 + 0.5, y0, x1 + 0.5, y1, 0.5), (0.08, 0.16, 0.20), 0.8)


def socket(c, x, y):
    """Where a round button sits."""
    c.raise_(Circle(x, y, 15.2), -2.2, 2.0)
    c.fill(Circle(x, y, 13.5), (0.06, 0.07, 0.08))


def keypad(c, x, y):
    """Where a 35 x 35 key sits."""
    c.raise_(Box(x - 2, y - 2, x + 37, y + 37, 9), -2.0, 1.8)
    c.fill(Box(x, y, x + 35, y + 35, 8), (0.06, 0.07, 0.08))


def vents(c, x, y, n, length):
    for k in range(n):
        slot = Box(x, y + k * 9, x + length, y + k * 9 + 4, 2)
        c.raise_(slot, -2.5, 1.2)
        c.fill(slot.grow(-0.8), (0.02, 0.02, 0.03))


def rivet(c, x, y):
    c.fill(Circle(x, y, 3.2), (0.30, 0.32, 0.35), shine=2.0)
    c.dome(x, y, 3.4, 2.2)


def emblem(c, shape):
    """An outline engraved and faintly lit."""
    c.raise_(shape - shape.grow(-2.2), -1.6, 1.0)
    c.glow(shape - shape.grow(-1.2), design.EDGE, 3.0, 0.35)


def fan(c, x, y, r):
    """A fan grille: a round opening with three rings and four spokes over it."""
    c.raise_(Circle(x, y, r), -2.5, 2.0)
    c.fill(Circle(x, y, r - 1.5), (0.03, 0.035, 0.04))
    wires = [Circle(x, y, r * k / 4 + 1.0) - Circle(x, y, r * k / 4 - 1.0) for k in (1, 2, 3)]
    for a in range(0, 180, 45):
        dx, dy = math.cos(math.radians(a)) * (r - 2), math.sin(math.radians(a)) * (r - 2)
        wires.append(Segment(x - dx, y - dy, x + dx, y + dy, 1.1))
    for wire in wires:
        c.fill(wire, (0.22, 0.24, 0.27), shine=1.2)
        c.raise_(wire, 1.2, 0.8)
    c.fill(Circle(x, y, 5), (0.28, 0.30, 0.33), shine=1.5)
    c.dome(x, y, 5, 2.0)


PARTS = {"screen": screen, "title": title, "caption": caption, "legend": legend, "recess": recess,
         "bezel": bezel, "rule": rule, "socket": socket, "keypad": keypad, "vents": vents,
         "rivet": rivet, "emblem": emblem, "fan": fan}


def skin_of(form, mask, seed):
    c = plate(form, mask, seed)
    for kind, *args in form.parts:
        PARTS[kind](c, *args)
    rows = c.shade()
    # Outside the outline nothing is shown; keep it black so a preview shows the cut.
    for y, row in enumerate(mask):
        for x, inside in enumerate(row):
            if not inside:
                rows[y][x] = (0, 0, 0)
    return rows


# ---- Button pictures ----

def cap_picture(bg, cap, glyph, state, lit=design.EDGE):
    """A button cap drawn over its own patch of the skin. state: up (raised, lit glyph), down
    (pressed in, glowing amber glyph), disable (flat and dark)."""
    h, w = len(bg), len(bg[0])
    c = Canvas(w, h, (0.22, 0.24, 0.27))
    face = {"up": (0.23, 0.25, 0.28), "down": (0.12, 0.13, 0.15), "disable": (0.15, 0.155, 0.16)}
    c.fill(cap, face[state], shine={"up": 1.2, "down": 0.6, "disable": 0.15}[state])
    lift = {"up": 3.0, "down": -0.6, "disable": 0.8}[state]
    c.raise_(cap, lift, 2.5)
    if state == "up":
        c.fill(glyph, mix(lit, (1, 1, 1), 0.25), shine=0.2)
        c.glow(glyph, lit, 2.0, 0.35)
        c.glow(cap - cap.grow(-1.0), lit, 1.2, 0.25)
    elif state == "down":
        c.fill(glyph, mix(design.PRESSED, (1, 1, 1), 0.2), shine=0.2)
        c.glow(glyph, design.PRESSED, 2.6, 0.55)
        c.glow(cap - cap.grow(-1.0), design.PRESSED, 1.5, 0.45)
    else:
        c.fill(glyph, design.DEAD, shine=0.0)
        c.raise_(glyph, -0.5, 0.5)
    out = [list(r) for r in bg]
    if state == "up":   # the raised cap's shadow on its socket, deeper to the bottom right
        for y, row in enumerate(out):
            for x, p in enumerate(row):
                d = cap.sd(x + 0.5, y + 0.5)
                if 0 < d < 4:
                    k = (0.45 if x + y > (w + h) / 2 - 6 else 0.2) * (1 - d / 4)
                    row[x] = tuple(int(v * (1 - k)) for v in p)
    return blend(out, c.shade(), cap)


def led_picture(bg, colour, lit):
    """One position of the switch: a lens in a bright bezel, glowing when lit."""
    h, w = len(bg), len(bg[0])
    c = Canvas(w, h, (0.2, 0.2, 0.2))
    lens = Circle(w / 2, h / 2, 6.2)
    bezel = Circle(w / 2, h / 2, 8.2)
    c.fill(bezel - lens, (0.30, 0.32, 0.35), shine=1.5)
    c.raise_(bezel - lens, 1.5, 1.0)
    if lit:
        c.fill(lens, mix(colour, (1, 1, 1), 0.25), shine=0.8)
        c.glow(lens, colour, 3.0, 0.6)
        c.fill(Circle(w / 2 - 2, h / 2 - 2, 1.6), (1, 1, 1), 0.7)
    else:
        c.fill(lens, mix(colour, (0, 0, 0), 0.85), shine=0.8)
        c.fill(Circle(w / 2 - 2, h / 2 - 2, 1.3), (0.5, 0.5, 0.5), 0.35)
    c.dome(w / 2, h / 2, 6.2, 1.5)
    return blend(bg, c.shade(), bezel)


def blend(bg, top, shape):
    """top over bg, wherever shape is (anti-aliased at its edge)."""
    out = [list(r) for r in bg]
    for y, row in enumerate(out):
        for x, p in enumerate(row):
            a = clamp(0.5 - shape.sd(x + 0.5, y + 0.5))
            if a > 0:
                row[x] = tuple(int(u + (v - u) * a + 0.5) for u, v in zip(p, top[y][x]))
    return out


def button_pictures(skins):
    pictures = {}
    for name, form, control, kind, glyph in design.BUTTONS:
        x0, y0, x1, y1 = form.controls[control]
        w, h = x1 - x0, y1 - y0
        bg = crop(skins[form.name], x0, y0, w, h)
        if kind == "round":
            cap = Circle(w / 2, h / 2, 11.6)
        else:
            cap = Box(2.5, 2.5, w - 2.5, h - 2.5, 5 if h < 30 else 7)
        for state in ("up", "down", "disable"):
            pictures["%s_%s" % (name, state)] = cap_picture(bg, cap, glyph, state)
    for name, control, colour, lit in design.SWITCHES:
        x0, y0, x1, y1 = design.VOLTAGE.controls[control]
        bg = crop(skins["voltage"], x0, y0, x1 - x0, y1 - y0)
        pictures[name] = led_picture(bg, colour, lit)
    return pictures


# ---- Icon ----

def icon_rgba(size):
    """The application icon: a dark rounded tile with a lit rim and the gauge needle."""
    s = size / 32.0
    tile = Box(1 * s, 1 * s, 31 * s, 31 * s, 7 * s)
    c = Canvas(size, size, (0.16, 0.18, 0.21))
    c.fill(tile, (0.16, 0.18, 0.21), shine=1.0)
    c.raise_(tile, 3.0 * s, 2.5 * s)
    arc_w = max(1.2 * s, 0.9)
    c.fill(Arc(16 * s, 19 * s, 10 * s, arc_w, 270, 90), design.EDGE)
    c.fill(Arc(16 * s, 19 * s, 10 * s, arc_w, 45, 90), design.PRESSED)
    c.fill(Segment(16 * s, 19 * s, 23 * s, 11 * s, max(1.5 * s, 0.9)), (1.0, 0.85, 0.6))
    c.fill(Circle(16 * s, 19 * s, 2.6 * s), (0.55, 0.6, 0.65), shine=2.0)
    c.glow(tile - tile.grow(-1.2 * s), design.EDGE, 1.5 * s, 0.6)
    rows = c.shade()
    out = []
    for y in range(size):
        row = []
        for x in range(size):
            a = clamp(0.5 - tile.sd(x + 0.5, y + 0.5))
            row.append(rows[y][x] + (int(a * 255 + 0.5),))
        out.append(row)
    return out


# ---- Clips ----

def clip_frames(level, swing, colour, pulses, flicker, seed):
    """An LED bar of 20 segments rising with the overclock, and a trace scrolling above it that
    runs faster and wilder as it gets hotter. Seamless over the loop."""
    w, h = design.CLIP_SIZE
    n = design.CLIP_FRAMES
    rnd = random.Random(seed)
    jitter = [rnd.random() for _ in range(n)]
    # A dark screen with a faint grid over the trace.
    base = [[(10, 20, 26) if x % 12 == 0 or (y % 8 == 0 and y < 20) else (4, 8, 11)
             for x in range(w)] for y in range(h)]
    segments, seg_w, gap = 20, 4, 1
    x_start = (w - (segments * (seg_w + gap) - gap)) // 2
    frames = []
    for f in range(n):
        t = f / n
        rows = [list(r) for r in base]
        lvl = (level + swing * math.sin(2 * math.pi * t * pulses / 2)
               + flicker * 0.08 * (jitter[f] - 0.5))
        lit = int(round(clamp(lvl) * segments))
        for s in range(segments):
            heat = s / (segments - 1)
            seg_colour = mix((0.15, 0.85, 1.0), (1.0, 0.75, 0.1), smooth(heat * 1.6))
            seg_colour = mix(seg_colour, (1.0, 0.15, 0.08), smooth((heat - 0.55) * 2.2))
            on = s < lit
            for y in range(22, 30):
                for x in range(x_start + s * (seg_w + gap), x_start + s * (seg_w + gap) + seg_w):
                    k = 1.0 if on else 0.13
                    rows[y][x] = tuple(int(clamp(c * k) * 255) for c in seg_colour)
        # The trace: a wave that scrolls left, taller and busier with the heat.
        amp = 2.5 + 6.0 * level
        for x in range(w):
            phase = 2 * math.pi * (x / w * (1 + 2 * level) + t * pulses)
            wobble = 1 + flicker * 0.5 * math.sin(2 * math.pi * (x / 17.0 + 3 * t))
            yv = 10 - amp * wobble * (0.7 * math.sin(phase) + 0.3 * math.sin(3 * phase + 1.3))
            for y in range(20):
                a = math.exp(-((y - yv) ** 2) / 1.3)
                if a > 0.02:
                    rows[y][x] = tuple(min(255, int(p + c * a * 255))
                                       for p, c in zip(rows[y][x], colour))
        frames.append(rows)
    return frames


# ---- Preview ----

def dressed(form, skins, pictures):
    """A window as it first shows: its skin with the Up pictures (and the switch off) in place."""
    rows = [list(r) for r in skins[form.name]]
    for name, f, control, kind, glyph in design.BUTTONS:
        if f is form:
            x0, y0 = form.controls[control][:2]
            over(rows, pictures[name + "_up"], x0, y0)
    if form is design.VOLTAGE:
        for name in ("yes_off", "no_on"):
            control = "btnYes" if name.startswith("yes") else "btnNo"
            x0, y0 = form.controls[control][:2]
            over(rows, pictures[name], x0, y0)
    return rows


def preview(skins, masks, pictures):
    """The main window with the Over Clock and Voltage panels slid out, the other two panels open
    beside it, and every button picture below."""
    forms = {f.name: f for f in design.FORMS}
    mw, mh = design.MAIN.size
    ow, oh = design.OVERCLOCK.size
    vw, vh = design.VOLTAGE.size
    hw, hh = design.HWMONITOR.size
    aw, ah = design.ABOUT.size
    width = ow + mw + hw + 50
    height = vh + mh + 110
    out = [[(38, 40, 44)] * width for _ in range(height)]
    mx, my = ow + 10, vh + 10
    hx = mx + mw + 30

    def put(name, x, y):
        rows = dressed(forms[name], skins, pictures)
        for sy, row in enumerate(rows):
            for sx, px in enumerate(row):
                if masks[name][sy][sx]:
                    out[y + sy][x + sx] = px

    put("overclock", mx - ow, my + (mh - oh) // 2)
    put("voltage", mx + (mw - vw) // 2, my - vh)
    put("main", mx, my)
    put("hwmonitor", hx, my + (mh - hh) // 2)
    put("about", hx + (hw - aw) // 2, my - ah)
    x, y = 10, my + mh + 10
    for name in sorted(pictures):
        pic = pictures[name]
        if x + len(pic[0]) > width - 10:
            x, y = 10, y + 42
        over(out, pic, x, y)
        x += len(pic[0]) + 6
    return out


# ---- Output ----

# The programs carry each picture packed (formats.packed_dib); the .bmp beside it is the same
# picture to look at, and what the skin test compares the unpacked picture with.
PACKED = ".dib.z"

def file_names():
    names = [f.region + ".rgn" for f in design.FORMS] + [f.name + "_bk.bmp" for f in design.FORMS]
    for name, *_ in design.BUTTONS:
        names += ["%s_%s.bmp" % (name, state) for state in ("up", "down", "disable")]
    names += [name + ".bmp" for name, *_ in design.SWITCHES]
    names += [name[:-len(".bmp")] + PACKED for name in names if name.endswith(".bmp")]
    return names + ["mainicon.ico"] + [clip[0] for clip in design.CLIPS]


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    if argv[1] == "--list":
        print("\n".join(file_names()))
        return 0
    outdir = argv[1]
    preview_file = argv[argv.index("--preview") + 1] if "--preview" in argv else None
    os.makedirs(outdir, exist_ok=True)

    masks, rects = {}, {}
    for form in design.FORMS:
        masks[form.name] = mask_of(form)
        rects[form.name] = region.rectangles(masks[form.name])
    failed = False
    for form in design.FORMS:
        for p in check_form(form, masks[form.name], rects[form.name], masks["main"]):
            print("skin: %s (%s): %s" % (form.region, form.name, p), file=sys.stderr)
            failed = True
    if failed and "--draft" not in argv:
        return 1

    files = {}
    skins = {}
    for seed, form in enumerate(design.FORMS, 1):
        skins[form.name] = skin_of(form, masks[form.name], seed)
        files[form.region + ".rgn"] = formats.rgn(rects[form.name], form.bbox)
        files[form.name + "_bk.bmp"] = formats.bmp(skins[form.name])
    pictures = button_pictures(skins)
    for name, rows in pictures.items():
        files[name + ".bmp"] = formats.bmp(rows)
    files["mainicon.ico"] = formats.ico([(icon_rgba(16), 8), (icon_rgba(32), 8),
                                         (icon_rgba(16), 32), (icon_rgba(32), 32)])
    for seed, (name, level, swing, colour, pulses, flicker) in enumerate(design.CLIPS, 1):
        frames = clip_frames(level, swing, colour, pulses, flicker, seed)
        files[name] = formats.avi(frames, design.CLIP_FPS)
    for name in [n for n in files if n.endswith(".bmp")]:
        files[name[:-len(".bmp")] + PACKED] = formats.packed_dib(files[name])
    if preview_file:
        files[os.path.abspath(preview_file)] = formats.png(preview(skins, masks, pictures))

    assert set(file_names()) <= set(files)
    for name, data in files.items():
        path = os.path.join(outdir, name)
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
