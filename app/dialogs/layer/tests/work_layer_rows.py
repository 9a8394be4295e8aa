#!/usr/bin/python3
"""Finds the work page's layer rows on a screenshot: column 0 of each row is a block about 50 pixels wide
painted in its layer's colour. Prints the centre of each row's block, top row first, as "x y" lines.
Only the right half of the screen is searched, where the docking panel stands.

usage: work_layer_rows.py SCREENSHOT.xwd
"""
import struct
import sys

MIN_RUN = 40  # pixels: the colour column is 50 wide, less its box lines
MAX_RUN = 60
MIN_ROWS = 8  # pixel rows of one list row


def read_xwd(path):
    """The screen as (width, height, rgb bytes) from an xwd dump of 24 or 32 bits per pixel."""
    with open(path, "rb") as image:
        data = image.read()
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
    masks = header[14:17]
    colours = header[19]
    pixels = data[header_size + 12 * colours:]
    step = bits_per_pixel // 8
    shifts = [(mask & -mask).bit_length() - 1 for mask in masks]
    endian = "little" if byte_order == 0 else "big"
    rgb = bytearray(width * height * 3)
    for y in range(height):
        line = pixels[y * bytes_per_line:y * bytes_per_line + width * step]
        for x in range(width):
            value = int.from_bytes(line[x * step:x * step + step], endian)
            for channel in range(3):
                rgb[(y * width + x) * 3 + channel] = (value & masks[channel]) >> shifts[channel]
    return width, height, bytes(rgb)


def saturated(colour):
    return max(colour) - min(colour) > 100 and colour != (0, 0, 200)  # not the selected rows' fill


def main():
    width, height, pixels = read_xwd(sys.argv[1])
    runs = {}  # (colour, start x) -> list of y
    for y in range(height):
        row = pixels[y * width * 3:(y + 1) * width * 3]
        x = width // 2
        while x < width:
            colour = tuple(row[x * 3:x * 3 + 3])
            end = x + 1
            while end < width and tuple(row[end * 3:end * 3 + 3]) == colour:
                end += 1
            if saturated(colour) and MIN_RUN <= end - x <= MAX_RUN:
                runs.setdefault((colour, x, end), []).append(y)
            x = end
    blocks = []
    for (colour, start, end), ys in runs.items():
        if len(ys) >= MIN_ROWS and ys[-1] - ys[0] + 1 == len(ys):
            blocks.append(((ys[0] + ys[-1]) // 2, (start + end) // 2))
    for y, x in sorted(blocks):
        print(x, y)


if __name__ == "__main__":
    main()
