# The same filling done with openpyxl, for comparison with the program's workbook engine.
#   excel_output_fill.py TEMPLATE RESULTS_DIR OUT_DIR
# For every workbook in RESULTS_DIR (written by the engine from the template), the cells
# that differ from the template are collected first (not timed); then, timed, the template
# is loaded, those values are written and the workbook is saved into OUT_DIR, once per
# workbook. Prints the timed seconds.
import os, sys, time, openpyxl

template, results, out = sys.argv[1:4]

def values(path):
    return [[(c.row, c.column, c.value) for row in ws.iter_rows() for c in row if c.value is not None]
            for ws in openpyxl.load_workbook(path).worksheets]

base = [set(sheet) for sheet in values(template)]
jobs = []
for name in sorted(os.listdir(results)):
    sheets = values(os.path.join(results, name))
    jobs.append((name, [[cell for cell in sheet if cell not in base[i]] for i, sheet in enumerate(sheets)]))

start = time.perf_counter()
for name, sheets in jobs:
    wb = openpyxl.load_workbook(template)
    for ws, cells in zip(wb.worksheets, sheets):
        for row, col, value in cells:
            ws.cell(row=row, column=col, value=value)
    wb.save(os.path.join(out, name))
print(time.perf_counter() - start)
