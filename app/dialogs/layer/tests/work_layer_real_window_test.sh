#!/usr/bin/env bash
# The work page in a real window: on an X server of its own, a drawing of two colours is imported; a
# double click on the work page's second row opens "Layer Parameter", where the speed becomes 25 and
# Enter closes it; the row shows 25.0; Down moves the first row below the second; Ctrl+S saves the
# document; the transform panel moves the drawing 10 mm along X by a relative move; Ctrl+S saves it again
# and the program closes without asking anything. Then a headless checker reads both saved documents:
# the layers swapped, the edited one at 25 mm/s, every element 10 mm further along X than before the
# move. Screenshots stay in the output folder.
#
# usage: work_layer_real_window_test.sh PROGRAM CHECKER CONTROLS HELPERS_FOLDER OUTPUT_FOLDER
#   CONTROLS prints where the main window's controls stand (MainWindowControls).
set -euo pipefail

program=$1
checker=$2
controls=$3
readonly script_folder=$4
output=$5
readonly own_folder=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=../../../shell/ui/tests/real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"
# shellcheck source=work_layer_helpers.sh
source "$own_folder/work_layer_helpers.sh"

document=$work/work-layers.lcx
before_move=$work/before-move.lcx

document_changed() { ! cmp -s "$document" "$before_move"; }

start_xvfb
# The transform panel's move page: its relative box, H field and Apply button, in pixels from the main
# window's top left corner.
read_layout "$controls"
control_place move-relative relative_box
control_place move-h h_edit
control_place move-apply apply
start_with_two_layers
read -r first_x first_y <<<"${rows[0]}"
read -r second_x second_y <<<"${rows[1]}"

# The second row's layer parameters.
set_layer_speed "$second_x" "$second_y" 25
screenshot row-at-25

# Down with the first row chosen: the list, then Up and Down in the Tab order.
focus_main_window || fail "the main window cannot take the keyboard"
xdotool mousemove "$first_x" "$first_y" click 1
xdotool key Tab Tab space
settle  # for the screenshot only: the save below waits for the program anyway
screenshot swapped

# Saved once before the move, so that the checker measures the move from where the import placed the
# drawing; the import leaves the drawing selected.
dialog=$(open_dialog '^Save As$' press_in_main_window ctrl+s)
choose_file "$dialog" "$document"
wait_until "$step_timeout" "$document to be written" file_written "$document"
cp "$document" "$before_move"

# The transform panel is the last tab: Ctrl+Tab from the work page passes the four between. Its move
# page shows first. Relative position sets both fields to 0; then H becomes 10 and Apply moves the
# selection 10 mm along X.
press_in_main_window ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab
xdotool mousemove --window "$main_window" "$relative_box_x" "$relative_box_y" click 1
xdotool mousemove --window "$main_window" "$h_edit_x" "$h_edit_y" click 1
xdotool key ctrl+a
xdotool type --delay 40 10
screenshot transform
xdotool mousemove --window "$main_window" "$apply_x" "$apply_y" click 1

# The document has its name now: Ctrl+S writes it without a dialog.
press_in_main_window ctrl+s
wait_until "$step_timeout" "$document to be written again" document_changed
screenshot moved
close_program

QT_QPA_PLATFORM=offscreen "$checker" "$before_move" "$document"
