#!/usr/bin/python3
"""Draws the player's toolbar pictures and program icon.

    make_player_bitmaps.py OUTDIR

Writes tb<id>.bmp (24-bit, magenta = transparent for faces and the knob) for the 25
toolbar bitmaps and player.ico. The strip parts must agree row by row: the sliders
restore their background from one sampled column, so every slider row is uniform
across the strip.
"""
import os
import struct
import sys

from PIL import Image, ImageDraw

STRIP_H = 49
MAGENTA = (255, 0, 255)
SCALE = 4  # faces are drawn large and reduced, for smooth edges

TOP = (59, 64, 73)
BOTTOM = (27, 30, 35)
GROOVE = (17, 19, 22)
GROOVE_EDGE = (78, 84, 94)
FACE = (218, 222, 228)
FACE_ON = (150, 226, 40)
FACE_NONE = (104, 110, 120)
FACE_BACK = (52, 57, 65)     # what face edges are blended against


def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def strip_plain(y):
    """The strip's gradient at row y (fractional rows for pictures drawn large)."""
    return lerp(TOP, BOTTOM, y / (STRIP_H - 1))


def strip_row(y):
    c = strip_plain(y)
    if y == 0:
        c = lerp(c, (120, 128, 140), 0.5)
    # Position slider groove (rows 4..7 of the top slider) and speed groove (22 + 4..7).
    if y in (4, 5, 6, 7) or y in (26, 27, 28, 29):
        c = GROOVE
    elif y in (8, 30):
        c = lerp(c, GROOVE_EDGE, 0.5)
    return c


def rows_image(width, height, colour_of_row):
    """A picture whose every row is one colour."""
    im = Image.new("RGB", (width, height))
    px = im.load()
    for y in range(height):
        c = colour_of_row(y)
        for x in range(width):
            px[x, y] = c
    return im


def strip(width):
    return rows_image(width, STRIP_H, strip_row)


def background_cut(width, x0, cap_left=None, cap_right=None):
    """Strip background of a part whose grooves end in rounded caps."""
    im = strip(width)
    px = im.load()
    for y in range(STRIP_H):
        in_pos = 4 <= y <= 8
        in_speed = 26 <= y <= 30
        if not (in_pos or in_speed):
            continue
        groove = 'pos' if in_pos else 'speed'
        lo = (cap_left or {}).get(groove, -10**6)
        hi = (cap_right or {}).get(groove, 10**6)
        r = 1 if (y in (4, 7, 8, 26, 29, 30)) else 0
        plain = strip_plain(y)
        for x in range(width):
            ax = x0 + x
            if ax < lo + r or ax > hi - r:
                px[x, y] = plain
    return im


def rounded(draw, box, radius, fill=None, outline=None, width=1):
    draw.rounded_rectangle(box, radius=radius, fill=fill, outline=outline, width=width)


def small_background(kind):
    w, h = 20, 21
    big = rows_image(w * SCALE, h * SCALE, lambda y: strip_plain(16 + y / SCALE))
    d = ImageDraw.Draw(big)
    box = (1 * SCALE, 1 * SCALE, 19 * SCALE - 1, 20 * SCALE - 1)
    if kind == "normal":
        rounded(d, box, 5 * SCALE, fill=(50, 55, 63), outline=(74, 80, 90), width=SCALE)
    elif kind == "hover":
        rounded(d, box, 5 * SCALE, fill=(72, 79, 90), outline=(118, 127, 140), width=SCALE)
    else:
        rounded(d, box, 5 * SCALE, fill=(24, 27, 31), outline=(106, 170, 36), width=SCALE)
    return big.resize((w, h), Image.LANCZOS)


def play_background(kind):
    w, h = 32, 35
    big = rows_image(w * SCALE, h * SCALE, lambda y: strip_plain(10 + y / SCALE))
    d = ImageDraw.Draw(big)
    cx, cy, r = 16.5 * SCALE, 17.5 * SCALE, 15 * SCALE
    ring = {"normal": (96, 104, 116), "hover": (150, 160, 174), "on": (126, 204, 34)}[kind]
    top = {"normal": (78, 85, 96), "hover": (98, 107, 121), "on": (30, 34, 39)}[kind]
    bottom = {"normal": (40, 44, 51), "hover": (52, 57, 66), "on": (18, 20, 24)}[kind]
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=ring)
    inner = r - 1.5 * SCALE
    for i in range(int(2 * inner)):
        t = i / (2 * inner)
        y = cy - inner + i
        half = (inner ** 2 - (y - cy) ** 2) ** 0.5
        d.line((cx - half, y, cx + half, y), fill=lerp(top, bottom, t))
    return big.resize((w, h), Image.LANCZOS)


def face(draw_fn, colour):
    """13 x 13 face: coverage drawn at 4x, edges blended against the button colour."""
    n = 13 * SCALE
    mask = Image.new("L", (n, n), 0)
    draw_fn(ImageDraw.Draw(mask), SCALE)
    mask = mask.resize((13, 13), Image.LANCZOS)
    im = Image.new("RGB", (13, 13), MAGENTA)
    mp, ip = mask.load(), im.load()
    for y in range(13):
        for x in range(13):
            a = mp[x, y] / 255.0
            if a >= 0.28:
                ip[x, y] = lerp(FACE_BACK, colour, min(1.0, a * 1.15))
    return im


def arrow_head(d, tip, direction, size, s):
    x, y = tip
    dx, dy = direction
    px_, py_ = -dy, dx
    pts = [(x * s, y * s),
           ((x - dx * size + px_ * size * 0.8) * s, (y - dy * size + py_ * size * 0.8) * s),
           ((x - dx * size - px_ * size * 0.8) * s, (y - dy * size - py_ * size * 0.8) * s)]
    d.polygon(pts, fill=255)


def draw_about(d, s):
    d.ellipse((0.6 * s, 0.6 * s, 12.4 * s, 12.4 * s), outline=255, width=int(1.4 * s))
    d.ellipse((5.7 * s, 2.7 * s, 7.3 * s, 4.3 * s), fill=255)
    d.rounded_rectangle((5.8 * s, 5.4 * s, 7.2 * s, 10.2 * s), radius=0.6 * s, fill=255)


def draw_loop(d, s):
    d.arc((1.2 * s, 1.2 * s, 11.8 * s, 11.8 * s), start=-60, end=230, fill=255, width=int(1.6 * s))
    arrow_head(d, (11.9, 4.4), (0.35, -1.0), 3.0, s)


def draw_return(d, s):
    d.line((2.5 * s, 4 * s, 11 * s, 4 * s), fill=255, width=int(1.5 * s))
    arrow_head(d, (12.6, 4), (1, 0), 3.0, s)
    d.line((2 * s, 9 * s, 10.5 * s, 9 * s), fill=255, width=int(1.5 * s))
    arrow_head(d, (0.4, 9), (-1, 0), 3.0, s)


def draw_overlay(d, s):
    d.rounded_rectangle((0.8 * s, 0.8 * s, 8.6 * s, 8.6 * s), radius=1.2 * s, outline=255, width=int(1.4 * s))
    d.rounded_rectangle((4.4 * s, 4.4 * s, 12.2 * s, 12.2 * s), radius=1.2 * s, fill=255)


def draw_play(d, s):
    d.polygon([(2.6 * s, 0.8 * s), (12.4 * s, 6.5 * s), (2.6 * s, 12.2 * s)], fill=255)


def draw_pause(d, s):
    d.rounded_rectangle((2.0 * s, 1.0 * s, 5.2 * s, 12.0 * s), radius=0.8 * s, fill=255)
    d.rounded_rectangle((7.8 * s, 1.0 * s, 11.0 * s, 12.0 * s), radius=0.8 * s, fill=255)


def draw_step_back(d, s):
    d.rectangle((1.2 * s, 1.5 * s, 3.0 * s, 11.5 * s), fill=255)
    d.polygon([(11.8 * s, 1.5 * s), (3.6 * s, 6.5 * s), (11.8 * s, 11.5 * s)], fill=255)


def draw_step_forward(d, s):
    d.rectangle((10.0 * s, 1.5 * s, 11.8 * s, 11.5 * s), fill=255)
    d.polygon([(1.2 * s, 1.5 * s), (9.4 * s, 6.5 * s), (1.2 * s, 11.5 * s)], fill=255)


def knob():
    w, h = 20, 10
    big = Image.new("RGB", (w * SCALE, h * SCALE), MAGENTA)
    mask = Image.new("L", (w * SCALE, h * SCALE), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0.5 * SCALE, 0, 19.5 * SCALE - 1, 10 * SCALE - 1),
                                           radius=4.5 * SCALE, fill=255)
    body = rows_image(w * SCALE, h * SCALE,
                      lambda y: lerp((246, 248, 250), (176, 182, 191), y / (h * SCALE - 1)))
    d = ImageDraw.Draw(body)
    d.rounded_rectangle((0.5 * SCALE, 0, 19.5 * SCALE - 1, 10 * SCALE - 1), radius=4.5 * SCALE,
                        outline=(70, 76, 86), width=SCALE)
    for gx in (8, 10, 12):  # grip
        d.line((gx * SCALE + 1, 3 * SCALE, gx * SCALE + 1, 7 * SCALE), fill=(128, 134, 144), width=SCALE // 2)
    big.paste(body, (0, 0), mask)
    small = big.resize((w, h), Image.LANCZOS)
    m = mask.resize((w, h), Image.LANCZOS).load()
    sp = small.load()
    for y in range(h):
        for x in range(w):
            if m[x, y] < 110:
                sp[x, y] = MAGENTA
    return small


def make_icon(size):
    n = size * SCALE
    im = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    grad = Image.new("RGBA", (n, n))
    gp = grad.load()
    for y in range(n):
        for x in range(n):
            t = (x + y) / (2 * n - 2)
            r, g, b = lerp((38, 112, 214), (118, 206, 40), t)
            gp[x, y] = (r, g, b, 255)
    mask = Image.new("L", (n, n), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, n - 1, n - 1), radius=n * 0.22, fill=255)
    im.paste(grad, (0, 0), mask)
    # A play mark over two discs that run into each other, each layer blended on.
    def layer(draw):
        over = Image.new("RGBA", (n, n), (0, 0, 0, 0))
        draw(ImageDraw.Draw(over))
        return over
    im.alpha_composite(layer(lambda d: d.ellipse((n * 0.10, n * 0.18, n * 0.62, n * 0.70),
                                                 fill=(255, 255, 255, 60))))
    im.alpha_composite(layer(lambda d: d.ellipse((n * 0.38, n * 0.30, n * 0.90, n * 0.82),
                                                 fill=(255, 255, 255, 60))))
    im.alpha_composite(layer(lambda d: d.polygon([(n * 0.39, n * 0.29), (n * 0.39, n * 0.77), (n * 0.79, n * 0.53)],
                                                 fill=(0, 40, 60, 80))))
    im.alpha_composite(layer(lambda d: d.polygon([(n * 0.36, n * 0.26), (n * 0.36, n * 0.74), (n * 0.76, n * 0.50)],
                                                 fill=(255, 255, 255, 255))))
    # Nothing outside the rounded square.
    alpha = im.getchannel("A")
    im.putalpha(Image.composite(alpha, Image.new("L", (n, n), 0), mask))
    return im.resize((size, size), Image.LANCZOS)


def write_ico(path, images):
    entries, blobs = [], []
    offset = 6 + 16 * len(images)
    for im in images:
        w, h = im.size
        header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
        px = im.load()
        rows = []
        for y in range(h - 1, -1, -1):
            rows.append(b"".join(struct.pack("BBBB", px[x, y][2], px[x, y][1], px[x, y][0], px[x, y][3])
                                 for x in range(w)))
        mask_stride = ((w + 31) // 32) * 4
        mask = b""
        for y in range(h - 1, -1, -1):
            bits = bytearray(mask_stride)
            for x in range(w):
                if px[x, y][3] == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bytes(bits)
        blob = header + b"".join(rows) + mask
        entries.append(struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(blob), offset))
        blobs.append(blob)
        offset += len(blob)
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, len(images)))
        for e in entries:
            f.write(e)
        for b in blobs:
            f.write(b)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    pictures = {
        147: background_cut(181, 0, cap_left={'pos': 5, 'speed': 177}),
        146: strip(1),
        148: background_cut(32, 1000 - 32, cap_right={'pos': 1000 - 32 + 27, 'speed': 1000 - 32 + 3}),
        153: small_background("normal"),
        154: small_background("hover"),
        151: small_background("on"),
        135: play_background("normal"),
        149: play_background("hover"),
        150: play_background("on"),
        130: knob(),
        142: face(draw_about, FACE), 156: face(draw_about, FACE_ON),
        140: face(draw_loop, FACE), 159: face(draw_loop, FACE_ON),
        141: face(draw_return, FACE), 161: face(draw_return, FACE_ON),
        136: face(draw_overlay, FACE), 160: face(draw_overlay, FACE_ON), 143: face(draw_overlay, FACE_NONE),
        152: face(draw_play, FACE), 155: face(draw_pause, FACE_ON),
        139: face(draw_step_back, FACE), 157: face(draw_step_back, FACE_ON),
        138: face(draw_step_forward, FACE), 158: face(draw_step_forward, FACE_ON),
    }
    assert len(pictures) == 25
    for rid, im in pictures.items():
        im.convert("RGB").save(os.path.join(out, "tb%d.bmp" % rid))
    write_ico(os.path.join(out, "player.ico"), [make_icon(32), make_icon(16)])


if __name__ == "__main__":
    main()
