#!/bin/bash
# Wall time and peak memory of zebrin-encode --labels: 10,000 labels onto
# Avery L7651 (65 a sheet, 154 pages) into a PDF at 600 dpi, beside the
# same rows written as font strings. Prints rows of scripts/bench's table,
# and the pages and embedded fonts of the PDF (pdfinfo, pdffonts).
# Usage: bench/labels_cli.sh [BUILD_DIR]   (default: build)
set -eu
build=${1:-build}
exe=$build/bin/zebrin-encode
[ -x "$exe" ] || { echo "no $exe: build the zebrin-encode target first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk 'BEGIN { for (i = 1; i <= 10000; i++) printf "P%05d\n", i }' >"$work/list.txt"

measure() {  # name, then the command; the list on standard input
  local name=$1
  shift
  /usr/bin/time -v "$@" <"$work/list.txt" 2>"$work/time.txt" >/dev/null
  local wall rss
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt")
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
  printf 'row\t%s\t1\t%s (m:ss)\t\tpeak RSS %s KiB\n' "$name" "$wall" "$rss"
}

measure "zebrin-encode, 10,000 font strings" "$exe"
measure "zebrin-encode --labels, 10,000 labels on Avery L7651" \
  "$exe" --labels "$work/labels.pdf" --template "Avery L7651"
pages=$(pdfinfo "$work/labels.pdf" | sed -n 's/^Pages: *//p')
fonts=$(pdffonts "$work/labels.pdf" | tail -n +3 | wc -l)
size=$(wc -c <"$work/labels.pdf")
printf 'row\t--labels PDF: pages, fonts embedded, bytes\t-\t%s pages\t\t%s font(s), %s bytes\n' "$pages" "$fonts" "$size"
