#!/usr/bin/python3
"""Finds the page's frame in a screenshot of the whole screen (an X window dump of 24 or 32 bits a
pixel): the closed rectangle of black lines that the drawing view draws around the page. Prints "LEFT TOP
RIGHT BOTTOM" in screen pixels when all four sides are on the screen; otherwise the long black lines it
did find, and exits with status 1. A page cut by the view's edge leaves sides that do not meet.

usage: page_frame.py SCREENSHOT.xwd
"""
import struct
import sys

BLACK = (0, 0, 0)
LEAST_SIDE = 100  # pixels: no glyph, icon or ruler tick is a black line this long
LINE_SLACK = 4  # pixels: the frame's pen is 2 wide
MARK_SLACK = 40  # pixels: the origin mark's axes (30 pixels) lie over the frame at the origin's corner

def read_pixels(path):
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    msb_first, bits_per_pixel, bytes_per_line, colour_count = header[7], header[11], header[12], header[19]
    first = header_size + colour_count * 12
    step = bits_per_pixel // 8

    def pixel(x, y):
        p = first + y * bytes_per_line + x * step
        return (data[p + 1], data[p + 2], data[p + 3]) if msb_first else (data[p + 2], data[p + 1], data[p])

    return width, height, pixel


def runs(length, is_black):
    """The black runs of at least LEAST_SIDE pixels along a line: (start, end) pairs, end inclusive."""
    found, start = [], None
    for at in range(length + 1):
        black = at < length and is_black(at)
        if black and start is None:
            start = at
        elif not black and start is not None:
            if at - start >= LEAST_SIDE:
                found.append((start, at - 1))
            start = None
    return found


def lines(count, length, is_black):
    """Long black lines across `count` rows (or columns): neighbouring rows with the same run make one
    line (position, start, end)."""
    merged = []
    for row in range(count):
        for start, end in runs(length, lambda at: is_black(row, at)):
            for line in merged:
                if row - line[0][-1] <= 1 and abs(line[1] - start) <= LINE_SLACK and abs(line[2] - end) <= LINE_SLACK:
                    line[0].append(row)
                    break
            else:
                merged.append(([row], start, end))
    return [(rows[0], start, end) for rows, start, end in merged]


def main():
    width, height, pixel = read_pixels(sys.argv[1])
    black = [[pixel(x, y) == BLACK for x in range(width)] for y in range(height)]
    horizontal = lines(height, width, lambda y, x: black[y][x])
    vertical = lines(width, height, lambda x, y: black[y][x])
    on_line = lambda a, b: abs(a - b) <= LINE_SLACK
    meet = lambda a, b: abs(a - b) <= MARK_SLACK
    for top in horizontal:
        for bottom in horizontal:
            if bottom[0] <= top[0] + LEAST_SIDE or not (meet(top[1], bottom[1]) and meet(top[2], bottom[2])):
                continue
            left_x, right_x = min(top[1], bottom[1]), max(top[2], bottom[2])
            spans = [v for v in vertical if meet(v[1], top[0]) and meet(v[2], bottom[0])]
            left = [v for v in spans if on_line(v[0], left_x)]
            right = [v for v in spans if on_line(v[0], right_x - 1)]
            if left and right:
                print(left_x, top[0], right_x, bottom[0] + 1)
                return 0
    print("no closed page frame; long black lines across:", horizontal, "down:", vertical)
    return 1


if __name__ == "__main__":
    sys.exit(main())
