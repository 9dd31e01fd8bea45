#!/usr/bin/env python3
"""Draws the certification pictures of the Video Information dialog.

Writes into ../ (what the program compiles in), each 75 x 64 and opaque:
    certification_pellan.xpm   Quor Certified Pellan, the smallest profile
    certification_torvik.xpm   Quor Certified Torvik
    certification_maradel.xpm  Quor Certified Maradel
    certification_vantrel.xpm  Quor Certified Vantrel, the largest profile
    certification_none.xpm     the movie meets none of the profiles

The four logos are one badge: the mark and the Quor wordmark in a blue
header, "CERTIFIED" and the profile's name below, and a row of four steps
that light up one more for each larger profile (Pellan one, Vantrel all
four).  The picture for no certification is the same badge in grey, with
"NOT CERTIFIED", a dash for the name and no step lit.

Usage:
    draw_certification_artwork.py                  write the five XPM files
    draw_certification_artwork.py --preview [DIR]  also write enlarged PNG previews
                                                   (default DIR: /tmp/certification-preview)

Python 3 standard library only; shares the drawing helpers, the mark and the
wordmark font with draw_tray_artwork.py.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from draw_tray_artwork import (  # noqa: E402
    INK, hexrgb, layout_word, mark_shader, mix, render,
    sd_round_rect, smoothstep, to_pixels, write_png, write_xpm)

RESOURCES = os.path.dirname(HERE)

W, H = 75, 64
SS = 6  # supersampling per axis

# (file stem, name on the badge or None for no certification, steps lit)
PROFILES = [
    ('pellan', 'PELLAN', 1),
    ('torvik', 'TORVIK', 2),
    ('maradel', 'MARADEL', 3),
    ('vantrel', 'VANTREL', 4),
    ('none', None, 0),
]

# ---------------------------------------------------------------- palette

PAPER = hexrgb('#FFFFFF')          # outside the badge's rounded corners
BADGE_EDGE = hexrgb('#1F4576')
HEADER_TOP = hexrgb('#3F77B6')
HEADER_BOTTOM = hexrgb('#1D4679')
HEADER_RIM = hexrgb('#D6EAFF')
HEADER_RULE = hexrgb('#16304F')
FIELD_TOP = hexrgb('#FFFFFF')
FIELD_BOTTOM = hexrgb('#E8F1FB')
LABEL = hexrgb('#3C6A9E')
NAME = hexrgb('#1B3C66')
WORD = hexrgb('#FFFFFF')
WORD_SHADOW = hexrgb('#143257')
STEP_TOP = hexrgb('#8DC0F0')
STEP_BOTTOM = hexrgb('#2F6CB0')
STEP_EDGE = hexrgb('#1F4576')
STEP_RIM = hexrgb('#E4F2FF')
SLOT_FILL = hexrgb('#E2EBF5')
SLOT_EDGE = hexrgb('#AFC4DC')
NONE_TEXT = hexrgb('#6B7078')

# ---------------------------------------------------------------- geometry

BADGE = (0.0, 0.0, float(W), float(H))
BADGE_R = 7.0
HEADER_BOTTOM_Y = 20.0            # the rule under the header is row 19

MARK_AT = (12.0, 3.0)             # 16 x 14, the tray icon's size
WORD_AT = (33, 5)                 # cap top of the wordmark
LABEL_Y = 24                      # top of "CERTIFIED"
NAME_Y = 34                       # cap top of the profile's name
NAME_SPACING = 1
STEP_W, STEP_GAP = 8, 3
STEP_HEIGHTS = (5, 8, 11, 14)
STEP_BASE = 60                    # the steps stand on this row's bottom edge
STEP_X = (W - (4 * STEP_W + 3 * STEP_GAP)) // 2

# ---------------------------------------------------------------- fonts
# Both fonts use the wordmark's inks: '#' full, '+' strong edge, ':' faint.

# Small capitals for the label, 7 rows, one pixel strokes.
LABEL_FONT = {
    'C': ['.###.', '#...#', '#....', '#....', '#....', '#...#', '.###.'],
    'D': ['####.', '#...#', '#...#', '#...#', '#...#', '#...#', '####.'],
    'E': ['####', '#...', '#...', '###.', '#...', '#...', '####'],
    'F': ['####', '#...', '#...', '###.', '#...', '#...', '#...'],
    'I': ['#'] * 7,
    'N': ['#...#', '##..#', '##..#', '#.#.#', '#..##', '#..##', '#...#'],
    'O': ['.###.', '#...#', '#...#', '#...#', '#...#', '#...#', '.###.'],
    'R': ['####.', '#...#', '#...#', '####.', '#.#..', '#..#.', '#...#'],
    'T': ['#####', '..#..', '..#..', '..#..', '..#..', '..#..', '..#..'],
    ' ': ['..', '..', '..', '..', '..', '..', '..'],
}

# Bold capitals for the profile names, 10 rows, two pixel strokes.
NAME_FONT = {
    'A': ['..:##:..',
          '..+##+..',
          '.:####:.',
          '.+#++#+.',
          '.##..##.',
          '+#+..+#+',
          '########',
          '########',
          '##....##',
          '##....##'],
    'D': ['######:.',
          '#######:',
          '##...+##',
          '##....##',
          '##....##',
          '##....##',
          '##....##',
          '##...+##',
          '#######:',
          '######:.'],
    'E': ['######',
          '######',
          '##....',
          '##....',
          '#####.',
          '#####.',
          '##....',
          '##....',
          '######',
          '######'],
    'I': ['##'] * 10,
    'K': ['##...##',
          '##..+#+',
          '##.+##.',
          '##+##..',
          '####...',
          '####+..',
          '##+##..',
          '##.+##.',
          '##..+#+',
          '##...##'],
    'L': ['##....'] * 8 + ['######', '######'],
    'M': ['##:....:##',
          '###....###',
          '####..####',
          '##+#::#+##',
          '##:####:##',
          '##.+##+.##',
          '##..##..##',
          '##......##',
          '##......##',
          '##......##'],
    'N': ['##+...##',
          '###...##',
          '###+..##',
          '####:.##',
          '##+##.##',
          '##.##+##',
          '##.:####',
          '##..+###',
          '##...###',
          '##...+##'],
    'O': ['.:####:.',
          ':######:',
          '###..###',
          '##....##',
          '##....##',
          '##....##',
          '##....##',
          '###..###',
          ':######:',
          '.:####:.'],
    'P': ['######:',
          '######+',
          '##..:##',
          '##...##',
          '##..:##',
          '######+',
          '######:',
          '##.....',
          '##.....',
          '##.....'],
    'R': ['######:',
          '######+',
          '##..:##',
          '##...##',
          '##..:##',
          '######+',
          '#####+.',
          '##.+##.',
          '##..##+',
          '##..:##'],
    'T': ['########',
          '########',
          '...##...',
          '...##...',
          '...##...',
          '...##...',
          '...##...',
          '...##...',
          '...##...',
          '...##...'],
    'V': ['##....##',
          '##....##',
          '+#+..+#+',
          ':##..##:',
          '.##..##.',
          '.+#++#+.',
          '.:####:.',
          '..####..',
          '..+##+..',
          '..:##:..'],
}


def layout_text(text, font, spacing):
    """Returns (coverage dict {(x, y): a}, width) with y=0 at the top row."""
    cov = {}
    x = 0
    for ch in text:
        for gy, line in enumerate(font[ch]):
            for gx, c in enumerate(line):
                a = INK[c]
                if a:
                    cov[(x + gx, gy)] = a
        x += len(font[ch][0]) + spacing
    return cov, x - spacing


def centred(width):
    return (W - width) // 2


# ---------------------------------------------------------------- the badge


def badge_shader(lit):
    mark = mark_shader(MARK_AT[0], MARK_AT[1], 16.0, 14.0)

    def shade(px, py):
        d = sd_round_rect(px, py, *BADGE, BADGE_R)
        if d > 0:
            return PAPER + (1.0,)
        if d > -1.0:
            return BADGE_EDGE + (1.0,)
        if py < HEADER_BOTTOM_Y:
            if py >= HEADER_BOTTOM_Y - 1.0:
                return HEADER_RULE + (1.0,)
            col = mix(HEADER_TOP, HEADER_BOTTOM, smoothstep(1.0, 19.0, py))
            # light rim just inside the edge, fading down the header
            if d > -2.0:
                col = mix(col, HEADER_RIM, 0.5 * (1 - smoothstep(1.0, 12.0, py)))
            r, g, b, a = mark(px, py)
            if a:
                col = mix(col, (r, g, b), a)
            return col + (1.0,)
        col = mix(FIELD_TOP, FIELD_BOTTOM, smoothstep(HEADER_BOTTOM_Y, H - 1.0, py))
        for i, h in enumerate(STEP_HEIGHTS):
            x0 = STEP_X + i * (STEP_W + STEP_GAP)
            y0 = STEP_BASE + 1 - h
            ds = sd_round_rect(px, py, x0, y0, x0 + STEP_W, STEP_BASE + 1, 1.6)
            if ds > 0:
                continue
            if i < lit:
                if ds > -1.0:
                    return STEP_EDGE + (1.0,)
                col = mix(STEP_TOP, STEP_BOTTOM, smoothstep(y0 + 1.0, STEP_BASE, py))
                if ds > -2.0 and py < y0 + 3.0:
                    col = mix(col, STEP_RIM, 0.6)
            else:
                col = SLOT_EDGE if ds > -1.0 else SLOT_FILL
            return col + (1.0,)
        return col + (1.0,)

    return shade


def stamp(img, cov, ox, oy, colour, shadow=None):
    """Inks a text coverage onto img; shadow is (colour, strength), offset 1,1."""
    if shadow:
        scol, strength = shadow
        for (gx, gy), a in cov.items():
            if (gx + 1, gy + 1) not in cov:
                x, y = ox + gx + 1, oy + gy + 1
                r, g, b, _ = img[y][x]
                img[y][x] = mix((r, g, b), scol, strength * a) + (1.0,)
    for (gx, gy), a in cov.items():
        x, y = ox + gx, oy + gy
        r, g, b, _ = img[y][x]
        img[y][x] = mix((r, g, b), colour, a) + (1.0,)


def dash(img, colour):
    """The bold dash that stands where a profile's name would be."""
    x0, x1, y0 = 27, 48, NAME_Y + 4
    for y in (y0, y0 + 1):
        for x in range(x0, x1):
            a = 0.6 if x in (x0, x1 - 1) else 1.0
            r, g, b, _ = img[y][x]
            img[y][x] = mix((r, g, b), colour, a) + (1.0,)


def grey(img):
    """The badge without its colour: luminance, lifted and slightly cool."""
    out = []
    for row in img:
        line = []
        for r, g, b, a in row:
            v = 0.30 * r + 0.59 * g + 0.11 * b
            v = 255 - (255 - v) * 0.72
            line.append((v - 2, v, v + 3, a))
        out.append(line)
    return out


def picture(name, lit):
    img = render(W, H, badge_shader(lit), ss=SS)
    word, word_w = layout_word('Quor')
    stamp(img, word, WORD_AT[0], WORD_AT[1], WORD, (WORD_SHADOW, 0.45))
    if name:
        cov, width = layout_text('CERTIFIED', LABEL_FONT, 2)
        stamp(img, cov, centred(width), LABEL_Y, LABEL)
        cov, width = layout_text(name, NAME_FONT, NAME_SPACING)
        stamp(img, cov, centred(width), NAME_Y, NAME)
    else:
        # the colour goes, the words stay dark enough to read
        img = grey(img)
        cov, width = layout_text('NOT CERTIFIED', LABEL_FONT, 1)
        stamp(img, cov, centred(width), LABEL_Y, NONE_TEXT)
        dash(img, NONE_TEXT)
    return to_pixels(img)


# ---------------------------------------------------------------- checks


def check(pictures):
    seen = {}
    for stem, pixels in pictures:
        assert len(pixels) == H and all(len(r) == W for r in pixels), stem
        assert all(c is not None for row in pixels for c in row), stem
        key = tuple(map(tuple, pixels))
        assert key not in seen, (stem, 'same picture as', seen.get(key))
        seen[key] = stem
    # every text line fits inside the badge with room to spare
    for text, font, spacing in (('NOT CERTIFIED', LABEL_FONT, 1),
                                ('CERTIFIED', LABEL_FONT, 2)):
        assert layout_text(text, font, spacing)[1] <= W - 8, text
    for _, name, _ in PROFILES:
        if name:
            assert layout_text(name, NAME_FONT, NAME_SPACING)[1] <= W - 12, name
    ww = layout_word('Quor')[1]
    assert WORD_AT[0] + ww <= W - 6, 'wordmark runs into the edge'
    assert STEP_BASE - max(STEP_HEIGHTS) > NAME_Y + 10, 'steps touch the name'


# ---------------------------------------------------------------- previews


def write_previews(outdir, pictures):
    os.makedirs(outdir, exist_ok=True)
    for stem, pixels in pictures:
        write_png(os.path.join(outdir, 'certification_%s_x6.png' % stem),
                  pixels, 6)
    # all five side by side at their real size on white and on the grey of
    # a dialog, as the Technical Details page shows them
    gap = 8
    sheet_w = len(pictures) * (W + gap) + gap
    sheet = []
    for bg in ('#FFFFFF', '#EFEFEF'):
        band = [[bg] * sheet_w for _ in range(H + 2 * gap)]
        for i, (_, pixels) in enumerate(pictures):
            for y, row in enumerate(pixels):
                band[gap + y][gap + i * (W + gap):gap + i * (W + gap) + W] = row
        sheet += band
    write_png(os.path.join(outdir, 'certification_sheet_x1.png'), sheet, 1)
    write_png(os.path.join(outdir, 'certification_sheet_x3.png'), sheet, 3)


def main(argv):
    pictures = [(stem, picture(name, lit)) for stem, name, lit in PROFILES]
    check(pictures)

    for stem, pixels in pictures:
        fname = 'certification_%s.xpm' % stem
        path = os.path.join(RESOURCES, fname)
        n = write_xpm(path, 'certification_%s_xpm' % stem, pixels, 2)
        with open(path) as f:
            text = f.read()
        with open(path, 'w', newline='\n') as f:
            f.write(text.replace('draw_tray_artwork.py',
                                 'draw_certification_artwork.py'))
        print('%s: %dx%d, %d colours' % (fname, W, H, n))

    if '--preview' in argv:
        i = argv.index('--preview')
        outdir = (argv[i + 1] if i + 1 < len(argv)
                  else '/tmp/certification-preview')
        write_previews(outdir, pictures)
        print('previews written to', outdir)


if __name__ == '__main__':
    main(sys.argv[1:])
