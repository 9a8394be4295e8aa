#!/usr/bin/env python3
"""Writes a shop's splash picture and window icon into a folder, one colour each: Splash.bmp, 64 x 32
pixels of RGB 51,102,204, and logo.ico, 32 x 32 pixels of RGB 204,102,51 (ARGB 0xffcc6633).

usage: shop_pictures.py FOLDER
"""
import struct
import sys


def dib(width, height, bgr, icon):
    """A bottom-up 24-bit device-independent bitmap of one colour; an icon's has twice the height and an
    AND mask that leaves every pixel opaque."""
    row = bytes(bgr) * width + bytes((-3 * width) % 4)
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height if icon else height, 1, 24, 0, 0, 0, 0, 0, 0)
    mask = bytes(((width + 31) // 32 * 4) * height) if icon else b""
    return header + row * height + mask


def main(folder):
    splash = dib(64, 32, (204, 102, 51), False)
    with open(folder + "/Splash.bmp", "wb") as out:
        out.write(b"BM" + struct.pack("<IHHI", 14 + len(splash), 0, 0, 54) + splash)
    icon = dib(32, 32, (51, 102, 204), True)
    with open(folder + "/logo.ico", "wb") as out:
        out.write(struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 32, 32, 0, 0, 1, 24, len(icon), 22) + icon)


if __name__ == "__main__":
    main(sys.argv[1])
