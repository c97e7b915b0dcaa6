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

x11_require Xvfb xdotool import
x11_begin
source_pid=""
trap '[ -n "$source_pid" ] && kill "$source_pid" 2>/dev/null; x11_end' EXIT
x11_start "$work"
export XDG_CONFIG_HOME="$work/config"

x11_install_viewer "$bin" "$work/app"
"$bin/jetwrite" --jet3 "$fixture" "$work/app/qedo.mdb"
mkdir -p "$work/data"
"$bin/jetwrite" --jet4 "$fixture" "$work/data/plant 9.mdb"
printf '%%PDF-1.4 not a database\n' >"$work/data/notes.mdb"

"$work/app/vantorel" >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(x11_wait_window '^Vantorel$') || x11_fail "no main window: $(cat "$work/app.log")"
xdotool windowmove --sync "$wid" 0 0 || true

# drop <file>: drags it from a source window at 800,100 onto the viewer's empty middle.
drop() {
  "$bin/vantorel-dragsource" "$1" >"$work/source.log" 2>&1 &
  source_pid=$!
  local source
  source=$(x11_wait_window '^vantorel drag source$') || x11_fail "no drag source"
  xdotool windowmove --sync "$source" 800 100
  sleep 0.5
  xdotool mousemove 850 150 mousedown 1
  sleep 0.3
  local x
  for x in 800 700 600 500 400 330 320; do
    xdotool mousemove "$x" 280
    sleep 0.1
  done
  sleep 0.3
  xdotool mouseup 1
  sleep 1.5
  kill "$source_pid" 2>/dev/null || true
  wait "$source_pid" 2>/dev/null || true
  source_pid=""
}

drop "$work/data/plant 9.mdb"
[ "$(xdotool getwindowname "$wid")" = "plant 9.mdb - Vantorel" ] ||
  x11_fail "the dropped database did not open: title '$(xdotool getwindowname "$wid")' $(cat "$work/app.log")"
import -window root "$artefacts/e2e-dropped-file.png" || true

drop "$work/data/notes.mdb"
box=$(x11_wait_window '^Vantorel$') || x11_fail "no message box for a file that is no database"
import -window root "$artefacts/e2e-dropped-foreign-file.png" || true
xdotool windowfocus --sync "$box"
xdotool key Return
sleep 0.5
[ "$(xdotool getwindowname "$wid")" = "plant 9.mdb - Vantorel" ] ||
  x11_fail "the database shown before did not stay: title '$(xdotool getwindowname "$wid")'"
kill -0 "$app_pid" 2>/dev/null || x11_fail "the viewer ended: $(cat "$work/app.log")"
echo "PASS"
