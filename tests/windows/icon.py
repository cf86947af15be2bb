#!/usr/bin/python3
"""The Windows icon holds a 32-bit image of each size Windows asks for, from 100 % to 250 %: its
directory lists each size once, and each image is of the size its entry says.
Usage: icon.py ICO"""
import struct
import sys

WANTED_SIZES = [16, 20, 24, 32, 40, 48, 64, 256]
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def image_size(image):
    """The width and height an image of the icon says it has: a PNG's, or a DIB's (whose height
    counts the AND mask too)."""
    if image.startswith(PNG_SIGNATURE):
        return struct.unpack_from(">II", image, 16)
    width, height = struct.unpack_from("<ii", image, 4)
    return width, height // 2


def check(path):
    data = open(path, "rb").read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if (reserved, kind) != (0, 1):
        return [f"{path} is not an icon"]
    problems, sizes = [], []
    for i in range(count):
        width, height, _, _, _, bits, length, offset = struct.unpack_from(
            "<BBBBHHII", data, 6 + 16 * i)
        size = width or 256
        sizes.append(size)
        image = image_size(data[offset:offset + length])
        if width != height or bits != 32 or image != (size, size):
            problems.append(f"entry {i}: {width or 256}x{height or 256} at {bits} bits, "
                            f"its image {image[0]}x{image[1]}")
    if sizes != WANTED_SIZES:
        problems.append(f"sizes {sizes}, not {WANTED_SIZES}")
    return problems


problems = check(sys.argv[1])
for problem in problems:
    print(f"icon: {problem}", file=sys.stderr)
sys.exit(1 if problems else 0)
