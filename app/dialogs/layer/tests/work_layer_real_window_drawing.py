#!/usr/bin/python3
"""Writes the drawing that the work page's real-window test imports: an open line on a red layer, then a
closed square on a blue one, so that the work page lists the red layer first.

usage: work_layer_real_window_drawing.py OUTPUT.dxf
"""
import sys

import ezdxf


def main():
    document = ezdxf.new("R2010")
    document.units = ezdxf.units.MM  # the unit the import reads it in, so no unit note interrupts
    document.layers.add("RED", color=1)
    document.layers.add("BLUE", color=5)
    shapes = document.modelspace()
    shapes.add_line((0, 0), (80, 0), dxfattribs={"layer": "RED"})
    shapes.add_lwpolyline([(10, 10), (60, 10), (60, 40), (10, 40)], close=True, dxfattribs={"layer": "BLUE"})
    document.saveas(sys.argv[1])


if __name__ == "__main__":
    main()
