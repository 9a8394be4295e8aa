#!/usr/bin/python3
"""Prints how many pixels of a screenshot of the whole screen (an X window dump of 24 or 32 bits a pixel)
show the colour the select tool draws its drag previews in on the white page: a moved, scaled or turned
outline left on the canvas after the drag has ended shows in it. Nothing else on the screen takes it.

usage: preview_pixels.py SCREENSHOT.xwd
"""
import struct
import sys

PREVIEW_COLOUR = (0, 128, 200)  # red, green, blue


def main():
    data = open(sys.argv[1], "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    msb_first, bits_per_pixel, bytes_per_line, colour_count = header[7], header[11], header[12], header[19]
    first = header_size + colour_count * 12
    step = bits_per_pixel // 8
    count = 0
    for y in range(height):
        row = first + y * bytes_per_line
        for x in range(width):
            p = row + x * step
            pixel = (data[p + 1], data[p + 2], data[p + 3]) if msb_first else (data[p + 2], data[p + 1], data[p])
            count += pixel == PREVIEW_COLOUR
    print(count)


if __name__ == "__main__":
    main()
