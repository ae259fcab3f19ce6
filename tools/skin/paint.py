"""The skin's painter: shapes as signed distances, and a canvas that carries colour, height and
light, so that every outline, recess and cap is shaded by one light from the top left."""

import math
import random


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def smooth(t):
    t = clamp(t)
    return t * t * (3 - 2 * t)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# ---- Shapes: sd(x, y) is the signed distance in pixels, negative inside. ----

class Shape:
    def __or__(self, other):
        return Union(self, other)

    def __sub__(self, other):
        return Cut(self, other)

    def grow(self, d):
        return Grown(self, d)

    def inside(self, x, y):
        """The pixel (x, y) by its centre."""
        return self.sd(x + 0.5, y + 0.5) < 0


class Box(Shape):
    """Rectangle [x0, x1) x [y0, y1) with corners rounded by r, or by (top left, top right,
    bottom right, bottom left)."""

    def __init__(self, x0, y0, x1, y1, r=0.0):
        self.cx, self.cy = (x0 + x1) / 2, (y0 + y1) / 2
        self.ex, self.ey = (x1 - x0) / 2, (y1 - y0) / 2
        self.r = tuple(r) if isinstance(r, (tuple, list)) else (r, r, r, r)
        self.bounds = (x0, y0, x1, y1)

    def sd(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        r = self.r[(0 if dx < 0 else 1) if dy < 0 else (3 if dx < 0 else 2)]
        qx = abs(dx) - self.ex + r
        qy = abs(dy) - self.ey + r
        if qx > 0 or qy > 0:
            return math.hypot(max(qx, 0), max(qy, 0)) - r
        return max(qx, qy) - r


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r
        self.bounds = (cx - r, cy - r, cx + r, cy + r)

    def sd(self, x, y):
        return math.hypot(x - self.cx, y - self.cy) - self.r


class Segment(Shape):
    """A stroke of half-width w from (x0, y0) to (x1, y1), round ends."""

    def __init__(self, x0, y0, x1, y1, w):
        self.p, self.d, self.w = (x0, y0), (x1 - x0, y1 - y0), w
        self.len2 = max(self.d[0] ** 2 + self.d[1] ** 2, 1e-9)
        self.bounds = (min(x0, x1) - w, min(y0, y1) - w, max(x0, x1) + w, max(y0, y1) + w)

    def sd(self, x, y):
        px, py = x - self.p[0], y - self.p[1]
        t = clamp((px * self.d[0] + py * self.d[1]) / self.len2)
        return math.hypot(px - t * self.d[0], py - t * self.d[1]) - self.w


def polyline(points, w):
    shape = None
    for a, b in zip(points, points[1:]):
        s = Segment(a[0], a[1], b[0], b[1], w)
        shape = s if shape is None else shape | s
    return shape


class Polygon(Shape):
    def __init__(self, points):
        self.pts = points
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.bounds = (min(xs), min(ys), max(xs), max(ys))

    def sd(self, x, y):
        pts, n = self.pts, len(self.pts)
        d = float("inf")
        sign = 1.0
        j = n - 1
        for i in range(n):
            (xi, yi), (xj, yj) = pts[i], pts[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            t = clamp((wx * ex + wy * ey) / max(ex * ex + ey * ey, 1e-9))
            d = min(d, math.hypot(wx - ex * t, wy - ey * t))
            c1, c2, c3 = y >= yi, y < yj, ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
            j = i
        return sign * d


class Arc(Shape):
    """A stroke of half-width w along the circle (cx, cy, r) from angle a0 to a1 (degrees,
    clockwise from twelve o'clock), round ends."""

    def __init__(self, cx, cy, r, w, a0, a1):
        self.cx, self.cy, self.r, self.w = cx, cy, r, w
        self.a0, self.a1 = a0 % 360, (a1 - a0) % 360
        self.ends = [(cx + r * math.sin(math.radians(a)), cy - r * math.cos(math.radians(a)))
                     for a in (a0, a1)]
        self.bounds = (cx - r - w, cy - r - w, cx + r + w, cy + r + w)

    def sd(self, x, y):
        a = (math.degrees(math.atan2(x - self.cx, self.cy - y)) - self.a0) % 360
        if a <= self.a1:
            return abs(math.hypot(x - self.cx, y - self.cy) - self.r) - self.w
        return min(math.hypot(x - ex, y - ey) for ex, ey in self.ends) - self.w


def _join(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


class Union(Shape):
    def __init__(self, *parts):
        self.parts = parts
        self.bounds = parts[0].bounds
        for p in parts[1:]:
            self.bounds = _join(self.bounds, p.bounds)

    def sd(self, x, y):
        # A part whose bounds lie farther than the nearest distance so far cannot be nearer.
        best = float("inf")
        for p in self.parts:
            x0, y0, x1, y1 = p.bounds
            if x0 - x > best or x - x1 > best or y0 - y > best or y - y1 > best:
                continue
            d = p.sd(x, y)
            if d < best:
                best = d
        return best


class Cut(Shape):
    def __init__(self, a, b):
        self.a, self.b, self.bounds = a, b, a.bounds

    def sd(self, x, y):
        return max(self.a.sd(x, y), -self.b.sd(x, y))


class Grown(Shape):
    def __init__(self, s, d):
        self.s, self.d = s, d
        b = s.bounds
        self.bounds = (b[0] - d, b[1] - d, b[2] + d, b[3] + d)

    def sd(self, x, y):
        return self.s.sd(x, y) - self.d


# ---- The pixel font: 5 x 7, one string of rows per character. ----

FONT = {
    "A": "01110 10001 10001 11111 10001 10001 10001",
    "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110",
    "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111",
    "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111",
    "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110",
    "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001",
    "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001",
    "N": "10001 10001 11001 10101 10011 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110",
    "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101",
    "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110",
    "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110",
    "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010",
    "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100",
    "Z": "11111 00001 00010 00100 01000 10000 11111",
    "0": "01110 10001 10011 10101 11001 10001 01110",
    "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111",
    "3": "11111 00010 00100 00010 00001 10001 01110",
    "4": "00010 00110 01010 10010 11111 00010 00010",
    "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110",
    "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110",
    "9": "01110 10001 10001 01111 00001 00010 01100",
    " ": "00000 00000 00000 00000 00000 00000 00000",
    ".": "00000 00000 00000 00000 00000 01100 01100",
    "-": "00000 00000 00000 11111 00000 00000 00000",
    "%": "11000 11001 00010 00100 01000 10011 00011",
    "/": "00000 00001 00010 00100 01000 10000 00000",
    ":": "00000 01100 01100 00000 01100 01100 00000",
}


def text_pixels(text, x, y, scale=1, spacing=1):
    """Font pixels of a line of text with its top-left at (x, y), as (px, py) cells of size
    scale."""
    cells = []
    for i, ch in enumerate(text.upper()):
        rows = FONT[ch].split()
        ox = x + i * (5 + spacing) * scale
        for ry, row in enumerate(rows):
            for rx, bit in enumerate(row):
                if bit == "1":
                    cells.append((ox + rx * scale, y + ry * scale))
    return cells


def text_width(text, scale=1, spacing=1):
    return (len(text) * (5 + spacing) - spacing) * scale


# ---- The canvas ----

LIGHT = (-0.55, -0.65, 0.52)  # towards the light: from the top left, above the surface


class Canvas:
    """Albedo, height and emitted light per pixel; shade() turns them into the picture."""

    def __init__(self, w, h, albedo=(0.2, 0.2, 0.2)):
        self.w, self.h = w, h
        n = w * h
        self.col = [list(albedo) for _ in range(n)]
        self.height = [0.0] * n
        self.emit = [[0.0, 0.0, 0.0] for _ in range(n)]
        self.shine = [1.0] * n

    def _area(self, shape, margin):
        x0, y0, x1, y1 = shape.bounds
        return (max(0, int(math.floor(x0 - margin))), max(0, int(math.floor(y0 - margin))),
                min(self.w, int(math.ceil(x1 + margin)) + 1),
                min(self.h, int(math.ceil(y1 + margin)) + 1))

    def each(self, shape, margin=1.5):
        """(index, signed distance at the pixel centre) over the shape's area."""
        x0, y0, x1, y1 = self._area(shape, margin)
        sd, w = shape.sd, self.w
        for y in range(y0, y1):
            for x in range(x0, x1):
                yield y * w + x, sd(x + 0.5, y + 0.5)

    def fill(self, shape, colour, alpha=1.0, shine=None):
        for i, d in self.each(shape):
            a = clamp(0.5 - d) * alpha
            if a > 0:
                c = self.col[i]
                for k in range(3):
                    c[k] += (colour[k] - c[k]) * a
                if shine is not None:
                    self.shine[i] += (shine - self.shine[i]) * a

    def raise_(self, shape, amount, bevel):
        """Lift (or with a negative amount sink) the shape; its edge slopes over bevel pixels."""
        hgt = self.height
        for i, d in self.each(shape):
            if d < 0.5:
                hgt[i] += amount * smooth((0.5 - d) / (bevel + 0.5))

    def dome(self, cx, cy, r, amount):
        hgt, w = self.height, self.w
        for y in range(max(0, int(cy - r)), min(self.h, int(cy + r) + 1)):
            for x in range(max(0, int(cx - r)), min(w, int(cx + r) + 1)):
                q = 1 - ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) / (r * r)
                if q > 0:
                    hgt[y * w + x] += amount * math.sqrt(q)

    def glow(self, shape, colour, radius, strength=1.0):
        """Light emitted by the shape, fading over radius pixels outside it."""
        for i, d in self.each(shape, radius + 1):
            a = clamp(0.5 - d) if d < 0.5 else math.exp(-3.0 * (d - 0.5) / radius) * 0.6
            a *= strength
            if a > 0.003:
                e = self.emit[i]
                for k in range(3):
                    e[k] += colour[k] * a

    def text(self, text, x, y, colour, engrave=0.0, emit=0.0, scale=1):
        for px, py in text_pixels(text, x, y, scale):
            for yy in range(py, py + scale):
                for xx in range(px, px + scale):
                    if 0 <= xx < self.w and 0 <= yy < self.h:
                        i = yy * self.w + xx
                        self.col[i] = list(colour)
                        self.height[i] -= engrave
                        if emit:
                            self.emit[i] = [e + c * emit for e, c in zip(self.emit[i], colour)]

    def dot_text(self, text, cx, y, colour, pitch=2.0, dot=0.85, glow=2.5):
        """A dot-matrix title centred on cx: each font pixel a lit dot."""
        x = cx - text_width(text) * pitch / 2
        dots = [Circle(x + px * pitch + pitch / 2, y + py * pitch + pitch / 2, dot)
                for px, py in text_pixels(text, 0, 0)]
        for d in dots:
            self.fill(d, mix(colour, (1, 1, 1), 0.35))
        self.glow(Union(*dots), colour, glow, 0.55)

    def shade(self, ambient=0.42, relief=1.0):
        """The picture as rows of (r, g, b) bytes."""
        w, h, hgt = self.w, self.h, self.height
        lx, ly, lz = LIGHT
        norm = math.sqrt(lx * lx + ly * ly + lz * lz)
        lx, ly, lz = lx / norm, ly / norm, lz / norm
        hx, hy, hz = lx, ly, lz + 1
        hn = math.sqrt(hx * hx + hy * hy + hz * hz)
        hx, hy, hz = hx / hn, hy / hn, hz / hn
        rows = []
        for y in range(h):
            row = []
            for x in range(w):
                i = y * w + x
                dx = hgt[i + 1 if x + 1 < w else i] - hgt[i - 1 if x > 0 else i]
                dy = hgt[i + w if y + 1 < h else i] - hgt[i - w if y > 0 else i]
                nx, ny, nz = -dx * relief * 0.5, -dy * relief * 0.5, 1.0
                n = math.sqrt(nx * nx + ny * ny + 1.0)
                diffuse = max(0.0, (nx * lx + ny * ly + nz * lz) / n)
                spec = max(0.0, (nx * hx + ny * hy + nz * hz) / n) ** 24 * 0.55 * self.shine[i]
                light = ambient + diffuse * (1.0 - ambient) * 1.15
                c, e = self.col[i], self.emit[i]
                row.append(tuple(int(clamp(c[k] * light + spec + e[k]) * 255 + 0.5)
                                 for k in range(3)))
            rows.append(row)
        return rows


def brushed(seed, base, streak=0.035, grain=0.02):
    """A brushed-metal texture function: long horizontal streaks and a fine grain."""
    rnd = random.Random(seed)
    rows = {}

    def row(y):
        if y not in rows:
            r = random.Random(seed * 7919 + y)
            level = (r.random() - 0.5) * streak
            phase, period = r.random() * 6.283, 40 + r.random() * 140
            rows[y] = (level, phase, period)
        return rows[y]

    grains = [(rnd.random() - 0.5) * grain for _ in range(4096)]

    def fn(x, y):
        level, phase, period = row(y)
        v = (level * (0.6 + 0.4 * math.sin(x / period * 6.283 + phase))
             + grains[(x * 31 + y * 17) % 4096])
        return (base[0] + v, base[1] + v, base[2] + v * 1.1)

    return fn


def crop(rows, x, y, w, h):
    return [list(r[x:x + w]) for r in rows[y:y + h]]


def over(dst_rows, src_rows, x, y, mask=None):
    """Copy src into dst at (x, y), where mask(px, py) is true."""
    for sy, row in enumerate(src_rows):
        for sx, px in enumerate(row):
            if mask is None or mask(sx, sy):
                dst_rows[y + sy][x + sx] = px
