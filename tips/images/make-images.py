#!/usr/bin/python3
"""Draws the tip window's pictures with ImageMagick.

The PNG files beside this script are what the build uses; run this only to
change them:  /usr/bin/python3 tips/images/make-images.py
Needs ImageMagick (convert) and the DejaVu fonts.
"""
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# "*TIP*" in Code 39, one pixel per narrow element, drawn in the corner of
# the background; it reads back with a scanner, as a wink to the user.
PATTERNS = {"*": "nwnnwnwnn", "T": "nnnnwnwwn", "I": "nnwnnwwnn", "P": "nnwnwnnwn"}


def barcode(x, y, height, text):
    rects = []
    for ch in text:
        for i, element in enumerate(PATTERNS[ch]):
            width = 3 if element == "w" else 1
            if i % 2 == 0:
                rects.append(f"rectangle {x},{y} {x + width - 1},{y + height - 1}")
            x += width
        x += 1  # the narrow gap between characters
    return rects


def convert(name, size, background, draw):
    path = os.path.join(HERE, name)
    mvg = "\n".join(draw)
    subprocess.run(["convert", "-size", size, background, "-draw", mvg,
                    "-define", "png:exclude-chunks=date,time", "-strip", path], check=True)
    print("wrote", path)


def background():
    draw = [
        # the page: a light band for the heading, the body in button face
        "fill #dfe6ef", "stroke none", "rectangle 0,0 299,39",
        "fill #9fb0c8", "rectangle 0,39 299,39",
        # a light bulb
        "fill #fff4b0", "stroke #c9a227", "stroke-width 1", "circle 20,17 20,7",
        "fill #e8c84a", "stroke none", "circle 20,17 20,12",
        "fill #fffbe0", "circle 17,14 17,12",
        "fill #8c8c8c", "stroke #6e6e6e", "rectangle 16,27 24,33",
        "stroke #b0b0b0", "line 16,29 24,29", "line 16,31 24,31",
        # the heading
        "stroke none", "fill #23385e", f"font '{BOLD}'", "font-size 15",
        "text 38,25 'Did you know...'",
        # a frame of shadow round the text area (8,44 280x89)
        "fill none", "stroke #a9a39a", "stroke-width 1", "rectangle 7,43 288,133",
        "stroke #ffffff", "line 8,134 289,134", "line 289,44 289,134",
        # a rule over the buttons
        "stroke #b9b3a8", "line 8,140 291,140", "stroke #ffffff", "line 8,141 291,141",
        "stroke none", "fill #55637d",
    ] + barcode(206, 9, 22, "*TIP*")
    convert("background.png", "300x180", "xc:#ece9d8", draw)


def arrow(name, pointing_right):
    # a green arrow with a darker outline
    pts = [(2, 6), (8, 6), (8, 2), (14, 8), (8, 14), (8, 10), (2, 10)]
    if not pointing_right:
        pts = [(15 - x, y) for x, y in pts]
    poly = " ".join(f"{x},{y}" for x, y in pts)
    convert(name, "16x16", "xc:none",
            ["fill #3fae49", "stroke #1f6f2a", "stroke-width 1", f"polygon {poly}"])


def exit_door():
    # an open door with an arrow leaving through it
    convert("exit.png", "16x16", "xc:none", [
        "fill #f2e6c9", "stroke #7a5a2b", "stroke-width 1", "rectangle 2,1 10,14",
        "fill #a8793a", "polygon 2,1 7,3 7,15 2,14",
        "fill #e8d23a", "stroke none", "rectangle 5,8 5,9",
        "fill #c83737", "stroke #7d1f1f", "polygon 9,6 12,6 12,4 15,7.5 12,11 12,9 9,9",
    ])


if __name__ == "__main__":
    background()
    arrow("next.png", True)
    arrow("previous.png", False)
    exit_door()
