#!/bin/bash
# The plain C++ of the encoder (the core, the command line's streams and
# options, and the C interface) compiled as a Release build compiles it, with every
# warning an error: the optimiser at -O3 looks further than the test build
# does and warns about things (-Wrestrict, -Wstringop-overflow) that -O2
# never shows, and a user's first build should print no warning at all.
#
#   tst_release_warnings.sh COMPILER "RELEASE_FLAGS" SOURCE_DIR
set -eu
compiler=$1
flags=$2
top=$3
status=0
for source in "$top"/code39/*.cpp "$top"/cli/{options,report,stream,lineencoder}.cpp "$top"/calc/zebrin39.cpp; do
  # shellcheck disable=SC2086
  if ! "$compiler" -std=c++20 $flags -Wall -Wextra -Wpedantic -Werror -fvisibility=hidden \
      -I"$top/code39" -I"$top/cli" -I"$top/calc" \
      -c "$source" -o /dev/null; then
    echo "warnings in ${source#"$top"/}" >&2
    status=1
  fi
done
exit $status
