#!/usr/bin/env bash
# End-to-end: the real viewer in a real X server, driven with xdotool.
#   main_window.sh <bin folder> <fixture.sql> <artefact folder>
# 1. viewer beside a fixture qedo.mdb: type a part, press cmdLoad(0), click an operation node,
#    keep a screenshot, check the title and that the process lives;
# 2. viewer in a folder without qedo.mdb: exactly one message box, no main window, and after
#    closing it a non-zero exit status.
set -euo pipefail
source "$(dirname "$0")/xsession.sh" "$@"

# ---- 1. the main window on a fixture database ------------------------------------------------
install_viewer "$work/app"
"$bin/jetwrite" --jet3 "$fixture" "$work/app/qedo.mdb"
start_viewer "$work/app"
title=$(xdotool getwindowname "$wid")
[ "$title" = "Vantorel" ] || fail "window title is '$title'"
load_p1_and_click_an_operation

import -window root "$artefacts/e2e-main-window.png"
kill -0 "$app_pid" 2>/dev/null || fail "the viewer ended: $(cat "$work/app/app.log")"
[ "$(xdotool getwindowname "$wid")" = "Vantorel" ] || fail "the title changed"

stop_viewer

# ---- 2. no qedo.mdb: one message box, no window, non-zero exit ---------------------------------
install_viewer "$work/empty"
"$work/empty/vantorel" >"$work/empty.log" 2>&1 &
app_pid=$!
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vantorel$' | head -n1) ||
  fail "no message box appeared: $(cat "$work/empty.log")"
sleep 0.5
count=$(xdotool search --onlyvisible --name '^Vantorel$' | wc -l)
[ "$count" -eq 1 ] || fail "$count windows are shown instead of one message box"
import -window root "$artefacts/e2e-missing-database.png"
xdotool windowfocus --sync "$box"
xdotool key Return
status=0
timeout 20 tail --pid="$app_pid" -f /dev/null || fail "the viewer did not end after the message"
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -ne 0 ] || fail "the viewer ended with status 0 after a failed start"
echo "PASS (exit status $status after the message)"
