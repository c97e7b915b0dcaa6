#!/usr/bin/env bash
# End-to-end: the same product data written as a Jet 3, a Jet 4 and an Access 2007 (ACE 12)
# file gives the same window in a real X server: the same tree after loading a part and the
# same details after a click on an operation, pixel for pixel.
#   file_formats.sh <bin folder> <fixture.sql> <artefact folder>
set -euo pipefail
source "$(dirname "$0")/xsession.sh" "$@"

command -v compare >/dev/null || { echo "SKIP: compare (imagemagick) is not installed"; exit 77; }

for format in jet3 jet4 ace12; do
  install_viewer "$work/$format"
  "$bin/jetwrite" "--$format" "$fixture" "$work/$format/qedo.mdb"
  start_viewer "$work/$format"
  load_p1_and_click_an_operation
  kill -0 "$app_pid" 2>/dev/null || fail "$format: the viewer ended: $(cat "$work/$format/app.log")"
  import -window "$wid" "$artefacts/e2e-format-$format.png"
  stop_viewer
done

# The tree must hold more than the chosen part: an empty window would also be "the same".
colours=$(convert "$artefacts/e2e-format-jet3.png" -format '%k' info:)
[ "$colours" -gt 20 ] || fail "the Jet 3 window looks empty ($colours colours)"
for format in jet4 ace12; do
  differing=$(compare -metric AE "$artefacts/e2e-format-jet3.png" \
                "$artefacts/e2e-format-$format.png" null: 2>&1) || true
  [ "$differing" = "0" ] ||
    fail "the $format window differs from the Jet 3 one in $differing pixels (see $artefacts)"
done
echo "PASS: Jet 3, Jet 4 and Access 2007 files show the same window"
