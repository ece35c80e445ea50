#!/bin/bash
# zebrin-encode as a user runs it: standard output, standard error and exit
# status of each case are compared with the fixtures, byte for byte.
# Usage: tst_zebrin_encode.sh PATH/TO/zebrin-encode FIXTURE_DIR
set -u
exe=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# check NAME STATUS EXPECTED_OUT EXPECTED_ERR: compares the last run.
check() {
  local name=$1 want=$2 out=$3 err=$4
  [ "$status" = "$want" ] || fail "$name: exit status $status, expected $want"
  cmp -s "$work/out" "$out" || { fail "$name: standard output differs"; diff -a "$out" "$work/out" | head -20; }
  cmp -s "$work/err" "$err" || { fail "$name: standard error differs"; diff -a "$err" "$work/err" | head -20; }
}

run() {
  "$exe" "$@" >"$work/out" 2>"$work/err"
  status=$?
}

# Good and bad lines, a CRLF line, UTF-8, a last line without newline.
run <"$data/lines.txt"
check "lines" 1 "$data/lines.out" "$data/lines.err"

run --full-ascii --checksum <"$data/lines.txt"
check "lines, full ascii and checksum" 1 "$data/lines-full-ascii-checksum.out" "$data/lines-full-ascii-checksum.err"

# Quoted fields with "", a comma, CRLF and a line break inside quotes; an
# empty record and a two-field record fail but keep their output row.
run --csv --full-ascii <"$data/records.csv"
check "csv" 1 "$data/records.out" "$data/records.err"

printf '"open\n' >"$work/open.csv"
run --csv <"$work/open.csv"
printf '"open\n",\r\n' >"$work/want"
printf 'zebrin-encode: line 1: Error: quoted field not closed at end of input\n' >"$work/wanterr"
check "csv, unclosed quote" 1 "$work/want" "$work/wanterr"

# DATA arguments; "--" lets data begin with "-".
run --checksum ABCD4567 "A B" -- -12
printf '*ABCD4567P*\n*A~BG*\n*-12$*\n' >"$work/want"
: >"$work/wanterr"
check "arguments" 0 "$work/want" "$work/wanterr"

run --csv "A,B" ok
printf '"A,B",\r\nok,\r\n' >"$work/want"
accepts='Code 39 accepts 0-9, A-Z, space and - . $ / + %; --full-ascii encodes lower case and punctuation'
printf 'zebrin-encode: argument 1: Error: input character "," not legal in bar code 3 of 9\nzebrin-encode: argument 1: %s\nzebrin-encode: argument 2: Error: input character "o" not legal in bar code 3 of 9\nzebrin-encode: argument 2: %s\n' "$accepts" "$accepts" >"$work/wanterr"
check "csv arguments" 1 "$work/want" "$work/wanterr"

# Empty input: nothing to do, nothing wrong.
run </dev/null
: >"$work/want"
: >"$work/wanterr"
check "empty input" 0 "$work/want" "$work/wanterr"

# Bad usage: status 2, nothing on standard output.
for args in "--bogus" "--checksum=yes" "-x ABC"; do
  # shellcheck disable=SC2086
  run $args </dev/null
  [ "$status" = 2 ] || fail "'$args': exit status $status, expected 2"
  [ -s "$work/out" ] && fail "'$args': wrote to standard output"
  grep -q "Try 'zebrin-encode --help'" "$work/err" || fail "'$args': no usage hint on standard error"
done

run --version
[ "$status" = 0 ] && [ "$(cat "$work/out")" = "zebrin-encode 3.4" ] || fail "--version: $(cat "$work/out")"

for opt in --help -h; do
  run "$opt"
  [ "$status" = 0 ] && grep -q -- "--csv" "$work/out" && grep -q "0x80" "$work/out" || fail "$opt"
done

# A line far longer than the pieces long lines are encoded in: whole and
# in order, with the check character of the whole line; a bad byte at its
# end fails it with nothing written.
head -c 700000 /dev/zero | tr '\0' 'A' >"$work/long.txt"
printf ' 1\n' >>"$work/long.txt"
run --checksum <"$work/long.txt"
{ printf '*'; head -c 700000 /dev/zero | tr '\0' 'A'; printf '~1Q*\n'; } >"$work/want"
: >"$work/wanterr"
check "long line" 0 "$work/want" "$work/wanterr"
printf 'a' >>"$work/long.txt"
run <"$work/long.txt"
{ printf '*'; head -c 700000 /dev/zero | tr '\0' 'A'; printf '~1*\n'; } >"$work/want"
printf 'zebrin-encode: line 2: Error: input character "a" not legal in bar code 3 of 9\nzebrin-encode: line 2: %s\n' "$accepts" >"$work/wanterr"
check "long line, then a bad one" 1 "$work/want" "$work/wanterr"

# Full ASCII leaves nothing out without a word: the first character it
# cannot encode is refused and named as typed, a control character by its
# caret pair and name, a UTF-8 character whole.
run --full-ascii "Café – 日本" "A	B" "^I^0ok"
printf '*$I%%U+O+K*\n' >"$work/want"
{
  printf 'zebrin-encode: argument 1: Error: input character "é" not legal in bar code 3 of 9\n'
  printf 'zebrin-encode: argument 1: Full ASCII covers the ASCII characters 0 to 127 only\n'
  printf 'zebrin-encode: argument 2: Error: input character "^I" (tab) not legal in bar code 3 of 9\n'
  printf 'zebrin-encode: argument 2: Full ASCII takes a control character as "^" and a letter ("^I" is tab, "^M" carriage return, "^0" NUL, "^1" ESC); with --literal, control characters are taken as they are\n'
} >"$work/wanterr"
check "full ascii refusals" 1 "$work/want" "$work/wanterr"

# Without Full ASCII too, control characters are named by their caret pairs, and a
# byte that starts no UTF-8 character by its code.
printf 'A\033B\n\0\nX\377\n' >"$work/controls.txt"
run <"$work/controls.txt"
: >"$work/want"
{
  printf 'zebrin-encode: line 1: Error: input character "^1" (ESC) not legal in bar code 3 of 9\n'
  printf 'zebrin-encode: line 1: Code 39 accepts 0-9, A-Z, space and - . $ / + %%\n'
  printf 'zebrin-encode: line 2: Error: input character "^0" (NUL) not legal in bar code 3 of 9\n'
  printf 'zebrin-encode: line 2: Code 39 accepts 0-9, A-Z, space and - . $ / + %%\n'
  printf 'zebrin-encode: line 3: Error: input character "\\xFF" not legal in bar code 3 of 9\n'
  printf 'zebrin-encode: line 3: Code 39 accepts 0-9, A-Z, space and - . $ / + %%\n'
} >"$work/wanterr"
check "control characters shown" 1 "$work/want" "$work/wanterr"

# --literal: every byte 0..127 as itself through the whole Full ASCII
# table. Each byte alone (in a quoted CSV field, so CR and LF are data),
# then all 128 in one field, then NUL and caret on lines of standard input.
: >"$work/literal.csv"
for b in $(seq 0 127); do
  if [ "$b" = 34 ]; then printf '""""\r\n'; else printf '"%b"\r\n' "\\0$(printf '%03o' "$b")"; fi
done >"$work/literal.csv"
run --full-ascii --literal --csv <"$work/literal.csv"
[ "$status" = 0 ] && [ ! -s "$work/err" ] || fail "literal, each byte: status $status, $(head -c 300 "$work/err")"
# The second field of each record, in byte order.
tr -d '\r' <"$work/out" | grep -ao ',\*[^,]*\*$' | tr -d ',' >"$work/got"
cmp -s "$work/got" "$data/literal.out" || { fail "literal, each byte"; diff -a "$data/literal.out" "$work/got" | head -20; }
{ printf '"'; for b in $(seq 0 127); do
  if [ "$b" = 34 ]; then printf '""'; else printf '%b' "\\0$(printf '%03o' "$b")"; fi
done; printf '"\r\n'; } >"$work/all.csv"
run --full-ascii --literal --csv <"$work/all.csv"
{ printf '*'; tr -d '*\n' <"$data/literal.out"; printf '*'; } >"$work/want"
tr -d '\r' <"$work/out" | grep -ao ',\*[^,]*\*$' | tr -d ',\n' >"$work/got"
cmp -s "$work/got" "$work/want" || fail "literal, all 128 in one field: $(cat "$work/got")"
printf 'A\0B^I\r\n\x7f\n' >"$work/nul.txt"
run --full-ascii --literal --checksum <"$work/nul.txt"
printf '*A%%UB%%NI4*\n*%%TS*\n' >"$work/want"
: >"$work/wanterr"
check "literal lines with NUL, caret, DEL" 0 "$work/want" "$work/wanterr"
run --full-ascii --literal "é"
printf 'zebrin-encode: argument 1: Error: input character "é" not legal in bar code 3 of 9\nzebrin-encode: argument 1: Full ASCII covers the ASCII characters 0 to 127 only\n' >"$work/wanterr"
: >"$work/want"
check "literal refuses UTF-8" 1 "$work/want" "$work/wanterr"

# --variant: the standards' examples (the peer zint agrees on each, see
# tests/code39/tst_variants.cpp), then bad data, with status 1.
run --variant hibc A123BJC5D6E71 'A99912345/$$52001510X3'
printf '*+A123BJC5D6E71G*\n*+A99912345/$$52001510X33*\n' >"$work/want"
: >"$work/wanterr"
check "variant hibc" 0 "$work/want" "$work/wanterr"
run --variant=CODE32 01234567 012345676
printf '*0CSSBD*\n*0CSSBD*\n' >"$work/want"
check "variant code32" 0 "$work/want" "$work/wanterr"
run --variant vin 1M8GDM9AXKP042788 1M8GDM9A1KP042788 1M8GDM9AXKP04278 1M8GDM9AXKP0427I8
printf '*1M8GDM9AXKP042788*\n' >"$work/want"
{
  printf 'zebrin-encode: argument 2: Error: VIN check digit "1" is wrong, it should be "X"\n'
  printf 'zebrin-encode: argument 3: Error: a VIN has 17 characters, not 16\n'
  printf 'zebrin-encode: argument 4: Error: input character "I" not legal in bar code 3 of 9\n'
  printf 'zebrin-encode: argument 4: a VIN takes 0-9 and A-Z except I, O and Q\n'
} >"$work/wanterr"
check "variant vin" 1 "$work/want" "$work/wanterr"
run --variant logmars --checksum "BOX 42 OF 100" 12345678901234567890123456789
printf '*BOX~42~OF~100D*\n*123456789012345678901234567896*\n' >"$work/want"
: >"$work/wanterr"
check "variant logmars" 0 "$work/want" "$work/wanterr"
printf 'ABC\n123456789012345678901234567890\n' >"$work/in.txt"
run --variant logmars --checksum --csv <"$work/in.txt"
printf 'ABC,*ABCX*\r\n123456789012345678901234567890,\r\n' >"$work/want"
printf 'zebrin-encode: line 2: Error: LOGMARS takes at most 30 characters with the check character, so 29 of data, not 30\n' >"$work/wanterr"
check "variant logmars, csv" 1 "$work/want" "$work/wanterr"

# Options that do not go together are usage errors.
for args in "--literal ABC" "--variant ean ABC" "--variant= ABC" "--variant vin --checksum X" \
  "--variant code32 --checksum 1" "--variant hibc --full-ascii A" "--variant"; do
  # shellcheck disable=SC2086
  run $args </dev/null
  [ "$status" = 2 ] || fail "'$args': exit status $status, expected 2"
  [ -s "$work/out" ] && fail "'$args': wrote to standard output"
  grep -q "Try 'zebrin-encode --help'" "$work/err" || fail "'$args': no usage hint on standard error"
done

# Ink spreads from -2 to 2 dots and whole bar width reductions from 0 to 9,
# each with the modes that use it; resolutions from 1 to 10000; and the
# drawing options without a mode name every mode that takes them.
while IFS='|' read -r args message; do
  # shellcheck disable=SC2086
  run $args </dev/null
  [ "$status" = 2 ] || fail "'$args': exit status $status, expected 2"
  grep -qF "zebrin-encode: $message" "$work/err" || fail "'$args': no '$message' in: $(cat "$work/err")"
done <<'EOF_CASES'
--check --ink-spread 2.5 ABC|invalid ink spread '2.5' (dots from -2 to 2)
--check --ink-spread -3 ABC|invalid ink spread '-3' (dots from -2 to 2)
--check --ink-spread 0.5x ABC|invalid ink spread '0.5x' (dots from -2 to 2)
--ink-spread 1 ABC|option '--ink-spread' needs --check
--png out.png --ink-spread 1 ABC|option '--ink-spread' cannot be used with '--png'
--png out.png --bar-width-reduction 10 ABC|invalid bar width reduction '10' (0 to 9 dots)
--check --bar-width-reduction 1 ABC|option '--bar-width-reduction' cannot be used with '--check'
--bar-width-reduction 1 ABC|option '--bar-width-reduction' needs --png, --svg or --sheet
--png out.png --dpi 10001 ABC|invalid dots per inch '10001' (1 to 10000)
--png out.png --dpi 0 ABC|invalid dots per inch '0' (1 to 10000)
--dpi 300 ABC|option '--dpi' needs --sheet, --png or --labels
--type hr ABC|option '--type' needs --sheet, --svg, --png, --check or --labels
--size f ABC|option '--size' needs --sheet, --svg, --png, --check or --labels
EOF_CASES

# The encoder itself loads no Qt; only the drawing half does.
if ldd "$exe" | grep -qi 'libQt'; then
  fail "zebrin-encode links Qt: $(ldd "$exe" | grep -i libQt | head -3)"
fi

# Streaming: an answer comes back for each line while the input is still
# open, as a coprocess needs.
coproc ENC { "$exe" --checksum; }
# Bash forgets ENC_PID as soon as the coprocess has ended, which it may do
# the moment its input closes.
enc_pid=$ENC_PID
echo "ABC" >&"${ENC[1]}"
if IFS= read -r -t 10 answer <&"${ENC[0]}"; then
  [ "$answer" = "*ABCX*" ] || fail "streaming: got '$answer'"
else
  fail "streaming: no answer while the input was open"
fi
exec {ENC[1]}>&-
wait "$enc_pid"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all zebrin-encode cases passed"
