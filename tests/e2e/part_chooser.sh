#!/usr/bin/env bash
# End-to-end: the part chooser as a real X server (Xvfb) paints it: its list opened from the
# keyboard (Alt+Down) shows the three parts of the fixture whose plans have lines (P1, L1, L2,
# one row of text each), and its second entry picked with the keys and loaded shows L1's tree
# (L1, L2 and L1 again as the loop closes: three rows, where P1's without operations has two).
# Screenshots go to the artefacts folder.
#   part_chooser.sh BIN_DIR FIXTURE.sql ARTEFACTS_DIR
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/support/x11.sh"
. "$here/support/piece_list.sh"
x11_screen_test "$@"

# The rows of text in the picture $1: runs of pixel rows holding dark pixels.
text_rows() {
  convert "$1" -colorspace gray -threshold 50% -negate -scale "1x$(identify -format %h "$1")!" \
    txt:- | awk 'NR > 1 { dark = ($0 !~ /#000000/) } dark && !was { n++ } { was = dark } END { print n + 0 }'
}
first_row="240x18+0+0"
third_row="240x18+0+36"

# The states waited for, each read from a picture taken as $1: P1's tree (two rows, no third);
# the picked part's, L1's (a third row as its loop closes); the chooser's list opened beside
# the windows there were before it (printed).
p1_tree() {
  x11_shot "$wid" "$1" "$piece_list_tree_area" &&
    [ "$(x11_dark_pixels "$1" "$first_row")" -gt 50 ] &&
    [ "$(x11_dark_pixels "$1" "$third_row")" -eq 0 ]
}
l1_tree() {
  x11_shot "$wid" "$1" "$piece_list_tree_area" &&
    [ "$(x11_dark_pixels "$1" "$third_row")" -gt 50 ]
}
list_opened() {
  local popup
  popup=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --class vantorel 2>/dev/null | sort) | head -n1)
  [ -n "$popup" ] && echo "$popup"
}

x11_start "$work"
x11_viewer_on_fixture "$bin" "$fixture"
x11_run_viewer
piece_list_load "$wid" P1 1
xdotool windowfocus --sync "$wid"
x11_wait_until 20 p1_tree "$work/p1.png" || x11_fail "P1's tree was not painted with its two rows"

# The chooser's list, opened from the keyboard in the chooser.
xdotool mousemove --window "$wid" 60 $((piece_list_menu_height + 18)) click 1
before=$(xdotool search --onlyvisible --class vantorel 2>/dev/null | sort)
xdotool key alt+Down
popup=$(x11_wait_until 20 list_opened) || x11_fail "the chooser's list did not open"
x11_wait_painted "$popup" || x11_fail "the chooser's list was not painted"
x11_shot "$popup" "$work/list.png"
cp "$work/list.png" "$artefacts/e2e-part-chooser-list.png"
rows=$(text_rows "$work/list.png")
[ "$rows" -eq 3 ] || x11_fail "the chooser's list shows $rows rows of text, not the 3 parts"

# The second entry, L1, picked with the keys and loaded.
xdotool key Home Down Return
x11_wait_gone "$popup" || x11_fail "the chooser's list did not close"
xdotool mousemove --window "$wid" $((236 + 24)) $((piece_list_menu_height + 20)) click 1
x11_wait_until 20 l1_tree "$work/picked.png" ||
  x11_fail "the picked part's tree did not show as L1's (with a third row)"
cp "$work/picked.png" "$artefacts/e2e-part-chooser-picked.png"

kill -0 "$app_pid" 2>/dev/null || x11_fail "the viewer ended: $(cat "$work/app.log")"
echo "PASS"
