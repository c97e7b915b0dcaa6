#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo as the build makes them, checked by the
# desktop's own validators (strict: warnings fail too).
#   validate_metadata.sh <desktop file> <metainfo file>
set -euo pipefail
for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/bootstrap --test installs it)"
    exit 77
  fi
done
# desktop-file-validate exits 0 after warnings and hints: any output counts as a failure.
out=$(desktop-file-validate "$1" 2>&1) || { echo "$out"; exit 1; }
[ -z "$out" ] || { echo "FAIL: $out"; exit 1; }
appstreamcli validate --no-net "$2"
echo "PASS"
