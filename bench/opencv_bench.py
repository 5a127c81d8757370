#!/usr/bin/python3
"""The operations of imaging_bench.exe timed with OpenCV on one thread, on the same pictures,
printed in the same form, so the two can be set side by side in one run."""
import sys
import time

import cv2
import numpy as np

cv2.setNumThreads(1)


def picture(width, height):
    # The same bands and checker as imaging_bench (its noise differs; no operation here
    # depends on the values).
    y, x = np.mgrid[0:height, 0:width].astype(np.int64)
    out = np.empty((height, width, 3), np.uint8)
    out[..., 0] = (x * 7 + y) & 255
    out[..., 1] = (y * 5) & 255
    out[..., 2] = ((x ^ y) * 3) & 255
    return out


def best(runs, work, prepare=lambda: None):
    times = []
    for _ in range(runs):
        arg = prepare()
        t0 = time.perf_counter()
        work(arg)
        times.append((time.perf_counter() - t0) * 1000.0)
    return min(times)


def report(name, width, height, ms):
    print("%-40s %dx%-10d best %9.2f ms" % (name, width, height, ms), flush=True)


def rotate_grown(img, degrees):
    h, w = img.shape[:2]
    m = cv2.getRotationMatrix2D((w / 2.0, h / 2.0), -degrees, 1.0)
    c, s = abs(m[0, 0]), abs(m[0, 1])
    nw, nh = int(np.ceil(w * c + h * s)), int(np.ceil(w * s + h * c))
    m[0, 2] += nw / 2.0 - w / 2.0
    m[1, 2] += nh / 2.0 - h / 2.0
    return cv2.warpAffine(img, m, (nw, nh), flags=cv2.INTER_LINEAR, borderValue=(255, 255, 255))


def bench_size(width, height, runs):
    src = picture(width, height)
    copy = lambda: src.copy()
    for name, scale in (("resize to 1/4", 0.25), ("resize to 0.65", 0.65), ("resize to 1.5x", 1.5)):
        size = (int(width * scale + 0.5), int(height * scale + 0.5))
        mode = cv2.INTER_AREA if scale < 1 else cv2.INTER_LINEAR
        report(name, width, height, best(runs, lambda _: cv2.resize(src, size, interpolation=mode)))
    # A new result every call, as above: OpenCV's "fresh memory" rows are its plain ones.
    for name, scale in (("resize to 1/4", 0.25), ("resize to 0.65", 0.65), ("resize to 1.5x", 1.5)):
        size = (int(width * scale + 0.5), int(height * scale + 0.5))
        mode = cv2.INTER_AREA if scale < 1 else cv2.INTER_LINEAR
        report(name + ", fresh memory", width, height,
               best(runs, lambda _: cv2.resize(src, size, interpolation=mode)))
    for name, scale in (("resize to 1/4", 0.25), ("resize to 0.65", 0.65), ("resize to 1.5x", 1.5)):
        size = (int(width * scale + 0.5), int(height * scale + 0.5))
        mode = cv2.INTER_AREA if scale < 1 else cv2.INTER_LINEAR
        kept = np.empty((size[1], size[0], 3), np.uint8)
        report(name + ", kept output", width, height,
               best(runs, lambda _: cv2.resize(src, size, dst=kept, interpolation=mode)))
    sharpen = np.array([[0, -1, 0], [-1, 5, -1], [0, -1, 0]], np.float32)
    report("sharpen 3x3", width, height, best(runs, lambda a: cv2.filter2D(a, -1, sharpen), copy))
    report("box blur 101", width, height, best(runs, lambda a: cv2.blur(a, (101, 101)), copy))
    report("gaussian 101 (3 box passes)", width, height,
           best(runs, lambda a: cv2.GaussianBlur(a, (101, 101), 25), copy))
    report("rotate 45.5 bilinear", width, height, best(runs, lambda _: rotate_grown(src, 45.5)))
    report("rotate 45.5 bilinear, fresh memory", width, height, best(runs, lambda _: rotate_grown(src, 45.5)))


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    bench_size(640, 480, runs * 4)
    bench_size(4000, 4000, runs)
    src = picture(5000, 5000)
    report("downscale to 4000", 5000, 5000,
           best(runs, lambda _: cv2.resize(src, (4000, 4000), interpolation=cv2.INTER_AREA)))
    report("import downscale to 1024", 5000, 5000,
           best(runs, lambda _: cv2.resize(src, (1024, 1024), interpolation=cv2.INTER_AREA)))


if __name__ == "__main__":
    main()
