#!/usr/bin/env bash
# End-to-end: six loads in a row typed into the part chooser (the part ID, then Enter), as a user
# does, each compared on the screen with what the viewer must show for that part; then the
# window made as small as it goes, where the tree must end inside the client area; on the bare X
# server and under a window manager (whose frame and caption count into the smallest size).
#   successive_loads.sh <bin folder> <fixture.sql> <artefact folder>
#
# What a part must look like is taken on the same server from a viewer started for it alone
# (its first load): the window's picture below the chooser row (tree, details, resources), once
# it shows the loaded tree (its first row selected in a colour, not greyed). The one window then
# loads P1, L1, L2, P1, L2, L1 (no two alike in a row), typing into whatever has the focus: the
# chooser at start and again after every load; after each load its picture must become that
# part's within a deadline. Nothing waits for a number of seconds: each state is polled for.
set -euo pipefail

bin=$1
fixture=$2
artefacts=$3
mkdir -p "$artefacts"

here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/x11.sh"
. "$here/../support/piece_list.sh"
x11_require Xvfb xdotool import convert compare openbox

x11_begin
x11_install_viewer "$bin" "$work/app"
"$bin/jetwrite" --jet3 "$fixture" "$work/app/qedo.mdb"

# The client area starts below the menu bar; the chooser row ends 36 pixels below its top.
top=$((piece_list_menu_height + 36))
# A band across the tree's first row (the tree from 8,40 in the client area, its rows 17 pixels
# high): mostly the selection's colour once a part is shown, white or grey before and while a
# load holds the tree.
row_band="260x10+0+7"
deadline=200  # polls of 0.1 s and more each: at least 20 s

# The picture of window $1 below the chooser row into $2; false while it cannot be read.
picture() {
  import -window "$1" "$2.full.png" 2>/dev/null &&
    convert "$2.full.png" -chop "0x$top" +repage "$2" 2>/dev/null
}

# Whether picture $1 shows a loaded tree: a third or more of its first row in a colour (not
# white or grey).
shows_loaded_tree() {
  local coloured
  coloured=$(convert "$1" -crop "$row_band" +repage -colorspace HSL -channel G -separate \
    +channel -threshold 35% -format '%[fx:int(100*mean)]' info: 2>/dev/null) || return 1
  [ "$coloured" -ge 33 ]
}

same_picture() {
  compare -metric AE "$1" "$2" null: 2>/dev/null
}

# Starts a viewer with a settings folder of its own (so that every window opens at the same
# size) and gives its window the focus: app_pid and wid name them.
start_viewer() {
  mkdir -p "$work/config-$1"
  XDG_CONFIG_HOME="$work/config-$1" "$work/app/vantorel" >"$work/$1.log" 2>&1 &
  app_pid=$!
  wid=$(x11_wait_window '^Vantorel$') || x11_fail "no window appeared: $(cat "$work/$1.log")"
  xdotool windowfocus --sync "$wid"
  # The pointer stays off the window: nothing under it is drawn as hovered.
  xdotool mousemove 1200 1000
}

stop_viewer() {
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

# Types part $1 and Enter into the focus, replacing the text there.
type_part() {
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Return
}

# What part $1 must look like, into $work/$mode-expected-$1.png.
expect_part() {
  local part=$1 shot="$work/$mode-expected-$1.png" _
  start_viewer "$mode-$part"
  type_part "$part"
  for _ in $(seq $deadline); do
    if picture "$wid" "$shot" && shows_loaded_tree "$shot"; then
      stop_viewer
      return 0
    fi
    sleep 0.1
  done
  cp "$shot.full.png" "$artefacts/e2e-successive-$mode-expected-$part.png" 2>/dev/null || true
  x11_fail "$mode: a viewer started for $part did not show its tree: $(cat "$work/$mode-$part.log")"
}

run_loads() {
  local part load=0 shot _ shown
  for part in P1 L1 L2; do
    expect_part "$part"
  done
  start_viewer "$mode-loads"
  for part in P1 L1 L2 P1 L2 L1; do
    load=$((load + 1))
    type_part "$part"
    shot="$work/$mode-load-$load.png"
    shown=0
    for _ in $(seq $deadline); do
      if picture "$wid" "$shot" && same_picture "$shot" "$work/$mode-expected-$part.png"; then
        shown=1
        break
      fi
      sleep 0.1
    done
    if [ "$shown" != 1 ]; then
      cp "$shot.full.png" "$artefacts/e2e-successive-$mode-load-$load.png" 2>/dev/null || true
      cp "$work/$mode-expected-$part.png" "$artefacts/e2e-successive-$mode-expected-$part.png"
      x11_fail "$mode: load $load ($part): the screen does not show $part's tree (kept in $artefacts)"
    fi
    kill -0 "$app_pid" 2>/dev/null || x11_fail "$mode: the viewer ended: $(cat "$work/$mode-loads.log")"
  done
  cp "$shot.full.png" "$artefacts/e2e-successive-$mode.png"
  echo "$mode: six loads shown"
  smallest_size
  stop_viewer
}

window_height() {
  xdotool getwindowgeometry --shell "$wid" | sed -n 's/^HEIGHT=//p'
}

# The window asked to become tiny keeps its smallest size, and the tree's bottom edge (frame and
# all) lies inside the client area: the client area's last row below the tree shows the
# window's own background, as its bottom right corner does.
smallest_size() {
  local height=0 _ full="$work/$mode-smallest.png" below=none corner=
  # From a larger size first, so that the smallest one is seen to be reached.
  xdotool windowsize "$wid" 700 500
  for _ in $(seq $deadline); do
    height=$(window_height)
    [ "$height" -ge 450 ] && break
    sleep 0.1
  done
  [ "$height" -ge 450 ] || x11_fail "$mode: the window did not grow (height $height)"
  xdotool windowsize "$wid" 100 100
  for _ in $(seq $deadline); do
    height=$(window_height)
    if [ "$height" -gt 100 ] && [ "$height" -lt 450 ] &&
      import -window "$wid" "$full" 2>/dev/null; then
      below=$(convert "$full" -gravity SouthWest -crop "1x1+100+0" -format '%[pixel:p{0,0}]' info:)
      corner=$(convert "$full" -gravity SouthEast -crop "1x1+0+0" -format '%[pixel:p{0,0}]' info:)
      [ "$below" = "$corner" ] && break
    fi
    sleep 0.1
  done
  if [ "$below" != "$corner" ]; then
    cp "$full" "$artefacts/e2e-smallest-$mode.png" 2>/dev/null || true
    x11_fail "$mode: at the smallest size (client height $height) the tree runs past the client area"
  fi
  echo "$mode: at the smallest size ($height pixels high inside) the tree fits"
}

for mode in bare wm; do
  x11_start "$work"
  [ "$mode" = wm ] && x11_start_wm "$work"
  run_loads
  x11_stop
done
echo "PASS (six successive loads shown on the bare server and under a window manager)"
