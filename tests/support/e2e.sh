# Shared by the end-to-end scripts (sourced, bash): a temporary folder `work`, a private X server
# and the viewer's main window driven with xdotool. Sourcing it creates `work` and removes it,
# the viewer ($app_pid) and the X server on exit.

xvfb_pid=""
app_pid=""
work=$(mktemp -d)

e2e_cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  xvfb_stop
  rm -rf "$work"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Ends the script as skipped (exit status 77) when one of the commands given is missing.
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (scripts/bootstrap --test installs it)"
      exit 77
    fi
  done
}

# Starts Xvfb on a free display chosen by the server itself and exports DISPLAY. Returns 1 with
# the server's log on standard error when it does not come up.
xvfb_start() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$work/display")"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

xvfb_stop() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

# Prints the id of the first visible window whose title is exactly $1, waiting up to 20 s.
xvfb_window() {
  timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1
}

# Loads a piece list in the main window $1 (moved to the screen's top left corner): types the
# part $2 into the chooser and presses cmdLoad($3): 0 (the hierarchy picture) loads the piece list
# with the operations of every process plan, 1 (the gear) without them. Positions in
# pixels at 96 dpi (twips / 15): chooser at 8,8 (209 x 21), cmdLoad(0) at 224,8 and cmdLoad(1)
# at 248,8 (25 x 25 each).
xvfb_load_piece_list() {
  local wid=$1 part=$2 button=$3
  xdotool windowmove --sync "$wid" 0 0 || true
  xdotool windowfocus --sync "$wid"
  sleep 0.5
  xdotool mousemove --window "$wid" 60 18 click 1
  xdotool type --delay 50 "$part"
  xdotool mousemove --window "$wid" $((236 + 24 * button)) 20 click 1
  sleep 1
}
