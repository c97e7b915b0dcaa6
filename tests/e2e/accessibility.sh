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
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  echo "SKIP: python3-pyatspi is not installed (scripts/bootstrap --test installs it)"
  exit 77
fi
if [ -z "${VANTOREL_IN_SESSION_BUS:-}" ]; then
  # A session bus of our own: the accessibility bus it starts belongs to this test alone.
  export VANTOREL_IN_SESSION_BUS=1
  exec dbus-run-session -- "$0" "$@"
fi

x11_begin

x11_start "$work"
x11_install_viewer "$bin" "$work/app"
"$bin/jetwrite" --jet3 "$fixture" "$work/app/qedo.mdb"

# The accessibility bus first, so that the viewer finds it at start; Qt then exposes its
# widgets whenever the bus is there.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  >/dev/null || x11_fail "no accessibility bus (at-spi2-core)"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_CONFIG_HOME="$work/config"
"$work/app/vantorel" >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(x11_wait_window '^Vantorel$') || x11_fail "no main window: $(cat "$work/app.log")"
xdotool windowmove --sync "$wid" 0 0 || true

status=0
timeout 90 /usr/bin/python3 "$here/accessibility.py" "$wid" || status=$?
import -window root "$artefacts/e2e-accessibility.png" || true
[ "$status" -eq 0 ] || x11_fail "accessibility checks failed (status $status): $(cat "$work/app.log")"
kill -0 "$app_pid" 2>/dev/null || x11_fail "the viewer ended: $(cat "$work/app.log")"
echo "PASS"
