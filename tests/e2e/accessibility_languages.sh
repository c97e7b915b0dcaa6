#!/usr/bin/env bash
# The viewer in German and French over AT-SPI: started with LANGUAGE=de and LANGUAGE=fr in Xvfb
# on a private session bus, its menus and controls read back by accessibility_languages.py.
#   accessibility_languages.sh <bin folder> <fixture.sql> <artefact folder>
set -euo pipefail

bin=$1
fixture=$2
artefacts=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/x11.sh"
mkdir -p "$artefacts"

x11_require Xvfb xdotool dbus-run-session
x11_accessibility_session "$0" "$@"
x11_begin

x11_start "$work"
x11_viewer_on_fixture "$bin" "$fixture"
x11_accessibility_bus

for language in de fr; do
  LANGUAGE=$language "$work/app/vantorel" >"$work/app-$language.log" 2>&1 &
  app_pid=$!
  wid=$(x11_wait_window '^Vantorel$') || x11_fail "no main window: $(cat "$work/app-$language.log")"
  status=0
  timeout 60 /usr/bin/python3 "$here/accessibility_languages.py" "$language" "$app_pid" || status=$?
  [ "$status" -eq 0 ] || x11_fail "$language: the names over AT-SPI differ (status $status)"
  # Closed as a window manager closes it; the viewer ends by itself.
  xdotool windowclose "$wid"
  timeout 20 tail --pid="$app_pid" -f /dev/null || x11_fail "$language: the viewer lived on"
  wait "$app_pid" || true
  app_pid=""
done
echo "PASS (German and French over AT-SPI)"
