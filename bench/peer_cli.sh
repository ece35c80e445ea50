#!/bin/bash
# zebrin-encode --checksum beside the peer's batch encoder (Debian package
# zint: zint -b CODE39 --batch --dump), on the same file of 1,000,000 lines
# of 10 characters. Prints table rows (tab-separated, "row" first) for
# scripts/bench: time and peak memory of each, and the two ratios.
# Usage: bench/peer_cli.sh BUILD_DIR
set -eu
exe=$1/bin/zebrin-encode
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "%010d\n", i * 7919 % 10000000000 }' >"$work/in.txt"

# Median wall time (seconds, from the nanosecond clock) and peak RSS (KiB,
# from /usr/bin/time) of 5 runs.
measure() {
  for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/t" "$@" <"$work/in.txt" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    echo "$(awk -v n=$((end - start)) 'BEGIN { printf "%.4f", n / 1e9 }') $(cat "$work/t")"
  done | sort -n | sed -n 3p
}
if command -v zint >/dev/null 2>&1; then
  read -r enc_s enc_kb < <(measure "$exe" --checksum)
  read -r zint_s zint_kb < <(measure zint -b CODE39 --batch --dump --input="$work/in.txt")
  printf 'row\tpeer: zint -b CODE39 --batch --dump, same file\t5\t%s s\t\tpeak RSS %s KiB\n' "$zint_s" "$zint_kb"
  awk -v a="$enc_kb" -v b="$zint_kb" -v s="$enc_s" -v z="$zint_s" 'BEGIN {
    printf "row\tzebrin-encode / zint peak memory ratio\t-\t%.2fx\t\taim <= 1.5x\n", a / b
    printf "row\tzebrin-encode / zint time ratio\t-\t%.3fx\t\t\n", (z > 0 ? s / z : 0) }'
else
  echo "zint is not installed (apt install zint): the peer's batch encoder is left out" >&2
fi
