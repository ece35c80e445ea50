#!/bin/bash
# Wall time and peak memory of zebrin-encode on generated input of 100,000
# and 1,000,000 lines (mixed printable ASCII, 1 to 40 bytes a line, no
# caret), with Full ASCII and the check character on. The peak resident size
# should be the same for both: input is streamed.
# Usage: bench/run_cli.sh [BUILD_DIR]   (default: build)
set -eu
build=${1:-build}
exe=$build/bin/zebrin-encode
[ -x "$exe" ] || { echo "no $exe: build the zebrin-encode target first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Deterministic input without Python or Perl: awk's own generator, fixed seed.
generate() {
  awk -v n="$1" 'BEGIN {
    srand(39)
    chars = ""
    for (c = 32; c <= 126; c++) if (c != 94) chars = chars sprintf("%c", c)
    for (i = 0; i < n; i++) {
      len = 1 + int(rand() * 40); line = ""
      for (j = 0; j < len; j++) line = line substr(chars, 1 + int(rand() * length(chars)), 1)
      print line
    }
  }'
}

for lines in 100000 1000000; do
  generate "$lines" >"$work/in.txt"
  bytes=$(wc -c <"$work/in.txt")
  /usr/bin/time -v "$exe" --full-ascii --checksum <"$work/in.txt" >"$work/out.txt" 2>"$work/time.txt"
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt")
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
  out=$(wc -l <"$work/out.txt")
  printf '%8d lines  %10d bytes in  %8d lines out  wall %s  peak RSS %s KiB\n' \
    "$lines" "$bytes" "$out" "$wall" "$rss"
done
