#!/usr/bin/python3
"""Independent reader of an uncompressed SWF movie, for the writer's tests.

Usage: swf_parse.py MOVIE.swf OUTDIR
Prints one JSON object: the header fields and every tag (code, length, and the
character ids of the tags that carry one). Every DefineBits bitmap is decoded
with PIL and stored as raw RGB rows in OUTDIR/bitmap_<id>.rgb.
"""
import io
import json
import os
import struct
import sys

from PIL import Image


class Bits:
    def __init__(self, data, pos):
        self.data = data
        self.pos = pos * 8

    def read(self, count, signed=False):
        value = 0
        for _ in range(count):
            byte = self.data[self.pos // 8]
            value = (value << 1) | ((byte >> (7 - self.pos % 8)) & 1)
            self.pos += 1
        if signed and count and value & (1 << (count - 1)):
            value -= 1 << count
        return value

    def byte_pos(self):
        return (self.pos + 7) // 8


def read_rect(data, pos):
    bits = Bits(data, pos)
    n = bits.read(5)
    values = [bits.read(n, True) for _ in range(4)]
    return n, values, bits.byte_pos()


def read_matrix(bits):
    m = {}
    if bits.read(1):
        n = bits.read(5)
        m["scale"] = [bits.read(n, True) / 65536.0, bits.read(n, True) / 65536.0]
    if bits.read(1):
        n = bits.read(5)
        m["rotate"] = [bits.read(n, True) / 65536.0, bits.read(n, True) / 65536.0]
    n = bits.read(5)
    m["translate"] = [bits.read(n, True), bits.read(n, True)]
    return m


def parse_shape(body):
    shape = {"id": struct.unpack_from("<H", body, 0)[0]}
    n, bounds, pos = read_rect(body, 2)
    shape["bounds"] = bounds
    fills = body[pos]
    pos += 1
    styles = []
    for _ in range(fills):
        kind = body[pos]
        bitmap = struct.unpack_from("<H", body, pos + 1)[0]
        bits = Bits(body, pos + 3)
        matrix = read_matrix(bits)
        pos = bits.byte_pos()
        styles.append({"type": kind, "bitmap": bitmap, "matrix": matrix})
    shape["fills"] = styles
    lines = body[pos]
    pos += 1
    shape["lines"] = lines
    bits = Bits(body, pos)
    fill_bits = bits.read(4)
    line_bits = bits.read(4)
    x = y = 0
    edges = []
    records = []
    while True:
        if bits.read(1) == 0:
            flags = bits.read(5)
            if flags == 0:
                records.append("end")
                break
            rec = {}
            if flags & 1:
                mb = bits.read(5)
                x, y = bits.read(mb, True), bits.read(mb, True)
                rec["move"] = [x, y]
            if flags & 2:
                rec["fill0"] = bits.read(fill_bits)
            if flags & 4:
                rec["fill1"] = bits.read(fill_bits)
            if flags & 8:
                rec["line"] = bits.read(line_bits)
            records.append(rec)
        else:
            if bits.read(1) == 0:
                raise ValueError("curved edge not expected")
            nb = bits.read(4) + 2
            if bits.read(1):
                dx, dy = bits.read(nb, True), bits.read(nb, True)
            elif bits.read(1):
                dx, dy = 0, bits.read(nb, True)
            else:
                dx, dy = bits.read(nb, True), 0
            x += dx
            y += dy
            edges.append([dx, dy, nb])
    shape["edges"] = edges
    shape["records"] = records
    shape["end"] = [x, y]
    shape["padded_length"] = bits.byte_pos() == len(body)
    return shape


def main():
    path, outdir = sys.argv[1], sys.argv[2]
    data = open(path, "rb").read()
    out = {"signature": data[:3].decode("latin-1"), "version": data[3],
           "length": struct.unpack_from("<I", data, 4)[0], "file_size": len(data)}
    n, rect, pos = read_rect(data, 8)
    out["rect_bits"] = n
    out["rect"] = rect
    out["rate"] = struct.unpack_from("<H", data, pos)[0]
    out["count"] = struct.unpack_from("<H", data, pos + 2)[0]
    pos += 4
    tags = []
    while pos < len(data):
        header = struct.unpack_from("<H", data, pos)[0]
        pos += 2
        code, length = header >> 6, header & 63
        long_header = length == 63
        if long_header:
            length = struct.unpack_from("<I", data, pos)[0]
            pos += 4
        body = data[pos:pos + length]
        pos += length
        tag = {"code": code, "length": length, "long": long_header}
        if code == 6:
            tag["id"] = struct.unpack_from("<H", body, 0)[0]
            image = Image.open(io.BytesIO(body[2:]))
            image.load()
            tag["size"] = list(image.size)
            tag["mode"] = image.mode
            # DC steps of the luminance and chrominance tables tell the quality used.
            tag["dc_quant"] = [image.quantization[k][0] for k in sorted(image.quantization)]
            tag["baseline"] = b"\xff\xc0" in body and b"\xff\xc2" not in body
            with open(os.path.join(outdir, "bitmap_%d.rgb" % tag["id"]), "wb") as f:
                f.write(image.convert("RGB").tobytes())
        elif code == 8:
            tag["soi"] = body[:2].hex()
            tag["eoi"] = body[-2:].hex()
        elif code == 2:
            tag["shape"] = parse_shape(body)
        elif code == 26:
            tag["flags"], tag["depth"], tag["id"] = struct.unpack_from("<BHH", body, 0)
        elif code == 28:
            tag["depth"] = struct.unpack_from("<H", body, 0)[0]
        elif code == 43:
            tag["label"] = body.rstrip(b"\0").decode("latin-1")
            tag["nul"] = body[-1:] == b"\0"
        elif code in (9, 12):
            tag["bytes"] = body.hex()
        tags.append(tag)
        if code == 0:
            break
    out["tags"] = tags
    out["trailing"] = len(data) - pos
    print(json.dumps(out))


if __name__ == "__main__":
    main()
