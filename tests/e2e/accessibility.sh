#!/usr/bin/env bash
# Accessibility: the real viewer in Xvfb on a private session bus with the accessibility bus,
# read back and driven over AT-SPI by accessibility.py (python3-pyatspi).
#   accessibility.sh <bin folder> <fixture.sql> <artefact folder>
set -euo pipefail

bin=$1
fixture=$2
artefacts=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/x11.sh"
mkdir -p "$artefacts"

x11_require Xvfb xdotool import dbus-run-session
x11_accessibility_session "$0" "$@"
x11_begin

x11_start "$work"
x11_viewer_on_fixture "$bin" "$fixture"
x11_accessibility_bus
x11_run_viewer
xdotool windowmove --sync "$wid" 0 0 || true

status=0
timeout 90 /usr/bin/python3 "$here/accessibility.py" "$wid" || status=$?
import -window root "$artefacts/e2e-accessibility.png" || true
[ "$status" -eq 0 ] || x11_fail "accessibility checks failed (status $status): $(cat "$work/app.log")"
kill -0 "$app_pid" 2>/dev/null || x11_fail "the viewer ended: $(cat "$work/app.log")"
echo "PASS"
