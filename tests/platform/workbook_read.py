# Reads a workbook with openpyxl, independently of the program's engine.
#   workbook_read.py cells BOOK    one line per non-empty cell: sheet, row, column, n|s, value
#   workbook_read.py sheets BOOK   one line per worksheet: its name
#   workbook_read.py diff A B      the names of the package entries whose bytes differ
import sys, zipfile, openpyxl

def cells(path):
    wb = openpyxl.load_workbook(path)
    for index, ws in enumerate(wb.worksheets, 1):
        for row in ws.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                kind = "s" if isinstance(cell.value, str) else "n"
                value = cell.value if kind == "s" else repr(cell.value)
                print("%d\t%d\t%d\t%s\t%s" % (index, cell.row, cell.column, kind, value))

def sheets(path):
    for ws in openpyxl.load_workbook(path).worksheets:
        print(ws.title)

def diff(a, b):
    with zipfile.ZipFile(a) as za, zipfile.ZipFile(b) as zb:
        names = sorted(set(za.namelist()) | set(zb.namelist()))
        for name in names:
            if name not in za.namelist() or name not in zb.namelist() or za.read(name) != zb.read(name):
                print(name)

sys.stdout.reconfigure(encoding="utf-8")
{"cells": cells, "sheets": sheets, "diff": diff}[sys.argv[1]](*sys.argv[2:])
