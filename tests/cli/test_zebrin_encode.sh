#!/bin/bash
# zebrin-encode as a user runs it: standard output, standard error and exit
# status of each case are compared with the fixtures, byte for byte.
# Usage: test_zebrin_encode.sh PATH/TO/zebrin-encode FIXTURE_DIR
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
printf 'zebrin-encode: argument 1: Error: input character "," not legal in bar code 3 of 9\nzebrin-encode: argument 2: Error: input character "o" not legal in bar code 3 of 9\n' >"$work/wanterr"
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
printf 'zebrin-encode: line 2: Error: input character "a" not legal in bar code 3 of 9\n' >"$work/wanterr"
check "long line, then a bad one" 1 "$work/want" "$work/wanterr"

# The encoder itself loads no Qt; only the drawing half does.
if ldd "$exe" | grep -qi 'libQt'; then
  fail "zebrin-encode links Qt: $(ldd "$exe" | grep -i libQt | head -3)"
fi

# Streaming: an answer comes back for each line while the input is still
# open, as a coprocess needs.
coproc ENC { "$exe" --checksum; }
echo "ABC" >&"${ENC[1]}"
if IFS= read -r -t 10 answer <&"${ENC[0]}"; then
  [ "$answer" = "*ABCX*" ] || fail "streaming: got '$answer'"
else
  fail "streaming: no answer while the input was open"
fi
exec {ENC[1]}>&-
wait "$ENC_PID"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all zebrin-encode cases passed"
