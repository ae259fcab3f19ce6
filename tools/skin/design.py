"""The skin, described: each window's outline and what is cut, sunk or lit on its plate, the
controls its outline must carry, and the pictures of its buttons. skin.py turns this into files.

Coordinates are client pixels of the window; Box(x0, y0, x1, y1, r) has exclusive right and bottom
edges, like the region's rectangles.

Every window is a plate with cooling fins on its sides. The plate carries the controls; the fins
give the outline its rectangles (each fin adds bands to the region), so their number, pitch and
the offset between the two sides are what set each outline's rectangle count. skin.py refuses an
outline whose count or bounding box is not the one stated here."""

import math

from paint import Arc, Box, Circle, Polygon, Segment, Union, polyline, text_pixels

# ---- Colours (linear-ish 0..1 RGB) ----
STEEL = (0.165, 0.180, 0.205)      # the plate: dark blued metal
FIN = (0.26, 0.28, 0.31)           # the cooling fins
GLASS = (0.020, 0.035, 0.050)      # read-out screens
EDGE = (0.25, 0.80, 1.00)          # the lit edge and the lit glyphs
ENGRAVE = (0.46, 0.53, 0.60)       # engraved captions
LEGEND = (0.30, 0.62, 0.74)        # captions lit inside the screens
PRESSED = (1.00, 0.55, 0.12)       # a pressed button's glyph
DEAD = (0.28, 0.29, 0.31)          # a disabled button's glyph
YES_LIT = (0.35, 1.00, 0.45)
NO_LIT = (1.00, 0.52, 0.12)


def rect(x, y, w, h):
    return (x, y, x + w, y + h)


def fins(x_tip, x_root, top, count, pitch, thick):
    """Cooling fins on a side of a plate: count bars from x_tip to x_root, rounded at the ends."""
    return [Box(min(x_tip, x_root), top + k * pitch, max(x_tip, x_root), top + k * pitch + thick,
                thick / 2) for k in range(count)]


class Form:
    def __init__(self, name, size, region, rects, bbox, body, fins, controls, home=None, parts=()):
        self.name, self.size, self.region = name, size, region
        self.rects, self.bbox = rects, bbox   # what the outline must come to
        self.body = body      # the plate itself; its edge carries the lit line
        self.outline = Union(body, *fins) if fins else body
        self.controls = controls   # places the outline must carry, (left, top, right, bottom)
        self.home = home      # offset of the closed panel behind the main window
        self.parts = parts    # what is painted on the plate, in order


# ---- The main window, 308 x 400 ----

MAIN = Form(
    "main", (308, 400), "BackGround", 256, (2, 1, 305, 400),
    body=Box(12, 1, 295, 400, (36, 36, 40, 40)),
    fins=fins(2, 16, 64, 30, 9, 4) + fins(305, 291, 69, 30, 9, 4),
    controls={
        "lblCPUSpeed": rect(101, 140, 61, 29), "lblCPUClock": rect(109, 185, 57, 22),
        "lbl3V66": rect(200, 140, 57, 22), "lblPCIClock": rect(200, 182, 57, 22),
        "lblMemClk": rect(112, 228, 57, 22), "lblOverclkPercent": rect(212, 227, 53, 22),
        "Label1": rect(136, 157, 28, 13), "Label2": rect(137, 200, 28, 13),
        "Label3": rect(143, 244, 28, 13), "Label4": rect(226, 155, 28, 13),
        "Label6": rect(227, 196, 28, 13),
        "Exit": rect(231, 77, 30, 30), "About": rect(208, 44, 30, 30),
        "OverClock": rect(72, 317, 30, 30), "Voltage": rect(110, 336, 30, 30),
        "HwMonitor": rect(44, 287, 30, 30), "Animate1": rect(131, 255, 108, 32),
    },
    parts=[
        ("title", "TACHYRA", 92, 24),
        ("caption", "OVERCLOCK UTILITY", 92, 46),
        ("screen", Box(92, 127, 276, 297, 9)),
        ("bezel", Box(128, 252, 242, 290, 4)),
        ("legend", "CPU SPEED", 131, 131), ("legend", "AGP", 228, 131),
        ("legend", "FSB", 137, 176), ("legend", "PCI", 228, 173),
        ("legend", "MEMORY", 140, 219), ("legend", "OVERCLOCK", 238, 218),
        ("rule", 186, 137, 186, 212),
        ("socket", 246, 92), ("socket", 223, 59),
        ("socket", 87, 332), ("socket", 125, 351), ("socket", 59, 302),
        ("caption", "EXIT", 274, 110), ("caption", "ABOUT", 190, 40),
        ("caption", "MONITOR", 34, 272), ("caption", "CLOCK", 120, 319),
        ("caption", "VOLTAGE", 164, 348),
        ("vents", 196, 312, 7, 86),
        ("rivet", 30, 26), ("rivet", 278, 26), ("rivet", 30, 376), ("rivet", 278, 376),
    ])

# ---- The Over Clock panel, 245 x 350, slides out to the left ----

OVERCLOCK = Form(
    "overclock", (245, 350), "OverClockBackGrnd", 223, (2, 4, 243, 348),
    body=Box(12, 4, 237, 348, 30),
    fins=fins(2, 16, 14, 36, 9, 5) + fins(243, 233, 81, 22, 9, 4),
    controls={
        "lblNewCPUClk": rect(83, 210, 90, 24),
        "DecrMore": rect(53, 216, 35, 22), "Decr": rect(89, 232, 35, 22),
        "Incr": rect(129, 232, 35, 22), "IncrMore": rect(164, 216, 35, 22),
        "Auto": rect(75, 117, 35, 35), "Verify": rect(75, 166, 35, 35),
        "Recovery": rect(142, 117, 35, 35), "Reset": rect(142, 166, 35, 35),
    },
    home=(31, 25),
    parts=[
        ("title", "OVER CLOCK", 126, 30),
        ("screen", Box(82, 207, 175, 236, 6)),
        ("keypad", 75, 117), ("keypad", 75, 166), ("keypad", 142, 117), ("keypad", 142, 166),
        ("caption", "AUTO", 58, 131), ("caption", "VERIFY", 52, 180),
        ("caption", "RECOVERY", 206, 131), ("caption", "RESET", 200, 180),
        ("caption", "CPU CLOCK  MHZ", 126, 262),
        ("vents", 66, 286, 5, 120),
        ("rivet", 34, 28), ("rivet", 214, 28), ("rivet", 34, 322), ("rivet", 214, 322),
    ])

# ---- The Voltage panel, 264 x 200, slides up ----

VOLTAGE = Form(
    "voltage", (264, 200), "VoltageBackGrnd", 173, (3, 4, 262, 198),
    body=Box(12, 4, 253, 198, 26),
    fins=fins(3, 16, 16, 21, 8, 4) + fins(262, 249, 18, 21, 8, 4),
    controls={
        "lblVoltCore": rect(88, 109, 49, 24), "lblVoltDimm": rect(88, 145, 49, 24),
        "btnYes": rect(97, 52, 20, 20), "btnNo": rect(97, 71, 20, 20),
        # Label3 and Label4 ("Volts") stand at left 268, beyond the window: never shown.
    },
    home=(22, 100),
    parts=[
        ("title", "VOLTAGE", 132, 18),
        ("recess", Box(91, 47, 123, 96, 7)),
        ("caption", "YES", 138, 59), ("caption", "NO", 135, 78),
        ("caption", "SHIFT", 70, 68),
        ("screen", Box(83, 104, 142, 174, 7)),
        ("caption", "CORE", 66, 118), ("caption", "DIMM", 66, 154),
        ("caption", "V", 149, 118), ("caption", "V", 149, 154),
        ("emblem", Polygon([(214, 52), (180, 112), (203, 112), (190, 162), (232, 96),
                            (208, 96), (224, 52)])),
        ("rivet", 28, 28), ("rivet", 236, 28), ("rivet", 28, 174), ("rivet", 236, 174),
    ])

# ---- The Hardware Monitor panel, 279 x 397, slides out to the left ----

def _rows():
    """The twelve rows' labels; names and units are sized to their text, so their boxes here are
    the widest the skin makes room for."""
    left = [(123, 121, 126), (145, 143, 148), (168, 165, 170), (191, 189, 194), (213, 210, 215),
            (233, 230, 235), (251, 250, 253)]
    right = [(124, 121, 126), (146, 144, 147), (168, 166, 170), (192, 189, 193), (213, 210, 215)]
    out = {}
    for i, (n, v, u) in enumerate(left):
        out["lblName%d" % i] = (15, n, 87, n + 13)
        out["lblValue%d" % i] = rect(88, v, 40, 16)
        out["lblUnit%d" % i] = (119, u, 141, u + 11)
    for i, (n, v, u) in enumerate(right, 7):
        out["lblName%d" % i] = (141, n, 181, n + 13)
        out["lblValue%d" % i] = rect(183, v, 40, 16)
        out["lblUnit%d" % i] = (224, u, 246, u + 11)
    return out


HWMONITOR = Form(
    "hwmonitor", (279, 397), "HWMonitorBackGrnd", 266, (2, 1, 277, 395),
    body=Box(12, 1, 267, 395, 32),
    fins=fins(2, 16, 18, 40, 9, 5) + fins(277, 263, 33, 37, 9, 4),
    controls=_rows(),
    home=(14, 1),
    parts=[
        ("title", "HARDWARE MONITOR", 140, 30),
        ("caption", "SENSORS", 140, 70),
        ("screen", Box(18, 108, 262, 278, 9)),
        ("fan", 80, 336, 38), ("fan", 200, 336, 38),
        ("rivet", 34, 24), ("rivet", 250, 24), ("rivet", 34, 372), ("rivet", 250, 372),
    ])

# ---- The About panel, 259 x 200, slides up ----

ABOUT = Form(
    "about", (259, 200), "AboutBackGrnd", 156, (1, 2, 257, 199),
    # The right side is smooth where the chips' names run out to the window's edge.
    body=Box(10, 2, 252, 199, (22, 22, 8, 8)) | Box(236, 108, 257, 172, 6),
    fins=fins(1, 14, 16, 26, 7, 4) + fins(257, 248, 22, 13, 7, 4) + fins(257, 248, 175, 3, 7, 4),
    controls={
        "Label6": rect(104, 41, 120, 16),
        "Label1": rect(24, 61, 93, 20), "lblBIOSModel": rect(104, 57, 148, 20),
        "Label9": rect(24, 74, 149, 20), "lblMCH": rect(40, 88, 211, 20),
        "Label4": rect(20, 118, 112, 20), "lblHWMonitor": rect(128, 117, 155, 20),
        "Label2": rect(20, 131, 112, 20), "lblClkGen": rect(128, 130, 155, 20),
        "Label3": rect(20, 144, 112, 20), "lblOverClker": rect(128, 142, 155, 20),
        # The chips' names run 26 pixels past the window; the outline carries them to its edge.
    },
    home=(24, 100),
    parts=[
        ("title", "ABOUT", 129, 12),
        ("screen", Box(14, 34, 247, 168, 8)),
        ("caption", "OVERCLOCK AND HARDWARE MONITOR", 129, 178),
        ("rivet", 24, 22), ("rivet", 234, 22),
    ])

FORMS = [MAIN, OVERCLOCK, VOLTAGE, HWMONITOR, ABOUT]

# ---- Buttons: (file, form, control, kind, glyph) ----
# Round buttons are 30 x 30, keys 35 x 22 or 35 x 35; glyphs in the picture's own pixels.


def _chevrons(n, right, w=35, h=22):
    cx, cy = w / 2, h / 2
    span = 5.0 if n == 2 else 0.0
    shapes = []
    for k in range(n):
        x = cx + (k - (n - 1) / 2) * span
        d = 3.2 if right else -3.2
        shapes.append(polyline([(x - d, cy - 5.5), (x + d, cy), (x - d, cy + 5.5)], 1.25))
    return Union(*shapes)


def _power():
    return Arc(15, 15.8, 6.2, 1.15, 40, 320) | Segment(15, 7.3, 15, 14.5, 1.15)


def _info():
    return Circle(15, 9.2, 1.7) | Segment(15, 13.4, 15, 21.2, 1.3)


def _gauge():
    return (Arc(15, 18, 7.2, 1.0, 270, 90) | Segment(15, 18, 19.6, 12.2, 1.1)
            | Circle(15, 18, 1.9))


def _bolt():
    return Polygon([(17.4, 5.5), (9.6, 16.2), (14.3, 16.2), (12.4, 24.5), (20.4, 13.4),
                    (15.7, 13.4), (18.6, 5.5)])


def _pulse():
    return polyline([(6.5, 16), (10.5, 16), (12.8, 10.5), (16, 21.5), (18.6, 13.5), (20.2, 16),
                     (23.5, 16)], 1.05)


def _word(text, w, h):
    cells = text_pixels(text, 0, 0)
    width = max(c[0] for c in cells) + 1
    ox, oy = round((w - width) / 2), round((h - 7) / 2)
    return Union(*[Box(ox + x, oy + y, ox + x + 1, oy + y + 1) for x, y in cells])


def _check():
    return polyline([(10.5, 18), (15, 22.5), (24.5, 12)], 1.7)


def _buoy():
    ring = Circle(17.5, 17.5, 8.6) - Circle(17.5, 17.5, 4.4)
    return ring - Segment(10, 10, 25, 25, 0.9) - Segment(25, 10, 10, 25, 0.9)


def _reset():
    cx, cy, r, a = 17.5, 18.2, 7.2, math.radians(315)
    ex, ey = cx + r * math.sin(a), cy - r * math.cos(a)
    tx, ty = math.cos(a), math.sin(a)        # the way round at the arc's end
    rx, ry = math.sin(a), -math.cos(a)       # outward
    head = Polygon([(ex + tx * 4.2, ey + ty * 4.2), (ex + rx * 3.4, ey + ry * 3.4),
                    (ex - rx * 3.4, ey - ry * 3.4)])
    return Arc(cx, cy, r, 1.3, 40, 315) | head


BUTTONS = [
    ("exit", MAIN, "Exit", "round", _power()),
    ("about", MAIN, "About", "round", _info()),
    ("overclk", MAIN, "OverClock", "round", _gauge()),
    ("volt", MAIN, "Voltage", "round", _bolt()),
    ("hwmonitor", MAIN, "HwMonitor", "round", _pulse()),
    ("decrmore", OVERCLOCK, "DecrMore", "key", _chevrons(2, False)),
    ("decr", OVERCLOCK, "Decr", "key", _chevrons(1, False)),
    ("incr", OVERCLOCK, "Incr", "key", _chevrons(1, True)),
    ("incrmore", OVERCLOCK, "IncrMore", "key", _chevrons(2, True)),
    ("auto", OVERCLOCK, "Auto", "key", _word("AUTO", 35, 35)),
    ("verify", OVERCLOCK, "Verify", "key", _check()),
    ("recov", OVERCLOCK, "Recovery", "key", _buoy()),
    ("reset", OVERCLOCK, "Reset", "key", _reset()),
]

# The Voltage panel's switch: (file, control, lit colour, lit?)
SWITCHES = [
    ("yes_on", "btnYes", YES_LIT, True), ("yes_off", "btnYes", YES_LIT, False),
    ("no_on", "btnNo", NO_LIT, True), ("no_off", "btnNo", NO_LIT, False),
]

# ---- The overclock clips: 72 frames of 108 x 32, calm to hot ----
# (file, level of the bar from 0 to 1, its swing, colour, pulses per loop, flicker)
CLIPS = [
    ("01.avi", 0.30, 0.05, (0.20, 0.85, 1.00), 2, 0.0),
    ("02.avi", 0.62, 0.08, (1.00, 0.72, 0.15), 4, 0.15),
    ("03.avi", 0.90, 0.10, (1.00, 0.22, 0.10), 6, 0.45),
]
# Every frame wakes the idle utility's main thread and its wineserver: at 12 frames a second the
# clip cost more than everything else the idle main window does. At 6, a loop lasts 12 s.
CLIP_SIZE, CLIP_FRAMES, CLIP_FPS = (108, 32), 72, 6
