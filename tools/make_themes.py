#!/usr/bin/env python3
"""Writes the theme pictures into assets/sprites/themes and the theme list into assets/themes.json.

The list gives per theme its unlock requirement, pictures, palette and its name in every interface
language ("names", by language code; the game shows the one of the player's language).

    python3 tools/make_themes.py [SPRITES_THEMES_DIR [THEMES_JSON]]

Each theme is one scene drawn here from plain shapes (paths, circles, ellipses, gradients) in a
1080 x 1920 design space. The background theme_<n>.svg is that whole space; it is meant to be drawn
centre-anchored with a cover fit, so everything that matters stays inside x 108..972 (a 20:9 phone
crops the sides) and y 240..1680 (a 4:3 tablet crops the top and bottom). The middle, where the board
sits, holds only the soft gradient and a few faint shapes; the top of every light picture is
deepened by a shade of its own sky, so that the white text of the game's header reads on it. The
preview card theme_<n>_thumb.svg (360 x 480) is the same scene at a third of the size with its
middle band squeezed, so that the card shows both the sky and the ground; small dots stay visible
on it.

Only the standard library is used and the output is the same on every run (each scene has its own
seeded generator). Gradients use userSpaceOnUse coordinates: SDL2_image's SVG reader misplaces
bounding-box fractions. No text, filters or external references: the soft "blurred" look is made of
radial gradients that fade to nothing.
"""
import json
import math
import os
import random
import sys

FULL_W, FULL_H = 1080, 1920
THUMB_W, THUMB_H = 360, 480
THUMB_SCALE = THUMB_W / FULL_W
# On the card, design rows 480..1440 (the board's band) are drawn at half the scale of the rest.
SQUEEZE_TOP, SQUEEZE_BOTTOM = 480, 1440


def fmt(v, digits=1):
    s = f'{v:.{digits}f}'
    if '.' in s:
        s = s.rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def mix(a, b, t):
    """Hex colour a moved towards b by t (0..1)."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return '#' + ''.join(f'{round(x + (y - x) * t):02X}' for x, y in zip(ca, cb))


def luminance(c):
    def lin(v):
        v /= 255.0
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (int(c[i:i + 2], 16) for i in (1, 3, 5))
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b)


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def star_points(cx, cy, r_out, r_in, n=5, rotation=-90.0):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotation + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def smooth(points):
    """Path commands of a Catmull-Rom curve through the points (as cubic Beziers)."""
    cmds = [('M', points[0])]
    for i in range(len(points) - 1):
        p0 = points[i - 1] if i > 0 else points[i]
        p1, p2 = points[i], points[i + 1]
        p3 = points[i + 2] if i + 2 < len(points) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        cmds.append(('C', c1, c2, p2))
    return cmds


class Waves:
    """A smooth height profile: base plus a few sines (design units)."""

    def __init__(self, base, waves):
        self.base, self.waves = base, waves  # waves: (amplitude, wavelength, phase)

    def __call__(self, x):
        return self.base + sum(a * math.sin(2 * math.pi * x / w + p) for a, w, p in self.waves)

    def points(self, step=90, x0=-90, x1=FULL_W + 90):
        n = int(math.ceil((x1 - x0) / step))
        return [(x0 + i * (x1 - x0) / n, self(x0 + i * (x1 - x0) / n)) for i in range(n + 1)]


class Pen:
    """Collects shapes drawn in design units onto a picture of w x h pixels. Lengths (radii, widths)
    scale uniformly; on the card, heights of rows inside the board's band are halved as well."""

    def __init__(self, w, h, scale, thumb):
        self.w, self.h, self.s, self.thumb = w, h, scale, thumb
        self.squeeze = thumb
        self.digits = 1 if thumb else 0  # whole pixels are enough at full size
        self.defs, self.body = [], []

    # -- mapping -------------------------------------------------------------------------------------
    def X(self, x):
        return fmt(x * self.s, self.digits)

    def Y(self, y):
        if self.squeeze:
            squeezed = min(max(y, SQUEEZE_TOP), SQUEEZE_BOTTOM) - SQUEEZE_TOP
            y -= squeezed / 2
        return fmt(y * self.s, self.digits)

    def L(self, v):
        return fmt(v * self.s, 1)

    def P(self, p):
        return f'{self.X(p[0])} {self.Y(p[1])}'

    def dot(self, r):
        """A radius for small dots: on the card they stay at least 1.6 pixels across."""
        return max(r, 0.8 / self.s) if self.thumb else r

    # -- paint ---------------------------------------------------------------------------------------
    @staticmethod
    def _stops(stops):
        out = []
        for st in stops:
            off, col = st[0], st[1]
            op = st[2] if len(st) > 2 else 1
            extra = '' if op == 1 else f' stop-opacity="{fmt(op, 2)}"'
            out.append(f'<stop offset="{round(off, 3)}" stop-color="{col}"{extra}/>')
        return ''.join(out)

    def linear(self, x1, y1, x2, y2, stops):
        gid = f'g{len(self.defs)}'
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{self.X(x1)}" '
                         f'y1="{self.Y(y1)}" x2="{self.X(x2)}" y2="{self.Y(y2)}">{self._stops(stops)}</linearGradient>')
        return f'url(#{gid})'

    def radial(self, cx, cy, r, stops):
        gid = f'g{len(self.defs)}'
        self.defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{self.X(cx)}" '
                         f'cy="{self.Y(cy)}" r="{self.L(r)}">{self._stops(stops)}</radialGradient>')
        return f'url(#{gid})'

    @staticmethod
    def _paint(fill, opacity):
        return f'fill="{fill}"' + ('' if opacity >= 1 else f' fill-opacity="{round(opacity, 3)}"')

    # -- shapes --------------------------------------------------------------------------------------
    def rect(self, x, y, w, h, fill, opacity=1):
        height = fmt(float(self.Y(y + h)) - float(self.Y(y)), self.digits)
        self.body.append(f'<rect x="{self.X(x)}" y="{self.Y(y)}" width="{self.L(w)}" height="{height}" '
                         f'{self._paint(fill, opacity)}/>')

    def fill_all(self, fill):
        self.body.append(f'<rect width="{self.w}" height="{self.h}" fill="{fill}"/>')

    def circle(self, cx, cy, r, fill, opacity=1):
        self.body.append(f'<circle cx="{self.X(cx)}" cy="{self.Y(cy)}" r="{self.L(r)}" {self._paint(fill, opacity)}/>')

    def ellipse(self, cx, cy, rx, ry, fill, opacity=1, angle=0):
        rot = '' if angle == 0 else f' transform="rotate({fmt(angle)} {self.X(cx)} {self.Y(cy)})"'
        self.body.append(f'<ellipse cx="{self.X(cx)}" cy="{self.Y(cy)}" rx="{self.L(rx)}" ry="{self.L(ry)}" '
                         f'{self._paint(fill, opacity)}{rot}/>')

    def d(self, cmds):
        """Path data from commands: ('M', p), ('L', p), ('C', c1, c2, p), ('A', r, large, sweep, p), ('Z',)."""
        out = []
        for c in cmds:
            k = c[0]
            if k in ('M', 'L'):
                out.append(k + self.P(c[1]))
            elif k == 'C':
                out.append('C' + ' '.join(self.P(p) for p in c[1:]))
            elif k == 'A':
                r = self.L(c[1])
                out.append(f'A{r} {r} 0 {c[2]} {c[3]} {self.P(c[4])}')
            else:
                out.append('Z')
        return ' '.join(out)

    def path(self, cmds, fill, opacity=1):
        self.body.append(f'<path d="{self.d(cmds)}" {self._paint(fill, opacity)}/>')

    def stroke(self, cmds, colour, width, opacity=1):
        op = '' if opacity >= 1 else f' stroke-opacity="{round(opacity, 3)}"'
        self.body.append(f'<path d="{self.d(cmds)}" fill="none" stroke="{colour}" stroke-width="{self.L(width)}" '
                         f'stroke-linecap="round" stroke-linejoin="round"{op}/>')

    def polygon(self, pts, fill, opacity=1):
        self.body.append(f'<polygon points="{" ".join(self.X(x) + "," + self.Y(y) for x, y in pts)}" '
                         f'{self._paint(fill, opacity)}/>')

    def svg(self):
        defs = '<defs>' + ''.join(self.defs) + '</defs>\n' if self.defs else ''
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n' + defs + '\n'.join(self.body) + '\n</svg>\n')


# ---------------------------------------------------------------------------------------------------
# Building blocks shared by the scenes.

def ground(pen, profile, fill, opacity=1, bottom=FULL_H + 10):
    """The area under a height profile, down to the bottom edge."""
    pts = profile.points()
    cmds = smooth(pts) + [('L', (pts[-1][0], bottom)), ('L', (pts[0][0], bottom)), ('Z',)]
    pen.path(cmds, fill, opacity)


def cloud(pen, cx, cy, size, fill='#FFFFFF', opacity=1, flip=False):
    """A puffy cloud as one outline (so a see-through cloud shows no seams). cy is its flat base."""
    feet = [(-1.0, 0.0), (-0.7, -0.3), (-0.25, -0.52), (0.3, -0.45), (0.72, -0.26), (1.0, 0.0)]
    if flip:
        feet = [(-x, y) for x, y in reversed(feet)]
    half = 200 * size
    pts = [(cx + x * half, cy + y * half) for x, y in feet]
    cmds = [('M', pts[0])]
    for a, b in zip(pts, pts[1:]):
        chord = math.hypot(b[0] - a[0], b[1] - a[1])
        cmds.append(('A', chord * 0.64, 0, 1, b))
    cmds += [('A', half * 9, 0, 1, pts[0]), ('Z',)]
    pen.path(cmds, fill, opacity)


def cloud_bank(pen, rng, base, r_min, r_max, fill, opacity=1):
    """A row of bumps across the whole width, filled down to the bottom edge."""
    x = -60.0
    pts = [(x, base)]
    while x < FULL_W + 60:
        x += rng.uniform(r_min, r_max) * 1.6
        pts.append((x, base + rng.uniform(-r_min, r_min) * 0.4))
    cmds = [('M', (pts[0][0], FULL_H + 10)), ('L', pts[0])]
    for a, b in zip(pts, pts[1:]):
        chord = math.hypot(b[0] - a[0], b[1] - a[1])
        cmds.append(('A', chord * 0.58, 0, 1, b))
    cmds += [('L', (pts[-1][0], FULL_H + 10)), ('Z',)]
    pen.path(cmds, fill, opacity)


def glow(pen, cx, cy, r, colour, strength=1.0):
    pen.circle(cx, cy, r, pen.radial(cx, cy, r, [(0, colour, 0.9 * strength), (0.3, colour, 0.45 * strength),
                                                 (1, colour, 0)]))


def in_board_band(y):
    return 430 < y < 1490


def scatter(rng, count, y0, y1, keep_in_band=0.25):
    """Random points over the width, thinned out where the board sits."""
    pts = []
    while len(pts) < count:
        x, y = rng.uniform(20, FULL_W - 20), rng.uniform(y0, y1)
        if in_board_band(y) and rng.random() > keep_in_band:
            continue
        pts.append((x, y))
    return pts


def pine(cx, base, h, w):
    """Outline of a three-tier pine with its tip at base - h."""
    tiers = [(0.36, 0.42), (0.68, 0.72), (1.0, 1.0)]
    right = [(cx, base - h)]
    for i, (ty, tw) in enumerate(tiers):
        y = base - h + h * ty
        right.append((cx + w * tw, y))
        if i < len(tiers) - 1:
            right.append((cx + w * tw * 0.42, y - h * 0.03))
    left = [(2 * cx - x, y) for x, y in reversed(right[1:])]
    return right + left


def pine_row(pen, rng, base, h_min, h_max, gap, fill, profile=None):
    """A row of pines standing on a ground that is filled down to the bottom edge."""
    profile = profile or Waves(base, [(10, 700, rng.uniform(0, 6.3))])
    ground(pen, profile, fill)
    x = -40 + rng.uniform(0, gap)
    while x < FULL_W + 40:
        h = rng.uniform(h_min, h_max)
        pen.polygon(pine(x, profile(x) + 6, h, h * rng.uniform(0.24, 0.3)), fill)
        x += gap * rng.uniform(0.65, 1.25)


# ---------------------------------------------------------------------------------------------------
# The scenes.

def morning_sky(pen, rng):
    pen.fill_all(pen.linear(0, 0, 0, FULL_H, [(0, '#5DAFE6'), (0.42, '#96CDF0'), (0.78, '#CDE9F8'),
                                              (1, '#E6F5FC')]))
    # A warm tint over blue turns grey, so the sun's light is white and only the disc is warm.
    glow(pen, 800, 360, 440, '#FFFFFF', 0.85)
    pen.circle(800, 360, 98, '#FFFFFF', 0.45)
    pen.circle(800, 360, 80, '#FFF6D8')
    cloud(pen, 300, 480, 1.05, opacity=0.96)
    cloud(pen, 770, 610, 0.62, opacity=0.85, flip=True)
    cloud(pen, 150, 290, 0.45, opacity=0.7, flip=True)
    cloud(pen, 960, 200, 0.5, opacity=0.6)
    # A few faint wisps where the board sits.
    cloud(pen, 860, 1020, 0.5, opacity=0.2)
    cloud(pen, 210, 1230, 0.42, opacity=0.18, flip=True)
    # The sea of clouds at the bottom.
    cloud_bank(pen, rng, 1470, 55, 95, '#FFFFFF', 0.35)
    cloud_bank(pen, rng, 1580, 60, 110, '#FFFFFF', 0.55)
    cloud_bank(pen, rng, 1710, 70, 120, pen.linear(0, 1620, 0, FULL_H, [(0, '#FFFFFF'), (1, '#E3F0FA')]))


def meadow(pen, rng):
    pen.fill_all(pen.linear(0, 0, 0, 1500, [(0, '#8FCDF2'), (0.5, '#C3E7F8'), (1, '#EEF8E6')]))
    glow(pen, 250, 360, 380, '#FFFFFF', 0.85)
    pen.circle(250, 360, 80, '#FFF8E0')
    cloud(pen, 730, 430, 0.75, opacity=0.92, flip=True)
    cloud(pen, 430, 620, 0.42, opacity=0.6)
    cloud(pen, 900, 900, 0.38, opacity=0.2)
    far = Waves(1390, [(38, 900, 0.6), (18, 380, 2.0)])
    mid = Waves(1490, [(46, 1150, 2.6), (16, 430, 0.4)])
    near = Waves(1600, [(52, 1300, 4.4), (14, 500, 1.3)])
    front = Waves(1740, [(40, 1500, 1.2), (12, 420, 3.0)])
    ground(pen, far, pen.linear(0, 1330, 0, 1700, [(0, '#CDE8B2'), (1, '#B5DC97')]))
    # Round trees on the far hill.
    for x, s in ((240, 1.0), (292, 0.75), (800, 0.8), (852, 1.1)):
        y = far(x) + 6
        pen.rect(x - 4 * s, y - 44 * s, 8 * s, 46 * s, '#8FA878')
        pen.circle(x, y - 62 * s, 30 * s, '#93C57A')
    ground(pen, mid, pen.linear(0, 1440, 0, 1800, [(0, '#AEDB8F'), (1, '#96CE78')]))
    ground(pen, near, pen.linear(0, 1540, 0, 1900, [(0, '#8CCB6F'), (1, '#78BC5E')]))
    ground(pen, front, pen.linear(0, 1690, 0, 1920, [(0, '#6DB65A'), (1, '#5BA64D')]))
    # Flowers dotted over the two nearest hills.
    colours = ['#FFFFFF', '#FFE27A', '#FFB3C7', '#FFFFFF']
    placed = 0
    while placed < 60:
        x = rng.uniform(30, FULL_W - 30)
        hill = near if placed % 2 else front
        top = hill(x) + 18
        y = rng.uniform(top, top + 160)
        if hill is near and y > front(x) - 8:
            continue
        pen.circle(x, y, pen.dot(rng.uniform(5, 9)), colours[placed % len(colours)], 0.9)
        placed += 1


def haze(pen, cx, y, rx, colour, opacity):
    """A thin streak of cloud."""
    pen.ellipse(cx, y, rx, 9, colour, opacity)


def sunset_beach(pen, rng):
    horizon = 1480
    pen.fill_all(pen.linear(0, 0, 0, horizon, [(0, '#DE8AA6'), (0.38, '#F2A08E'), (0.72, '#FFC79A'),
                                               (1, '#FFE2B4')]))
    glow(pen, 700, horizon, 620, '#FFE9B8')
    pen.circle(700, horizon, 140, '#FFE7A6')
    pen.circle(700, horizon, 112, '#FFF0C2')
    for cx, y, rx, op in ((820, 330, 300, 0.35), (790, 362, 180, 0.25), (180, 1330, 260, 0.3),
                          (330, 1372, 200, 0.2), (960, 1250, 170, 0.25), (240, 560, 150, 0.22)):
        haze(pen, cx, y, rx, '#FFE8D2', op)
    # Two gulls.
    for x, y, s in ((300, 420, 1.0), (370, 470, 0.7)):
        pen.stroke([('M', (x - 28 * s, y - 6 * s)), ('C', (x - 18 * s, y - 18 * s), (x - 6 * s, y - 14 * s), (x, y)),
                    ('C', (x + 6 * s, y - 14 * s), (x + 18 * s, y - 18 * s), (x + 28 * s, y - 6 * s))],
                   '#9A5A6E', 5 * s, 0.6)
    # The sea, with the sun's path on it.
    pen.rect(-10, horizon, FULL_W + 20, FULL_H - horizon + 10,
             pen.linear(0, horizon, 0, 1720, [(0, '#E8A28E'), (0.5, '#C3A7AE'), (1, '#86AFC4')]))
    for i in range(6):
        y = horizon + 22 + i * 30
        w = 170 - i * 16 + rng.uniform(-20, 20)
        pen.stroke([('M', (700 - w / 2, y)), ('L', (700 + w / 2, y))], '#FFE4AE', 9 - i * 0.7, 0.7 - i * 0.08)
    for i in range(5):
        y = horizon + 50 + i * 36
        x = rng.uniform(60, 1000)
        pen.stroke([('M', (x, y)), ('L', (x + rng.uniform(60, 140), y))], '#FFFFFF', 4, 0.18)
    # The beach with its line of foam.
    shore = Waves(1710, [(16, 900, 1.0), (7, 330, 2.2)])
    ground(pen, Waves(shore.base - 14, shore.waves), '#FFF8F0', 0.75)
    ground(pen, shore, pen.linear(0, 1690, 0, 1920, [(0, '#F6DDB4'), (1, '#EDCB98')]))
    for x, y in ((250, 1820), (820, 1860)):
        pen.ellipse(x, y, 16, 9, '#E4B98A', angle=-15)


def forest(pen, rng):
    pen.fill_all(pen.linear(0, 0, 0, 1500, [(0, '#C6DDCB'), (0.55, '#E3EEDD'), (1, '#EEF2E2')]))
    # Soft rays from the top left.
    for a0, a1, op in ((22, 28, 0.14), (34, 38, 0.1), (45, 52, 0.12), (60, 63, 0.08)):
        o = (-120, -160)
        far = 2600
        pts = [o, (o[0] + far * math.cos(math.radians(a0)), o[1] + far * math.sin(math.radians(a0))),
               (o[0] + far * math.cos(math.radians(a1)), o[1] + far * math.sin(math.radians(a1)))]
        pen.polygon(pts, '#FFFDF0', op)
    glow(pen, 150, 140, 420, '#FFFBE6', 0.8)
    # Birds far away.
    for x, y, s in ((700, 400, 1.0), (760, 370, 0.8), (650, 440, 0.7)):
        pen.stroke([('M', (x - 20 * s, y - 4 * s)), ('L', (x, y + 4 * s)), ('L', (x + 20 * s, y - 4 * s))],
                   '#7E9A86', 4 * s, 0.55)
    pine_row(pen, rng, 1450, 130, 210, 78, '#B3CDB6')
    pen.rect(-10, 1390, FULL_W + 20, 120, pen.linear(0, 1390, 0, 1510, [(0, '#F2F5EA', 0), (0.6, '#F2F5EA', 0.5),
                                                                        (1, '#F2F5EA', 0)]))
    pine_row(pen, rng, 1570, 170, 260, 92, '#92B79A')
    pine_row(pen, rng, 1700, 220, 320, 112, '#6F9A7A')
    pine_row(pen, rng, 1870, 280, 400, 140, '#527C61')


def night_stars(pen, rng):
    pen.fill_all(pen.linear(0, 0, 0, FULL_H, [(0, '#0C1531'), (0.45, '#172656'), (0.8, '#263C74'),
                                              (1, '#2E4882')]))
    # The Milky Way: a faint diagonal haze.
    for cx, cy, r, op in ((180, 300, 420, 0.16), (540, 250, 380, 0.12), (920, 160, 360, 0.1)):
        pen.circle(cx, cy, r, pen.radial(cx, cy, r, [(0, '#8FA6E8', op), (1, '#8FA6E8', 0)]))
    glow(pen, 800, 370, 330, '#DCE4FF', 0.55)
    pen.circle(800, 370, 86, '#F5F2DF')
    for dx, dy, r in ((-30, -20, 18), (22, 26, 12), (30, -30, 8), (-14, 38, 9)):
        pen.circle(800 + dx, 370 + dy, r, '#E4DFC3', 0.8)
    for x, y in scatter(rng, 150, 20, 1650):
        dim = 0.45 if in_board_band(y) else 1.0
        r = pen.dot(rng.uniform(1.6, 4.2) * (0.7 if in_board_band(y) else 1))
        pen.circle(x, y, r, '#FFFFFF', rng.uniform(0.45, 0.95) * dim)
    for x, y, r in ((200, 540, 20), (600, 220, 16), (940, 640, 14), (400, 340, 12), (140, 1430, 14),
                    (920, 1450, 17)):
        pen.polygon(star_points(x, y, r, r * 0.22, 4), '#FFFFFF', 0.9)
    far = Waves(1560, [(40, 1000, 1.0), (20, 420, 2.5)])
    near = Waves(1660, [(34, 1300, 3.5), (14, 500, 0.3)])
    ground(pen, far, '#1E3163')
    ground(pen, near, '#15244B')
    # A small village on the near hill, two windows lit.
    for x, lit in ((300, True), (350, False), (392, True), (780, True)):
        y = near(x) + 8
        pen.rect(x - 18, y - 34, 36, 40, '#0F1A3A')
        pen.polygon([(x - 25, y - 32), (x, y - 56), (x + 25, y - 32)], '#0F1A3A')
        if lit:
            pen.rect(x - 6, y - 24, 12, 12, '#FFD98A', 0.85)


def flower(pen, cx, cy, r, petal, centre, angle=0.0):
    """A five-petal blossom as one outline, with its centre."""
    inner = r * 0.36
    pts = [(cx + inner * math.cos(math.radians(angle + 36 + 72 * k)),
            cy + inner * math.sin(math.radians(angle + 36 + 72 * k))) for k in range(5)]
    cmds = [('M', pts[0])] + [('A', r * 0.4, 1, 1, pts[(k + 1) % 5]) for k in range(5)] + [('Z',)]
    pen.path(cmds, petal)
    pen.circle(cx, cy, r * 0.2, centre)


def cherry_blossom(pen, rng):
    pen.fill_all(pen.linear(0, 0, 0, FULL_H, [(0, '#F9CFDD'), (0.4, '#FCE3EB'), (0.75, '#FFF2F5'),
                                              (1, '#FBE0E9')]))
    glow(pen, 540, 1650, 700, '#FFFFFF', 0.6)
    far = Waves(1560, [(36, 1100, 0.8), (14, 400, 2.0)])
    near = Waves(1700, [(30, 1400, 3.9), (12, 480, 1.1)])
    ground(pen, far, '#F3C9D8')
    # Small blossoming trees on the far hill.
    for x, s in ((230, 1.0), (290, 0.7), (830, 0.85)):
        y = far(x) + 6
        pen.stroke([('M', (x, y)), ('L', (x, y - 50 * s))], '#C98FA3', 8 * s)
        for dx, dy, r in ((-18, -62, 24), (16, -66, 26), (0, -84, 24)):
            pen.circle(x + dx * s, y + dy * s, r * s, '#EFA9C3')
    ground(pen, near, pen.linear(0, 1650, 0, 1920, [(0, '#EDB6CA'), (1, '#E7A8BF')]))

    def branch(points, w0, w1):
        n = len(points) - 1
        for i in range(n):
            w = w0 + (w1 - w0) * i / max(n - 1, 1)
            pen.stroke([('M', points[i]), ('L', points[i + 1])], '#8A5866', w)

    def curve(a, b, bend, n=6):
        return [(a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n - bend * math.sin(math.pi * i / n))
                for i in range(n + 1)]

    left = curve((-40, 330), (520, 440), 50, 8)
    twig1 = curve(left[3], (300, 250), 16, 4)
    twig2 = curve(left[5], (420, 540), -18, 4)
    right = curve((1120, 170), (620, 250), 36, 7)
    twig3 = curve(right[3], (830, 410), -12, 4)
    for pts, w0, w1 in ((left, 34, 8), (twig1, 12, 5), (twig2, 10, 4), (right, 26, 7), (twig3, 10, 4)):
        branch(pts, w0, w1)
    petals = ['#F7A3BF', '#FBC0D3', '#F48DB0', '#FFD6E2']
    spots = left[2:] + twig1[2:] + twig2[2:] + right[2:] + twig3[2:]
    for x, y in spots:
        for _ in range(2):
            flower(pen, x + rng.uniform(-46, 46), y + rng.uniform(-40, 34), rng.uniform(24, 36),
                   petals[rng.randrange(len(petals))], '#D45C82', rng.uniform(0, 72))
    # Petals on the air, fewer where the board sits.
    for x, y in scatter(rng, 46, 120, 1800, 0.3):
        op = 0.45 if in_board_band(y) else 0.8
        pen.ellipse(x, y, pen.dot(15), pen.dot(9), petals[rng.randrange(len(petals))], op,
                    round(rng.uniform(0, 180)))


def dunes(pen, crests, base, light, dark, shade):
    """A row of dunes with sharp crests whose right-hand slopes lie in shadow (the sun is on the left),
    filled to the bottom."""
    troughs = [(-160, base)]
    for (ax, _), (bx, _) in zip(crests, crests[1:]):
        troughs.append((ax + (bx - ax) * 0.5, base))
    troughs.append((FULL_W + 160, base))

    def rise(t, c):
        dx, dy = c[0] - t[0], c[1] - t[1]
        return ('C', (t[0] + 0.5 * dx, t[1]), (c[0] - 0.3 * dx, c[1] - 0.05 * dy), c)

    def fall(c, t):
        dx, dy = t[0] - c[0], t[1] - c[1]
        return ('C', (c[0] + 0.3 * dx, c[1] + 0.05 * dy), (t[0] - 0.35 * dx, t[1]), t)

    cmds = [('M', troughs[0])]
    for i, c in enumerate(crests):
        cmds += [rise(troughs[i], c), fall(c, troughs[i + 1])]
    cmds += [('L', (FULL_W + 160, FULL_H + 10)), ('L', (-160, FULL_H + 10)), ('Z',)]
    top = min(y for _, y in crests)
    pen.path(cmds, pen.linear(0, top, 0, base + 260, [(0, light), (1, dark)]))
    for i, c in enumerate(crests):
        t = troughs[i + 1]
        dx, dy = t[0] - c[0], t[1] - c[1]
        inner = ('C', (t[0] - 0.65 * dx, t[1]), (c[0] + 0.02 * dx, c[1] + 0.45 * dy), c)
        pen.path([('M', c), fall(c, t), inner, ('Z',)], shade, 0.5)


def desert_dunes(pen, rng):
    pen.fill_all(pen.linear(0, 0, 0, 1500, [(0, '#F3CB93'), (0.5, '#F9E0BA'), (1, '#FCEEDA')]))
    glow(pen, 300, 420, 420, '#FFF6E2', 0.9)
    pen.circle(300, 420, 100, '#FFF7E8', 0.95)
    for cx, y, rx, op in ((840, 640, 280, 0.3), (860, 676, 160, 0.2), (120, 250, 160, 0.25)):
        haze(pen, cx, y, rx, '#FFF3E0', op)
    dunes(pen, [(180, 1385), (620, 1365), (980, 1400)], 1440, '#F3D6A8', '#EDC895', '#D9B07A')
    # A lone cactus on the far dunes.
    x, y = 820, 1448
    cactus = '#B38E5E'
    pen.stroke([('M', (x, y)), ('L', (x, y - 84))], cactus, 16)
    pen.stroke([('M', (x, y - 34)), ('L', (x - 24, y - 34)), ('L', (x - 24, y - 60))], cactus, 10)
    pen.stroke([('M', (x, y - 48)), ('L', (x + 22, y - 48)), ('L', (x + 22, y - 70))], cactus, 10)
    dunes(pen, [(80, 1500), (470, 1455), (900, 1490)], 1560, '#EDC48C', '#E3B278', '#C99A62')
    dunes(pen, [(320, 1580), (760, 1610), (1120, 1570)], 1690, '#E4B072', '#D89E5F', '#BF874C')
    dunes(pen, [(-60, 1720), (560, 1735), (1000, 1760)], 1830, '#D99C5C', '#CB8A4C', '#B0743C')
    # Wind ripples in the front sand.
    for i in range(7):
        x0 = rng.uniform(-40, 860)
        y0 = 1790 + i * 18
        pen.stroke(smooth([(x0, y0), (x0 + 90, y0 - 8), (x0 + 200, y0 + 2)]), '#E9B47A', 4, 0.5)


def northern_lights(pen, rng):
    pen.fill_all(pen.linear(0, 0, 0, FULL_H, [(0, '#041620'), (0.45, '#0A2B37'), (0.8, '#0E3B45'),
                                              (1, '#114149')]))
    for x, y in scatter(rng, 75, 20, 1500, 0.3):
        dim = 0.5 if in_board_band(y) else 1.0
        pen.circle(x, y, pen.dot(rng.uniform(1.4, 3.4)), '#FFFFFF', rng.uniform(0.35, 0.85) * dim)

    def curtain(lower, height, colour, op, rays):
        """A band of light across the sky: bright along its wavy lower edge, fading upwards, with rays."""
        bottom = lower.points(130, -120, FULL_W + 120)
        top = [(x, y - height(x)) for x, y in bottom]
        lo_min, lo_max = min(y for _, y in bottom), max(y for _, y in bottom)
        # One vertical gradient serves the whole band: it is clear above the lowest point of the upper
        # edge and bright below the highest point of the lower edge (the bands are kept flat enough).
        clear_at = max(y for _, y in top)
        if clear_at >= lo_min:
            raise ValueError('aurora band too wavy for its height')
        f = (lo_min - clear_at) / (lo_max - clear_at)
        paint = pen.linear(0, clear_at, 0, lo_max, [(0, colour, 0), (f * 0.6, colour, op * 0.3),
                                                    (f, colour, op * 0.85), (1, colour, op)])
        pen.path(smooth(bottom) + [('L', top[-1])] + smooth(list(reversed(top)))[1:] + [('Z',)], paint)
        # Below the lower edge the light fades out over a few thin steps.
        for k, fade in ((1, 0.45), (2, 0.18)):
            above = [(x, y + 18 * (k - 1)) for x, y in bottom]
            below = [(x, y + 18 * k) for x, y in bottom]
            pen.path(smooth(below) + [('L', above[-1])] + smooth(list(reversed(above)))[1:] + [('Z',)],
                     colour, op * fade)
        for _ in range(rays):
            x = rng.uniform(0, FULL_W)
            w = rng.uniform(10, 26)
            y0, y1 = lower(x), lower(x) - height(x) * rng.uniform(0.6, 1.0)
            ray = pen.linear(0, y1, 0, y0, [(0, colour, 0), (1, colour, op * 0.5)])
            pen.polygon([(x - w / 2, y0), (x + w / 2, y0), (x + w / 2, y1), (x - w / 2, y1)], ray)

    curtain(Waves(260, [(-50, 2600, 0.3), (32, 700, 4.4)]), Waves(200, [(40, 520, 1.9)]), '#A18AF2', 0.3, 6)
    curtain(Waves(470, [(-70, 2600, 0.0), (50, 900, 1.0)]), Waves(310, [(50, 500, 2.0)]), '#3FEFB0', 0.55, 12)
    curtain(Waves(660, [(-40, 2400, 0.4), (36, 760, 3.1)]), Waves(220, [(40, 400, 0.7)]), '#43D6D2', 0.25, 6)
    glow(pen, 540, 600, 560, '#3FEFB0', 0.1)
    # Far mountains with snow on their peaks, then two rows of pines.
    ridge = [(-60, 1600), (80, 1470), (210, 1560), (330, 1430), (470, 1570), (600, 1490), (720, 1580),
             (850, 1450), (980, 1550), (1140, 1480)]
    pen.polygon(ridge + [(1140, FULL_H + 10), (-60, FULL_H + 10)], '#0B2A33')
    for i in range(1, len(ridge) - 1):
        p, l, r = ridge[i], ridge[i - 1], ridge[i + 1]
        if p[1] > min(l[1], r[1]):
            continue
        a = (p[0] + 0.34 * (r[0] - p[0]), p[1] + 0.34 * (r[1] - p[1]))
        b = (p[0] + 0.3 * (l[0] - p[0]), p[1] + 0.3 * (l[1] - p[1]))
        zig = [(a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f + dy)
               for f, dy in ((0.22, -14), (0.42, 4), (0.63, -12), (0.82, 2))]
        pen.polygon([p, a] + zig + [b], '#6F9CA2', 0.6)
    pine_row(pen, rng, 1720, 110, 190, 55, '#071C22', Waves(1720, [(14, 900, 1.5)]))
    pine_row(pen, rng, 1850, 160, 260, 80, '#04120F', Waves(1860, [(12, 1100, 3.3)]))


def coming_soon(pen, rng):
    pen.squeeze = False  # nothing here is tied to the sky or the ground
    pen.fill_all(pen.linear(0, 0, 0, FULL_H, [(0, '#8C88A6'), (0.5, '#B3AEC8'), (1, '#938EAE')]))
    blobs = [(250, 380, 420, '#F2A0BE'), (840, 560, 460, '#8FD3F2'), (300, 1000, 480, '#A8DC8C'),
             (820, 1260, 440, '#F6C27E'), (260, 1600, 420, '#46D6C0'), (860, 1760, 400, '#8C7FE8'),
             (560, 760, 300, '#FFFFFF')]
    for cx, cy, r, col in blobs:
        pen.circle(cx, cy, r, pen.radial(cx, cy, r, [(0, col, 0.55), (0.5, col, 0.28), (1, col, 0)]))
    # Out-of-focus lights.
    for x, y in scatter(rng, 20, 80, 1840, 0.4):
        r = rng.uniform(26, 60)
        pen.circle(x, y, r, pen.radial(x, y, r, [(0, '#FFFFFF', 0.32), (0.7, '#FFFFFF', 0.18),
                                                 (1, '#FFFFFF', 0)]))
    if pen.thumb:
        # A question mark on the card (as strokes, not text).
        cx, cy = 540, 720
        pen.circle(cx, cy, 230, pen.radial(cx, cy, 230, [(0, '#FFFFFF', 0.35), (1, '#FFFFFF', 0)]))
        pen.stroke([('M', (cx - 85, cy - 95)), ('C', (cx - 85, cy - 210), (cx + 95, cy - 210), (cx + 95, cy - 100)),
                    ('C', (cx + 95, cy - 30), (cx, cy - 20), (cx, cy + 50)), ('L', (cx, cy + 70))],
                   '#FFFFFF', 58, 0.92)
        pen.circle(cx, cy + 160, 36, '#FFFFFF', 0.92)


# ---------------------------------------------------------------------------------------------------
# The theme list: order is the theme order. Requirements are cumulative counted wins.

def palette(tint, level_odd, level_even, text_on_background, panel):
    return {
        'colorButton': tint,
        'colorButtonDark': mix(tint, '#000000', 0.25),
        'colorButtonLight': mix(tint, '#FFFFFF', 0.55),
        'levelOdd': level_odd,
        'levelEven': level_even,
        'textOnBackground': text_on_background,
        'textOnTint': '#FFFFFF',
        'panel': panel,
    }


THEMES = [
    ('morning_sky', 'Morning Sky', morning_sky, 0,
     palette('#2672B8', '#3584CC', '#2A93C9', '#1D3B5C', '#FFFFFF66')),
    ('meadow', 'Meadow', meadow, 10,
     palette('#3C8F46', '#4CA255', '#C97A22', '#214A27', '#FFFFFF66')),
    ('sunset_beach', 'Sunset Beach', sunset_beach, 25,
     palette('#C9553F', '#D9664E', '#B97F1A', '#5A2A33', '#FFFFFF5C')),
    ('forest', 'Forest', forest, 45,
     palette('#8B5E3C', '#5A8C66', '#9A6A42', '#24402D', '#FFFFFF5C')),
    ('night_stars', 'Night Stars', night_stars, 70,
     palette('#4E68D0', '#5B74DB', '#8A62CF', '#FFFFFF', '#0A142E73')),
    ('cherry_blossom', 'Cherry Blossom', cherry_blossom, 100,
     palette('#C7457A', '#D3588A', '#9B6BC4', '#5E2A40', '#FFFFFF66')),
    ('desert_dunes', 'Desert Dunes', desert_dunes, 135,
     palette('#B2602C', '#C0703A', '#4E9AA8', '#5A3416', '#FFFFFF5C')),
    ('northern_lights', 'Northern Lights', northern_lights, 175,
     palette('#6A55C4', '#1E9A84', '#7E67D8', '#FFFFFF', '#03141A73')),
    # The last entry stands for themes still to come; it is never earned. Requirement 0 keeps it out
    # of the locked state, so its row shows this picture (and, being coming-soon, ignores taps).
    ('coming_soon', 'Coming Soon', coming_soon, 0,
     palette('#6E6A90', '#7C78A0', '#8682A8', '#2E2B45', '#FFFFFF4D')),
]

# The theme names in every interface language, by language code in the order of the game's language
# file (English, Spanish, Portuguese, German, French). The English name is also the theme's "name".
LANGUAGES = ('en', 'es', 'pt', 'de', 'fr')
NAMES = {
    'morning_sky': ('Morning Sky', 'Cielo matinal', 'Céu da manhã', 'Morgenhimmel', 'Ciel du matin'),
    'meadow': ('Meadow', 'Pradera', 'Campina', 'Blumenwiese', 'Prairie'),
    'sunset_beach': ('Sunset Beach', 'Playa al atardecer', 'Praia ao pôr do sol', 'Strand im Abendrot',
                     'Plage au couchant'),
    'forest': ('Forest', 'Bosque', 'Floresta', 'Wald', 'Forêt'),
    'night_stars': ('Night Stars', 'Noche estrellada', 'Noite estrelada', 'Sternennacht', 'Nuit étoilée'),
    'cherry_blossom': ('Cherry Blossom', 'Flor de cerezo', 'Cerejeira em flor', 'Kirschblüte',
                       'Cerisiers en fleurs'),
    'desert_dunes': ('Desert Dunes', 'Dunas del desierto', 'Dunas do deserto', 'Wüstendünen', 'Dunes du désert'),
    'northern_lights': ('Northern Lights', 'Aurora boreal', 'Aurora boreal', 'Nordlichter', 'Aurore boréale'),
    'coming_soon': ('Coming Soon', 'Próximamente', 'Em breve', 'Demnächst', 'Bientôt'),
}

# The band under the game's header (level title, gold, back button) carries white text on every
# theme: a shade of the scene's own sky deepens the top of each light picture. Per theme: the sky's
# top colour (for the check below), the shade and its opacity at the very top; it fades out by
# SHADE_END. White text must keep a contrast of at least HEADER_CONTRAST there.
HEADER_SHADE = {
    'morning_sky': ('#5DAFE6', '#2A6FB0', 0.55),
    'meadow': ('#8FCDF2', '#2F7DB8', 0.7),
    'sunset_beach': ('#DE8AA6', '#A84470', 0.55),
    'forest': ('#C6DDCB', '#3F6B52', 0.8),
    'cherry_blossom': ('#F9CFDD', '#B8487A', 0.75),
    'desert_dunes': ('#F3CB93', '#A8622A', 0.75),
    'coming_soon': ('#8C88A6', '#4E4A72', 0.6),
}
SHADE_END = 640
HEADER_CONTRAST = 3.0


def header_shade(pen, key):
    if key not in HEADER_SHADE:
        return
    _, shade, opacity = HEADER_SHADE[key]
    pen.rect(-10, -10, FULL_W + 20, SHADE_END + 10,
             pen.linear(0, 0, 0, SHADE_END, [(0, shade, opacity), (0.45, shade, opacity * 0.72), (1, shade, 0)]))


ROLES = {
    'colorButton': "the theme's tint (ThemeData.colorButton): header buttons, buttons, the play button "
                   'outline, progress fills, the found-word overlay; white text reads on it',
    'colorButtonDark': 'a darker shade of the tint, for pressed states and shadows',
    'colorButtonLight': 'a lighter shade of the tint, for progress tracks and glows',
    'levelOdd': 'level buttons of odd levels (levelsColor entry 0)',
    'levelEven': 'level buttons of even levels (levelsColor entry 1)',
    'textOnBackground': 'text drawn straight on the background picture',
    'textOnTint': 'text drawn on the tint',
    'panel': 'a translucent backing (#RRGGBBAA) for panels drawn over the picture',
}


def render(key, scene, seed, thumb):
    if thumb:
        pen = Pen(THUMB_W, THUMB_H, THUMB_SCALE, True)
    else:
        pen = Pen(FULL_W, FULL_H, 1.0, False)
    scene(pen, random.Random(seed))
    header_shade(pen, key)
    return pen.svg()


def theme_list():
    out = []
    for i, (key, name, _, requirement, pal) in enumerate(THEMES):
        out.append({
            'themeIndex': i,
            'key': key,
            'name': name,
            'names': dict(zip(LANGUAGES, NAMES[key])),
            'levelRequestUnlockTheme': requirement,
            'themeComingSoon': i == len(THEMES) - 1,
            'background': f'themes/theme_{i}.svg',
            'thumbnail': f'themes/theme_{i}_thumb.svg',
            'palette': pal,
        })
    return {'roles': ROLES, 'themes': out}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'assets', 'sprites', 'themes')
    json_path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, '..', 'assets', 'themes.json')
    os.makedirs(out, exist_ok=True)
    for i, (key, name, scene, _, pal) in enumerate(THEMES):
        if key not in NAMES or len(NAMES[key]) != len(LANGUAGES) or NAMES[key][0] != name or not all(NAMES[key]):
            sys.exit(f'make_themes: {key}: needs its name in each of {", ".join(LANGUAGES)}, English first')
        for role in ('colorButton', 'colorButtonDark', 'levelOdd', 'levelEven'):
            if contrast(pal[role], pal['textOnTint']) < 3.0:
                sys.exit(f'make_themes: {key}: text does not read on its {role} {pal[role]}')
        if key in HEADER_SHADE:
            top, shade, opacity = HEADER_SHADE[key]
            if contrast(mix(top, shade, opacity), '#FFFFFF') < HEADER_CONTRAST:
                sys.exit(f'make_themes: {key}: white header text does not read on its sky')
        for thumb in (False, True):
            name = f'theme_{i}_thumb.svg' if thumb else f'theme_{i}.svg'
            with open(os.path.join(out, name), 'w', encoding='utf-8', newline='\n') as f:
                f.write(render(key, scene, 1000 + i, thumb))
            print(name)
    json_dir = os.path.dirname(os.path.abspath(json_path))
    os.makedirs(json_dir, exist_ok=True)
    with open(json_path, 'w', encoding='utf-8', newline='\n') as f:
        json.dump(theme_list(), f, indent=2, ensure_ascii=False)
        f.write('\n')
    print(os.path.basename(json_path))


if __name__ == '__main__':
    main()
