#!/usr/bin/python3
"""Checks the help document, from its HTML sources and as compiled.

  check_help.py pages    HELP_DIR
      every page is in the project's file list and in the contents, every
      contents and index entry names a page that exists, every link and
      anchor between pages resolves, every page can be reached from
      index.html by its links, every picture a page shows exists (a small
      PNG with alt text), and the pages stay plain (ASCII, no scripts) for
      the old viewers that open CHM files.
  check_help.py chm      HELP_DIR CHM ENUM_CHMLIB EXTRACT_CHMLIB
      the compiled file holds every page, picture and the style sheet, each
      byte for byte as written, and its contents file names every page.
  check_help.py examples HELP_DIR ENCODER
      the worked examples and the Full ASCII table in the help give what
      the encoder really gives: rows marked class="ex" (data, options, font
      string) and the rows of the ASCII table marked class="fa".
  check_help.py facts    HELP_DIR VERSION TIPS_FILE FONT_DIR DOC...
      the facts that change elsewhere read as their one source says: the
      version (VERSION, the project's) wherever the help names one, the
      count of tips ("Tip 3 of N") as the shipped tips file holds them,
      and every folder of the fonts, in the help and in each DOC, as the
      install rules put them (FONT_DIR, relative to the prefix).
"""

import html
import html.parser
import os
import re
import subprocess
import sys
import tempfile

failures = []


def fail(message):
    failures.append(message)


def pages_of(help_dir):
    return sorted(f for f in os.listdir(help_dir) if f.endswith(".html"))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def sitemap_locals(text):
    return re.findall(r'<param name="Local" value="([^"]*)">', text, re.I)


def hhp_files(help_dir):
    text = read(os.path.join(help_dir, "zebrin.hhp")).decode("ascii")
    files = text.split("[FILES]", 1)[1]
    return [line.strip() for line in files.splitlines() if line.strip() and not line.startswith("[")]


class PageParser(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.links, self.anchors, self.title, self.tags = [], set(), "", set()
        self.images = []  # (src, alt)
        self._in_title = False
        self.rows, self._row, self._cell, self._cell_class, self._row_class = [], None, None, None, None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        self.tags.add(tag)
        if tag == "a" and "href" in a:
            self.links.append(a["href"])
        if tag == "img":
            self.images.append((a.get("src", ""), a.get("alt")))
        if tag == "a" and "name" in a:
            self.anchors.add(a["name"])
        if "id" in a:
            self.anchors.add(a["id"])
        if tag == "title":
            self._in_title = True
        if tag == "tr":
            self._row, self._row_class = {}, a.get("class")
        if tag == "td" and self._row is not None:
            self._cell, self._cell_class = "", a.get("class")

    def handle_endtag(self, tag):
        if tag == "title":
            self._in_title = False
        if tag == "td" and self._cell is not None:
            if self._cell_class:
                self._row[self._cell_class] = self._cell
            self._cell = None
        if tag == "tr" and self._row is not None:
            if self._row_class in ("ex", "fa"):
                self.rows.append((self._row_class, self._row))
            self._row = None

    def handle_data(self, data):
        if self._in_title:
            self.title += data
        if self._cell is not None:
            self._cell += data


def parse(help_dir, page):
    p = PageParser()
    p.feed(read(os.path.join(help_dir, page)).decode("utf-8"))
    return p


def check_pages(help_dir):
    pages = pages_of(help_dir)
    if "index.html" not in pages:
        fail("there is no index.html")
    listed = hhp_files(help_dir)
    contents = sitemap_locals(read(os.path.join(help_dir, "zebrin.hhc")).decode("ascii"))
    index = sitemap_locals(read(os.path.join(help_dir, "zebrin.hhk")).decode("ascii"))
    for page in pages:
        if page not in listed:
            fail(f"{page} is missing from [FILES] of zebrin.hhp")
        if page not in contents:
            fail(f"{page} is missing from the contents zebrin.hhc")
    for name in listed + contents + index:
        if not os.path.exists(os.path.join(help_dir, name)):
            fail(f"{name} is named in the project but does not exist")

    parsed = {page: parse(help_dir, page) for page in pages}
    for page, p in parsed.items():
        raw = read(os.path.join(help_dir, page))
        if any(b > 127 for b in raw):
            fail(f"{page}: write non-ASCII characters as entities")
        if "script" in p.tags or b"javascript:" in raw.lower():
            fail(f"{page}: scripts do not run in CHM viewers")
        if not p.title.strip():
            fail(f"{page}: no title")
        if b'href="style.css"' not in raw:
            fail(f"{page}: does not use style.css")
        for link in p.links:
            if re.match(r"^[a-z]+:", link):
                continue  # an address outside the help
            target, _, anchor = link.partition("#")
            target = target or page
            if target not in parsed:
                fail(f"{page}: link to {target}, which is not a page")
            elif anchor and anchor not in parsed[target].anchors:
                fail(f"{page}: link to {target}#{anchor}, which has no such anchor")
    check_pictures(help_dir, parsed)
    check_reachable(parsed)


# A help picture is a screenshot cut to what it shows, saved with few
# colours (docs/make-pictures): a few tens of kB.
PICTURE_LIMIT = 100 * 1024


def pictures_of(help_dir):
    return sorted(f for f in os.listdir(help_dir) if f.endswith(".png"))


def check_pictures(help_dir, parsed):
    shown = set()
    for page, p in parsed.items():
        for src, alt in p.images:
            shown.add(src)
            path = os.path.join(help_dir, src)
            if "/" in src or not src.endswith(".png"):
                fail(f"{page}: picture {src!r} is not a PNG beside the pages")
            elif not os.path.isfile(path):
                fail(f"{page}: picture {src} does not exist")
            else:
                if read(path)[:8] != b"\x89PNG\r\n\x1a\n":
                    fail(f"{page}: picture {src} is not a PNG file")
                if os.path.getsize(path) > PICTURE_LIMIT:
                    fail(f"{page}: picture {src} has {os.path.getsize(path)} bytes, more than {PICTURE_LIMIT}")
            if not (alt or "").strip():
                fail(f"{page}: picture {src} has no alt text")
    for picture in pictures_of(help_dir):
        if picture not in shown:
            fail(f"{picture} is shown by no page")


def check_reachable(parsed):
    seen, todo = set(), ["index.html"]
    while todo:
        page = todo.pop()
        if page in seen or page not in parsed:
            continue
        seen.add(page)
        for link in parsed[page].links:
            if not re.match(r"^[a-z]+:", link):
                todo.append(link.partition("#")[0] or page)
    for page in sorted(set(parsed) - seen):
        fail(f"{page} cannot be reached from index.html by following links")


def check_chm(help_dir, chm, enum_chmlib, extract_chmlib):
    listing = subprocess.run([enum_chmlib, chm], capture_output=True, text=True)
    if listing.returncode != 0:
        fail(f"{enum_chmlib} failed on {chm}: {listing.stderr}")
        return
    inside = set(re.findall(r"\s(/[^\s/#$][^\s]*)$", listing.stdout, re.M))
    expected = pages_of(help_dir) + pictures_of(help_dir) + ["style.css", "zebrin.hhc", "zebrin.hhk"]
    for name in expected:
        if "/" + name not in inside:
            fail(f"{name} is not inside {chm}")
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([extract_chmlib, chm, out], capture_output=True, check=True)
        for name in expected:
            path = os.path.join(out, name)
            if os.path.exists(path) and read(path) != read(os.path.join(help_dir, name)):
                fail(f"{name} inside {chm} differs from its source")
        hhc = os.path.join(out, "zebrin.hhc")
        if os.path.exists(hhc):
            contents = sitemap_locals(read(hhc).decode("ascii"))
            for page in pages_of(help_dir):
                if page not in contents:
                    fail(f"the contents inside {chm} do not name {page}")


OPTIONS = {"Add checksum?": "--checksum", "Do Full ASCII encoding?": "--full-ascii"}


def encode(encoder, data, options):
    run = subprocess.run([encoder, *options, "--", data], capture_output=True)
    return run.stdout.decode("latin-1").rstrip("\r\n"), run.returncode


def check_examples(help_dir, encoder):
    count = 0
    for page in pages_of(help_dir):
        for kind, row in parse(help_dir, page).rows:
            if kind == "ex":
                data, wanted = row["data"], row["font"]
                options = [flag for text, flag in OPTIONS.items() if text in row["opts"]]
                where = f"{page}: example {data!r} ({row['opts']})"
            else:
                typed = row["typed"]
                data = " " if typed == "(space)" else typed
                wanted = "*" + row["out"] + "*"
                options = ["--full-ascii"]
                where = f"{page}: ASCII table row {typed!r}"
            got, rc = encode(encoder, data, options)
            count += 1
            if rc != 0 or got != wanted:
                fail(f"{where}: the help says {wanted!r}, the encoder gives {got!r} (exit {rc})")
    if count == 0:
        fail("no examples found: the class=\"ex\" and class=\"fa\" markers are gone")


def check_facts(help_dir, version, tips_file, font_dir, docs):
    texts = {page: html.unescape(read(os.path.join(help_dir, page)).decode("utf-8")) for page in pages_of(help_dir)}

    versions = 0
    for page, text in texts.items():
        for m in re.finditer(r"(?:\bV|\bVersion |\bZebrin |\bzebrin-encode |\bzebrin )(\d+(?:\.\d+)+)\b", text):
            versions += 1
            if m.group(1) != version:
                fail(f"{page}: {m.group(0)!r}, but the version is {version}")
    if versions == 0:
        fail("the help names no version: the pattern no longer finds it")

    section, keys, maximum = None, set(), None
    for line in read(tips_file).decode("utf-8").splitlines():
        line = line.strip()
        if line.startswith("["):
            section = line.strip("[]").lower()
        elif "=" in line and not line.startswith(";"):
            key, value = line.split("=", 1)
            if section == "tips":
                keys.add(key.strip())
            elif section == "tipoftheday" and key.strip().lower() == "maximum":
                maximum = int(value)
    count = len(keys)
    if maximum is None or keys != {str(i) for i in range(maximum + 1)}:
        fail(f"{tips_file}: the tips are not 0 to Maximum ({maximum}) without a gap")
    labels = 0
    for page, text in texts.items():
        for m in re.finditer(r"Tip (\d+) of (\d+)", text):
            labels += 1
            if int(m.group(2)) != count or not 1 <= int(m.group(1)) <= count:
                fail(f"{page}: {m.group(0)!r}, but Zebrin comes with {count} tips")
    if labels == 0:
        fail("the help shows no tip label: the pattern no longer finds it")

    # A folder of the fonts: anything that names fonts/ and then zebrin.
    wanted = font_dir[font_dir.index("fonts/"):].rstrip("/")
    folders = 0
    sources = [(page, text) for page, text in texts.items()]
    sources += [(os.path.basename(d), read(d).decode("utf-8")) for d in docs]
    for where, text in sources:
        for m in re.finditer(r"[~\w./$-]*\bfonts/[\w./-]*zebrin\b", text):
            folders += 1
            got = m.group(0)[m.group(0).index("fonts/"):]
            if got != wanted:
                fail(f"{where}: the fonts' folder {m.group(0)!r}, but they are installed in .../{wanted}")
    if folders == 0:
        fail("no folder of the fonts found: the pattern no longer finds them")


def main(argv):
    mode = argv[1]
    if mode == "pages":
        check_pages(argv[2])
    elif mode == "chm":
        check_chm(*argv[2:6])
    elif mode == "examples":
        check_examples(argv[2], argv[3])
    elif mode == "facts":
        check_facts(argv[2], argv[3], argv[4], argv[5], argv[6:])
    else:
        sys.exit(f"unknown mode {mode}")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
