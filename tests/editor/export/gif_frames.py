#!/usr/bin/python3
"""Independent reader of an animated GIF, for the encoder's tests.

Usage: gif_frames.py MOVIE.gif OUTDIR
Decodes every frame with PIL, stores it as raw RGB rows in OUTDIR/frame_<n>.rgb
and prints one JSON object with the size, the frame count, the durations and the
loop count.
"""
import json
import os
import sys

from PIL import Image, ImageSequence


def main():
    path, outdir = sys.argv[1], sys.argv[2]
    image = Image.open(path)
    durations = []
    for n, frame in enumerate(ImageSequence.Iterator(image)):
        durations.append(frame.info.get("duration"))
        with open(os.path.join(outdir, "frame_%d.rgb" % n), "wb") as f:
            f.write(frame.convert("RGB").tobytes())
    print(json.dumps({"format": image.format, "size": list(image.size), "frames": len(durations),
                      "durations": durations, "loop": image.info.get("loop")}))


if __name__ == "__main__":
    main()
