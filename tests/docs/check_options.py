#!/usr/bin/python3
"""Checks that a manual page names the same options as the program's --help.

  check_options.py PROGRAM PAGE

PAGE is the page's roff source. An option is a word that begins with "--"
and a letter, or a "-" and a single letter; both lists are read whole, text
and tables, so an option that one of them mentions anywhere counts.
"""

import re
import subprocess
import sys

OPTION = re.compile(r"(?<![\w-])(--[A-Za-z][\w-]*|-[A-Za-z](?![\w-]))")


def options_in(text):
    return set(OPTION.findall(text))


def roff_text(source):
    text = source.replace("\\-", "-").replace("\\(em", " ").replace("\\(en", " ")
    text = re.sub(r"\\f(\[[^]]*\]|\(..|.)", "", text)  # font changes
    return text


def main(program, page):
    run = subprocess.run([program, "--help"], capture_output=True, text=True)
    if run.returncode != 0:
        print(f"FAIL: {program} --help exited with {run.returncode}: {run.stderr}")
        return 1
    in_help = options_in(run.stdout)
    with open(page, encoding="utf-8") as f:
        in_page = options_in(roff_text(f.read()))
    failures = []
    if not in_help:
        failures.append(f"{program} --help names no option at all")
    for option in sorted(in_help - in_page):
        failures.append(f"{option} is in {program} --help but not in {page}")
    for option in sorted(in_page - in_help):
        failures.append(f"{option} is in {page} but not in {program} --help")
    for f in failures:
        print("FAIL:", f)
    print(f"{len(in_help)} options in --help: {' '.join(sorted(in_help))}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
