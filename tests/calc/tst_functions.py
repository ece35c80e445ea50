"""The Calc functions in real LibreOffice Calc, in a throw-away profile with
zebrin.oxt added by unopkg:

- a sheet of 50 rows gives, for every row and every option, what
  zebrin-encode gives for the same text (font strings, check characters,
  error values with the reason CODE39ERROR names);
- saved as .ods and opened again, it still computes;
- printed to PDF with the results set in "Stavemark d", every bar code on
  the pages reads back with zbar;
- installed by `cmake --install` with the prefix /usr, the extension is a
  bundled one that a fresh profile gets without unopkg.

    /usr/bin/python3 tst_functions.py OXT ZEBRIN_ENCODE FONTS_DIR BUILD_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from office import Office, props  # noqa: E402

OXT, ENCODER, FONTS, BUILD = (os.path.abspath(a) for a in sys.argv[1:5])

# Text cells, then number cells (Calc hands a number over as it shows it).
TEXTS = [
    "ABCD4567", "A B", " ", "  LEADING AND TRAILING  ", "abc", "Hello, World!", "$%+/", "12-3.4", "AB*C",
    "AB~C", "", "^I", "^^0", "^", "A^", "^0", "^1", "^ ", "^$", "~{_:;", "@`", "Café", "日本", "TAB\tHERE",
    "MIXED case 123", "+A123BJC5D6E71", "1234567890", "THE QUICK BROWN FOX", "-.$/+%", "a", "Z", "%", "*",
    "^i", "DEL\x7f", "X" * 40, "Price: $5", "line\nbreak", "ÄÖÜ", "1M8GDM9AXKP042788", "PN-0042/7", "€",
]
NUMBERS = [12345, 0, -7, 0.5, 1e6, 3.25, 42, 12345678]
ROWS = len(TEXTS) + len(NUMBERS)
OPTIONS = [(False, False), (True, False), (False, True), (True, True)]
VARIANTS = ["hibc", "code32", "vin", "logmars"]


def flag(b):
    return "1" if b else "0"


def encoder(text, checksum=False, full_ascii=False, variant=None):
    """zebrin-encode's answer for one text: (font string, None) or (None, message),
    or None when it does not know the variant."""
    args = [ENCODER] + (["--checksum"] if checksum else []) + (["--full-ascii"] if full_ascii else [])
    if variant:
        args += ["--variant", variant]
    run = subprocess.run(args + ["--", text], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if run.returncode == 2:
        return None
    if run.returncode == 0:
        return run.stdout.decode("utf-8").rstrip("\n"), None
    prefix = b"zebrin-encode: argument 1: "
    err = run.stderr.split(b"\n")[0]
    assert err.startswith(prefix), err
    return None, err[len(prefix):].decode("utf-8", "replace")


def plain_ascii(text):
    return all(" " <= c < "\x7f" for c in text)


class CalcFunctions(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.office = Office(OXT, fonts_dir=FONTS, keep=bool(os.environ.get("ZEBRIN_KEEP"))).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.office.__exit__(None, None, None)

    def fill(self, sheet):
        """Column A: the data. Then per option: CODE39 and CODE39ERROR; then
        CODE39CHECK without and with Full ASCII; then one column per variant."""
        for row, text in enumerate(TEXTS):
            sheet.getCellByPosition(0, row).setString(text)
        for i, number in enumerate(NUMBERS):
            sheet.getCellByPosition(0, len(TEXTS) + i).setValue(number)
        for row in range(ROWS):
            a = "A%d" % (row + 1)
            col = 1
            for checksum, full in OPTIONS:
                sheet.getCellByPosition(col, row).setFormula("=CODE39(%s;%s;%s)" % (a, flag(checksum), flag(full)))
                sheet.getCellByPosition(col + 1, row).setFormula(
                    "=CODE39ERROR(%s;%s;%s)" % (a, flag(checksum), flag(full)))
                col += 2
            sheet.getCellByPosition(col, row).setFormula("=CODE39CHECK(%s)" % a)
            sheet.getCellByPosition(col + 1, row).setFormula("=CODE39CHECK(%s;1)" % a)
            col += 2
            for name in VARIANTS:
                sheet.getCellByPosition(col, row).setFormula('=CODE39(%s;0;0;"%s")' % (a, name))
                col += 1

    answers = {}

    def expected(self, sheet):
        """What zebrin-encode says for every row's text (as the sheet holds it:
        an .ods keeps no tab in a cell)."""
        out = []
        for row in range(ROWS):
            text = sheet.getCellByPosition(0, row).getString()
            if text not in self.answers:
                self.answers[text] = {
                    "text": text,
                    "options": [encoder(text, c, f) for c, f in OPTIONS],
                    "variants": [encoder(text, variant=v) for v in VARIANTS],
                }
            out.append(self.answers[text])
        return out

    def check_sheet(self, sheet):
        answers = self.expected(sheet)
        for row, answer in enumerate(answers):
            text = answer["text"]
            col = 1
            for (checksum, full), (font, message) in zip(OPTIONS, answer["options"]):
                where = "row %d %r checksum=%s full_ascii=%s" % (row + 1, text, checksum, full)
                cell, why = sheet.getCellByPosition(col, row), sheet.getCellByPosition(col + 1, row)
                if font is not None:
                    self.assertEqual(cell.getError(), 0, where)
                    self.assertEqual(cell.getString(), font, where)
                    self.assertEqual(why.getString(), "", where)
                else:
                    self.assertNotEqual(cell.getError(), 0, where + ": an error value, not " + repr(cell.getString()))
                    reason = why.getString()
                    self.assertTrue(reason.startswith("Error"), where + ": " + reason)
                    if plain_ascii(text):
                        self.assertEqual(reason, message, where)
                col += 2
            for full in (False, True):
                font, _ = answer["options"][OPTIONS.index((True, full))]
                cell = sheet.getCellByPosition(col, row)
                where = "row %d %r CODE39CHECK full_ascii=%s" % (row + 1, text, full)
                if font is not None:
                    self.assertEqual(cell.getError(), 0, where)
                    self.assertEqual(cell.getString(), font[-2].replace("~", " "), where)
                else:
                    self.assertNotEqual(cell.getError(), 0, where)
                col += 1
            for name, expected in zip(VARIANTS, answer["variants"]):
                cell = sheet.getCellByPosition(col, row)
                where = "row %d %r variant %s" % (row + 1, text, name)
                if expected is not None and expected[0] is not None:
                    self.assertEqual(cell.getString(), expected[0], where)
                else:
                    # Refused by zebrin-encode, or a variant it does not know.
                    self.assertNotEqual(cell.getError(), 0, where)
                col += 1

    def test_function_wizard_describes_every_function_and_argument(self):
        descriptions = self.office.ctx.ServiceManager.createInstanceWithContext(
            "com.sun.star.sheet.FunctionDescriptions", self.office.ctx)
        found = {}
        for i in range(descriptions.getCount()):
            entry = {p.Name: p.Value for p in descriptions.getByIndex(i)}
            found[entry["Name"]] = entry
        wanted = {
            "CODE39": [("Text", False), ("Checksum", True), ("FullASCII", True), ("Variant", True)],
            "CODE39CHECK": [("Text", False), ("FullASCII", True)],
            "CODE39ERROR": [("Text", False), ("Checksum", True), ("FullASCII", True), ("Variant", True)],
        }
        for name, arguments in wanted.items():
            self.assertIn(name, found)
            entry = found[name]
            # Calc's list of categories is fixed: an add-in's functions are
            # filed under Add-in (11), whatever category name it gives.
            self.assertEqual(entry["Category"], 11, name)
            self.assertGreater(len(entry["Description"]), 40, name)
            self.assertEqual([(a.Name, a.IsOptional) for a in entry["Arguments"]], arguments, name)
            for a in entry["Arguments"]:
                self.assertGreater(len(a.Description), 10, name + " " + a.Name)
            # The wizard's labels take "~" for a mnemonic mark and drop it.
            texts = [entry["Description"]] + [a.Description for a in entry["Arguments"]]
            self.assertFalse(any("~" in t for t in texts), name)

    def test_sheet_matches_encoder_and_survives_ods(self):
        doc = self.office.new_calc()
        sheet = doc.Sheets.getByIndex(0)
        self.fill(sheet)
        doc.calculateAll()
        self.check_sheet(sheet)

        path = os.path.join(self.office.folder("ods"), "labels.ods")
        doc.storeToURL(self.office.url(path), props(FilterName="calc8"))
        doc.close(True)

        doc = self.office.open(path)
        try:
            sheet = doc.Sheets.getByIndex(0)
            self.assertIn("CODE39", sheet.getCellByPosition(1, 0).getFormula().upper())
            doc.calculateAll()
            self.check_sheet(sheet)
            # Still live: new data gives a new bar code.
            sheet.getCellByPosition(0, 0).setString("NEW 1")
            self.assertEqual(sheet.getCellByPosition(1, 0).getString(), "*NEW~1*")
            self.assertEqual(sheet.getCellByPosition(3, 0).getString(), encoder("NEW 1", True)[0])
        finally:
            doc.close(True)

    def test_pdf_in_stavemark_scans(self):
        doc = self.office.new_calc()
        sheet = doc.Sheets.getByIndex(0)
        # Every row and option that encodes, one bar code a row, short
        # enough to fit the page's width at 16 points. zbar reports a symbol
        # once per page however often it is printed, so each bar code is
        # printed once.
        labels = []
        for row in range(ROWS):
            cell = sheet.getCellByPosition(0, row)
            if row < len(TEXTS):
                cell.setString(TEXTS[row])
            else:
                cell.setValue(NUMBERS[row - len(TEXTS)])
        doc.calculateAll()
        for row in range(ROWS):
            text = sheet.getCellByPosition(0, row).getString()
            for checksum, full in OPTIONS:
                font, _ = encoder(text, checksum, full)
                if font is not None and len(font) <= 28 and font not in [f for *_, f in labels]:
                    labels.append((row, checksum, full, font))
        out = 0
        for row, checksum, full, font in labels:
            sheet.getCellByPosition(1, out).setFormula("=CODE39(A%d;%s;%s)" % (row + 1, flag(checksum), flag(full)))
            out += 1
        doc.calculateAll()
        column = sheet.Columns.getByIndex(1)
        column.CharFontName = "Stavemark d"
        column.CharHeight = 16
        column.Width = 17000
        sheet.Columns.getByIndex(0).IsVisible = False
        for i in range(out):
            row = sheet.Rows.getByIndex(i)
            row.Height = 1400
        results = [sheet.getCellByPosition(1, i).getString() for i in range(out)]
        self.assertEqual(results, [font for *_, font in labels])

        folder = self.office.folder("pdf")
        pdf = os.path.join(folder, "labels.pdf")
        doc.storeToURL(self.office.url(pdf), props(FilterName="calc_pdf_Export"))
        doc.close(True)

        fonts = subprocess.run(["pdffonts", pdf], stdout=subprocess.PIPE, check=True).stdout.decode()
        self.assertIn("Stavemark", fonts, "the bar-code font is in the PDF")
        subprocess.run(["pdftoppm", "-r", "300", "-gray", "-png", pdf, os.path.join(folder, "page")], check=True)
        read = []
        for page in sorted(f for f in os.listdir(folder) if f.startswith("page")):
            scan = subprocess.run(["zbarimg", "--nodbus", "--raw", "-q", "-Sdisable", "-Scode39.enable",
                                   os.path.join(folder, page)], stdout=subprocess.PIPE)
            read += scan.stdout.decode("latin-1").splitlines()
        # zbar gives the symbol's characters as they stand: the space for
        # "~", the Full ASCII pairs and the check character untranslated.
        wanted = [font[1:-1].replace("~", " ") for *_, font in labels]
        self.maxDiff = None
        self.assertEqual(sorted(read), sorted(wanted))


class BundledInstall(unittest.TestCase):
    def test_system_install_is_a_bundled_extension(self):
        stage = tempfile.mkdtemp(prefix="zebrin-install-")
        try:
            subprocess.run([os.environ.get("ZEBRIN_CMAKE", "cmake"), "--install", BUILD, "--prefix", "/usr"], env=dict(os.environ, DESTDIR=stage),
                           check=True, stdout=subprocess.DEVNULL)
            self.assertTrue(os.path.isfile(os.path.join(stage, "usr/share/zebrin/zebrin.oxt")), "the one-user file")
            extensions = os.path.join(stage, "usr/lib/libreoffice/share/extensions")
            subprocess.run(["chmod", "-R", "a+rX", stage], check=True)
            # The office, told that this is its share/extensions, with no
            # extension added to the new profile.
            with Office(None, bundled=extensions) as office:
                doc = office.new_calc()
                sheet = doc.Sheets.getByIndex(0)
                sheet.getCellByPosition(0, 0).setString("A B")
                sheet.getCellByPosition(1, 0).setFormula("=CODE39(A1;1)")
                doc.calculateAll()
                self.assertEqual(sheet.getCellByPosition(1, 0).getString(), "*A~BG*")
                doc.close(True)
        finally:
            shutil.rmtree(stage, ignore_errors=True)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
