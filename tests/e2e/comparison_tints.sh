#!/usr/bin/env bash
# End-to-end: a comparison's rows as a real X server (Xvfb) paints them: load P1, open Reports >
# Compare... (Ctrl+Shift+C), compare it with L1 of the same database from the keyboard, and find
# in the report window's picture the tints of a removed row (P1's material M1), an added one
# (L1's L2) and a changed one (the root's description), each blended over the white base.
# Screenshots go to the artefacts folder.
#   comparison_tints.sh BIN_DIR FIXTURE.sql ARTEFACTS_DIR
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/support/x11.sh"
. "$here/support/piece_list.sh"
x11_screen_test "$@"

x11_start "$work"
x11_viewer_on_fixture "$bin" "$fixture"
x11_run_viewer
piece_list_load "$wid" P1 1

xdotool windowfocus --sync "$wid"
xdotool key ctrl+shift+c
dialog=$(x11_wait_window '^Compare P1 With$') || x11_fail "no comparison dialog: $(cat "$work/app.log")"
xdotool windowfocus --sync "$dialog"
xdotool key alt+p ctrl+a
xdotool type --delay 50 L1
xdotool key Return
report=$(x11_wait_window '^Comparison of P1 in .* with L1 in ') ||
  x11_fail "no comparison window: $(cat "$work/app.log")"
x11_wait_painted "$report" || x11_fail "the comparison window was not painted"
x11_shot "$report" "$work/comparison.png"
cp "$work/comparison.png" "$artefacts/e2e-comparison-tints.png"

# A tint (red, green, blue at a quarter of full strength, alpha 64) painted over white.
over_white() {
  printf '#%02X%02X%02X' $(((255 * 191 + $1 * 64 + 127) / 255)) \
    $(((255 * 191 + $2 * 64 + 127) / 255)) $(((255 * 191 + $3 * 64 + 127) / 255))
}
# A row of the table is about 870 x 29 pixels: a tinted row shows thousands of its colour.
for tint in "removed 220 0 0" "added 0 170 0" "changed 230 160 0"; do
  set -- $tint
  colour=$(over_white "$2" "$3" "$4")
  count=$(x11_pixels_of "$work/comparison.png" "$colour")
  [ "$count" -ge 10000 ] || x11_fail "the $1 row's tint $colour shows in $count pixels only"
done

kill -0 "$app_pid" 2>/dev/null || x11_fail "the viewer ended: $(cat "$work/app.log")"
echo "PASS"
