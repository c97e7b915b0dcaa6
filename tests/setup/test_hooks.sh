#!/usr/bin/env bash
# The reader helper's test pause points follow the tests: configured as scripts/run-demo does on
# a machine without GoogleTest (VANTOREL_TESTS off, which caches the hooks off) and then as
# scripts/test does (-DVANTOREL_TESTS=ON), the helper is compiled with VANTOREL_TEST_HOOKS;
# without tests it is not, unless asked for. Only configures (no build), in a folder of its own.
#   test_hooks.sh <source folder> <work folder>
set -euo pipefail
src=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

# "yes" when the last configure of build folder $1 compiles the helper with the hooks.
hooks() {
  python3 - "$1/compile_commands.json" <<'PY'
import json, sys
entries = [e for e in json.load(open(sys.argv[1])) if e["file"].endswith("jetreader/main.cpp")]
if not entries:
    sys.exit("no compile command for the reader helper")
print("yes" if all("-DVANTOREL_TEST_HOOKS" in e["command"] for e in entries) else "no")
PY
}

failed=0
# Each case: a name, the expected answer, then one configure's options per argument.
check() {
  local name=$1 expected=$2
  shift 2
  local dir="$work/$name"
  for options in "$@"; do
    # shellcheck disable=SC2086  # the options of one configure, split on purpose
    if ! cmake -S "$src" -B "$dir" -G Ninja $options >"$dir.log" 2>&1; then
      echo "FAIL $name: configure with '$options' failed:"; tail -n 20 "$dir.log"
      failed=1
      return
    fi
  done
  local got
  got=$(hooks "$dir")
  if [ "$got" = "$expected" ]; then
    echo "ok   $name: hooks $got"
  else
    echo "FAIL $name: hooks $got, expected $expected ($(grep VANTOREL_TEST_HOOKS "$dir/CMakeCache.txt" | tr '\n' ' '))"
    failed=1
  fi
}

check demo-then-tests yes "-DVANTOREL_TESTS=OFF" "-DVANTOREL_TESTS=ON"
check tests-then-demo yes "-DVANTOREL_TESTS=ON" ""
check without-tests no "-DVANTOREL_TESTS=OFF"
check without-tests-asked yes "-DVANTOREL_TESTS=OFF -DVANTOREL_TEST_HOOKS=ON"
check tests-then-none no "-DVANTOREL_TESTS=ON" "-DVANTOREL_TESTS=OFF"
rm -rf "$work"
exit $failed
