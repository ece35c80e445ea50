#!/usr/bin/python3
"""Builds the twelve Stavemark Code 39 bar-code fonts.

Six size letters (A shortest bars .. F tallest) in two types: Standard (bars
only) and HR (bars with the character as readable text below them). Every
glyph is the same width, so a string set in any of them is a bar code.

Usage: make_barfonts.py --tables bartables.json --text-font DejaVuSansMono.ttf
                        --text-notice copyright --version 3.4 --publisher NAME
                        --publisher-url URL --copyright-year YEAR --out DIR
"""

import argparse
import array
import datetime
import json
import math
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables import ttProgram

# The bar patterns and the bar heights are the encoder's (code39/patterns.h),
# handed over by the build as JSON (--tables, written by barfont_tables):
# PATTERNS: for each character its nine elements, left to right, alternating
#   bar and space and starting with a bar (n = narrow, w = wide), in the
#   table's order;
# BAR_HEIGHTS, HR_BAR_HEIGHTS: the bar height of each size letter in units
#   of X, for the Standard types and the HR types.
PATTERNS = {}
BAR_HEIGHTS = {}
HR_BAR_HEIGHTS = {}

UNITS_PER_EM = 2048
NARROW = 128                      # X, the narrow element
GRID_WIDE = 3 * NARROW            # the wide element on the pixel grid the hinting fits bars to
ADVANCE = 16 * NARROW             # one em: 6 narrow + 3 wide elements + a narrow gap, at 3:1
# The outlines are drawn for print: a printer's driver rasterises them
# unhinted, each character wherever it falls between dots, and a verifier
# grades what comes out (docs/fonts.md has the figures). Two things decide
# that grade. The wide:narrow ratio: the limit is 3.0, and a design of exactly
# 3:1 drifts over it once the edges are rounded to dots, so the wide elements
# are 2.8 narrow ones (the gap after the character takes the rest of the
# em). And the bar width: printers spread ink rather than thin it, so every
# bar is drawn 1/16 X narrower than its element, the spaces as much wider.
# The screen keeps exact 3:1 whole pixels through the hinting below.
WIDE = 359                        # 2.8 X
BAR_GAIN = -NARROW // 16          # the width added to every bar
# Except in $ / + %, whose bars are all narrow: strict decoders (zxing-cpp
# among them) judge those bars against the wide spaces beside them, and
# unhinted at small sizes (a word processor's page on a 96 dpi screen, 18 to
# 22 pt) a thinner bar or a narrower wide space rounds to bars of one pixel
# here and two there, which such a decoder takes for narrow and wide. These
# four keep wide spaces of 3 X and bars 1/8 X wider, which read there.
NARROW_BARS_WIDE = GRID_WIDE
NARROW_BARS_GAIN = NARROW // 8
# From the first bar's left edge to the last's right: the readable text is
# centred on it.
BARS_WIDTH = 6 * NARROW + 3 * WIDE
BLANK_ADVANCE = 8 * NARROW        # two blanks after the stop leave a 17 X quiet zone

# Readable text of the HR types: DejaVu Sans Mono scaled into the space under
# the bars and centred on them, the top of its tallest glyph (the "$") TEXT_GAP
# below the bars. Its baseline and the fonts' descent follow from the glyphs
# that are drawn (text_geometry).
TEXT_SCALE = 0.45
TEXT_GAP = 3 * NARROW // 4
PLAIN_DESCENT = 2 * NARROW
HEADROOM = NARROW                 # above the bars, inside the ascent
TEXT_MARGIN = NARROW // 2         # below the lowest text, inside the descent

OWN_LICENCE = (
    "The bar-code glyphs of this font may be used, copied, modified, embedded "
    "in documents and redistributed, alone or with other software, free of "
    "charge, provided this notice is kept. They come without any warranty."
)

# AGL names of the glyphs we draw.
GLYPH_NAMES = {
    "-": "hyphen", ".": "period", "$": "dollar", "/": "slash", "+": "plus",
    "%": "percent", "*": "asterisk", "~": "asciitilde", " ": "space",
    "0": "zero", "1": "one", "2": "two", "3": "three", "4": "four",
    "5": "five", "6": "six", "7": "seven", "8": "eight", "9": "nine",
}


def glyph_name(ch):
    return GLYPH_NAMES.get(ch, ch)


def load_tables(path):
    with open(path, encoding="utf-8") as f:
        tables = json.load(f)
    PATTERNS.update((row["ch"], row["elements"]) for row in tables["patterns"])
    BAR_HEIGHTS.update(tables["heights"]["standard"])
    HR_BAR_HEIGHTS.update(tables["heights"]["hr"])


def check_patterns():
    if len(PATTERNS) != 44:
        sys.exit("make_barfonts: the pattern table must have 44 rows")
    for ch, pattern in PATTERNS.items():
        if len(pattern) != 9 or pattern.count("w") != 3 or set(pattern) - {"n", "w"}:
            sys.exit(f"make_barfonts: bad pattern for {ch!r}: {pattern}")
    if len(set(PATTERNS.values())) != 44:
        sys.exit("make_barfonts: two characters share a pattern")


def draw_rect(pen, x0, y0, x1, y1):
    # Clockwise: TrueType fills outer contours that run clockwise.
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y1))
    pen.lineTo((x1, y1))
    pen.lineTo((x1, y0))
    pen.closePath()


def draw_bars(pen, pattern, height):
    """Draws the bars; returns, for each point drawn, where that edge lies on
    the hinting's 3:1 grid (font units, a multiple of NARROW)."""
    x = grid_x = 0
    grid = []
    narrow_bars_only = "w" not in pattern[::2]
    gain = NARROW_BARS_GAIN if narrow_bars_only else BAR_GAIN
    wide = NARROW_BARS_WIDE if narrow_bars_only else WIDE
    for i, element in enumerate(pattern):
        width = wide if element == "w" else NARROW
        grid_width = GRID_WIDE if element == "w" else NARROW
        if i % 2 == 0:
            draw_rect(pen, x - gain // 2, 0, x + width + gain // 2, height)
            grid += [grid_x, grid_x, grid_x + grid_width, grid_x + grid_width]  # draw_rect's order
        x += width
        grid_x += grid_width
    return grid


def text_geometry(text_font):
    """Baseline and lowest point of the readable text, in font units below the
    bars (negative): the tallest glyph's top TEXT_GAP under the bars."""
    cmap = text_font.getBestCmap()
    glyphs = text_font.getGlyphSet()
    top, bottom = 0, 0
    for ch in PATTERNS:
        if ch == "~":
            continue
        bounds = BoundsPen(glyphs)
        glyphs[cmap[ord(ch)]].draw(bounds)
        top = max(top, bounds.bounds[3])
        bottom = min(bottom, bounds.bounds[1])
    baseline = -TEXT_GAP - math.ceil(top * TEXT_SCALE)
    return baseline, baseline + math.floor(bottom * TEXT_SCALE)


def draw_text(pen, text_font, ch, baseline):
    """Draws ch from the text font, scaled and centred under the bars."""
    cmap = text_font.getBestCmap()
    glyphs = text_font.getGlyphSet()
    name = cmap[ord(ch)]
    recording = DecomposingRecordingPen(glyphs)
    glyphs[name].draw(recording)
    text_advance = text_font["hmtx"][name][0] * TEXT_SCALE
    dx = (BARS_WIDTH - text_advance) / 2
    recording.replay(TransformPen(pen, (TEXT_SCALE, 0, 0, TEXT_SCALE, dx, baseline)))


# Grid-fitting, for the screen. On a pixel grid an outline scaled to a narrow
# bar of, say, 1.1 pixels rounds to bars of 1 or 2 pixels depending on where
# each falls, and the ratio a decoder needs is lost. The instructions below
# make every element a whole number of pixels instead, at exactly 3:1: the
# narrow bar X_px is X rounded (at least one pixel), each bar edge goes to
# its place on that grid (k * X_px, k counted in narrow elements at 3:1,
# whatever the outline's own widths), the advance to 16 * X_px so the next
# character starts on the same grid, and the bar tops and bottoms to whole
# rows. So the screen gets exact pixels and print the outlines drawn for it.
# Above GRID_FIT_MAX_PPEM the narrow bar is four pixels or more, rounding no
# longer upsets the ratio, and the glyphs keep their outlines untouched: some
# renderers (Qt among them) stop hinting at large sizes, and their layout
# must then agree with what others draw.
GRID_FIT_MAX_PPEM = 64
CVT = [NARROW, BARS_WIDTH // 2]   # the narrow bar; the middle of the outline's bars
# Storage: 0 = X_px (x / 2 is x / 128 in 26.6, so MUL gives x / 128 * X_px),
# 1 = how far the readable text moves to stay centred under the hinted bars
# (from the outline's middle to 7.5 X_px), 2 = X_px.
PREP = """
PUSH[ ] 4 3
INSTCTRL[ ]
PUSH[ ] 2 0
RCVT[ ]
MPPEM[ ]
PUSH[ ] %d
GT[ ]
IF[ ]
ELSE[ ]
ROUND[00]
PUSH[ ] 64
MAX[ ]
EIF[ ]
WS[ ]
PUSH[ ] 0 2
RS[ ]
WS[ ]
PUSH[ ] 1 2
RS[ ]
PUSH[ ] 480
MUL[ ]
PUSH[ ] 1
RCVT[ ]
SUB[ ]
WS[ ]
""" % GRID_FIT_MAX_PPEM
# 0: (point, k / 2) -> the point's x at k / 128 * X_px, rounded to the
# pixel, where k is its edge's place on the 3:1 grid in font units.
# 1: (point) -> y to the pixel row.
FPGM = """
PUSH[ ] 0
FDEF[ ]
PUSH[ ] 0
RS[ ]
MUL[ ]
ROUND[00]
SCFS[ ]
ENDF[ ]
PUSH[ ] 1
FDEF[ ]
MDAP[1]
ENDF[ ]
"""


def assemble(text):
    program = ttProgram.Program()
    program.fromAssembly(text.strip())
    return program


def bar_program(glyph, grid):
    """Instructions that put the bar points of glyph (the first len(grid), at
    grid[i] on the 3:1 grid) on the narrow-bar grid, up to GRID_FIT_MAX_PPEM;
    the rest (readable text) only move sideways with the bars."""
    bar_points = len(grid)
    phantom = len(glyph.coordinates)
    x_moves = [(i, grid[i] // 2) for i in range(bar_points)]
    x_moves += [(phantom, 0), (phantom + 1, ADVANCE // 2)]
    lines = ["MPPEM[ ]", f"PUSH[ ] {GRID_FIT_MAX_PPEM}", "LTEQ[ ]", "IF[ ]",
             "SVTCA[1]",
             "PUSH[ ] " + " ".join(f"{p} {k}" for p, k in x_moves) + f" {len(x_moves)} 0",
             "LOOPCALL[ ]"]
    text_points = list(range(bar_points, phantom))
    if text_points:
        lines += ["PUSH[ ] " + " ".join(map(str, text_points)) + f" {len(text_points)}",
                  "SLOOP[ ]", "PUSH[ ] 1", "RS[ ]", "SHPIX[ ]"]
    lines += ["EIF[ ]", "SVTCA[0]",
              "PUSH[ ] " + " ".join(map(str, range(bar_points))) + f" {bar_points} 1",
              "LOOPCALL[ ]"]
    pushed = 2 * len(x_moves) + 2 + max(len(text_points) + 1, bar_points + 2)
    return assemble("\n".join(lines)), pushed


def add_hinting(font, bar_grids):
    """bar_grids: for each glyph with bars, its bar points' places on the 3:1
    grid (draw_bars)."""
    font["cvt "] = newTable("cvt ")
    font["cvt "].values = array.array("h", CVT)
    font["fpgm"] = newTable("fpgm")
    font["fpgm"].program = assemble(FPGM)
    font["prep"] = newTable("prep")
    font["prep"].program = assemble(PREP)
    glyf = font["glyf"]
    max_pushed = 8
    max_size = 0
    for name, grid in bar_grids.items():
        glyph = glyf[name]
        glyph.program, pushed = bar_program(glyph, grid)
        max_pushed = max(max_pushed, pushed)
        max_size = max(max_size, len(glyph.program.getBytecode()))
    # fontTools leaves these to us; FreeType refuses programs that exceed them.
    maxp = font["maxp"]
    maxp.maxZones = 1
    maxp.maxTwilightPoints = 0
    maxp.maxStorage = 3
    maxp.maxFunctionDefs = 2
    maxp.maxInstructionDefs = 0
    maxp.maxStackElements = max_pushed + 8
    maxp.maxSizeOfInstructions = max_size
    # Integer pixels per em (the grid is computed from it) and advances that
    # the instructions change.
    font["head"].flags |= (1 << 3) | (1 << 4)
    font["gasp"] = newTable("gasp")
    font["gasp"].version = 1
    font["gasp"].gaspRange = {0xFFFF: 0x000F}


def notdef_glyph(height):
    # A hollow box as tall as the bars: anything we have no pattern for must
    # not look like bars, nor reach out of the line.
    pen = TTGlyphPen(None)
    draw_rect(pen, 128, 0, 896, height)
    pen.moveTo((256, 128))   # inner contour anticlockwise
    pen.lineTo((768, 128))
    pen.lineTo((768, height - 128))
    pen.lineTo((256, height - 128))
    pen.closePath()
    return pen.glyph()


def text_font_notice(path):
    """The permission notice of the text font, from its Debian copyright file."""
    lines = []
    inside = False
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("License: bitstream-vera"):
                inside = True
                continue
            if inside:
                if not line.startswith(" "):
                    break
                text = line.strip()
                lines.append("" if text == "." else text)
    if not lines:
        sys.exit(f"make_barfonts: no bitstream-vera licence in {path}")
    paragraphs = " ".join(lines).replace("  ", "\n\n")
    return paragraphs


def build_font(letter, human_readable, text_font, text_notice, version, maker):
    """maker: the publisher, its web address and the copyright year."""
    family = f"Stavemark {letter.lower()}" + (" HR" if human_readable else "")
    ps_name = f"Stavemark{letter}" + ("HR" if human_readable else "")
    bar_height = (HR_BAR_HEIGHTS if human_readable else BAR_HEIGHTS)[letter] * NARROW
    ascent = bar_height + HEADROOM
    text_baseline, text_bottom = text_geometry(text_font)
    descent = -text_bottom + TEXT_MARGIN if human_readable else PLAIN_DESCENT

    order = [".notdef", "space"] + [glyph_name(ch) for ch in PATTERNS]
    cmap = {ord(" "): "space"}
    glyphs = {".notdef": notdef_glyph(bar_height), "space": TTGlyphPen(None).glyph()}
    metrics = {".notdef": (1024, 128), "space": (BLANK_ADVANCE, 0)}
    bar_grids = {}
    for ch, pattern in PATTERNS.items():
        name = glyph_name(ch)
        pen = TTGlyphPen(None)
        bar_grids[name] = draw_bars(pen, pattern, bar_height)
        # The space's bars carry no text: a blank under them reads as a space.
        if human_readable and ch != "~":
            draw_text(pen, text_font, ch, text_baseline)
        glyph = pen.glyph()
        glyphs[name] = glyph
        cmap[ord(ch)] = name
        metrics[name] = (ADVANCE, 0)

    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    # Left side bearings from the real outlines.
    glyf = fb.font["glyf"]
    for name in order:
        g = glyf[name]
        g.recalcBounds(glyf)
        lsb = getattr(g, "xMin", 0) if g.numberOfContours else 0
        metrics[name] = (metrics[name][0], lsb)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ascent, descent=-descent, lineGap=0)

    revision = round(float(version), 3)   # "3.4" -> 3.400
    version_string = f"Version {revision:.3f}"

    copyright_text = f"Copyright (c) {maker.copyright_year} {maker.publisher}"
    licence = OWN_LICENCE
    if human_readable:
        copyright_text += (
            " Readable text derived from DejaVu Sans Mono: Copyright (c) 2003 by "
            "Bitstream, Inc. All Rights Reserved. Bitstream Vera is a trademark of "
            "Bitstream, Inc. DejaVu changes are in public domain.")
        licence += ("\n\nThe readable text below the bars is derived from DejaVu "
                    "Sans Mono, under this licence:\n\n" + text_notice)
    fb.setupNameTable({
        "copyright": copyright_text,
        "familyName": family,
        "styleName": "Regular",
        "uniqueFontIdentifier": f"{maker.publisher}: {family}: {version_string}",
        "fullName": family,
        "version": version_string,
        "psName": ps_name,
        "manufacturer": maker.publisher,
        "designer": maker.publisher,
        "description": ("Code 39 bar-code font: '*' start/stop, 0-9 A-Z - . $ / + %, "
                        "'~' for the space; a blank is white space."),
        "vendorURL": maker.publisher_url,
        "licenseDescription": licence,
    })
    fb.setupOS2(
        version=4,
        achVendID="QRNB",
        usWeightClass=400,
        usWidthClass=5,
        fsType=0,  # installable: documents may embed the font
        sTypoAscender=ascent,
        sTypoDescender=-descent,
        sTypoLineGap=0,
        usWinAscent=ascent,
        usWinDescent=descent,
        sxHeight=bar_height,
        sCapHeight=bar_height,
        fsSelection=0x40 | 0x80,  # REGULAR, USE_TYPO_METRICS
        ulCodePageRange1=1,       # Latin 1
    )
    fb.setupPost(isFixedPitch=0, underlinePosition=-descent // 2, underlineThickness=NARROW)
    # A fixed date, the first day of the copyright year, keeps the build
    # reproducible. The head table counts seconds from 1904.
    made = int((datetime.datetime(int(maker.copyright_year), 1, 1) - datetime.datetime(1904, 1, 1)).total_seconds())
    fb.setupHead(unitsPerEm=UNITS_PER_EM, fontRevision=revision, created=made, modified=made)
    fb.setupMaxp()
    add_hinting(fb.font, bar_grids)
    return fb.font, ps_name


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tables", required=True)
    parser.add_argument("--text-font", required=True)
    parser.add_argument("--text-notice", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--publisher", required=True)
    parser.add_argument("--publisher-url", required=True)
    parser.add_argument("--copyright-year", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    load_tables(args.tables)
    check_patterns()
    text_font = TTFont(args.text_font)
    notice = text_font_notice(args.text_notice)
    os.makedirs(args.out, exist_ok=True)
    for letter in BAR_HEIGHTS:
        for human_readable in (False, True):
            font, ps_name = build_font(letter, human_readable, text_font, notice, args.version, args)
            font.save(os.path.join(args.out, ps_name + ".ttf"))


if __name__ == "__main__":
    main()
