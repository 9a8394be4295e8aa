#!/usr/bin/python3
"""Writes the drawing that the editing tools' real-window test imports, in millimetres:

    an open contour      two crossing squares     a square alone
    +--------+           +------+                 +------+
    |                    |   +--+---+             |      |
    +--------+           +---+--+   |             +------+
                             +------+

The data check finds the open contour and the crossing pair; the square alone is sound and stays out of
the selection that the offset then grows.

usage: edit_real_window_drawing.py OUTPUT.dxf
"""
import sys

import ezdxf


def main():
    document = ezdxf.new("R2010")
    document.units = ezdxf.units.MM
    shapes = document.modelspace()
    shapes.add_lwpolyline([(30, 20), (0, 20), (0, 0), (30, 0)], close=False)
    shapes.add_lwpolyline([(50, 0), (70, 0), (70, 20), (50, 20)], close=True)
    shapes.add_lwpolyline([(60, 10), (80, 10), (80, 30), (60, 30)], close=True)
    shapes.add_lwpolyline([(100, 0), (120, 0), (120, 20), (100, 20)], close=True)
    document.saveas(sys.argv[1])


if __name__ == "__main__":
    main()
