#!/usr/bin/env python3
"""Praise banners and gold reward icons of the effects, written as SVGs into assets/sprites/.

A praise banner is the crown of gold stars that stands above the praise word: one star for the first
praise, five for the last, in a gentle arc with the middle one largest. The word itself is text of the
player's language, drawn by the game over the banner (TextShowEffect). The gold reward icons are
coins, stacks and a sack.
"""
import math
import sys
from pathlib import Path

OUT = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("assets/sprites")

STAR_GAP = 62     # between star centres
BANNER_H = 96     # every banner as high, so that drawn to one height its stars are of one size


def star(cx, cy, r_out, r_in, rot=0.0):
    pts = []
    for i in range(10):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(-90 + rot + i * 36)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)


def banner(stars):
    """The stars of a praise banner on a picture BANNER_H high and as wide as they need."""
    width = (stars - 1) * STAR_GAP + 80
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{BANNER_H}" '
             f'viewBox="0 0 {width} {BANNER_H}">']
    cy0 = BANNER_H / 2 - 8
    for i in range(stars):
        t = (i - (stars - 1) / 2)
        cx = width / 2 + t * STAR_GAP
        cy = cy0 + abs(t) * 9
        r = 30 - abs(t) * 4
        # a soft shadow under each star, then the star with its dark rim
        parts.append(f'<polygon points="{star(cx, cy + 5, r + 2.5, (r + 2.5) * 0.45, t * 8)}" '
                     f'fill="#000000" fill-opacity="0.22"/>')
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
    banners = ["praise_good.svg", "praise_great.svg", "praise_awesome.svg", "praise_amazing.svg",
               "praise_fantastic.svg"]
    for stars, name in enumerate(banners, start=1):
        s[name[:-4]] = banner(stars)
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
