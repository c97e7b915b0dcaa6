#!/usr/bin/env bash
# End-to-end: the tree's views as a real X server (Xvfb) paints them, driven from the keyboard:
# load L1 (L1 uses L2, which uses L1 again) and see View > Expand to Level 1 close the tree to
# its first level and level 9 open it again as loaded; then turn on View > Columns > its first
# figure and see the tree painted with it, and off again as before. Screenshots go to the
# artefacts folder.
#   tree_views.sh BIN_DIR FIXTURE.sql ARTEFACTS_DIR
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/support/x11.sh"
. "$here/support/piece_list.sh"
x11_screen_test "$@"

# The tree's first rows and the room right of them, where a figure column shows.
area="400x120+12+$((piece_list_menu_height + 44))"

# Opens the View menu and types the keys given, as a user does from the keyboard.
view_menu() {
  xdotool windowfocus --sync "$wid"
  menus_before=$(x11_count_windows vantorel)
  xdotool key alt+v
  x11_wait_more_windows vantorel "$menus_before" || x11_fail "the View menu did not open"
  xdotool key "$@"
}

# The first and the third row of the tree (L1 again below L2, as the loop closes) and, right of
# the texts, where the figure column's numbers stand.
first_row="240x18+0+0"
third_row="240x18+0+36"
figures="40x40+200+16"

# The states the tree is waited for, each read from a picture of it taken as $1: the menus
# closed and the tree painted as meant (a picture taken while the viewer was still repainting
# after the menu does not count, however long it stays).
menus_closed() { [ "$(x11_count_windows vantorel)" -le "$menus_before" ]; }
tree_as_loaded() { menus_closed && x11_shot "$wid" "$1" "$area" && x11_same_picture "$1" "$loaded"; }
tree_at_level1() {
  menus_closed && x11_shot "$wid" "$1" "$area" &&
    [ "$(x11_dark_pixels "$1" "$first_row")" -gt 50 ] &&
    [ "$(x11_dark_pixels "$1" "$third_row")" -eq 0 ]
}
tree_with_column() {
  menus_closed && x11_shot "$wid" "$1" "$area" &&
    [ "$(x11_dark_pixels "$1" "$first_row")" -gt 50 ] &&
    [ "$(x11_dark_pixels "$1" "$figures")" -gt 5 ]
}

# Waits until the tree is in state $1 (one of the above), kept as $2 (and in the artefacts).
reaches() {
  x11_wait_until 20 "$1" "$2" || x11_fail "$3"
  cp "$2" "$artefacts/e2e-tree-views-$(basename "$2")"
}

x11_start "$work"
x11_viewer_on_fixture "$bin" "$fixture"
x11_run_viewer
piece_list_load "$wid" L1 1

xdotool windowfocus --sync "$wid"
x11_wait_painted "$wid" "$area" || x11_fail "the tree was not painted"
loaded="$work/loaded.png"
x11_shot "$wid" "$loaded" "$area"
cp "$loaded" "$artefacts/e2e-tree-views-loaded.png"

[ "$(x11_dark_pixels "$loaded" "$first_row")" -gt 50 ] || x11_fail "the loaded tree shows no first row"
[ "$(x11_dark_pixels "$loaded" "$third_row")" -gt 50 ] || x11_fail "the loaded tree shows no third row"
[ "$(x11_dark_pixels "$loaded" "$figures")" -eq 0 ] || x11_fail "numbers beside the tree before a column"

view_menu l 1
reaches tree_at_level1 "$work/level1.png" "Expand to Level 1 did not close the tree to its first row"
view_menu l 9
reaches tree_as_loaded "$work/level9.png" "Expand to Level 9 does not show the tree as loaded"

view_menu m Return
reaches tree_with_column "$work/column.png" "the column shows no quantities beside the tree"
view_menu m Return
reaches tree_as_loaded "$work/again.png" "the tree does not look as before the column"

kill -0 "$app_pid" 2>/dev/null || x11_fail "the viewer ended: $(cat "$work/app.log")"
echo "PASS"
