# Shared by the end-to-end scripts, sourced with their arguments
#   <bin folder> <fixture.sql> <artefact folder>
# (setting $bin, $fixture, $artefacts): a private Xvfb display, the viewer copied into a folder,
# failure reporting and clean-up.

bin=$1
fixture=$2
artefacts=$3
mkdir -p "$artefacts"

for tool in Xvfb xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/bootstrap installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A free display, chosen by the server itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
echo "display $DISPLAY"

install_viewer() {
  mkdir -p "$1"
  cp "$bin/vantorel" "$1/"
  cp "$bin/vantorel-jetreader" "$1/"
}

# Starts the viewer installed in folder $1 and sets $app_pid and $wid (its main window, moved
# to the screen's corner and focused).
start_viewer() {
  "$1/vantorel" >"$1/app.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vantorel$' | head -n1) ||
    fail "no main window appeared: $(cat "$1/app.log")"
  xdotool windowmove --sync "$wid" 0 0 || true
  xdotool windowfocus --sync "$wid"
  sleep 0.5
}

# Types part P1, presses cmdLoad(0) and clicks the operation node J10.
# Positions in pixels at 96 dpi (twips / 15): chooser at 8,8 (209 x 21), cmdLoad(0) at 224,8
# (25 x 25), the tree from 8,40; its first rows are P1, M1, J10.
load_p1_and_click_an_operation() {
  xdotool mousemove --window "$wid" 60 18 click 1
  xdotool type --delay 50 "P1"
  xdotool mousemove --window "$wid" 236 20 click 1
  sleep 1
  local row=$(( 40 + 2 ))  # inside the tree's frame
  xdotool mousemove --window "$wid" 70 $(( row + 48 )) click 1
  # Away from the window, so that no hover highlight differs between two runs.
  xdotool mousemove 1200 1000
  sleep 1
}

stop_viewer() {
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}
