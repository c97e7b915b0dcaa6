# Shared by the end-to-end scripts (sourced, after x11.sh): loading a piece list in the viewer's
# main window with xdotool; needs ImageMagick to see the tree shown.

# The menu bar's height in pixels with the bootstrap's DejaVu fonts: the client area starts below.
piece_list_menu_height=19
# Inside the tree's frame (from 8,40 in the client area): its first rows, where a loaded piece
# list shows.
piece_list_tree_area="180x120+12+$((piece_list_menu_height + 44))"

# Loads a piece list in the main window $1 (moved to the screen's top left corner): types the
# part $2 into the chooser and presses cmdLoad($3): 0 (the hierarchy picture) loads the piece list
# with the operations of every process plan, 1 (the gear) without them. Positions in pixels at
# 96 dpi (twips / 15) in the client area, below the menu bar: chooser at 8,8 (209 x 21),
# cmdLoad(0) at 224,8 and cmdLoad(1) at 248,8 (25 x 25 each).
piece_list_load() {
  local wid=$1 part=$2 button=$3 before
  xdotool windowmove --sync "$wid" 0 0 || true
  xdotool windowfocus --sync "$wid"
  x11_wait_drawn "$wid" || x11_fail "the main window was not painted"
  xdotool mousemove --window "$wid" 60 $((piece_list_menu_height + 18)) click 1
  xdotool type --delay 50 "$part"
  before=$(mktemp --suffix=.png)
  x11_shot "$wid" "$before" "$piece_list_tree_area"
  xdotool mousemove --window "$wid" $((236 + 24 * button)) $((piece_list_menu_height + 20)) click 1
  # The tree, empty before, shows the loaded piece list.
  x11_wait_painted "$wid" "$piece_list_tree_area" "$before" ||
    x11_fail "the piece list of $part did not show"
  rm -f "$before"
}
