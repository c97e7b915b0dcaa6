#!/usr/bin/env bash
# Dropping a file on the real viewer in Xvfb, from a real drag source (XDND), as from a file
# manager: a product database opens and names the caption; a file that is no database gives
# one message box, and the database shown before stays.
#   drop_file.sh <bin folder> <fixture.sql> <artefact folder>
set -euo pipefail

bin=$1
fixture=$2
artefacts=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/x11.sh"
mkdir -p "$artefacts"

x11_require Xvfb xdotool import compare convert
source_pid=""
# Ends the drag source, when one runs.
end_source() {
  [ -n "$source_pid" ] || return 0
  kill "$source_pid" 2>/dev/null || true
  wait "$source_pid" 2>/dev/null || true
  source_pid=""
}
x11_begin end_source
x11_start "$work"

x11_install_viewer "$bin" "$work/app"
"$bin/jetwrite" --jet3 "$fixture" "$work/app/qedo.mdb"
mkdir -p "$work/data"
"$bin/jetwrite" --jet4 "$fixture" "$work/data/plant 9.mdb"
printf '%%PDF-1.4 not a database\n' >"$work/data/notes.mdb"

"$work/app/vantorel" >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(x11_wait_window '^Vantorel$') || x11_fail "no main window: $(cat "$work/app.log")"
xdotool windowmove --sync "$wid" 0 0 || true

# drop <file>: drags it from a source window at 800,100 onto the viewer's empty middle; the
# source stays until end_source (the viewer asks it for the data after the drop).
drop() {
  "$bin/vantorel-dragsource" "$1" >"$work/source.log" 2>&1 &
  source_pid=$!
  local source
  source=$(x11_wait_window '^vantorel drag source$') || x11_fail "no drag source"
  xdotool windowmove --sync "$source" 800 100
  x11_wait_drawn "$source" || x11_fail "the drag source was not painted"
  xdotool mousemove 850 150 mousedown 1
  # The pointer moves in steps, as a hand drags, and rests before the button goes up: the pace
  # of the gesture, not a wait for a state (XDND's exchange is not visible from outside).
  local x
  for x in 800 700 600 500 400 330 320; do
    sleep 0.1
    xdotool mousemove "$x" 280
  done
  sleep 0.3
  xdotool mouseup 1
}

drop "$work/data/plant 9.mdb"
x11_wait_title "$wid" "plant 9.mdb - Vantorel" ||
  x11_fail "the dropped database did not open: title '$(xdotool getwindowname "$wid")' $(cat "$work/app.log")"
end_source
import -window root "$artefacts/e2e-dropped-file.png" || true

drop "$work/data/notes.mdb"
box=$(x11_wait_window '^Vantorel$') || x11_fail "no message box for a file that is no database"
end_source
import -window root "$artefacts/e2e-dropped-foreign-file.png" || true
xdotool windowfocus --sync "$box"
xdotool key Return
x11_wait_gone "$box" || x11_fail "the message box did not close"
[ "$(xdotool getwindowname "$wid")" = "plant 9.mdb - Vantorel" ] ||
  x11_fail "the database shown before did not stay: title '$(xdotool getwindowname "$wid")'"
kill -0 "$app_pid" 2>/dev/null || x11_fail "the viewer ended: $(cat "$work/app.log")"
echo "PASS"
