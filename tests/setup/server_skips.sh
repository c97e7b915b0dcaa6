#!/usr/bin/env bash
# Without PostgreSQL's server, what needs it is reported as skipped, saying what to install:
# server_tests prints the text that server.all's SKIP_REGULAR_EXPRESSION finds (and every test
# that needs it skips, none fails), and bench_server ends with the status that bench.smoke's SKIP_RETURN_CODE
# names, which scripts/bench --smoke passes on. The server is hidden by pointing
# VANTOREL_POSTGRESQL_DIR at an empty folder.
#   server_skips.sh <build folder> <server_tests> <bench_server> <work folder>
set -euo pipefail
build=$1
server_tests=$2
bench_server=$3
work=$4
rm -rf "$work"
mkdir -p "$work/no-postgresql"
export VANTOREL_POSTGRESQL_DIR="$work/no-postgresql"
hint="scripts/bootstrap --test installs PostgreSQL"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# A property of one ctest entry, from ctest's own description of the tests.
property() {
  ctest --test-dir "$build" --show-only=json-v1 -R "^$1\$" 2>/dev/null |
    python3 -c '
import json, sys
name, prop = sys.argv[1], sys.argv[2]
for t in json.load(sys.stdin)["tests"]:
    if t["name"] == name:
        for p in t.get("properties", []):
            if p["name"] == prop:
                v = p["value"]
                print(v[0] if isinstance(v, list) else v)' "$1" "$2"
}

regex=$(property server.all SKIP_REGULAR_EXPRESSION)
if [ -z "$regex" ]; then
  fail "server.all has no SKIP_REGULAR_EXPRESSION: ctest reports its skipped tests as passed"
else
  status=0
  "$server_tests" >"$work/server.log" 2>&1 || status=$?
  grep -qE -- "$regex" "$work/server.log" || fail "server_tests does not print '$regex'"
  grep -qF -- "$hint" "$work/server.log" || fail "server_tests does not say '$hint'"
  [ "$status" = 0 ] || fail "server_tests ended with status $status"
  ! grep -q '^\[  FAILED  \]' "$work/server.log" ||
    fail "server_tests failed tests without a server: $(grep '^\[  FAILED' "$work/server.log")"
fi
[ "$failed" = 0 ] || tail -n 20 "$work/server.log"

code=$(property bench.smoke SKIP_RETURN_CODE)
status=0
"$bench_server" --reps 1 "$work/none.mdb" PART >"$work/bench.log" 2>&1 || status=$?
[ -n "$code" ] || fail "bench.smoke has no SKIP_RETURN_CODE"
[ "$status" = "${code:-77}" ] || fail "bench_server ended with status $status, not ${code:-77}: $(cat "$work/bench.log")"
grep -qF -- "$hint" "$work/bench.log" || fail "bench_server does not say '$hint': $(cat "$work/bench.log")"

[ "$failed" = 0 ] && echo "ok: without a server, server.all and bench.smoke are reported as skipped: $hint"
rm -rf "$work"
exit $failed
