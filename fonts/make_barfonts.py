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
WIDE = 3 * NARROW                 # 3:1: lower ratios fail to read at the smallest sizes
GAP = NARROW                      # white gap after each character
ADVANCE = 6 * NARROW + 3 * WIDE + GAP   # 16 X = one em
# Every bar is drawn this much wider than its element, the spaces as much
# narrower; bar and space edges to the next similar edge keep their nominal
# widths, which is what a Code 39 decoder measures. Rasterising rounds each
# element to whole pixels, and without the gain a narrow bar rounded down
# beside a wide space rounded up can exceed the wide space : narrow bar limit
# of strict decoders in the characters whose bars are all narrow ($ / + %).
BAR_GAIN = NARROW // 8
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
    x = 0
    for i, element in enumerate(pattern):
        width = WIDE if element == "w" else NARROW
        if i % 2 == 0:
            draw_rect(pen, x - BAR_GAIN // 2, 0, x + width + BAR_GAIN // 2, height)
        x += width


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
    bars_width = ADVANCE - GAP
    dx = (bars_width - text_advance) / 2
    recording.replay(TransformPen(pen, (TEXT_SCALE, 0, 0, TEXT_SCALE, dx, baseline)))


# Grid-fitting. On a pixel grid an outline scaled to a narrow bar of, say,
# 1.1 pixels rounds to bars of 1 or 2 pixels depending on where each falls,
# and the 3:1 ratio a decoder needs is lost. The instructions below make
# every element a whole number of pixels instead: the narrow bar X_px is X
# rounded (at least one pixel), each bar edge at k * 128 units goes to
# k * X_px, the advance to 16 * X_px so the next character starts on the
# same grid, and the bar tops and bottoms to whole rows. The bars drop their
# ink gain there: exact pixels need none. Above GRID_FIT_MAX_PPEM the narrow
# bar is four pixels or more, rounding no longer upsets the ratio, and the
# glyphs keep their design widths: some renderers (Qt among them) stop
# hinting at large sizes, and their layout must then agree with the outline.
GRID_FIT_MAX_PPEM = 64
CVT = [NARROW, (ADVANCE - GAP) // 2]   # the narrow bar; the middle of the bars
# Storage: 0 = X_px (x / 2 is x / 128 in 26.6, so MUL gives x / 128 * X_px),
# 1 = how far the readable text moves to stay centred under the hinted bars,
# 2 = X_px.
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
# 0: (point, x / 2) -> the point's x at x / 128 * X_px, rounded to the pixel:
# a bar edge k * 128 -+ BAR_GAIN / 2 lands on k * X_px, moved out by a pixel
# once X_px reaches 8. Strict decoders allow a wide space of no more than
# three narrow bars, and a renderer that places the glyph between pixels
# (pdftoppm does) adds a pixel here or there: the gain keeps the bars clear
# of that limit wherever a pixel of it fits.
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


def bar_program(glyph, bar_points):
    """Instructions that put the first bar_points points of glyph on the
    narrow-bar grid; the rest (readable text) only move sideways with the bars."""
    coords = glyph.coordinates
    phantom = len(coords)
    x_moves = [(i, coords[i][0] // 2) for i in range(bar_points)]
    x_moves += [(phantom, 0), (phantom + 1, ADVANCE // 2)]
    lines = ["SVTCA[1]",
             "PUSH[ ] " + " ".join(f"{p} {k}" for p, k in x_moves) + f" {len(x_moves)} 0",
             "LOOPCALL[ ]"]
    text_points = list(range(bar_points, phantom))
    if text_points:
        lines += ["PUSH[ ] " + " ".join(map(str, text_points)) + f" {len(text_points)}",
                  "SLOOP[ ]", "PUSH[ ] 1", "RS[ ]", "SHPIX[ ]"]
    lines += ["SVTCA[0]",
              "PUSH[ ] " + " ".join(map(str, range(bar_points))) + f" {bar_points} 1",
              "LOOPCALL[ ]"]
    pushed = 2 * len(x_moves) + 2 + max(len(text_points) + 1, bar_points + 2)
    return assemble("\n".join(lines)), pushed


def add_hinting(font, bar_points):
    """bar_points: for each glyph with bars, how many of its points are bars."""
    font["cvt "] = newTable("cvt ")
    font["cvt "].values = array.array("h", CVT)
    font["fpgm"] = newTable("fpgm")
    font["fpgm"].program = assemble(FPGM)
    font["prep"] = newTable("prep")
    font["prep"].program = assemble(PREP)
    glyf = font["glyf"]
    max_pushed = 8
    max_size = 0
    for name, points in bar_points.items():
        glyph = glyf[name]
        glyph.program, pushed = bar_program(glyph, points)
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
    bar_points = {}
    for ch, pattern in PATTERNS.items():
        name = glyph_name(ch)
        pen = TTGlyphPen(None)
        draw_bars(pen, pattern, bar_height)
        bar_points[name] = 4 * ((len(pattern) + 1) // 2)  # four corners a bar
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
    add_hinting(fb.font, bar_points)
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
