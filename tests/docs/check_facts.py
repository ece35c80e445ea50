#!/usr/bin/python3
"""Checks that the files which carry the program's version, publisher and
copyright year agree with the build's (set beside project() in the top-level
CMakeLists.txt):

  check_facts.py VERSION PUBLISHER YEAR SOURCE_DIR FONT_DIR

the help pages' footers and every version they name, the AppStream metainfo,
the changelog, the copyright file, and the name table of every built font.
"""

import glob
import html
import os
import re
import sys

from fontTools.ttLib import TTFont

failures = []


def fail(message):
    failures.append(message)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def check_help(help_dir, version, publisher):
    for path in sorted(glob.glob(os.path.join(help_dir, "*.html"))):
        page = os.path.basename(path)
        text = read(path)
        footers = re.findall(r'<p class="footer">(.*?)</p>', text, re.S)
        if not footers:
            fail(f"{page}: no footer")
        for footer in footers:
            wanted = f"Zebrin {version} \u00b7 {publisher}"
            if not html.unescape(footer).startswith(wanted):
                fail(f"{page}: the footer reads {html.unescape(footer)!r}, not {wanted!r}...")
        for named in re.findall(r"\b(?:V|Version |Zebrin )(\d+\.\d+)\b", text):
            if named != version:
                fail(f"{page}: names version {named}, the program is {version}")


def check_packaging(packaging, version, publisher, year):
    metainfo = read(os.path.join(packaging, "example.quarnby.zebrin.metainfo.xml"))
    releases = re.findall(r'<release version="([^"]*)"', metainfo)
    if not releases or releases[0] != version:
        fail(f"the metainfo's newest release is {releases[:1]}, not {version}")
    developer = re.search(r"<developer_name>(.*?)</developer_name>", metainfo)
    if not developer or html.unescape(developer.group(1)) != publisher:
        fail(f"the metainfo's developer_name is not {publisher!r}")
    if f"Copyright {year} {publisher}" not in metainfo:
        fail(f"the metainfo does not say Copyright {year} {publisher}")

    first = read(os.path.join(packaging, "changelog")).splitlines()[0]
    if not first.startswith(f"zebrin ({version})"):
        fail(f"the changelog's newest entry is {first!r}, not version {version}")

    copyright_file = read(os.path.join(packaging, "copyright"))
    for line in re.findall(r"^Copyright: (.*)$", copyright_file, re.M):
        if publisher in line and line != f"{year} {publisher}":
            fail(f"the copyright file says {line!r}, not '{year} {publisher}'")


def check_fonts(font_dir, version, publisher, year):
    fonts = sorted(glob.glob(os.path.join(font_dir, "*.ttf")))
    if len(fonts) != 12:
        fail(f"{len(fonts)} fonts in {font_dir}, not 12")
    revision = f"Version {float(version):.3f}"
    for path in fonts:
        name = TTFont(path)["name"]
        font = os.path.basename(path)
        if not (name.getDebugName(0) or "").startswith(f"Copyright (c) {year} {publisher}"):
            fail(f"{font}: copyright {name.getDebugName(0)!r}")
        for name_id in (8, 9):  # manufacturer, designer
            if name.getDebugName(name_id) != publisher:
                fail(f"{font}: name {name_id} is {name.getDebugName(name_id)!r}, not {publisher!r}")
        if name.getDebugName(5) != revision:
            fail(f"{font}: version {name.getDebugName(5)!r}, not {revision!r}")


def main(version, publisher, year, source_dir, font_dir):
    check_help(os.path.join(source_dir, "docs", "help"), version, publisher)
    check_packaging(os.path.join(source_dir, "packaging"), version, publisher, year)
    check_fonts(font_dir, version, publisher, year)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:6]))
