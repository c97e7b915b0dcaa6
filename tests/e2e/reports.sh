#!/usr/bin/env bash
# End-to-end: the real viewer in a real X server (Xvfb), driven with xdotool: load P1, open its
# summarized materials with the Reports shortcut (Ctrl+Shift+S) and the where-used of the node
# under the pointer from the tree's context menu; each opens its own window beside the main one,
# which stays usable. Screenshots go to the artefacts folder.
#   reports.sh BIN_DIR FIXTURE.sql ARTEFACTS_DIR
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/support/x11.sh"
. "$here/support/piece_list.sh"
x11_screen_test "$@"

x11_start "$work"
x11_viewer_on_fixture "$bin" "$fixture"
x11_run_viewer
piece_list_load "$wid" P1 0

xdotool windowfocus --sync "$wid"
xdotool key ctrl+shift+s
summary=$(x11_wait_window '^Summarized materials of P1$') ||
  x11_fail "no summary window appeared: $(cat "$work/app.log")"
x11_wait_painted "$summary" || x11_fail "the summary window was not painted"
import -window root "$artefacts/e2e-report-summary.png"
# Without a window manager the new window lies over the main one: move it aside.
xdotool windowmove --sync "$summary" 400 500 || true

# The context menu on the tree's first row (P1), then its first entry, Where Used.
xdotool windowfocus --sync "$wid"
shown=$(x11_count_windows vantorel)
xdotool mousemove --window "$wid" 70 $((piece_list_menu_height + 40 + 2 + 8)) click 3
x11_wait_more_windows vantorel "$shown" || x11_fail "no context menu appeared"
xdotool key Down Return
used=$(x11_wait_window '^Where P1 is used$') ||
  x11_fail "no where-used window appeared: $(cat "$work/app.log")"
x11_wait_painted "$used" || x11_fail "the where-used window was not painted"
import -window root "$artefacts/e2e-report-where-used.png"

kill -0 "$app_pid" 2>/dev/null || x11_fail "the viewer ended: $(cat "$work/app.log")"
[ "$(xdotool getwindowname "$wid")" = "Vantorel" ] || x11_fail "the main window's title changed"
[ "$(xdotool getwindowname "$summary")" = "Summarized materials of P1" ] ||
  x11_fail "the summary window went"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "PASS"
