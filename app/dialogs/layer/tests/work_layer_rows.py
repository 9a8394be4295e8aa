#!/usr/bin/python3
"""Finds the work page's layer rows on a screenshot: column 0 of each row is a block about 50 pixels wide
painted in its layer's colour. Prints the centre of each row's block, top row first, as "x y" lines.
Only the right half of the screen is searched, where the docking panel stands.

usage: work_layer_rows.py SCREENSHOT.ppm
"""
import sys

MIN_RUN = 40  # pixels: the colour column is 50 wide, less its box lines
MAX_RUN = 60
MIN_ROWS = 8  # pixel rows of one list row


def read_ppm(path):
    with open(path, "rb") as image:
        data = image.read()
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[position + 1:]


def saturated(colour):
    return max(colour) - min(colour) > 100 and colour != (0, 0, 200)  # not the selected rows' fill


def main():
    width, height, pixels = read_ppm(sys.argv[1])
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
