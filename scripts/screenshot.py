#!/usr/bin/python3
"""Saves what an X display shows as a picture: screenshot.py DISPLAY OUT.png (or OUT.bmp)

A plain read of the root window (xwd -root) leaves some of Wine's windows black, such as a
dialog lying inside another window; ImageMagick's import reads the windows themselves and puts
the screen together as it is shown."""
import io
import subprocess
import sys

from PIL import Image

display, out = sys.argv[1], sys.argv[2]
# import ignores a -display that follows -silent.
png = subprocess.run(["import", "-display", display, "-silent", "-window", "root", "png:-"],
                     check=True, capture_output=True).stdout
# The format follows the file name; tests read BMP files without a PNG decoder.
Image.open(io.BytesIO(png)).convert("RGB").save(out)
