#!/usr/bin/env python3
"""Praise banners and gold reward icons of the effects, written as SVGs into assets/sprites/.

Lettering is drawn with a stroke alphabet of our own (round caps and joins), so the files need no
font: white letters over a dark outline and a soft drop shadow, with gold stars above that grow in
number from the first banner to the last. The gold reward icons are coins, stacks and a sack.
"""
import math
import sys
from pathlib import Path

OUT = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("assets/sprites")

# Glyphs on a box 100 high (y down): (width, path data).
GLYPHS = {
    "A": (64, "M0,100 L32,0 L64,100 M13,64 L51,64"),
    "C": (58, "M56,15 A30,30 0 0 0 0,30 L0,70 A30,30 0 0 0 56,85"),
    "D": (58, "M0,0 L20,0 A38,38 0 0 1 58,38 L58,62 A38,38 0 0 1 20,100 L0,100 Z"),
    "E": (50, "M50,0 L0,0 L0,100 L50,100 M0,50 L40,50"),
    "F": (50, "M50,0 L0,0 L0,100 M0,48 L40,48"),
    "G": (60, "M56,15 A30,30 0 0 0 0,30 L0,70 A30,30 0 0 0 60,70 L60,54 L34,54"),
    "I": (0, "M0,0 L0,100"),
    "M": (74, "M0,100 L0,0 L37,60 L74,0 L74,100"),
    "N": (58, "M0,100 L0,0 L58,100 L58,0"),
    "O": (60, "M60,30 A30,30 0 0 0 0,30 L0,70 A30,30 0 0 0 60,70 Z"),
    "R": (56, "M0,100 L0,0 L30,0 A26,26 0 0 1 30,52 L0,52 M26,52 L56,100"),
    "S": (56, "M54,16 C48,5 40,0 28,0 C12,0 2,10 2,25 C2,42 18,46 29,49 C42,52 56,58 56,75 "
              "C56,91 44,100 28,100 C16,100 5,94 0,83"),
    "T": (60, "M0,0 L60,0 M30,0 L30,100"),
    "W": (86, "M0,0 L20,100 L43,32 L66,100 L86,0"),
    "Z": (56, "M2,0 L56,0 L0,100 L56,100"),
    "!": (0, "M0,0 L0,62 M0,99 L0,100"),
}
STROKE = 18       # letter stroke
OUTLINE = 12      # dark rim on each side of the stroke
GAP = 26          # between glyph boxes
PAD = 30


def star(cx, cy, r_out, r_in, rot=0.0):
    pts = []
    for i in range(10):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(-90 + rot + i * 36)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)


def banner(word, stars, letter_fill, rim):
    widths = [GLYPHS[ch][0] for ch in word]
    text_w = sum(widths) + GAP * (len(word) - 1) + STROKE
    width = text_w + 2 * (PAD + OUTLINE)
    star_band = 70
    height = star_band + 100 + STROKE + 2 * (PAD + OUTLINE)
    top = PAD + OUTLINE + star_band + STROKE / 2
    x = PAD + OUTLINE + STROKE / 2
    glyphs = []
    for ch, w in zip(word, widths):
        glyphs.append(f'<path transform="translate({x:.1f},{top:.1f})" d="{GLYPHS[ch][1]}"/>')
        x += w + GAP
    letters = "".join(glyphs)
    common = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width:.0f}" height="{height:.0f}" '
        f'viewBox="0 0 {width:.0f} {height:.0f}">',
        # shadow, rim, then the letters themselves
        f'<g transform="translate(0,9)" {common} stroke="#000000" stroke-opacity="0.28" '
        f'stroke-width="{STROKE + 2 * OUTLINE}">{letters}</g>',
        f'<g {common} stroke="{rim}" stroke-width="{STROKE + 2 * OUTLINE}">{letters}</g>',
        f'<g {common} stroke="{letter_fill}" stroke-width="{STROKE}">{letters}</g>',
        # a light line along the top of each stroke gives the letters some depth
        f'<g transform="translate(0,-4)" {common} stroke="#FFFFFF" stroke-opacity="0.55" '
        f'stroke-width="{STROKE * 0.3:.1f}">{letters}</g>',
    ]
    # stars above the word, in a gentle arc, the middle one largest
    cy0 = PAD + OUTLINE + star_band / 2 + 4
    for i in range(stars):
        t = (i - (stars - 1) / 2)
        cx = width / 2 + t * 62
        cy = cy0 + abs(t) * 9
        r = 30 - abs(t) * 4
        parts.append(f'<polygon points="{star(cx, cy, r, r * 0.45, t * 8)}" fill="#FFC83D" '
                     f'stroke="#B85C00" stroke-width="5" stroke-linejoin="round"/>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def coin(cx, cy, r, squash=1.0):
    """A coin seen from the front (squash 1) or tilted (squash < 1, drawn as an ellipse with an edge)."""
    ry = r * squash
    edge = max(0.0, r * 0.22 * (1 - squash) / 0.6) if squash < 1 else 0
    s = []
    if edge:
        s.append(f'<ellipse cx="{cx}" cy="{cy + edge:.1f}" rx="{r}" ry="{ry:.1f}" fill="#C77800" '
                 f'stroke="#8A4B00" stroke-width="4"/>')
        s.append(f'<rect x="{cx - r}" y="{cy:.1f}" width="{2 * r}" height="{edge:.1f}" fill="#C77800"/>')
    s.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{r}" ry="{ry:.1f}" fill="#FFC83D" stroke="#B86A00" stroke-width="4"/>')
    s.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{r * 0.72:.1f}" ry="{ry * 0.72:.1f}" fill="#FFD966" '
             f'stroke="#E09A00" stroke-width="3"/>')
    if squash > 0.8:
        s.append(f'<polygon points="{star(cx, cy, r * 0.42, r * 0.19)}" fill="#F0A000"/>')
    return "".join(s)


def stack(cx, bottom, r, count):
    """Coins lying flat, one on another, bottom up."""
    s = []
    thick = r * 0.22
    for i in range(count):
        cy = bottom - r * 0.38 - i * thick
        s.append(coin(cx + (i % 2) * 3 - 1.5, cy, r, 0.38))
    return "".join(s)


def gold_icons():
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
    icons = []
    icons.append(coin(64, 64, 44))
    icons.append(stack(64, 112, 40, 3) + coin(64, 50, 34))
    icons.append(stack(40, 114, 30, 4) + stack(88, 114, 30, 6) + coin(62, 44, 28))
    pile = []
    for (x, y, r) in [(30, 100, 24), (98, 100, 24), (64, 104, 26), (44, 80, 24), (84, 80, 24), (64, 58, 24)]:
        pile.append(coin(x, y, r, 0.42))
    pile.append(coin(38, 40, 20))
    pile.append(coin(92, 44, 18))
    icons.append("".join(pile))
    sack = [
        '<path d="M40,40 C20,56 12,80 16,98 C20,116 40,122 64,122 C88,122 108,116 112,98 '
        'C116,80 108,56 88,40 Z" fill="#B07A3C" stroke="#6E4620" stroke-width="5" stroke-linejoin="round"/>',
        '<path d="M44,42 C40,30 42,18 50,12 L58,22 L64,10 L70,22 L78,12 C86,18 88,30 84,42 Z" '
        'fill="#C98C48" stroke="#6E4620" stroke-width="5" stroke-linejoin="round"/>',
        '<rect x="38" y="38" width="52" height="10" rx="5" fill="#7A4E24"/>',
        coin(64, 86, 22),
        coin(26, 112, 14, 0.45),
        coin(104, 112, 14, 0.45),
    ]
    icons.append("".join(sack))
    return [head + body + "\n</svg>\n" for body in icons]


def effect_sprites():
    """{name without .svg: text} of the praise banners and gold reward icons."""
    s = {}
    banners = [
        ("praise_good.svg", "GOOD!", 1, "#FFFFFF", "#1F3A66"),
        ("praise_great.svg", "GREAT!", 2, "#FFFFFF", "#1F4F3A"),
        ("praise_awesome.svg", "AWESOME!", 3, "#FFFFFF", "#5A2A6E"),
        ("praise_amazing.svg", "AMAZING!", 4, "#FFF6D6", "#7A2B2B"),
        ("praise_fantastic.svg", "FANTASTIC!", 5, "#FFF0B0", "#6E3A00"),
    ]
    for name, word, stars, fill, rim in banners:
        s[name[:-4]] = banner(word, stars, fill, rim)
    for i, svg in enumerate(gold_icons()):
        s[f"gold_reward_{i}"] = svg
    return s


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, text in sorted(effect_sprites().items()):
        with open(OUT / (name + ".svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
