"""Recalculation of the Calc functions against a built-in text function.

Fills A1:A10000 with item numbers, then times a hard recalculation of
10,000 formulas =UPPER(A1) and of 10,000 formulas =CODE39(A1;1) (and of the
other variants of the call) in the same office, beside two functions of the
office's own add-in (what any add-in call costs), and prints the time per
run, the cost per cell and its ratio to UPPER: the median of RUNS
recalculations, and the fastest (what the work costs when nothing else on
the machine gets in the way).

    /usr/bin/python3 bench/calc_recalc.py OXT [RUNS] [--rows]

With --rows it prints table rows for scripts/bench (tab-separated, "row"
first) instead of its own table.

Needs LibreOffice Calc and python3-uno; the office runs headless in a
throw-away profile with the extension added (tests/calc/office.py).
"""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "calc"))
from office import Office  # noqa: E402

CELLS = 10000
FORMULAS = [
    ("=UPPER(A{})", "built-in text function (the floor)"),
    ("=CODE39(A{})", "CODE39, plain"),
    ("=CODE39(A{};1)", "CODE39 with check character"),
    ("=CODE39(A{};1;1)", "CODE39 with check character and Full ASCII"),
    ("=CODE39CHECK(A{})", "CODE39CHECK"),
    # The office's own add-in (Analysis), called the way Calc calls ours:
    # what an add-in call costs before the function does anything.
    ('=BIN2DEC("101")', "office's own add-in, one constant"),
    ("=DEC2HEX(LEN(A{}))", "office's own add-in, on each cell"),
]
REFERENCES = ("=BIN2DEC", "=DEC2HEX")


def main():
    args = [a for a in sys.argv[1:] if a != "--rows"]
    as_rows = "--rows" in sys.argv[1:]
    oxt = args[0]
    runs = int(args[1]) if len(args) > 1 else 7
    with Office(oxt) as office:
        doc = office.new_calc()
        sheet = doc.Sheets.getByIndex(0)
        data = tuple(("PN-%06d/%s" % (i * 7919 % 1000000, "ABCDEFGH"[i % 8]),) for i in range(CELLS))
        sheet.getCellRangeByName("A1:A%d" % CELLS).setDataArray(data)
        target = sheet.getCellRangeByName("B1:B%d" % CELLS)
        rows = []
        for formula, what in FORMULAS:
            target.setFormulaArray(tuple((formula.format(i + 1),) for i in range(CELLS)))
            doc.calculateAll()  # warm: the add-in is loaded, caches filled
            times = []
            for _ in range(runs):
                start = time.perf_counter()
                doc.calculateAll()
                times.append(time.perf_counter() - start)
            rows.append((formula.format(1), what, statistics.median(times), min(times)))
            # Spot check: the results are there, not error values.
            assert sheet.getCellByPosition(1, CELLS - 1).getError() == 0, formula
        doc.close(True)

    floor, floor_min = rows[0][2], rows[0][3]
    if as_rows:
        for formula, what, t, fastest in rows:
            ratio = "%.1fx UPPER (fastest %.1fx)" % (t / floor, fastest / floor_min)
            if formula.startswith("=UPPER"):
                note = "floor"
            elif formula.startswith(REFERENCES):
                note = ratio + "; the office's own add-in, for reference"
            else:
                note = ratio + "; aim <= 5x"
            print("row\tCalc: %d x %s, hard recalculation\t%d\t%.1f ms\t\t%.2f us a cell; %s" % (
                CELLS, formula, runs, t * 1e3, t / CELLS * 1e6, note))
        return
    print("Hard recalculation of %d formulas over A1:A%d, median (and fastest) of %d runs" % (CELLS, CELLS, runs))
    print("%-20s %-44s %10s %13s %6s %9s %6s" % ("formula", "what", "10,000 (s)", "per cell (us)", "ratio",
                                                 "fastest", "ratio"))
    for formula, what, t, fastest in rows:
        print("%-20s %-44s %10.3f %13.1f %6.1f %9.3f %6.1f" % (formula, what, t, t / CELLS * 1e6, t / floor, fastest,
                                                              fastest / floor_min))


if __name__ == "__main__":
    main()
