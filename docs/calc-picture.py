#!/usr/bin/python3
"""Draws LibreOffice Calc with the Zebrin functions for the help:

  calc-picture.py OXT FONTS_DIR OUT.png

on the X display in DISPLAY: a new sheet with item numbers, their bar codes
from CODE39 set in Stavemark d, the check characters from CODE39CHECK, and
for an item that cannot be encoded the error value and CODE39ERROR's reason.
Run by docs/make-pictures, with the Python that has python3-uno.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "calc"))
from office import Office  # noqa: E402

ITEMS = ["PN-0042/7", "BIN A-17", "LIB 100234", "ASSET 9981", "Room 12b", "TOOL-003"]
WIDTH, HEIGHT = 1280, 450


def main(oxt, fonts_dir, out):
    with Office(oxt, fonts_dir=fonts_dir, display=os.environ["DISPLAY"]) as office:
        doc = office.new_calc()
        sheet = doc.Sheets.getByIndex(0)
        cell = sheet.getCellByPosition
        for col, title in enumerate(["Item", "Bar code", "Check", "Why not?"]):
            cell(col, 0).setString(title)
            cell(col, 0).CharWeight = 150  # bold
        for i, item in enumerate(ITEMS, start=1):
            cell(0, i).setString(item)
            cell(1, i).setFormula("=CODE39(A%d;1)" % (i + 1))
            cell(2, i).setFormula("=CODE39CHECK(A%d)" % (i + 1))
            cell(3, i).setFormula('=IF(ISERROR(B%d);CODE39ERROR(A%d;1);"")' % (i + 1, i + 1))
        bars = sheet.getCellRangeByName("B2:B%d" % (len(ITEMS) + 1))
        bars.CharFontName = "Stavemark d"
        bars.CharHeight = 18
        columns = sheet.Columns
        for col, width in enumerate([3000, 12500, 1700, 9000]):  # 1/100 mm
            columns.getByIndex(col).Width = width
        controller = doc.CurrentController
        controller.select(sheet.getCellRangeByName("B2"))
        window = controller.Frame.ContainerWindow
        window.setPosSize(0, 0, WIDTH, HEIGHT, 15)
        doc.calculateAll()
        time.sleep(4)  # let the office draw
        subprocess.run(["import", "-window", "root", "-crop", "%dx%d+0+0" % (WIDTH, HEIGHT), out], check=True)
        doc.setModified(False)
        doc.close(True)


if __name__ == "__main__":
    main(*sys.argv[1:4])
