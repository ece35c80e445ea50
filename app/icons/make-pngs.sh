#!/usr/bin/env bash
# Renders the button pictures and the program's picture to PNG, the sizes
# the windows ask for and twice those for high-density screens. The windows
# load these, not the SVGs: a PNG needs no SVG renderer (a plugin and a
# library more to load at every start). Run after changing an SVG:
#
#   app/icons/make-pngs.sh        (needs rsvg-convert, Debian librsvg2-bin)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for name in make copy print help insert tips; do
  for size in 16 32; do
    rsvg-convert -w "$size" -h "$size" -o "$here/$name-$size.png" "$here/$name.svg"
  done
done
# The program's picture: the tool button's 20 pixels, and the sizes a
# window manager and a task bar pick from.
for size in 16 20 24 32 40 48 64 128; do
  rsvg-convert -w "$size" -h "$size" -o "$here/zebrin-$size.png" "$here/../../packaging/zebrin.svg"
done
