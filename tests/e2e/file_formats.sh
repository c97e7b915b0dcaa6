#!/usr/bin/env bash
# End-to-end: the same product data written as a Jet 3, a Jet 4 and an Access 2007 (ACE 12)
# file gives the same window in a real X server: the same tree after loading a part and the
# same details after a click on an operation, pixel for pixel.
#   file_formats.sh <bin folder> <fixture.sql> <artefact folder>
set -euo pipefail

bin=$1
fixture=$2
artefacts=$3
mkdir -p "$artefacts"

# shellcheck source=../support/x11.sh
source "$(dirname "$0")/../support/x11.sh"
# shellcheck source=../support/piece_list.sh
source "$(dirname "$0")/../support/piece_list.sh"
x11_require Xvfb xdotool import compare convert

x11_begin
x11_start "$work"

for format in jet3 jet4 ace12; do
  x11_install_viewer "$bin" "$work/$format"
  "$bin/jetwrite" "--$format" "$fixture" "$work/$format/qedo.mdb"
  "$work/$format/vantorel" >"$work/$format.log" 2>&1 &
  app_pid=$!
  wid=$(x11_wait_window '^Vantorel$') || x11_fail "$format: no window: $(cat "$work/$format.log")"
  piece_list_load "$wid" P1 0
  x11_shot "$wid" "$work/$format.loaded.png"
  # The tree's first rows are P1, M1, J10; click the operation J10 (inside the tree's frame).
  xdotool mousemove --window "$wid" 70 $(( piece_list_menu_height + 40 + 2 + 48 )) click 1
  # Away from the window, so that no hover highlight differs between two runs.
  xdotool mousemove 1200 1000
  x11_wait_painted "$wid" "" "$work/$format.loaded.png" ||
    x11_fail "$format: the click on J10 changed nothing: $(cat "$work/$format.log")"
  kill -0 "$app_pid" 2>/dev/null || x11_fail "$format: the viewer ended: $(cat "$work/$format.log")"
  import -window "$wid" "$artefacts/e2e-format-$format.png"
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
done

# The tree must hold more than the chosen part: an empty window would also be "the same".
colours=$(convert "$artefacts/e2e-format-jet3.png" -format '%k' info:)
[ "$colours" -gt 20 ] || x11_fail "the Jet 3 window looks empty ($colours colours)"
for format in jet4 ace12; do
  differing=$(compare -metric AE "$artefacts/e2e-format-jet3.png" \
                "$artefacts/e2e-format-$format.png" null: 2>&1) || true
  [ "$differing" = "0" ] ||
    x11_fail "the $format window differs from the Jet 3 one in $differing pixels (see $artefacts)"
done
echo "PASS: Jet 3, Jet 4 and Access 2007 files show the same window"
