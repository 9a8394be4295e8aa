#!/usr/bin/python3
"""Prints how many pixels of a screenshot of the whole screen (an X window dump of 24 or 32 bits a pixel)
show one colour, and where their middle lies: "COUNT X Y" in screen pixels, or "0" alone when none does.
The canvas draws a few things in colours nothing else on the screen takes: the select tool's drag previews
(0,128,200) and the selection's centre cross (255,0,255).

usage: screen_colour.py SCREENSHOT.xwd RED,GREEN,BLUE
"""
import struct
import sys


def main():
    colour = tuple(int(part) for part in sys.argv[2].split(","))
    data = open(sys.argv[1], "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    msb_first, bits_per_pixel, bytes_per_line, colour_count = header[7], header[11], header[12], header[19]
    first = header_size + colour_count * 12
    step = bits_per_pixel // 8
    count = x_sum = y_sum = 0
    for y in range(height):
        row = first + y * bytes_per_line
        for x in range(width):
            p = row + x * step
            pixel = (data[p + 1], data[p + 2], data[p + 3]) if msb_first else (data[p + 2], data[p + 1], data[p])
            if pixel == colour:
                count += 1
                x_sum += x
                y_sum += y
    if count == 0:
        print(0)
    else:
        print(count, round(x_sum / count), round(y_sum / count))


if __name__ == "__main__":
    main()
