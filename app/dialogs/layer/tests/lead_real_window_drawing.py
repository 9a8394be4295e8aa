#!/usr/bin/python3
"""Writes the DXF drawing that the lead real-window test imports: the outlines of the letters L and T,
a circle and an open zigzag, so that every kind of curve the leads go on is there.

usage: lead_real_window_drawing.py OUTPUT.dxf
"""
import sys

import ezdxf


def main():
    document = ezdxf.new("R2010")
    document.units = ezdxf.units.MM  # the unit the import reads it in, so no unit note interrupts
    shapes = document.modelspace()
    letter_l = [(10, 10), (40, 10), (40, 18), (18, 18), (18, 60), (10, 60)]
    letter_t = [(76, 10), (84, 10), (84, 52), (100, 52), (100, 60), (60, 60), (60, 52), (76, 52)]
    shapes.add_lwpolyline(letter_l, close=True)
    shapes.add_lwpolyline(letter_t, close=True)
    shapes.add_circle((140, 35), 20)
    shapes.add_lwpolyline([(10, 90), (30, 110), (50, 90), (70, 110)])
    document.saveas(sys.argv[1])


if __name__ == "__main__":
    main()
