#!/usr/bin/env python3
"""Writes the game's SVG sprites (icons, flags, particles) into assets/sprites.

    python3 tools/make_sprites.py [OUTPUT_DIR]

Every sprite is drawn here from plain shapes (paths, circles, rectangles, gradients) on a 128 x 128
view box, so that SDL2_image can rasterise it at whatever size the screen draws it. Plain white glyphs
(back, close, play, ...) are meant to be tinted by the image colour; the others carry their own colours.
Only the standard library is used; the output is the same on every run. Gradients use
userSpaceOnUse coordinates: SDL2_image's SVG reader misplaces bounding-box fractions.
"""
import math
import os
import sys

WHITE = '#FFFFFF'
INK = '#2E3440'


def svg(body, w=128, h=128):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + body.strip() + '\n</svg>\n')


def fmt(v):
    s = f'{v:.2f}'.rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def poly(points):
    return ' '.join(f'{fmt(x)},{fmt(y)}' for x, y in points)


def star_points(cx, cy, r_out, r_in, n=5, rotation=-90.0):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotation + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def gear_path(cx, cy, r_out, r_in, teeth, hole):
    pts = []
    for i in range(teeth):
        base = i * 360.0 / teeth
        for da, r in ((-11, r_in), (-6, r_out), (6, r_out), (11, r_in)):
            a = math.radians(base + da)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = 'M' + ' L'.join(f'{fmt(x)} {fmt(y)}' for x, y in pts) + ' Z'
    # The hole as a second sub-path, cut out with the even-odd rule.
    d += (f' M{fmt(cx + hole)} {fmt(cy)} A{fmt(hole)} {fmt(hole)} 0 1 0 {fmt(cx - hole)} {fmt(cy)}'
          f' A{fmt(hole)} {fmt(hole)} 0 1 0 {fmt(cx + hole)} {fmt(cy)} Z')
    return d


def clip_polygon(points, x0, y0, x1, y1):
    """Sutherland-Hodgman clip of a polygon to an axis-aligned rectangle."""
    def clip(pts, inside, cut):
        out = []
        for i, p in enumerate(pts):
            q = pts[i - 1]
            if inside(p):
                if not inside(q):
                    out.append(cut(q, p))
                out.append(p)
            elif inside(q):
                out.append(cut(q, p))
        return out

    def cut_x(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))

    def cut_y(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)

    pts = list(points)
    pts = clip(pts, lambda p: p[0] >= x0, cut_x(x0))
    pts = clip(pts, lambda p: p[0] <= x1, cut_x(x1)) if pts else pts
    pts = clip(pts, lambda p: p[1] >= y0, cut_y(y0)) if pts else pts
    pts = clip(pts, lambda p: p[1] <= y1, cut_y(y1)) if pts else pts
    return pts


def band(ax, ay, bx, by, width, rect, offset=0.0):
    """A straight band of the given width along a->b (shifted sideways by offset), clipped to rect."""
    dx, dy = bx - ax, by - ay
    length = math.hypot(dx, dy)
    nx, ny = -dy / length, dx / length
    ex, ey = dx / length * 400, dy / length * 400
    lo, hi = offset - width / 2, offset + width / 2
    pts = [(ax - ex + nx * lo, ay - ey + ny * lo), (bx + ex + nx * lo, by + ey + ny * lo),
           (bx + ex + nx * hi, by + ey + ny * hi), (ax - ex + nx * hi, ay - ey + ny * hi)]
    return clip_polygon(pts, *rect)


# ---------------------------------------------------------------------------------------------------

def sprites():
    s = {}
    stroke = f'fill="none" stroke="{WHITE}" stroke-linecap="round" stroke-linejoin="round"'

    s['back'] = svg(f'<path d="M78 22 L36 64 L78 106" {stroke} stroke-width="18"/>')
    s['close'] = svg(f'<path d="M32 32 L96 96 M96 32 L32 96" {stroke} stroke-width="18"/>')
    s['plus'] = svg(f'<path d="M64 24 V104 M24 64 H104" {stroke} stroke-width="20"/>')
    s['check'] = svg(f'<path d="M26 66 L52 92 L104 36" {stroke} stroke-width="18"/>')
    s['play'] = svg(f'<path d="M44 28 L100 64 L44 100 Z" fill="{WHITE}" stroke="{WHITE}" '
                    'stroke-width="12" stroke-linejoin="round"/>')
    s['home'] = svg(f'<path d="M20 62 L64 24 L108 62" {stroke} stroke-width="13"/>\n'
                    f'<path d="M34 58 V102 H56 V78 H72 V102 H94 V58" {stroke} stroke-width="12"/>')
    s['settings'] = svg(f'<path d="{gear_path(64, 64, 56, 42, 8, 17)}" fill="{WHITE}" fill-rule="evenodd"/>')

    s['lock'] = svg(f'''
<path d="M40 58 V42 A24 24 0 0 1 88 42 V58" fill="none" stroke="{WHITE}" stroke-width="13" stroke-linecap="round"/>
<path d="M30 58 H98 A8 8 0 0 1 106 66 V108 A8 8 0 0 1 98 116 H30 A8 8 0 0 1 22 108 V66 A8 8 0 0 1 30 58 Z
         M64 74 A9 9 0 0 0 58 90 L56 104 H72 L70 90 A9 9 0 0 0 64 74 Z" fill="{WHITE}" fill-rule="evenodd"/>''')

    speaker = f'<path d="M18 48 H40 L66 24 V104 L40 80 H18 Z" fill="{WHITE}" stroke="{WHITE}" stroke-width="6" stroke-linejoin="round"/>'
    s['sound_on'] = svg(speaker + f'''
<path d="M80 46 A22 22 0 0 1 80 82" {stroke} stroke-width="10"/>
<path d="M92 30 A42 42 0 0 1 92 98" {stroke} stroke-width="10"/>''')
    s['sound_off'] = svg(speaker + f'<path d="M82 46 L112 82 M112 46 L82 82" {stroke} stroke-width="11"/>')

    note = f'''
<path d="M48 92 V30 L104 18 V80" {stroke} stroke-width="10"/>
<ellipse cx="36" cy="94" rx="16" ry="12" fill="{WHITE}" transform="rotate(-20 36 94)"/>
<ellipse cx="92" cy="82" rx="16" ry="12" fill="{WHITE}" transform="rotate(-20 92 82)"/>'''
    s['music_on'] = svg(note)
    s['music_off'] = svg(note + f'<path d="M18 18 L112 112" {stroke} stroke-width="11"/>'
                         f'<path d="M18 18 L112 112" fill="none" stroke="#00000055" stroke-width="3" '
                         'stroke-linecap="round" transform="translate(4 -4)"/>')

    s['coin'] = svg('''
<defs><radialGradient id="g" gradientUnits="userSpaceOnUse" cx="50" cy="40" r="84">
  <stop offset="0" stop-color="#FFE680"/><stop offset="0.6" stop-color="#FFC21A"/><stop offset="1" stop-color="#E89A00"/>
</radialGradient></defs>
<circle cx="64" cy="64" r="58" fill="#C77D00"/>
<circle cx="64" cy="60" r="56" fill="url(#g)"/>
<circle cx="64" cy="60" r="40" fill="none" stroke="#E39400" stroke-width="6"/>
<polygon points="''' + poly(star_points(64, 61, 26, 11)) + '''" fill="#F0A500"/>
<path d="M30 40 A40 40 0 0 1 56 22" fill="none" stroke="#FFF6CC" stroke-width="7" stroke-linecap="round"/>''')

    s['hint'] = svg('''
<path d="M64 12 A36 36 0 0 1 86 76 C82 80 80 84 80 90 H48 C48 84 46 80 42 76 A36 36 0 0 1 64 12 Z" fill="#FFD43B" stroke="#E0A800" stroke-width="5"/>
<path d="M48 58 L56 66 L64 56 L72 66 L80 58" fill="none" stroke="#E08E00" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>
<rect x="46" y="92" width="36" height="10" rx="4" fill="#90A4AE"/>
<rect x="48" y="104" width="32" height="10" rx="4" fill="#78909C"/>
<path d="M56 116 H72" stroke="#607D8B" stroke-width="6" stroke-linecap="round"/>
<path d="M40 30 A28 28 0 0 1 56 20" fill="none" stroke="#FFF3B0" stroke-width="6" stroke-linecap="round"/>''')

    s['magnifier'] = svg('''
<path d="M78 78 L112 112" stroke="#6D4C41" stroke-width="20" stroke-linecap="round"/>
<path d="M80 80 L92 92" stroke="#9E9E9E" stroke-width="22" stroke-linecap="butt"/>
<circle cx="52" cy="52" r="38" fill="#BFE9FF" stroke="#546E7A" stroke-width="11"/>
<path d="M32 44 A22 22 0 0 1 46 30" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>''')

    sparkle = lambda cx, cy, r, c: f'<polygon points="{poly(star_points(cx, cy, r, r * 0.3, 4, -90))}" fill="{c}"/>'
    s['magic_wand'] = svg('''
<path d="M22 108 L74 56" stroke="#37474F" stroke-width="16" stroke-linecap="round"/>
<path d="M58 72 L74 56" stroke="#FFFFFF" stroke-width="16" stroke-linecap="round"/>
<polygon points="''' + poly(star_points(86, 42, 28, 12, 5, -60)) + '''" fill="#FFD43B" stroke="#F59F00" stroke-width="4" stroke-linejoin="round"/>'''
                          + sparkle(34, 30, 12, '#FFE066') + sparkle(110, 90, 10, '#FFE066') + sparkle(112, 12, 8, '#FFF3BF'))

    s['gift'] = svg('''
<rect x="18" y="56" width="92" height="60" rx="6" fill="#E8384F"/>
<rect x="12" y="40" width="104" height="22" rx="6" fill="#FF5A6E"/>
<rect x="56" y="40" width="16" height="76" fill="#FFD43B"/>
<path d="M64 40 C52 18 28 20 34 34 C38 42 54 42 64 40 Z" fill="#FFD43B" stroke="#F0B400" stroke-width="4"/>
<path d="M64 40 C76 18 100 20 94 34 C90 42 74 42 64 40 Z" fill="#FFD43B" stroke="#F0B400" stroke-width="4"/>
<rect x="18" y="62" width="92" height="6" fill="#B82A3C" opacity="0.5"/>''')

    cells = ''.join(f'<rect x="{28 + c * 20}" y="{62 + r * 18}" width="12" height="10" rx="2" fill="#90A4AE"/>'
                    for r in range(3) for c in range(4))
    s['calendar'] = svg('''
<rect x="12" y="22" width="104" height="96" rx="12" fill="#FFFFFF" stroke="#CFD8DC" stroke-width="3"/>
<path d="M12 34 A12 12 0 0 1 24 22 H104 A12 12 0 0 1 116 34 V50 H12 Z" fill="#EF5350"/>
<rect x="34" y="10" width="10" height="26" rx="5" fill="#455A64"/>
<rect x="84" y="10" width="10" height="26" rx="5" fill="#455A64"/>''' + cells
                        + '<rect x="88" y="98" width="12" height="10" rx="2" fill="#EF5350"/>')

    s['trophy'] = svg('''
<path d="M34 26 H18 C16 50 26 62 42 64" fill="none" stroke="#F59F00" stroke-width="9" stroke-linecap="round"/>
<path d="M94 26 H110 C112 50 102 62 86 64" fill="none" stroke="#F59F00" stroke-width="9" stroke-linecap="round"/>
<path d="M32 16 H96 V44 A32 32 0 0 1 32 44 Z" fill="#FFC21A" stroke="#F59F00" stroke-width="4"/>
<rect x="56" y="74" width="16" height="22" fill="#F59F00"/>
<rect x="36" y="94" width="56" height="12" rx="4" fill="#FFC21A" stroke="#F59F00" stroke-width="3"/>
<rect x="28" y="106" width="72" height="12" rx="4" fill="#8D6E63"/>
<polygon points="''' + poly(star_points(64, 40, 14, 6)) + '''" fill="#FFF3BF"/>''')

    s['star_open'] = svg('<polygon points="' + poly(star_points(64, 68, 58, 24)) +
                         '" fill="#DDE3E8" stroke="#A7B4BE" stroke-width="7" stroke-linejoin="round"/>')
    s['star_complete'] = svg('<polygon points="' + poly(star_points(64, 68, 58, 24)) +
                             '" fill="#FFC83D" stroke="#F08C00" stroke-width="7" stroke-linejoin="round"/>'
                             '<polygon points="' + poly(star_points(58, 62, 22, 9)) + '" fill="#FFE58A"/>')

    checks = ''.join(f'''
<path d="M34 {44 + i * 24} L40 {50 + i * 24} L50 {38 + i * 24}" fill="none" stroke="#40C057" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>
<rect x="58" y="{40 + i * 24}" width="40" height="8" rx="4" fill="#ADB5BD"/>''' for i in range(3))
    s['quests'] = svg('''
<rect x="20" y="18" width="88" height="104" rx="10" fill="#8D6E63"/>
<rect x="28" y="26" width="72" height="90" rx="6" fill="#FFFFFF"/>
<rect x="44" y="10" width="40" height="18" rx="6" fill="#CFD8DC" stroke="#90A4AE" stroke-width="3"/>''' + checks)

    s['themes'] = svg('''
<path d="M64 12 C30 12 10 38 12 66 C14 96 38 118 64 116 C76 115 78 104 72 96 C66 88 72 80 82 80 H98
         C110 80 118 72 116 58 C112 30 92 12 64 12 Z" fill="#F1E3C8" stroke="#C8A97E" stroke-width="4"/>
<circle cx="40" cy="48" r="10" fill="#E8384F"/>
<circle cx="64" cy="32" r="10" fill="#FFC21A"/>
<circle cx="90" cy="44" r="10" fill="#40C057"/>
<circle cx="34" cy="78" r="10" fill="#339AF0"/>
<circle cx="52" cy="100" r="7" fill="#9C36B5"/>''')

    s['hand'] = svg(f'''
<g stroke="{INK}" stroke-width="5" stroke-linejoin="round" fill="#FFFFFF">
<path d="M30 74 C22 66 14 72 18 80 L40 110 C46 118 54 122 64 122 H82 C98 122 108 110 108 94 V72 C108 64 96 62 94 70
         C94 62 82 60 80 68 C80 60 68 58 66 66 V20 C66 10 52 10 52 20 V84 Z"/>
</g>
<path d="M66 66 V84 M80 68 V86 M94 70 V88" stroke="{INK}" stroke-width="4" stroke-linecap="round" fill="none"/>''')

    s['sparkle'] = svg(sparkle(64, 64, 60, '#FFFFFF') + '<circle cx="64" cy="64" r="10" fill="#FFFFFF"/>')
    s['glow'] = svg('''
<defs><radialGradient id="g" gradientUnits="userSpaceOnUse" cx="64" cy="64" r="64">
  <stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/><stop offset="0.35" stop-color="#FFFFFF" stop-opacity="0.55"/>
  <stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>
</radialGradient></defs>
<circle cx="64" cy="64" r="64" fill="url(#g)"/>''')
    s['confetti'] = svg('<rect x="16" y="40" width="96" height="48" rx="10" fill="#FFFFFF"/>')

    # Flags on a 3:2 view box with a thin outline.
    fw, fh = 120, 80
    outline = f'<rect x="0.75" y="0.75" width="{fw - 1.5}" height="{fh - 1.5}" fill="none" stroke="#00000033" stroke-width="1.5"/>'
    flag = lambda body: svg(body + outline, fw, fh)

    s['flag_fr'] = flag(f'<rect width="{fw}" height="{fh}" fill="#ED2939"/><rect width="80" height="{fh}" fill="#FFFFFF"/>'
                        f'<rect width="40" height="{fh}" fill="#002395"/>')
    s['flag_de'] = flag(f'<rect width="{fw}" height="{fh}" fill="#FFCE00"/><rect width="{fw}" height="53.34" fill="#DD0000"/>'
                        f'<rect width="{fw}" height="26.67" fill="#000000"/>')
    s['flag_es'] = flag(f'<rect width="{fw}" height="{fh}" fill="#C60B1E"/><rect y="20" width="{fw}" height="40" fill="#FFC400"/>')
    s['flag_pt'] = flag(f'<rect width="{fw}" height="{fh}" fill="#FF0000"/><rect width="48" height="{fh}" fill="#006600"/>'
                        '<circle cx="48" cy="40" r="17" fill="#FFCC00"/><circle cx="48" cy="40" r="11" fill="#FF0000"/>'
                        '<path d="M42 34 H54 V44 A6 6 0 0 1 42 44 Z" fill="#FFFFFF"/>')
    rect = (0, 0, fw, fh)
    parts = [f'<rect width="{fw}" height="{fh}" fill="#012169"/>']
    for a, b in (((0, 0), (fw, fh)), ((fw, 0), (0, fh))):
        parts.append(f'<polygon points="{poly(band(*a, *b, 16, rect))}" fill="#FFFFFF"/>')
    # The red diagonals sit off-centre, on opposite sides in opposite quarters.
    for a, b, side in (((0, 0), (fw, fh), 1), ((fw, 0), (0, fh), -1)):
        for quarter in (0, 1):
            sign = side if quarter == 0 else -side
            r = band(*a, *b, 5.5, rect, offset=sign * 3.0)
            # Keep only the half of the band on its own side of the centre.
            if a == (0, 0):
                half = (0, 0, fw / 2, fh / 2) if quarter == 0 else (fw / 2, fh / 2, fw, fh)
            else:
                half = (fw / 2, 0, fw, fh / 2) if quarter == 0 else (0, fh / 2, fw / 2, fh)
            r = clip_polygon(r, *half)
            if r:
                parts.append(f'<polygon points="{poly(r)}" fill="#C8102E"/>')
    parts.append(f'<rect x="{fw / 2 - 13}" width="26" height="{fh}" fill="#FFFFFF"/>'
                 f'<rect y="{fh / 2 - 13}" width="{fw}" height="26" fill="#FFFFFF"/>')
    parts.append(f'<rect x="{fw / 2 - 8}" width="16" height="{fh}" fill="#C8102E"/>'
                 f'<rect y="{fh / 2 - 8}" width="{fw}" height="16" fill="#C8102E"/>')
    s['flag_en'] = flag('\n'.join(parts))
    # Praise banners and gold reward icons of the effects live in their own module.
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from effect_sprites import effect_sprites
    s.update(effect_sprites())
    return s


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'assets', 'sprites')
    os.makedirs(out, exist_ok=True)
    for name, text in sorted(sprites().items()):
        with open(os.path.join(out, name + '.svg'), 'w', encoding='utf-8', newline='\n') as f:
            f.write(text)
        print(name + '.svg')


if __name__ == '__main__':
    main()
