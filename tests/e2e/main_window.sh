#!/usr/bin/env bash
# End-to-end: the real viewer in a real X server, driven with xdotool.
#   main_window.sh <bin folder> <fixture.sql> <artefact folder>
# 1. viewer beside a fixture qedo.mdb: type a part, press cmdLoad(0), click an operation node,
#    keep a screenshot, check the title and that the process lives;
# 2. viewer in a folder without qedo.mdb: exactly one message box, no main window, and after
#    closing it a non-zero exit status;
# 3. viewer in a folder whose name is not UTF-8 (bytes e9 ff): it opens its own qedo.mdb and
#    shows the main window, not a message about /qedo.mdb;
# 4. another client destroys the main window: the viewer ends with status 0.
set -euo pipefail

bin=$1
fixture=$2
artefacts=$3
mkdir -p "$artefacts"

here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/x11.sh"
x11_require Xvfb xdotool import compare convert

x11_begin

fail() {
  x11_fail "$@"
}

# A free display, chosen by the server itself.
x11_start "$work"
echo "display $DISPLAY"

install_viewer() {
  x11_install_viewer "$bin" "$1"
}

# Starts the viewer of folder $1 (its output in $work/$2.log) and waits until exactly one window
# titled Vantorel shows: app_pid and window name them.
start_one_window() {
  "$1/vantorel" >"$work/$2.log" 2>&1 &
  app_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vantorel$' | head -n1) ||
    fail "no window appeared: $(cat "$work/$2.log")"
  sleep 0.5
  local count
  count=$(xdotool search --onlyvisible --name '^Vantorel$' | wc -l)
  [ "$count" -eq 1 ] || fail "$count windows are shown instead of one"
}

# ---- 1. the main window on a fixture database ------------------------------------------------
install_viewer "$work/app"
"$bin/jetwrite" --jet3 "$fixture" "$work/app/qedo.mdb"
"$work/app/vantorel" >"$work/app.log" 2>&1 &
app_pid=$!

wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vantorel$' | head -n1) ||
  fail "no main window appeared: $(cat "$work/app.log")"
title=$(xdotool getwindowname "$wid")
[ "$title" = "Vantorel" ] || fail "window title is '$title'"

# Positions in pixels at 96 dpi (twips / 15) in the client area below the menu bar: chooser at
# 8,8 (209 x 21), cmdLoad(0) at 224,8 (25 x 25), the tree from 8,40; its first rows are P1, M1,
# J10.
. "$here/../support/piece_list.sh"
piece_list_load "$wid" P1 0
x11_shot "$wid" "$work/loaded.png"
row=$(( piece_list_menu_height + 40 + 2 ))  # inside the tree's frame
xdotool mousemove --window "$wid" 70 $(( row + 48 )) click 1
x11_wait_painted "$wid" "" "$work/loaded.png" || fail "the click on J10 changed nothing"

import -window root "$artefacts/e2e-main-window.png"
kill -0 "$app_pid" 2>/dev/null || fail "the viewer ended: $(cat "$work/app.log")"
[ "$(xdotool getwindowname "$wid")" = "Vantorel" ] || fail "the title changed"

kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

# ---- 2. no qedo.mdb: one message box, no window, non-zero exit ---------------------------------
install_viewer "$work/empty"
start_one_window "$work/empty" empty
box=$window
import -window root "$artefacts/e2e-missing-database.png"
xdotool windowfocus --sync "$box"
xdotool key Return
status=0
timeout 20 tail --pid="$app_pid" -f /dev/null || fail "the viewer did not end after the message"
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -ne 0 ] || fail "the viewer ended with status 0 after a failed start"

# ---- 3. a folder whose name is not UTF-8: its own qedo.mdb ------------------------------------
latin1="$work/lat1"$'\xe9\xff'
install_viewer "$latin1"
"$bin/jetwrite" --jet3 "$fixture" "$latin1/qedo.mdb"
start_one_window "$latin1" latin1
wid=$window
# The main window is 8175 twips wide (545 pixels at 96 dpi); a message box is narrower, and
# Return would close it and end the viewer.
width=$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^WIDTH=//p')
[ "$width" -ge 500 ] || fail "the window is $width pixels wide: a message box, not the main window"
xdotool windowfocus --sync "$wid"
xdotool key Return
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the viewer ended: $(cat "$work/latin1.log")"
import -window root "$artefacts/e2e-non-utf8-folder.png"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

# ---- 4. another client destroys the window: the viewer ends as if closed ----------------------
# (xdotool windowclose destroys the window; a session tool may do the same.)
start_one_window "$latin1" destroyed
xdotool windowclose "$window"
timeout 20 tail --pid="$app_pid" -f /dev/null ||
  fail "the viewer lived on after its window was destroyed: $(cat "$work/destroyed.log")"
destroyed_status=0
wait "$app_pid" || destroyed_status=$?
app_pid=""
[ "$destroyed_status" = 0 ] ||
  fail "the viewer ended with status $destroyed_status after its window was destroyed: $(cat "$work/destroyed.log")"
echo "PASS (exit status $status after the message; the non-UTF-8 folder opened its own database;"
echo "      the viewer ended when its window was destroyed)"
