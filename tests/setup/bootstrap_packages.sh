#!/usr/bin/env bash
# scripts/bootstrap installs what the Debian package says it needs, so that the two cannot drift:
# every Build-Depends of packaging/debian/control (debhelper-compat aside) and every literal
# run-time Depends is in `scripts/bootstrap --list` (building and running from source), debhelper
# in `--list --package`; and every package of `--list` is one of them, or build-essential (the
# compilers, which Debian assumes for every package build).
#   bootstrap_packages.sh <source folder>
set -euo pipefail
src=$1

# The package names of field $1 of the control file's stanza $2 (1: source, 2: binary): no
# versions, architectures or substitution variables; each alternative of an "a | b" counts.
field() {
  awk -v want="$1" -v stanza="$2" '
    BEGIN { n = 1 }
    /^$/ { n++; in_field = 0; next }
    n != stanza { next }
    /^[^ \t]/ { in_field = (index($0, want ":") == 1); if (in_field) sub(/^[^:]*:/, "") }
    in_field { print }' "$src/packaging/debian/control" |
    tr ',|' '\n\n' | sed -e 's/([^)]*)//g' -e 's/\[[^]]*\]//g' -e 's/<[^>]*>//g' -e 's/^[ \t]*//' -e 's/[ \t]*$//' |
    grep -v -e '^$' -e '^\${' | sed 's/:any$//' | sort -u
}

build_depends=$(field Build-Depends 1)
depends=$(field Depends 2)
[ -n "$build_depends" ] || { echo "FAIL: no Build-Depends read from packaging/debian/control"; exit 1; }
[ -n "$depends" ] || { echo "FAIL: no Depends read from packaging/debian/control"; exit 1; }

plain=$("$src/scripts/bootstrap" --list)
package=$("$src/scripts/bootstrap" --list --package)

failed=0
missing() {  # missing <needed> <have>: the packages of the first list not in the second
  comm -23 <(printf '%s\n' "$1" | sort -u) <(printf '%s\n' "$2" | sort -u)
}

for p in $(missing "$(printf '%s\n' "$build_depends" | grep -v '^debhelper-compat$')" "$plain"); do
  echo "FAIL: Build-Depends has $p; scripts/bootstrap does not install it"
  failed=1
done
for p in $(missing "$depends" "$plain"); do
  echo "FAIL: Depends has $p; scripts/bootstrap does not install it"
  failed=1
done
if printf '%s\n' "$build_depends" | grep -qx 'debhelper-compat'; then
  printf '%s\n' "$package" | grep -qx debhelper ||
    { echo "FAIL: Build-Depends has debhelper-compat; scripts/bootstrap --package does not install debhelper"; failed=1; }
fi
for p in $(missing "$plain" "$(printf '%s\n%s\nbuild-essential\n' "$build_depends" "$depends")"); do
  echo "FAIL: scripts/bootstrap installs $p for the build, which packaging/debian/control does not name"
  failed=1
done

[ "$failed" = 0 ] && echo "ok: scripts/bootstrap and packaging/debian/control name the same packages:" $plain
exit $failed
