#!/usr/bin/env python3
"""Draws the menu navigator's skin and sprite sheet and the alert pictures.

Writes into ../ (what the program compiles in):
    navigator_skin.xpm     224 x 85, magenta #FF00FF outside the window shape
    navigator_sprites.xpm  166 x 97, hover/pressed pictures and hit shapes
    alert_banner.xpm       195 x 26, header of the fading alert
    close_glyph.xpm        12 x 12, the alert's close cross

Everything is drawn from the button geometry below.  The hover and pressed
pictures are cut from the same scene as the skin, re-rendered with only that
button lit or pressed, so a picture copied over the skin at its button's
rectangle lines up pixel for pixel.  The hit shapes of the four direction
buttons are the same shapes, in white on black (black is outside).

Usage:
    draw_navigator_artwork.py                  write the four XPM files
    draw_navigator_artwork.py --preview [DIR]  also write enlarged PNG previews
                                               (default DIR: /tmp/navigator-preview)

Python 3 standard library only; shares the drawing helpers, the mark and the
pixel font with draw_tray_artwork.py.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from draw_tray_artwork import (  # noqa: E402
    BANNER_DEEP, BANNER_FILL, OUTLINE, PERFORATION, clamp, hexrgb, in_triangle,
    layout_word, mark_shader, mix, sd_round_rect, sd_segment, smoothstep,
    render_region as tray_render_region,
    write_png, write_xpm)

RESOURCES = os.path.dirname(HERE)

SS = 5  # supersampling per axis

MAGENTA = '#FF00FF'
BLACK = '#000000'
WHITE = '#FFFFFF'

SKIN_W, SKIN_H = 224, 85
SHEET_W, SHEET_H = 166, 97

# name: (x, y, w, h, hit shape origin or None, hover origin, pressed origin)
BUTTONS = [
    ('MINIMIZE', (186, 6, 14, 13), None, (0, 0), (14, 0)),
    ('CLOSE', (203, 6, 14, 13), None, (28, 0), (30, 13)),
    ('MENU', (72, 64, 15, 15), None, (0, 13), (15, 13)),
    ('OK', (30, 30, 25, 25), None, (0, 28), (25, 28)),
    ('UP', (19, 7, 47, 22), (96, 70), (91, 0), (44, 0)),
    ('LEFT', (7, 19, 22, 47), (144, 48), (50, 22), (72, 22)),
    ('RIGHT', (56, 19, 22, 47), (139, 0), (94, 22), (116, 22)),
    ('DOWN', (19, 56, 47, 22), (48, 70), (0, 53), (0, 75)),
]
RECT = {b[0]: b[1] for b in BUTTONS}

# title text: drawn by the program, baseline (95, 45), RGB(0, 0, 100)
TITLE_PANEL = (90.0, 28.0, 218.0, 56.0)

# d-pad centre and radii
PAD_CX, PAD_CY = 42.5, 42.5
WELL_R = 37.5
RING_OUT = 35.0
RING_IN = 14.5
OK_R = 11.5
DIAG_GAP = 2.2

NORMAL, HOVER, PRESSED = 0, 1, 2

# ---------------------------------------------------------------- palette

BODY_TOP = hexrgb('#5D97D6')
BODY_BOTTOM = hexrgb('#245089')
BODY_RIM = hexrgb('#D6EAFF')
WELL = hexrgb('#1B3C66')
PANEL = hexrgb('#F2F7FD')
PANEL_SHADE = hexrgb('#C9DCF0')
PANEL_EDGE = hexrgb('#1F4576')

FACE = {
    NORMAL: (hexrgb('#9CCBF5'), hexrgb('#3F7DC2')),
    HOVER: (hexrgb('#E2F3FF'), hexrgb('#6FB0EE')),
    PRESSED: (hexrgb('#1F4C84'), hexrgb('#3E74B3')),
}
FACE_RIM = {NORMAL: hexrgb('#E4F2FF'), HOVER: hexrgb('#FFFFFF'),
            PRESSED: hexrgb('#173A63')}
GLYPH = {NORMAL: hexrgb('#FFFFFF'), HOVER: hexrgb('#FFFFFF'),
         PRESSED: hexrgb('#E2F0FF')}
GLYPH_SHADOW = hexrgb('#143257')
GLOW = hexrgb('#FFF6C8')

# ---------------------------------------------------------------- shapes


def smin(a, b, k):
    h = max(k - abs(a - b), 0.0) / k
    return min(a, b) - h * h * k * 0.25


def body_sd(px, py):
    """The window outline: a round d-pad end joined to a rounded bar."""
    disc = math.hypot(px - PAD_CX, py - PAD_CY) - 42.0
    bar = sd_round_rect(px, py, 40.0, 3.0, 223.0, 82.0, 14.0)
    return smin(disc, bar, 8.0)


def sd_box(px, py, x0, y0, x1, y1):
    qx = max(x0 - px, px - x1)
    qy = max(y0 - py, py - y1)
    return max(qx, qy)


def rounded_intersection(ds, r):
    q = [d + r for d in ds]
    outside = math.sqrt(sum(max(v, 0.0) ** 2 for v in q))
    return outside + min(max(q), 0.0) - r


DIRS = {'UP': (0.0, -1.0), 'DOWN': (0.0, 1.0),
        'LEFT': (-1.0, 0.0), 'RIGHT': (1.0, 0.0)}


def wedge_sd(name, px, py):
    """One quarter of the d-pad ring, kept inside its button rectangle."""
    ux, uy = DIRS[name]
    dx, dy = px - PAD_CX, py - PAD_CY
    r = math.hypot(dx, dy)
    ring = max(r - RING_OUT, RING_IN - r)
    along = dx * ux + dy * uy            # outwards
    across = abs(dx * uy - dy * ux)      # sideways
    wedge = (across - along) / math.sqrt(2) + DIAG_GAP / 2
    x, y, w, h = RECT[name]
    box = sd_box(px, py, x + 0.6, y + 0.6, x + w - 0.6, y + h - 0.6)
    return rounded_intersection((ring, wedge, box), 2.5)


def small_button_sd(name, px, py):
    x, y, w, h = RECT[name]
    if name == 'MENU':
        return math.hypot(px - (x + w / 2), py - (y + h / 2)) - 6.9
    return sd_round_rect(px, py, x + 0.5, y + 0.5, x + w - 0.5,
                         y + h - 0.5, 3.5)


def ok_sd(px, py):
    return math.hypot(px - PAD_CX, py - PAD_CY) - OK_R


# ---------------------------------------------------------------- glyphs

SMALL_FONT = {
    'O': ['.###.', '#...#', '#...#', '#...#', '#...#', '#...#', '.###.'],
    'K': ['#...#', '#..#.', '#.#..', '##...', '#.#..', '#..#.', '#...#'],
}


def small_text_cov(text, x0, y0):
    cov = set()
    x = x0
    for ch in text:
        for gy, line in enumerate(SMALL_FONT[ch]):
            for gx, c in enumerate(line):
                if c == '#':
                    cov.add((x + gx, y0 + gy))
        x += len(SMALL_FONT[ch][0]) + 1
    return cov


OK_TEXT = small_text_cov('OK', 37, 39)  # 11 x 7, centred on the OK button


def arrow_triangle(name, off):
    ux, uy = DIRS[name]
    vx, vy = -uy, ux
    tip = 29.0
    base = 20.5
    half = 5.0
    cx, cy = PAD_CX + off, PAD_CY + off
    return ((cx + ux * tip, cy + uy * tip),
            (cx + ux * base + vx * half, cy + uy * base + vy * half),
            (cx + ux * base - vx * half, cy + uy * base - vy * half))


def glyph_cov(name, px, py, off):
    """Coverage 0..1 of a small button's symbol (samples are supersampled)."""
    x, y, w, h = RECT[name]
    cx, cy = x + w / 2 + off, y + h / 2 + off
    if name == 'MINIMIZE':
        return 1.0 if sd_box(px, py, cx - 3.5, cy + 1.5, cx + 3.5,
                             cy + 3.0) < 0 else 0.0
    if name == 'CLOSE':
        d = min(sd_segment(px, py, cx - 3, cy - 3, cx + 3, cy + 3),
                sd_segment(px, py, cx - 3, cy + 3, cx + 3, cy - 3))
        return 1.0 if d < 0.85 else 0.0
    if name == 'MENU':
        for ly in (-2.5, 0.0, 2.5):
            if sd_box(px, py, cx - 3.5, cy + ly - 0.6, cx + 3.5,
                      cy + ly + 0.6) < 0:
                return 1.0
        return 0.0
    return 0.0


# ---------------------------------------------------------------- the scene


def face_colour(state, py, top, bottom, d):
    c0, c1 = FACE[state]
    col = mix(c0, c1, smoothstep(top, bottom, py))
    if d > -1.0:
        return OUTLINE
    # the rim light (or, pressed, the inner shadow) fades towards the bottom
    fade = 1 - smoothstep(top, bottom, py)
    if d > -2.4:
        col = mix(col, FACE_RIM[state], (0.55 if state == PRESSED else 0.7) * fade)
    if state == HOVER and d > -3.6:
        col = mix(col, GLOW, 0.45 * (1 - smoothstep(-3.6, -2.4, d)) + 0.2)
    return col


TOP_WORD, _ = layout_word('Quor')
TOP_WORD_AT = (114, 7)


def scene_shader(states):
    mark = mark_shader(93.0, 6.0, 16.0, 14.0)

    def shade(px, py):
        d = body_sd(px, py)
        if d > 0:
            return (0.0, 0.0, 0.0, 0.0)
        if d > -1.2:
            return OUTLINE + (1.0,)
        col = mix(BODY_TOP, BODY_BOTTOM, smoothstep(2.0, 83.0, py))
        if d > -2.6 and py < 44:
            col = mix(col, BODY_RIM, 0.55 * (1 - smoothstep(8.0, 44.0, py)))

        # title panel, sunk into the body
        dp = sd_round_rect(px, py, *TITLE_PANEL, 5.0)
        if dp < 0:
            if dp > -1.0:
                col = PANEL_EDGE
            else:
                col = PANEL
                if py < TITLE_PANEL[1] + 3.5:
                    col = mix(PANEL_SHADE, PANEL,
                              smoothstep(TITLE_PANEL[1] + 1, TITLE_PANEL[1] + 3.5, py))
            return col + (1.0,)
        # soft lower lip under the panel
        if 0 <= dp < 1.2 and py > TITLE_PANEL[3] - 2:
            col = mix(col, BODY_RIM, 0.35)

        # mark in the top bar
        r, g, b, a = mark(px, py)
        if a:
            col = mix(col, (r, g, b), a)
        gx, gy = int(px) - TOP_WORD_AT[0], int(py) - TOP_WORD_AT[1]
        a = TOP_WORD.get((gx - 1, gy - 1), 0.0)
        if a and (gx, gy) not in TOP_WORD:
            col = mix(col, GLYPH_SHADOW, 0.45 * a)
        a = TOP_WORD.get((gx, gy), 0.0)
        if a:
            col = mix(col, (255.0, 255.0, 255.0), a)

        # d-pad well
        dx, dy = px - PAD_CX, py - PAD_CY
        dw = math.hypot(dx, dy) - WELL_R
        if dw < 0:
            col = OUTLINE if dw > -1.0 else mix(WELL, PERFORATION,
                                                smoothstep(-30, 0, py - PAD_CY))
            for name in ('UP', 'LEFT', 'RIGHT', 'DOWN'):
                ds = wedge_sd(name, px, py)
                if ds < 0:
                    st = states.get(name, NORMAL)
                    x, y, w, h = RECT[name]
                    col = face_colour(st, py, y, y + h, ds)
                    if ds <= -1.0:
                        off = 0.7 if st == PRESSED else 0.0
                        tri = arrow_triangle(name, off)
                        sh = tuple((a + 0.8, b + 0.8) for a, b in tri)
                        if in_triangle(px, py, *sh):
                            col = mix(col, GLYPH_SHADOW, 0.5)
                        if in_triangle(px, py, *tri):
                            col = GLYPH[st]
                    break
            do = ok_sd(px, py)
            if do < 0:
                st = states.get('OK', NORMAL)
                col = face_colour(st, py, 31, 54, do)
                if do <= -1.0:
                    off = 1 if st == PRESSED else 0
                    ix, iy = int(px) - off, int(py) - off
                    if (ix - 1, iy - 1) in OK_TEXT and (ix, iy) not in OK_TEXT:
                        col = mix(col, GLYPH_SHADOW, 0.5)
                    if (ix, iy) in OK_TEXT:
                        col = GLYPH[st]
            return col + (1.0,)

        for name in ('MENU', 'MINIMIZE', 'CLOSE'):
            ds = small_button_sd(name, px, py)
            if ds < 0:
                st = states.get(name, NORMAL)
                x, y, w, h = RECT[name]
                col = face_colour(st, py, y, y + h, ds)
                if ds <= -1.0:
                    off = 0.7 if st == PRESSED else 0.0
                    if glyph_cov(name, px - 0.8, py - 0.8, off):
                        col = mix(col, GLYPH_SHADOW, 0.5)
                    if glyph_cov(name, px, py, off):
                        col = GLYPH[st]
            elif ds < 1.0:
                # a thin light ring sets the small buttons into the body
                col = mix(col, BODY_RIM, 0.25)
        return col + (1.0,)

    return shade


def render_region(x0, y0, w, h, shader, ss=SS):
    """Supersample shader over the region; returns float RGBA rows."""
    return tray_render_region(x0, y0, w, h, shader, ss)


def to_hex(img, outside=MAGENTA):
    out = []
    for row in img:
        line = []
        for r, g, b, a in row:
            if a < 0.5:
                line.append(outside)
            else:
                c = '#%02X%02X%02X' % tuple(int(round(clamp(v, 0, 255)))
                                            for v in (r, g, b))
                if c == MAGENTA:  # never let artwork fall into the colour key
                    c = '#FE00FF'
                line.append(c)
        out.append(line)
    return out


def quantise(pixels, limit, keep=(MAGENTA, BLACK, WHITE)):
    """Round channels to ever coarser steps until at most `limit` colours."""
    step = 1
    while True:
        cache = {}

        def q(c):
            if c in keep:
                return c
            if c not in cache:
                rgb = hexrgb(c)
                v = tuple(min(255, int(round(ch / step)) * step) for ch in rgb)
                s = '#%02X%02X%02X' % v
                if s == MAGENTA:
                    s = '#FE00FF'
                cache[c] = s
            return cache[c]
        out = [[q(c) for c in row] for row in pixels]
        if len({c for row in out for c in row}) <= limit:
            return out
        step += 1


# ---------------------------------------------------------------- navigator


def navigator():
    skin = to_hex(render_region(0, 0, SKIN_W, SKIN_H, scene_shader({})))
    sheet = [[BLACK] * SHEET_W for _ in range(SHEET_H)]
    used = [[None] * SHEET_W for _ in range(SHEET_H)]

    def place(img, ox, oy, label):
        for y, row in enumerate(img):
            for x, c in enumerate(row):
                if used[oy + y][ox + x] is not None:
                    raise RuntimeError('%s overlaps %s in the sprite sheet'
                                       % (label, used[oy + y][ox + x]))
                used[oy + y][ox + x] = label
                sheet[oy + y][ox + x] = c

    hit = {}
    for name, (x, y, w, h), shape, hov, prs in BUTTONS:
        for state, (ox, oy) in ((HOVER, hov), (PRESSED, prs)):
            img = to_hex(render_region(x, y, w, h, scene_shader({name: state})))
            place(img, ox, oy, '%s/%d' % (name, state))
        if shape:
            def shader(px, py, name=name):
                return (255.0, 255.0, 255.0, 1.0 if wedge_sd(name, px, py) < 0 else 0.0)
            img = to_hex(render_region(x, y, w, h, shader), outside=BLACK)
            img = [[WHITE if c != BLACK else BLACK for c in row] for row in img]
            place(img, shape[0], shape[1], '%s/hit' % name)
            hit[name] = img
    return skin, sheet, hit


# ---------------------------------------------------------------- alert

ALERT_W, ALERT_H = 195, 26


def alert_bg(px, py):
    t = smoothstep(40.0, 165.0, px)
    col = mix(BANNER_DEEP, BANNER_FILL, t)
    fade = 1 - smoothstep(120.0, 168.0, px)
    if py < 1.0:
        col = mix(col, (255, 255, 255), 0.30 * fade)
    elif py > ALERT_H - 1.0:
        col = mix(col, (10, 30, 60), 0.30 * fade)
    # two faint sweeping arcs behind the wordmark
    for cx, cy, r in ((150.0, 60.0, 52.0), (160.0, 66.0, 52.0)):
        d = abs(math.hypot(px - cx, py - cy) - r)
        cov = clamp(1.2 - d) * (1 - smoothstep(100.0, 160.0, px))
        if cov:
            col = mix(col, (255, 255, 255), 0.12 * cov)
    return col


def alert_banner():
    mark = mark_shader(6.0, 6.0, 16.0, 14.0)

    def shade(px, py):
        col = alert_bg(px, py)
        r, g, b, a = mark(px, py)
        if a:
            col = mix(col, (r, g, b), a)
        return col + (1.0,)

    img = render_region(0, 0, ALERT_W, ALERT_H, shade, ss=6)
    word, word_w = layout_word('Quor')
    wx, wy = 28, 7
    for (gx, gy), a in word.items():
        x, y = wx + gx + 1, wy + gy + 1
        if (gx + 1, gy + 1) not in word:
            r, g, b, _ = img[y][x]
            img[y][x] = mix((r, g, b), hexrgb('#183A63'), 0.45 * a) + (1.0,)
    for (gx, gy), a in word.items():
        x, y = wx + gx, wy + gy
        r, g, b, _ = img[y][x]
        img[y][x] = mix((r, g, b), (255, 255, 255), a) + (1.0,)
    return to_hex(img)


def close_glyph():
    def shade(px, py):
        col = BANNER_FILL
        d = math.hypot(px - 6.0, py - 6.0) - 5.4
        if d < 0:
            col = mix(col, hexrgb('#3F6E9F'), 0.55)
        s = min(sd_segment(px, py, 3.6, 3.6, 8.4, 8.4),
                sd_segment(px, py, 3.6, 8.4, 8.4, 3.6))
        if s < 0.85:
            col = (255.0, 255.0, 255.0)
        return col + (1.0,)

    return to_hex(render_region(0, 0, 12, 12, shade, ss=8))


# ---------------------------------------------------------------- checks



def reachable(starts, region):
    """The pixels of `region` connected (4-neighbourhood) to any of `starts`."""
    seen, todo = set(), list(starts)
    while todo:
        p = todo.pop()
        if p in seen or p not in region:
            continue
        seen.add(p)
        x, y = p
        todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
    return seen

def check(skin, sheet, hit, banner, glyph):
    assert len(skin) == SKIN_H and all(len(r) == SKIN_W for r in skin)
    assert len(sheet) == SHEET_H and all(len(r) == SHEET_W for r in sheet)
    assert len(banner) == ALERT_H and all(len(r) == ALERT_W for r in banner)
    assert len(glyph) == 12 and all(len(r) == 12 for r in glyph)

    # magenta is exactly the outside of the body (coverage below one half)
    n = SS * SS
    offs = [(i + 0.5) / SS for i in range(SS)]
    for y in range(SKIN_H):
        for x in range(SKIN_W):
            inside = sum(body_sd(x + fx, y + fy) <= 0
                         for fy in offs for fx in offs) / n >= 0.5
            assert (skin[y][x] == MAGENTA) != inside, (x, y)
    # one connected body, no magenta holes
    inside = {(x, y) for y in range(SKIN_H) for x in range(SKIN_W)
              if skin[y][x] != MAGENTA}
    assert reachable([next(iter(inside))], inside) == inside, 'body is not one piece'
    outside = {(x, y) for y in range(SKIN_H) for x in range(SKIN_W)} - inside
    border = [p for p in outside if p[0] in (0, SKIN_W - 1) or p[1] in (0, SKIN_H - 1)]
    assert reachable(border, outside) == outside, 'magenta hole inside the body'

    # hit shapes: pure black and white, white only inside the rectangle and
    # never where the skin is transparent; the direction shapes are disjoint
    owner = {}
    for name, (bx, by, w, h), shape, hov, prs in BUTTONS:
        if not shape:
            continue
        sx, sy = shape
        white = 0
        for y in range(h + 1):
            for x in range(w + 1):
                if sx + x >= SHEET_W or sy + y >= SHEET_H:
                    continue
                c = sheet[sy + y][sx + x]
                assert c in (BLACK, WHITE), (name, x, y, c)
                if c == WHITE:
                    assert x < w and y < h, (name, 'white on the inclusive edge')
                    assert skin[by + y][bx + x] != MAGENTA, (name, x, y)
                    p = (bx + x, by + y)
                    assert p not in owner, (name, owner.get(p), p)
                    owner[p] = name
                    white += 1
        assert white > 0.3 * w * h, (name, white)
    # pictures cover the button face: where the skin is transparent the
    # pictures are too, so copying them never paints outside the shape
    for name, (bx, by, w, h), shape, hov, prs in BUTTONS:
        for ox, oy in (hov, prs):
            diff = 0
            for y in range(h):
                for x in range(w):
                    s, p = skin[by + y][bx + x], sheet[oy + y][ox + x]
                    assert (s == MAGENTA) == (p == MAGENTA), (name, x, y)
                    diff += s != p
            assert diff > 0, (name, 'picture identical to the skin')
    return owner


# ---------------------------------------------------------------- previews


def write_previews(outdir, skin, sheet, banner, glyph):
    os.makedirs(outdir, exist_ok=True)
    write_png(os.path.join(outdir, 'navigator_skin_x4.png'), skin, 4)
    write_png(os.path.join(outdir, 'navigator_sprites_x4.png'), sheet, 4)
    write_png(os.path.join(outdir, 'alert_banner_x4.png'), banner, 4)
    write_png(os.path.join(outdir, 'close_glyph_x8.png'), glyph, 8)

    # what the window shows: magenta is cut away, the title sits in its panel
    for label, idx in (('hover', 3), ('pressed', 4)):
        comp = [row[:] for row in skin]
        for b in BUTTONS:
            (bx, by, w, h), (ox, oy) = b[1], b[idx]
            for y in range(h):
                for x in range(w):
                    comp[by + y][bx + x] = sheet[oy + y][ox + x]
        comp = [[None if c == MAGENTA else c for c in row] for row in comp]
        write_png(os.path.join(outdir, 'composite_%s_x4.png' % label), comp, 4)
    plain = [[None if c == MAGENTA else c for c in row] for row in skin]
    write_png(os.path.join(outdir, 'navigator_window_x1.png'), plain, 1,
              background=(90, 90, 90))

    # alert header as the window paints it at 230 px wide, glyph at w - 17
    fw = 230
    fill = '#%02X%02X%02X' % BANNER_FILL
    comp = [row[:] + [fill] * (fw - ALERT_W) for row in banner]
    for y in range(12):
        for x in range(12):
            comp[7 + y][fw - 17 + x] = glyph[y][x]
    write_png(os.path.join(outdir, 'alert_header_230_x4.png'), comp, 4)
    comp = [row[:] for row in banner]
    for y in range(12):
        for x in range(12):
            comp[7 + y][ALERT_W - 17 + x] = glyph[y][x]
    write_png(os.path.join(outdir, 'alert_header_195_x4.png'), comp, 4)


def main(argv):
    skin, sheet, hit = navigator()
    banner = alert_banner()
    glyph = close_glyph()
    check(skin, sheet, hit, banner, glyph)

    skin = quantise(skin, 220)
    sheet = quantise(sheet, 240)
    banner = quantise(banner, 200)
    glyph = quantise(glyph, 200)
    check(skin, sheet, hit, banner, glyph)

    for fname, name, pixels in (
            ('navigator_skin.xpm', 'navigator_skin_xpm', skin),
            ('navigator_sprites.xpm', 'navigator_sprites_xpm', sheet),
            ('alert_banner.xpm', 'alert_banner_xpm', banner),
            ('close_glyph.xpm', 'close_glyph_xpm', glyph)):
        path = os.path.join(RESOURCES, fname)
        n = write_xpm(path, name, pixels, 2)
        with open(path) as f:
            text = f.read()
        with open(path, 'w', newline='\n') as f:
            f.write(text.replace('draw_tray_artwork.py',
                                 'draw_navigator_artwork.py'))
        print('%s: %dx%d, %d colours' % (fname, len(pixels[0]), len(pixels), n))

    if '--preview' in argv:
        i = argv.index('--preview')
        outdir = (argv[i + 1] if i + 1 < len(argv)
                  else '/tmp/navigator-preview')
        write_previews(outdir, skin, sheet, banner, glyph)
        print('previews written to', outdir)


if __name__ == '__main__':
    main(sys.argv[1:])
