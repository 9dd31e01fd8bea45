#!/usr/bin/env python3
"""Draws the settings manager's tray icon and popup-menu banner as XPM files.

The XPM files in ../ are what the program compiles in; this script is how
they are made.  Everything is drawn from code: signed-distance shapes,
gradients and a tiny pixel font for the wordmark, supersampled for smooth
edges and then reduced to an XPM palette.

Usage:
    draw_tray_artwork.py                  write the three XPM files
    draw_tray_artwork.py --preview [DIR]  also write enlarged PNG previews
                                          (default DIR: /tmp/artwork-preview)

Python 3 standard library only.
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.dirname(HERE)

# The menu fills the gap between the two banner parts with exactly this
# colour, so the inner edges of both parts must end on it.
BANNER_FILL = (114, 157, 198)  # #729DC6

SUPERSAMPLE = 8


# ---------------------------------------------------------------- helpers

def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    return tuple(lerp(a, b, t) for a, b in zip(c1, c2))


def smoothstep(e0, e1, x):
    t = clamp((x - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


def hexrgb(s):
    s = s.lstrip('#')
    return tuple(int(s[i:i + 2], 16) for i in (0, 2, 4))


def over(dst, src_rgb, src_a):
    """Composite a straight-alpha colour over an RGBA value (straight alpha)."""
    dr, dg, db, da = dst
    oa = src_a + da * (1 - src_a)
    if oa <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    k = da * (1 - src_a)
    return ((src_rgb[0] * src_a + dr * k) / oa,
            (src_rgb[1] * src_a + dg * k) / oa,
            (src_rgb[2] * src_a + db * k) / oa,
            oa)


def sd_round_rect(px, py, x0, y0, x1, y1, r):
    """Signed distance to a rounded rectangle (negative inside)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def sd_segment(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    wx, wy = px - ax, py - ay
    t = clamp((wx * vx + wy * vy) / (vx * vx + vy * vy))
    return math.hypot(wx - vx * t, wy - vy * t)


def in_triangle(px, py, a, b, c):
    def side(p1, p2):
        return (px - p2[0]) * (p1[1] - p2[1]) - (p1[0] - p2[0]) * (py - p2[1])
    d1, d2, d3 = side(a, b), side(b, c), side(c, a)
    neg = d1 < 0 or d2 < 0 or d3 < 0
    pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (neg and pos)


def render_region(x0, y0, width, height, shader, ss=SUPERSAMPLE):
    """Supersample shader(x, y) -> (r, g, b, a) over a region of the canvas.

    Returns rows of (r, g, b, a) floats, rgb straight (not premultiplied).
    """
    img = []
    n = ss * ss
    offs = [(i + 0.5) / ss for i in range(ss)]
    for y in range(y0, y0 + height):
        row = []
        for x in range(x0, x0 + width):
            pr = pg = pb = pa = 0.0
            for fy in offs:
                for fx in offs:
                    r, g, b, a = shader(x + fx, y + fy)
                    pr += r * a
                    pg += g * a
                    pb += b * a
                    pa += a
            if pa > 0:
                row.append((pr / pa, pg / pa, pb / pa, pa / n))
            else:
                row.append((0.0, 0.0, 0.0, 0.0))
        img.append(row)
    return img


def render(width, height, shader, ss=SUPERSAMPLE):
    """Supersample a whole width x height canvas (see render_region)."""
    return render_region(0, 0, width, height, shader, ss)


# ---------------------------------------------------------------- the mark

OUTLINE = hexrgb('#16304F')
BODY_TOP = hexrgb('#86BDF0')
BODY_BOTTOM = hexrgb('#2A62A3')
HIGHLIGHT = hexrgb('#E4F2FF')
PLAY = hexrgb('#FFFFFF')
PLAY_SHADOW = hexrgb('#143257')
PERFORATION = hexrgb('#1D426E')


def mark_shader(x0, y0, w, h):
    """A rounded film frame with a play triangle, fitted into (x0, y0, w, h).

    Designed on a 16 x 14 grid and scaled to the requested box.
    """
    sx, sy = w / 16.0, h / 14.0

    def shade(px, py):
        # work in design units
        u, v = (px - x0) / sx, (py - y0) / sy
        d = sd_round_rect(u, v, 0.0, 0.0, 16.0, 14.0, 3.6)
        if d > 0:
            return (0.0, 0.0, 0.0, 0.0)
        # 1-unit dark rim
        if d > -1.0:
            return OUTLINE + (1.0,)
        col = mix(BODY_TOP, BODY_BOTTOM, smoothstep(1.0, 13.0, v))
        # soft highlight hugging the upper inside of the rim
        if -2.0 < d <= -1.0 and v < 7.0:
            col = mix(col, HIGHLIGHT, 0.75 * (1 - smoothstep(2.0, 7.0, v)))
        # film perforations along the top and bottom strips
        for cx in (4.0, 8.0, 12.0):
            for cy in (2.75, 11.25):
                if sd_round_rect(u, v, cx - 0.9, cy - 0.6, cx + 0.9,
                                 cy + 0.6, 0.35) < 0:
                    col = mix(col, PERFORATION, 0.55)
        # play triangle with a small drop shadow
        tri = ((5.6, 3.9), (5.6, 10.1), (11.4, 7.0))
        shadow = tuple((a + 0.7, b + 0.7) for a, b in tri)
        if in_triangle(u, v, *shadow):
            col = mix(col, PLAY_SHADOW, 0.55)
        if in_triangle(u, v, *tri):
            col = PLAY
        return col + (1.0,)

    return shade


# ---------------------------------------------------------------- pixel font
# '#' full ink, '+' strong edge, ':' faint edge.  Cap height 11, x-height 8.

INK = {'#': 1.0, '+': 0.6, ':': 0.28, '.': 0.0}

GLYPHS = {
    'Q': [
        ':+###+:..',
        '+##+##+..',
        '##+.+##..',
        '##...##..',
        '##...##..',
        '##...##..',
        '##...##..',
        '##.:+##..',
        '+#++##+..',
        ':+####+..',
        '..:+###:.',
        '.....+#+.',
    ],
    'u': [
        '##...##',
        '##...##',
        '##...##',
        '##...##',
        '##...##',
        '##..+##',
        '+#++###',
        ':+##+##',
    ],
    'o': [
        ':+###+:',
        '+##+##+',
        '##...##',
        '##...##',
        '##...##',
        '##...##',
        '+##+##+',
        ':+###+:',
    ],
    'r': [
        '##:+##',
        '##+###',
        '###+:.',
        '##+...',
        '##....',
        '##....',
        '##....',
        '##....',
    ],
}
CAP_HEIGHT = 11
X_HEIGHT = 8


def layout_word(word, spacing=1):
    """Returns (coverage dict {(x, y): a}, width) with y=0 at cap top."""
    cov = {}
    x = 0
    for ch in word:
        g = GLYPHS[ch]
        top = 0 if ch.isupper() else CAP_HEIGHT - X_HEIGHT
        for gy, line in enumerate(g):
            for gx, c in enumerate(line):
                a = INK[c]
                if a:
                    cov[(x + gx, top + gy)] = a
        # trailing blank columns of a glyph count as its advance
        x += len(g[0]) + spacing
        if ch == 'Q':
            x -= 2  # the tail overhangs; pull the next letter in
    return cov, x - spacing


# ---------------------------------------------------------------- banner

BANNER_H = 21
LEFT_W = 70
RIGHT_W = 23
BANNER_DEEP = hexrgb('#2C5B92')
TEXT = hexrgb('#FFFFFF')
TEXT_SHADOW = hexrgb('#183A63')


def banner_left_bg(px, py):
    # deep blue on the left easing into the flat menu fill well before the
    # right edge, so the last columns are exactly BANNER_FILL
    t = smoothstep(2.0, 64.0, px)
    col = mix(BANNER_DEEP, BANNER_FILL, t)
    fade = 1 - smoothstep(30.0, 64.0, px)
    # light top edge and dark bottom edge, both fading out with the gradient
    if py < 1.0:
        col = mix(col, (255, 255, 255), 0.30 * fade)
    elif py > BANNER_H - 1.0:
        col = mix(col, (10, 30, 60), 0.30 * fade)
    return col


def banner_left():
    mark = mark_shader(3.0, 3.5, 16.0, 14.0)
    word, word_w = layout_word('Quor')
    wx, wy = 24, 4  # cap top

    def shade(px, py):
        col = banner_left_bg(px, py)
        r, g, b, a = mark(px, py)
        if a:
            col = mix(col, (r, g, b), a)
        return col + (1.0,)

    img = render(LEFT_W, BANNER_H, shade)

    # wordmark: shadow first (offset 1,1), then ink, per pixel
    for (gx, gy), a in word.items():
        x, y = wx + gx + 1, wy + gy + 1
        if 0 <= x < LEFT_W and 0 <= y < BANNER_H and (gx + 1, gy + 1) not in word:
            r, g, b, _ = img[y][x]
            img[y][x] = mix((r, g, b), TEXT_SHADOW, 0.45 * a) + (1.0,)
    for (gx, gy), a in word.items():
        x, y = wx + gx, wy + gy
        r, g, b, _ = img[y][x]
        img[y][x] = mix((r, g, b), TEXT, a) + (1.0,)
    assert wx + word_w < LEFT_W - 6, 'wordmark runs into the fill seam'
    return img


def banner_right():
    def shade(px, py):
        # the fill continues for a few columns, then deepens towards a soft
        # rounded cap at the far right
        t = smoothstep(5.0, 23.0, px)
        col = mix(BANNER_FILL, BANNER_DEEP, 0.55 * t)
        fade = smoothstep(5.0, 20.0, px)
        if py < 1.0:
            col = mix(col, (255, 255, 255), 0.30 * fade)
        elif py > BANNER_H - 1.0:
            col = mix(col, (10, 30, 60), 0.30 * fade)
        # three forward chevrons, brightening left to right
        # (45-degree strokes on pixel centres keep the steps even)
        cy = BANNER_H / 2.0
        for i, cx in enumerate((8.5, 13.5, 18.5)):
            d = min(sd_segment(px, py, cx - 3.5, cy - 3.5, cx, cy),
                    sd_segment(px, py, cx, cy, cx - 3.5, cy + 3.5))
            cov = clamp(1.25 - d)
            if cov:
                col = mix(col, (255, 255, 255), cov * (0.22 + 0.2 * i))
        return col + (1.0,)

    return render(RIGHT_W, BANNER_H, shade)


# ---------------------------------------------------------------- output

# 92 printable characters that need no escaping inside a C string
XPM_CHARS = ''.join(chr(c) for c in range(33, 127) if chr(c) not in '"\\')
XPM_CHARS = ' ' + XPM_CHARS.replace('?', '')  # avoid accidental trigraphs


def to_pixels(img, alpha_cut=0.5):
    """Float RGBA rows -> rows of '#rrggbb' or None (transparent)."""
    out = []
    for row in img:
        line = []
        for r, g, b, a in row:
            if a < alpha_cut:
                line.append(None)
            else:
                line.append('#%02X%02X%02X' % tuple(
                    int(round(clamp(c, 0, 255))) for c in (r, g, b)))
        out.append(line)
    return out


def reduce_palette(pixels, limit, keep=()):
    """Merge the closest colours until at most `limit` remain.

    Colours in `keep` are never moved; others merge into their nearest
    neighbour (the rarer colour gives way).
    """
    def rgb(c):
        return hexrgb(c)

    while True:
        counts = {}
        for row in pixels:
            for c in row:
                if c is not None:
                    counts[c] = counts.get(c, 0) + 1
        if len(counts) <= limit:
            return pixels
        cols = list(counts)
        best = None
        for i, a in enumerate(cols):
            ra = rgb(a)
            for b in cols[i + 1:]:
                rb = rgb(b)
                # weight by how many pixels would change, so the broad
                # gradient keeps its even steps and rare edge shades give way
                d = (sum((p - q) ** 2 for p, q in zip(ra, rb)) *
                     min(counts[a], counts[b]))
                if best is None or d < best[0]:
                    best = (d, a, b)
        _, a, b = best
        if a in keep and b in keep:
            raise RuntimeError('cannot merge protected colours')
        if a in keep or (b not in keep and counts[a] >= counts[b]):
            src, dst = b, a
        else:
            src, dst = a, b
        pixels = [[dst if c == src else c for c in row] for row in pixels]


def write_xpm(path, name, pixels, cpp):
    colours = []
    for row in pixels:
        for c in row:
            if c not in colours:
                colours.append(c)
    # transparent first, then by brightness for a stable, readable table
    colours.sort(key=lambda c: (-1,) if c is None else (sum(hexrgb(c)), c))
    if cpp == 1:
        if len(colours) > len(XPM_CHARS):
            raise RuntimeError('%s: %d colours do not fit one char per pixel'
                               % (name, len(colours)))
        keys = list(XPM_CHARS[:len(colours)])
    else:
        keys = [XPM_CHARS[i // len(XPM_CHARS)] + XPM_CHARS[i % len(XPM_CHARS)]
                for i in range(len(colours))]
    code = dict(zip(colours, keys))
    h, w = len(pixels), len(pixels[0])
    lines = ['"%d %d %d %d"' % (w, h, len(colours), cpp)]
    for c in colours:
        lines.append('"%s c %s"' % (code[c], 'None' if c is None else c))
    for row in pixels:
        lines.append('"%s"' % ''.join(code[c] for c in row))
    with open(path, 'w', newline='\n') as f:
        f.write('/* XPM */\n')
        f.write('/* Generated by tools/draw_tray_artwork.py; edit the script, '
                'not this file. */\n')
        f.write('static const char *const %s[] = {\n' % name)
        f.write(',\n'.join(lines))
        f.write('\n};\n')
    return len(colours)


def write_png(path, pixels, scale=1, background=None):
    """pixels: rows of '#rrggbb' / None.  None becomes background or a
    checkerboard (in scaled-up cells) when background is None."""
    h, w = len(pixels), len(pixels[0])
    raw = bytearray()
    for y in range(h * scale):
        raw.append(0)
        for x in range(w * scale):
            c = pixels[y // scale][x // scale]
            if c is None:
                if background is not None:
                    rgb = background
                else:
                    cell = ((x // 4) + (y // 4)) % 2
                    rgb = (204, 204, 204) if cell else (245, 245, 245)
            else:
                rgb = hexrgb(c)
            raw.extend(rgb)

    def chunk(tag, data):
        return (struct.pack('>I', len(data)) + tag + data +
                struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff))

    png = (b'\x89PNG\r\n\x1a\n' +
           chunk(b'IHDR', struct.pack('>IIBBBBB', w * scale, h * scale,
                                      8, 2, 0, 0, 0)) +
           chunk(b'IDAT', zlib.compress(bytes(raw), 9)) +
           chunk(b'IEND', b''))
    with open(path, 'wb') as f:
        f.write(png)


def paste(dst, src, ox, oy):
    for y, row in enumerate(src):
        for x, c in enumerate(row):
            if c is not None:
                dst[oy + y][ox + x] = c


def write_previews(outdir, tray, left, right):
    os.makedirs(outdir, exist_ok=True)
    write_png(os.path.join(outdir, 'tray_icon_x8.png'), tray, 8)
    write_png(os.path.join(outdir, 'menu_banner_left_x8.png'), left, 8)
    write_png(os.path.join(outdir, 'menu_banner_right_x8.png'), right, 8)

    # the banner as the menu paints it at 150 px wide
    fill = '#%02X%02X%02X' % BANNER_FILL
    width = 150
    comp = [[fill] * width for _ in range(BANNER_H)]
    paste(comp, left, 0, 0)
    paste(comp, right, width - RIGHT_W, 0)
    write_png(os.path.join(outdir, 'menu_banner_150_x1.png'), comp, 1)
    write_png(os.path.join(outdir, 'menu_banner_150_x6.png'), comp, 6)

    # tray icon at its real size on light and dark panels
    panels = [('#FFFFFF', '#EFEFEF', '#D6D6D6', '#2B2B2B', '#1E1E1E', '#000000')]
    sheet = []
    for y in range(22):
        sheet.append([panels[0][x // 22] for x in range(22 * 6)])
    for i in range(6):
        paste(sheet, tray, i * 22 + 3, 4)
    write_png(os.path.join(outdir, 'tray_on_panels_x1.png'), sheet, 1)
    write_png(os.path.join(outdir, 'tray_on_panels_x4.png'), sheet, 4)


def main(argv):
    tray = to_pixels(render(16, 14, mark_shader(0, 0, 16, 14)))
    left = to_pixels(banner_left())
    right = to_pixels(banner_right())

    fill = '#%02X%02X%02X' % BANNER_FILL
    for name, img, col in (('left', left, -1), ('right', right, 0)):
        edge = {row[col] for row in img}
        if edge != {fill}:
            raise RuntimeError('banner %s seam is not %s: %s' % (name, fill, edge))

    left = reduce_palette(left, 88, keep={fill})
    right = reduce_palette(right, 88, keep={fill})

    n = write_xpm(os.path.join(RESOURCES, 'tray_icon.xpm'),
                  'tray_icon_xpm', tray, 2)
    print('tray_icon.xpm: 16x14, %d colours' % n)
    n = write_xpm(os.path.join(RESOURCES, 'menu_banner_left.xpm'),
                  'menu_banner_left_xpm', left, 1)
    print('menu_banner_left.xpm: %dx%d, %d colours' % (LEFT_W, BANNER_H, n))
    n = write_xpm(os.path.join(RESOURCES, 'menu_banner_right.xpm'),
                  'menu_banner_right_xpm', right, 1)
    print('menu_banner_right.xpm: %dx%d, %d colours' % (RIGHT_W, BANNER_H, n))

    if '--preview' in argv:
        i = argv.index('--preview')
        outdir = argv[i + 1] if i + 1 < len(argv) else '/tmp/artwork-preview'
        write_previews(outdir, tray, left, right)
        print('previews written to', outdir)


if __name__ == '__main__':
    main(sys.argv[1:])
