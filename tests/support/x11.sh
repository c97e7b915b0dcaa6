# Shared by the end-to-end scripts (sourced): a private X server, the viewer installed into a
# folder of its own, and waiting for windows.
#   . tests/support/x11.sh
#   x11_require Xvfb xdotool          # exit 77 (skip) when a tool is missing
#   x11_start "$work"                 # Xvfb on a free display; exports DISPLAY
#   x11_start_wm "$work"              # a window manager (openbox) on it, once it runs
#   x11_install_viewer "$bin" "$dir"  # vantorel and its reader helper into $dir
#   wid=$(x11_wait_window '^Vantorel$')
#   x11_begin                         # first: a scratch folder $work (also the viewer's
#                                     # settings folder) and an EXIT trap that ends $app_pid
#                                     # (the viewer under test), Xvfb and $work

x11_begin() {
  work=$(mktemp -d)
  app_pid=""
  # The viewer's settings (recent files, the window's size and place) stay in the scratch
  # folder, never the user's; a script may name another folder.
  export XDG_CONFIG_HOME="$work/config"
  trap x11_end EXIT
}

x11_end() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  x11_stop
  rm -rf "$work"
}

x11_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

x11_require() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (scripts/bootstrap --test installs it)"
      exit 77
    fi
  done
}

x11_start() {
  local work=$1
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  x11_xvfb_pid=$!
  local _
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || x11_fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

# Starts openbox on the display and waits (up to 20 s) until it manages it: it then announces
# the desktops that xdotool asks for (on a bare server that question fails).
x11_start_wm() {
  openbox --sm-disable >"$1/wm.log" 2>&1 &
  x11_wm_pid=$!
  local _
  for _ in $(seq 200); do
    xdotool get_desktop >/dev/null 2>&1 && return 0
    kill -0 "$x11_wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  x11_fail "the window manager did not start: $(cat "$1/wm.log")"
}

x11_stop() {
  [ -n "${x11_wm_pid:-}" ] && kill "$x11_wm_pid" 2>/dev/null || true
  x11_wm_pid=""
  [ -n "${x11_xvfb_pid:-}" ] && kill "$x11_xvfb_pid" 2>/dev/null || true
  x11_xvfb_pid=""
}

x11_install_viewer() {
  mkdir -p "$2"
  cp "$1/vantorel" "$1/vantorel-jetreader" "$2/"
}

# The first visible window whose name matches the pattern, within 20 s.
x11_wait_window() {
  # Searched again and again rather than with --sync: a window that goes while xdotool looks at
  # it (a dialog closing) ends xdotool with BadWindow, and the search would give nothing.
  local found
  for _ in $(seq 200); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
    if [ -n "$found" ]; then
      echo "$found"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Waits (up to 20 s) for the child process $1 to end; its exit status goes to x11_status (not
# run in a subshell: only the shell that started the process can wait for it).
x11_wait_exit() {
  timeout 20 tail --pid="$1" -f /dev/null || x11_fail "process $1 did not end"
  x11_status=0
  wait "$1" || x11_status=$?
}
