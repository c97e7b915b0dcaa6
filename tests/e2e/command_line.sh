#!/usr/bin/env bash
# The command line of the real viewer: `vantorel [OPTIONS] [FILE]`.
#   command_line.sh <bin folder> <fixture.sql> <artefact folder>
# 1. without any display: --help and --version print and exit 0, a bad command line gives one
#    line on standard error and exit status 2 (a window would need a display and fail);
# 2. in Xvfb: a FILE that cannot be opened gives one message box and a non-zero exit; a FILE
#    opens with its name in the caption and becomes a recent file, which a second run without
#    FILE opens with Ctrl+1; --ask shows a file dialog (Escape: status 0; a typed path opens).
set -euo pipefail

bin=$1
fixture=$2
artefacts=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/x11.sh"
mkdir -p "$artefacts"

x11_begin

# ---- 1. no display ------------------------------------------------------------------------------
# arguments | exit status | standard output starts with | standard error holds
cases=(
  "--help|0|Usage: vantorel [OPTIONS] [FILE]|"
  "-h|0|Usage: vantorel [OPTIONS] [FILE]|"
  "--version|0|vantorel |"
  "-V|0|vantorel |"
  "--frobnicate|2||unknown option '--frobnicate'"
  "-platform offscreen|2||unknown option '-platform'"
  "a.mdb b.mdb|2||'b.mdb' follows 'a.mdb'"
  "--ask --nope|2||unknown option '--nope'"
)
for case in "${cases[@]}"; do
  IFS='|' read -r args want_status want_out want_err <<<"$case"
  status=0
  # shellcheck disable=SC2086  # the arguments are split on purpose
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$bin/vantorel" $args \
    >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = "$want_status" ] || x11_fail "'$args': exit status $status, not $want_status: $(cat "$work/err")"
  if [ -n "$want_out" ]; then
    head -c ${#want_out} "$work/out" | grep -qF -- "$want_out" || x11_fail "'$args' printed: $(head -n2 "$work/out")"
    [ ! -s "$work/err" ] || x11_fail "'$args' wrote to standard error: $(cat "$work/err")"
  else
    [ ! -s "$work/out" ] || x11_fail "'$args' wrote to standard output: $(cat "$work/out")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || x11_fail "'$args': not one line: $(cat "$work/err")"
    grep -qF -- "$want_err" "$work/err" || x11_fail "'$args' said: $(cat "$work/err")"
  fi
done
echo "options: ${#cases[@]} cases as expected"

# ---- 2. in a display ----------------------------------------------------------------------------
x11_require Xvfb xdotool import
x11_start "$work"
export XDG_CONFIG_HOME="$work/config"

x11_install_viewer "$bin" "$work/app"
"$bin/jetwrite" --jet3 "$fixture" "$work/app/qedo.mdb"
mkdir -p "$work/data"
"$bin/jetwrite" --jet4 "$fixture" "$work/data/plant 7.mdb"

quit() {  # quit() <window> : Ctrl+Q, File > Quit; the status must be 0
  local _
  # A key sent before the window has the focus is lost (a loaded machine, a sanitizer build):
  # pressed again until the viewer ends.
  for _ in 1 2 3; do
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    sleep 0.5
    xdotool key ctrl+q
    timeout 8 tail --pid="$app_pid" -f /dev/null && break
  done
  x11_wait_exit "$app_pid"
  app_pid=""
  [ "$x11_status" -eq 0 ] || x11_fail "Quit ended with status $x11_status"
}

# A FILE that cannot be opened: the start-up message box alone, then a non-zero status.
"$work/app/vantorel" "$work/data/gone.mdb" >"$work/gone.log" 2>&1 &
app_pid=$!
box=$(x11_wait_window '^Vantorel$') || x11_fail "no message box: $(cat "$work/gone.log")"
sleep 0.5
[ "$(xdotool search --onlyvisible --name 'Vantorel' | wc -l)" -eq 1 ] || x11_fail "more than the message box is shown"
import -window root "$artefacts/e2e-file-not-opened.png" || true
xdotool windowfocus --sync "$box"
xdotool key Return
x11_wait_exit "$app_pid"
app_pid=""
[ "$x11_status" -ne 0 ] || x11_fail "a FILE that cannot be opened ended with status 0"

# A FILE: its name in the caption; it becomes the most recent file.
"$work/app/vantorel" "$work/data/plant 7.mdb" >"$work/file.log" 2>&1 &
app_pid=$!
wid=$(x11_wait_window '^plant 7\.mdb - Vantorel$') || x11_fail "no window named after the file: $(cat "$work/file.log")"
quit "$wid"
grep -qF "$work/data/plant 7.mdb" "$work/config/Vantorel/vantorel.ini" ||
  x11_fail "the file is not among the recent files: $(cat "$work/config/Vantorel/vantorel.ini" 2>&1)"

# A second run, without FILE: the default database; Ctrl+1 opens the recent file.
"$work/app/vantorel" >"$work/second.log" 2>&1 &
app_pid=$!
wid=$(x11_wait_window '^Vantorel$') || x11_fail "no main window: $(cat "$work/second.log")"
# A key sent before the window has the focus is lost: pressed again until the title changes
# (opening the same recent file twice shows the same).
for _ in 1 2 3; do
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key ctrl+1
  x11_wait_title "$wid" "plant 7.mdb - Vantorel" 8 && break
done
[ "$(xdotool getwindowname "$wid")" = "plant 7.mdb - Vantorel" ] ||
  x11_fail "Ctrl+1 did not open the recent file: title '$(xdotool getwindowname "$wid")'"
import -window root "$artefacts/e2e-recent-file.png" || true
quit "$wid"

# --ask: a file dialog first; Escape ends with status 0 and no window.
"$work/app/vantorel" --ask >"$work/ask.log" 2>&1 &
app_pid=$!
dialog=$(x11_wait_window '^Open Product Database$') || x11_fail "no file dialog: $(cat "$work/ask.log")"
# Pressed again until the viewer ends, as Quit above.
for _ in 1 2 3; do
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  xdotool key Escape
  timeout 8 tail --pid="$app_pid" -f /dev/null && break
done
x11_wait_exit "$app_pid"
app_pid=""
[ "$x11_status" -eq 0 ] || x11_fail "Cancel in the --ask dialog ended with status $x11_status"

# --ask with a typed path: that database opens.
"$work/app/vantorel" --ask >"$work/ask2.log" 2>&1 &
app_pid=$!
dialog=$(x11_wait_window '^Open Product Database$') || x11_fail "no file dialog: $(cat "$work/ask2.log")"
# Typed again (over what came through before: Ctrl+A selects it) until the dialog goes.
for _ in 1 2 3; do
  xdotool windowfocus --sync "$dialog" 2>/dev/null || break
  xdotool key ctrl+a
  xdotool type --delay 20 "$work/data/plant 7.mdb"
  xdotool key Return
  x11_wait_gone "$dialog" 8 && break
done
wid=$(x11_wait_window '^plant 7\.mdb - Vantorel$') || x11_fail "the chosen file did not open: $(cat "$work/ask2.log")"
quit "$wid"
echo "PASS"
