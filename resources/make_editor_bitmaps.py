#!/usr/bin/python3
"""Draws the editor's toolbar strips, menu pictures, bitmaps, cursors and icon.

    make_editor_bitmaps.py OUTDIR   (resources/editor, read by Velquandrix.rc)

Toolbar strips are 16 x 15 images side by side on light grey (0xC0C0C0, the
transparent colour of toolbars and menu pictures); the position thumb (263) is
20 x 10 on magenta.
"""
import os
import struct
import sys

from PIL import Image, ImageDraw

GREY = (192, 192, 192)
MAGENTA = (255, 0, 255)
BLUE = (30, 70, 170)
DARK = (40, 40, 48)
GREEN = (40, 150, 60)
RED = (190, 40, 40)
YELLOW = (230, 190, 40)
WHITE = (255, 255, 255)


def folder(d):
    d.polygon([(1, 4), (6, 4), (7, 6), (14, 6), (14, 13), (1, 13)], fill=YELLOW, outline=DARK)


def disk(d):
    d.rectangle([1, 1, 14, 13], fill=BLUE, outline=DARK)
    d.rectangle([4, 2, 11, 6], fill=WHITE)
    d.rectangle([4, 9, 11, 13], fill=DARK)


def film(d):
    d.rectangle([1, 2, 14, 12], fill=DARK)
    for x in range(2, 14, 3):
        d.point([(x, 3), (x, 11)], fill=WHITE)
    d.rectangle([4, 5, 11, 9], fill=(120, 180, 230))


def printer(d):
    d.rectangle([4, 1, 11, 5], fill=WHITE, outline=DARK)
    d.rectangle([1, 5, 14, 11], fill=(150, 150, 150), outline=DARK)
    d.rectangle([4, 10, 11, 14], fill=WHITE, outline=DARK)


def gear(d):
    d.ellipse([2, 2, 13, 13], fill=(110, 110, 120), outline=DARK)
    d.ellipse([5, 5, 10, 10], fill=GREY)


def triangles(d):
    d.polygon([(1, 13), (8, 1), (14, 13)], outline=DARK)
    d.line([(8, 1), (8, 13)], fill=DARK)


def overlay(d):
    d.rectangle([1, 1, 14, 13], outline=BLUE)
    d.rectangle([3, 3, 12, 11], fill=(120, 180, 230))
    d.text((5, 2), "T", fill=DARK)


def dots(d):
    for x, y in ((3, 3), (11, 4), (6, 10), (12, 12)):
        d.ellipse([x - 2, y - 2, x + 2, y + 2], fill=RED)


def portion(d):
    d.rectangle([2, 2, 13, 12], outline=RED)
    d.rectangle([5, 5, 10, 9], outline=BLUE)


def panes(mode):
    def draw(d):
        d.rectangle([1, 1, 14, 13], outline=DARK)
        if mode in (0, 1):
            d.rectangle([2, 2, 7, 7 if mode == 0 else 12], fill=BLUE)
            d.rectangle([8, 2, 13, 7 if mode == 0 else 12], fill=GREEN)
        if mode in (0, 2):
            d.rectangle([2, 8 if mode == 0 else 2, 13, 12], fill=RED)
    return draw


def arrow(direction, colour=DARK, bar=False):
    def draw(d):
        if direction > 0:
            d.polygon([(4, 2), (12, 7), (4, 12)], fill=colour)
            if bar:
                d.rectangle([12, 2, 13, 12], fill=colour)
        else:
            d.polygon([(11, 2), (3, 7), (11, 12)], fill=colour)
            if bar:
                d.rectangle([2, 2, 3, 12], fill=colour)
    return draw


def play(d):
    d.polygon([(4, 1), (13, 7), (4, 13)], fill=GREEN, outline=DARK)


def play_return(d):
    d.polygon([(1, 7), (6, 2), (6, 12)], fill=GREEN)
    d.polygon([(14, 7), (9, 2), (9, 12)], fill=GREEN)


def replay(d):
    d.arc([2, 2, 13, 12], 30, 330, fill=BLUE, width=2)
    d.polygon([(12, 1), (14, 6), (9, 5)], fill=BLUE)


def auto_return(d):
    d.line([(2, 4), (12, 4)], fill=BLUE, width=2)
    d.line([(3, 10), (13, 10)], fill=BLUE, width=2)
    d.polygon([(13, 4), (10, 1), (10, 7)], fill=BLUE)
    d.polygon([(2, 10), (5, 7), (5, 13)], fill=BLUE)


def play_all(d):
    for x in (1, 6, 11):
        d.rectangle([x, 3, x + 3, 11], fill=GREEN, outline=DARK)


def magnifier(sign):
    def draw(d):
        d.ellipse([1, 1, 10, 10], fill=WHITE, outline=DARK)
        d.line([(9, 9), (14, 14)], fill=DARK, width=2)
        if sign in ("+", "-", "1"):
            d.line([(3, 5), (8, 5)], fill=DARK)
        if sign == "+":
            d.line([(5, 3), (5, 8)], fill=DARK)
        if sign == "1":
            d.line([(5, 3), (5, 8)], fill=RED)
        if sign == "w":
            d.rectangle([3, 3, 8, 8], outline=BLUE)
        if sign == "p":
            d.rectangle([4, 4, 7, 7], fill=RED)
    return draw


def toolbox(d):
    d.rectangle([1, 5, 14, 13], fill=RED, outline=DARK)
    d.rectangle([5, 2, 10, 5], outline=DARK)


def import_image(start):
    def draw(d):
        d.rectangle([1, 2, 12, 12], fill=(120, 180, 230), outline=DARK)
        d.polygon([(2, 11), (6, 6), (11, 11)], fill=GREEN)
        d.text((9, 3), "S" if start else "E", fill=RED)
    return draw


def about(d):
    d.ellipse([1, 1, 14, 14], fill=BLUE)
    d.rectangle([7, 6, 8, 11], fill=WHITE)
    d.point([(7, 4), (8, 4)], fill=WHITE)


def first_last(last):
    def draw(d):
        if last:
            d.polygon([(3, 2), (10, 7), (3, 12)], fill=DARK)
            d.rectangle([11, 2, 12, 12], fill=DARK)
        else:
            d.polygon([(12, 2), (5, 7), (12, 12)], fill=DARK)
            d.rectangle([3, 2, 4, 12], fill=DARK)
    return draw


TOOLBARS = {
    235: [folder, disk, film, printer, gear, triangles, overlay, dots, portion, panes(0), panes(1), panes(2),
          arrow(-1, BLUE, True), play_return, arrow(1, BLUE, True)],
    246: [import_image(True), toolbox, magnifier("p"), magnifier("w"), magnifier("1"), magnifier("+"),
          magnifier("-")],
    247: [import_image(False), toolbox, magnifier("p"), magnifier("w"), magnifier("1"), magnifier("+"),
          magnifier("-")],
    248: [overlay, replay, auto_return, play_all, arrow(-1), play, arrow(1)],
}

MENU_PICTURES = {276: import_image(True), 233: about, 266: play, 267: first_last(True), 269: first_last(False),
                 270: arrow(1), 271: arrow(-1), 272: replay, 273: auto_return, 274: play_all, 275: overlay,
                 258: toolbox}

# The application's bitmaps: 263 is the position thumb; the others are small pictures.
APP_BITMAPS = {278: overlay, 158: dots, 182: portion, 221: triangles}

CURSORS = [233, 174, 135, 147, 163, 161, 169, 165, 179, 177, 238]


def tile(draw):
    img = Image.new("RGB", (16, 15), GREY)
    draw(ImageDraw.Draw(img))
    return img


def write_strip(path, draws):
    img = Image.new("RGB", (16 * len(draws), 15), GREY)
    for i, draw in enumerate(draws):
        img.paste(tile(draw), (16 * i, 0))
    img.save(path, "BMP")


def thumb(path):
    img = Image.new("RGB", (20, 10), MAGENTA)
    d = ImageDraw.Draw(img)
    d.polygon([(4, 0), (15, 0), (15, 5), (10, 9), (4, 5)], fill=(230, 230, 230), outline=DARK)
    img.save(path, "BMP")


def write_cursor(path, number):
    """A 32 x 32 monochrome cursor: a cross with a small mark that tells the cursors apart."""
    size = 32
    pixels = [[0] * size for _ in range(size)]
    for k in range(4, 28):
        pixels[16][k] = 1
        pixels[k][16] = 1
    for k in range(number % 6):
        pixels[22 + k][22] = 1
        pixels[22][22 + k] = 1
    xor_rows = []
    and_rows = []
    for y in range(size - 1, -1, -1):
        row = pixels[y]
        xor = bytearray(4)
        andm = bytearray(b"\xff" * 4)
        for x in range(size):
            if row[x]:
                andm[x // 8] &= ~(0x80 >> (x % 8)) & 0xFF
        xor_rows.append(bytes(xor))
        and_rows.append(bytes(andm))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack("<II", 0, 0xFFFFFF)
    data = header + palette + b"".join(xor_rows) + b"".join(and_rows)
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 2, 1))
        f.write(struct.pack("<BBBBHHII", size, size, 0, 0, 16, 16, len(data), 22))
        f.write(data)


def icon(path):
    img = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([1, 1, 30, 30], 6, fill=(40, 80, 170, 255))
    d.ellipse([6, 8, 18, 22], fill=(240, 200, 60, 255))
    d.ellipse([14, 8, 26, 22], fill=(230, 90, 60, 200))
    img.save(path, sizes=[(32, 32)])


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for number, draws in TOOLBARS.items():
        write_strip(os.path.join(out, "tb%d.bmp" % number), draws)
    for number, draw in MENU_PICTURES.items():
        tile(draw).save(os.path.join(out, "mb%d.bmp" % number), "BMP")
    for number, draw in APP_BITMAPS.items():
        tile(draw).save(os.path.join(out, "bm%d.bmp" % number), "BMP")
    thumb(os.path.join(out, "bm263.bmp"))
    for number in CURSORS:
        write_cursor(os.path.join(out, "cur%d.cur" % number), number)
    icon(os.path.join(out, "editor.ico"))


if __name__ == "__main__":
    main()
