# Shared by the end-to-end scripts (sourced): a private X server, the viewer installed into a
# folder of its own, and waiting for windows.
#   . tests/support/x11.sh
#   x11_require Xvfb xdotool          # exit 77 (skip) when a tool is missing
#   x11_start "$work"                 # Xvfb on a free display; exports DISPLAY
#   x11_start_wm "$work"              # a window manager (openbox) on it, once it runs
#   x11_install_viewer "$bin" "$dir"  # vantorel and its reader helper into $dir
#   x11_viewer_on_fixture "$bin" F    # the same into $work/app, beside a Jet 3 qedo.mdb of F
#   x11_run_viewer                    # starts $work/app/vantorel: app_pid, wid (its window)
#   x11_accessibility_session "$0" "$@"  # first: skip without pyatspi, else run again on a
#                                     # private session bus (once)
#   x11_accessibility_bus             # the session's accessibility bus, always on for Qt
#   x11_pixels_of PICTURE '#rrggbb'   # how many pixels of exactly that colour
#   x11_dark_pixels PICTURE WxH+X+Y   # how many dark (text) pixels in that region
#   wid=$(x11_wait_window '^Vantorel$')
#   x11_begin [cleanup]               # first: a scratch folder $work (also the viewer's
#                                     # settings folder) and an EXIT trap that runs the
#                                     # function `cleanup` when given (for what the script
#                                     # started beside the viewer), then ends $app_pid (the
#                                     # viewer under test), Xvfb and $work
#   x11_screen_test "$@"              # instead of the above for a script called as
#                                     # BIN_DIR FIXTURE.sql ARTEFACTS_DIR that looks at pictures
# Every wait below polls the state it names with a deadline (20 s); none sleeps a fixed time.

# x11_wait_until <seconds> <command...>: polls the command until it succeeds, for the state a
# test means (not for a time); fails when it has not within the seconds given.
x11_wait_until() {
  local end=$((SECONDS + $1))
  shift
  while [ "$SECONDS" -lt "$end" ]; do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

x11_begin() {
  work=$(mktemp -d)
  app_pid=""
  x11_cleanup=${1:-}
  # The viewer's settings (recent files, the window's size and place) stay in the scratch
  # folder, never the user's; a script may name another folder.
  export XDG_CONFIG_HOME="$work/config"
  trap x11_end EXIT
}

# For a script called with BIN_DIR FIXTURE.sql ARTEFACTS_DIR that compares screenshots: sets
# bin, fixture and artefacts (made), skips without the X server, xdotool or ImageMagick, then
# x11_begin.
x11_screen_test() {
  bin=$1
  fixture=$2
  artefacts=$3
  mkdir -p "$artefacts"
  x11_require Xvfb xdotool import compare convert
  x11_begin
}

x11_end() {
  [ -n "${x11_cleanup:-}" ] && { "$x11_cleanup" || true; }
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
  x11_wait_until 10 test -s "$work/display" || x11_fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

# Starts openbox on the display and waits (up to 20 s) until it manages it: it then announces
# the desktops that xdotool asks for (on a bare server that question fails).
x11_wm_answers() { xdotool get_desktop >/dev/null 2>&1; }
x11_wm_settled() { x11_wm_answers || ! kill -0 "$x11_wm_pid" 2>/dev/null; }
x11_start_wm() {
  openbox --sm-disable >"$1/wm.log" 2>&1 &
  x11_wm_pid=$!
  x11_wait_until 20 x11_wm_settled && x11_wm_answers && return 0
  x11_fail "the window manager did not start: $(cat "$1/wm.log")"
}

# Ends the window manager and the X server and waits until they are gone: a server still
# ending holds its display's socket while its lock is already given up, so that the next
# script's server would take the same display and its clients would reach the old one.
x11_stop() {
  if [ -n "${x11_wm_pid:-}" ]; then
    kill "$x11_wm_pid" 2>/dev/null || true
    wait "$x11_wm_pid" 2>/dev/null || true
  fi
  x11_wm_pid=""
  if [ -n "${x11_xvfb_pid:-}" ]; then
    kill "$x11_xvfb_pid" 2>/dev/null || true
    wait "$x11_xvfb_pid" 2>/dev/null || true
  fi
  x11_xvfb_pid=""
}

x11_install_viewer() {
  mkdir -p "$2"
  cp "$1/vantorel" "$1/vantorel-jetreader" "$2/"
}

# The viewer of $1 (its bin folder) in $work/app beside a Jet 3 qedo.mdb written from the SQL
# fixture $2: what the viewer opens at start.
x11_viewer_on_fixture() {
  x11_install_viewer "$1" "$work/app"
  "$1/jetwrite" --jet3 "$2" "$work/app/qedo.mdb"
}

# Starts $work/app/vantorel (its output in $work/app.log) and waits for its main window:
# app_pid and wid name them.
x11_run_viewer() {
  "$work/app/vantorel" >"$work/app.log" 2>&1 &
  app_pid=$!
  wid=$(x11_wait_window '^Vantorel$') || x11_fail "no main window appeared: $(cat "$work/app.log")"
}

# For the scripts that read the viewer over AT-SPI, called with the script's own "$0" "$@"
# before anything else: exit 77 (skip) without python3-pyatspi; otherwise, unless this is the
# run again, runs the script again on a session bus of its own, so that the accessibility bus
# it starts belongs to this test alone.
x11_accessibility_session() {
  if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: python3-pyatspi is not installed (scripts/bootstrap --test installs it)"
    exit 77
  fi
  if [ -z "${VANTOREL_IN_SESSION_BUS:-}" ]; then
    export VANTOREL_IN_SESSION_BUS=1
    exec dbus-run-session -- "$@"
  fi
}

# The session's accessibility bus, started before the viewer so that it finds it at start; Qt
# then exposes its widgets whenever the bus is there.
x11_accessibility_bus() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null || x11_fail "no accessibility bus (at-spi2-core)"
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# The number of pixels of exactly the colour $2 (#rrggbb, any case) in the picture $1.
x11_pixels_of() {
  convert "$1" -format %c histogram:info:- |
    awk -v want="$2" 'index(toupper($0), toupper(want) " ") { sub(":", "", $1); n += $1 } END { print n + 0 }'
}

# The dark pixels (text) of the picture $1 within the region $2 (WxH+X+Y of the picture).
x11_dark_pixels() {
  convert "$1" -crop "$2" +repage -colorspace gray -threshold 50% \
    -format "%[fx:round(w*h*(1-mean))]" info:
}

# The first visible window whose name matches the pattern, within 20 s.
# The first shown window named $1, printed; fails when there is none.
x11_find_window() {
  local found
  found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
  [ -n "$found" ] && echo "$found"
}
x11_wait_window() {
  # Searched again and again rather than with --sync: a window that goes while xdotool looks at
  # it (a dialog closing) ends xdotool with BadWindow, and the search would give nothing.
  x11_wait_until 20 x11_find_window "$1"
}

# Waits (up to 20 s) for the child process $1 to end; its exit status goes to x11_status (not
# run in a subshell: only the shell that started the process can wait for it).
x11_wait_exit() {
  timeout 20 tail --pid="$1" -f /dev/null || x11_fail "process $1 did not end"
  x11_status=0
  wait "$1" || x11_status=$?
}

# Waits (up to $2 s, 20 unless given) until window $1 is no longer shown (closed, destroyed or
# unmapped).
x11_window_gone() { ! xdotool search --onlyvisible --name '.*' 2>/dev/null | grep -qx "$1"; }
x11_wait_gone() {
  x11_wait_until "${2:-20}" x11_window_gone "$1"
}

# Waits (up to $3 s, 20 unless given) until window $1 is titled $2.
x11_titled() { [ "$(xdotool getwindowname "$1" 2>/dev/null)" = "$2" ]; }
x11_wait_title() {
  x11_wait_until "${3:-20}" x11_titled "$1" "$2"
}

# The number of windows shown now whose class is $1.
x11_count_windows() {
  xdotool search --onlyvisible --class "$1" 2>/dev/null | wc -l
}

# Waits (up to 20 s) until more than $2 windows of class $1 are shown (a menu opened).
x11_more_windows() { [ "$(x11_count_windows "$1")" -gt "$2" ]; }
x11_wait_more_windows() {
  x11_wait_until 20 x11_more_windows "$1" "$2"
}

# x11_shot <window> <file> [WxH+X+Y]: a picture of the window, or of that part of it.
x11_shot() {
  if [ -n "${3:-}" ]; then
    import -window "$1" -crop "$3" +repage "$2" 2>/dev/null
  else
    import -window "$1" "$2" 2>/dev/null
  fi
}

x11_same_picture() {
  [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]
}

# Whether the picture $1 is all black: the bare server's colour where nothing was painted yet.
x11_all_black() {
  [ "$(convert "$1" -format '%[max]' info: 2>/dev/null || echo 0)" = 0 ]
}

# Waits (up to 20 s) until window $1 has been painted at all (it is no longer all black). For a
# window whose text cursor blinks, which never looks the same for long.
x11_wait_drawn() {
  local shot
  shot=$(mktemp --suffix=.png)
  local end=$((SECONDS + 20))
  while [ "$SECONDS" -lt "$end" ]; do
    if x11_shot "$1" "$shot" && ! x11_all_black "$shot"; then
      rm -f "$shot"
      return 0
    fi
    sleep 0.1
  done
  rm -f "$shot"
  return 1
}

# x11_wait_painted <window> [WxH+X+Y] [before]: waits (up to 20 s) until the window (or that
# part of it) is no longer all black, differs from the picture `before` when one is given,
# and then looks the same three times in a row: what was asked of it has been painted. Not for
# a part where a text cursor blinks. Needs ImageMagick (import, compare, convert).
x11_wait_painted() {
  local wid=$1 region=${2:-} before=${3:-} shot last same=0
  shot=$(mktemp --suffix=.png) last=$(mktemp --suffix=.png)
  local end=$((SECONDS + 20))
  while [ "$SECONDS" -lt "$end" ]; do
    if x11_shot "$wid" "$shot" "$region" &&
       ! x11_all_black "$shot" &&
       { [ -z "$before" ] || ! x11_same_picture "$shot" "$before"; }; then
      if [ "$same" -gt 0 ] && x11_same_picture "$shot" "$last"; then
        same=$((same + 1))
      else
        same=1
      fi
      cp "$shot" "$last"
      if [ "$same" -ge 3 ]; then
        rm -f "$shot" "$last"
        return 0
      fi
    else
      same=0
    fi
    sleep 0.1
  done
  rm -f "$shot" "$last"
  return 1
}
