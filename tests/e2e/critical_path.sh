#!/usr/bin/env bash
# End-to-end: the real viewer in a real X server (Xvfb), driven with xdotool: load P1, check
# View > Show Critical Path from the keyboard (Alt+V, R) and see the tree painted otherwise (its
# chain P1 -> M1 in bold), then uncheck it and see the tree as it was. Screenshots go to the
# artefacts folder.
#   critical_path.sh BIN_DIR FIXTURE.sql ARTEFACTS_DIR
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/support/x11.sh"
. "$here/support/piece_list.sh"
x11_screen_test "$@"

x11_start "$work"
x11_viewer_on_fixture "$bin" "$fixture"
x11_run_viewer
piece_list_load "$wid" P1 1

# The tree as loaded, with P1 expanded to its material M1.
xdotool windowfocus --sync "$wid"
x11_wait_painted "$wid" "$piece_list_tree_area" || x11_fail "the tree was not painted"
plain="$work/plain.png"
x11_shot "$wid" "$plain" "$piece_list_tree_area"
cp "$plain" "$artefacts/e2e-critical-path-plain.png"

shown=$(x11_count_windows vantorel)
xdotool key alt+v
x11_wait_more_windows vantorel "$shown" || x11_fail "the View menu did not open"
xdotool key r
x11_wait_painted "$wid" "$piece_list_tree_area" "$plain" ||
  x11_fail "the tree did not change when the critical path was shown"
marked="$work/marked.png"
x11_shot "$wid" "$marked" "$piece_list_tree_area"
cp "$marked" "$artefacts/e2e-critical-path-marked.png"

# Unchecked again: the tree looks as it did before.
xdotool windowfocus --sync "$wid"
shown=$(x11_count_windows vantorel)
xdotool key alt+v
x11_wait_more_windows vantorel "$shown" || x11_fail "the View menu did not open again"
xdotool key r
x11_wait_painted "$wid" "$piece_list_tree_area" "$marked" ||
  x11_fail "the tree did not change back when the critical path was hidden"
again="$work/again.png"
x11_shot "$wid" "$again" "$piece_list_tree_area"
x11_same_picture "$again" "$plain" || x11_fail "the tree does not look as before the marking"

kill -0 "$app_pid" 2>/dev/null || x11_fail "the viewer ended: $(cat "$work/app.log")"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "PASS"
