#!/usr/bin/python3
"""Prints where the canvas draws the selection's centre cross, as "x y" in screen pixels: the middle of
the pixels of the cross's colour in a screenshot of the whole screen (an X window dump of 24 or 32 bits a
pixel). Fails when the screenshot shows no such pixel.

usage: selection_centre.py SCREENSHOT.xwd
"""
import struct
import sys

CROSS_COLOUR = (255, 0, 255)  # red, green, blue


def main():
    data = open(sys.argv[1], "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    msb_first, bits_per_pixel, bytes_per_line, colour_count = header[7], header[11], header[12], header[19]
    first = header_size + colour_count * 12
    step = bits_per_pixel // 8
    xs, ys = [], []
    for y in range(height):
        row = first + y * bytes_per_line
        for x in range(width):
            p = row + x * step
            pixel = (data[p + 1], data[p + 2], data[p + 3]) if msb_first else (data[p + 2], data[p + 1], data[p])
            if pixel == CROSS_COLOUR:
                xs.append(x)
                ys.append(y)
    if not xs:
        sys.exit("no centre cross on the screen")
    print(round(sum(xs) / len(xs)), round(sum(ys) / len(ys)))


if __name__ == "__main__":
    main()
