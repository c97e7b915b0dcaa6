#!/usr/bin/env bash
# End-to-end: the structure graph and a report's chart as a real X server (Xvfb) shows them:
# load L1 (L1 uses L2, which uses L1 again), open View > Structure Graph (Ctrl+G): the window
# shows the two manufactured parts' blue boxes and the loop's red, and no purchased part's green;
# close it (WM_DELETE_WINDOW); load P1 and open its routing totals (Ctrl+Shift+R): the chart
# below the table shows setup time's blue and run time's orange bars. Screenshots go to the
# artefacts folder.
#   graph_and_chart.sh BIN_DIR FIXTURE.sql ARTEFACTS_DIR
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/support/x11.sh"
. "$here/support/piece_list.sh"
x11_screen_test "$@"

# Fails unless the picture $1 has at least $3 pixels of colour $2 ("what" is $4).
expect_colour() {
  local count
  count=$(x11_pixels_of "$1" "$2")
  [ "$count" -ge "$3" ] || x11_fail "$4: $count pixels of $2 in $1, expected at least $3"
}

x11_start "$work"
x11_viewer_on_fixture "$bin" "$fixture"
x11_run_viewer
piece_list_load "$wid" L1 1

xdotool windowfocus --sync "$wid"
xdotool key ctrl+g
graph=$(x11_wait_window '^Structure graph of L1$') ||
  x11_fail "no graph window appeared: $(cat "$work/app.log")"
x11_wait_painted "$graph" || x11_fail "the graph window was not painted"
x11_shot "$graph" "$artefacts/e2e-structure-graph.png"
expect_colour "$artefacts/e2e-structure-graph.png" "#cfe2f3" 400 "the parts' boxes"
expect_colour "$artefacts/e2e-structure-graph.png" "#c0392b" 20 "the loop"
[ "$(x11_pixels_of "$artefacts/e2e-structure-graph.png" "#d9ead3")" -eq 0 ] ||
  x11_fail "a purchased part is drawn in the graph of L1"
xdotool windowclose "$graph"
x11_wait_gone "$graph" || x11_fail "the graph window did not close"

# The chooser still holds L1: emptied first, so that P1 is typed alone.
xdotool windowfocus --sync "$wid"
xdotool mousemove --window "$wid" 60 $((piece_list_menu_height + 18)) click 1
xdotool key ctrl+a BackSpace
piece_list_load "$wid" P1 1
xdotool windowfocus --sync "$wid"
xdotool key ctrl+shift+r
routing=$(x11_wait_window '^Routing totals of P1$') ||
  x11_fail "no routing window appeared: $(cat "$work/app.log")"
x11_wait_painted "$routing" || x11_fail "the routing window was not painted"
x11_shot "$routing" "$artefacts/e2e-routing-chart.png"
expect_colour "$artefacts/e2e-routing-chart.png" "#4e79a7" 200 "the setup time's bars"
expect_colour "$artefacts/e2e-routing-chart.png" "#f28e2b" 50 "the run time's bars"

kill -0 "$app_pid" 2>/dev/null || x11_fail "the viewer ended: $(cat "$work/app.log")"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "PASS"
