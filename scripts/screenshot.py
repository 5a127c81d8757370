#!/usr/bin/python3
"""Saves the root window of an X display as a PNG: screenshot.py DISPLAY OUT.png"""
import subprocess
import sys

from PIL import Image

display, out = sys.argv[1], sys.argv[2]
raw = subprocess.run(["xwd", "-root", "-silent", "-display", display], check=True,
                     capture_output=True).stdout
# XWD header: big-endian 32-bit fields; we read size, depth and the pixel layout.
hdr = [int.from_bytes(raw[i:i + 4], "big") for i in range(0, 100, 4)]
header_size, width, height = hdr[0], hdr[4], hdr[5]
bits_per_pixel, bytes_per_line, ncolors = hdr[11], hdr[12], hdr[19]
offset = header_size + ncolors * 12
pixels = raw[offset:offset + bytes_per_line * height]
if bits_per_pixel == 32:
    img = Image.frombuffer("RGBX", (width, height), pixels, "raw", "BGRX", bytes_per_line, 1).convert("RGB")
elif bits_per_pixel == 24:
    img = Image.frombuffer("RGB", (width, height), pixels, "raw", "BGR", bytes_per_line, 1)
else:
    sys.exit("unexpected XWD pixel size %d" % bits_per_pixel)
img.save(out)
