#!/usr/bin/env bash
# The work page in a real window: on an X server of its own, a drawing of two colours is imported; a
# double click on the work page's second row opens "Layer Parameter", where the speed becomes 25 and
# Enter closes it; the row shows 25.0; Down moves the first row below the second; Ctrl+S saves the
# document and the program closes without asking anything. Then a headless checker reads the document:
# the layers swapped, the edited one at 25 mm/s. Screenshots stay in the output folder.
#
# usage: work_layer_real_window_test.sh PROGRAM CHECKER HELPERS_FOLDER OUTPUT_FOLDER
set -euo pipefail

program=$1
checker=$2
readonly script_folder=$3
output=$4
readonly own_folder=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=../../../shell/ui/tests/real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

drawing=$work/two-colours.dxf
document=$work/work-layers.lcx
/usr/bin/python3 "$own_folder/work_layer_real_window_drawing.py" "$drawing"

# The work page's rows on the screen now, "x y" of each row's colour cell, top row first.
rows_on_screen() {
    screenshot rows
    /usr/bin/python3 "$own_folder/work_layer_rows.py" "$output/rows.xwd"
}
two_rows_shown() { [[ $(rows_on_screen | wc -l) -eq 2 ]]; }

start_xvfb
: >"$output/program.log"
start_program '\[.*\]$'
press_in_main_window ctrl+i
dialog=$(wait_for_window '.' "$step_timeout")
choose_file "$dialog" "$drawing"
wait_until "$step_timeout" "the work page to list two layers" two_rows_shown
mapfile -t rows < <(rows_on_screen)
read -r first_x first_y <<<"${rows[0]}"
read -r second_x second_y <<<"${rows[1]}"

# The second row's layer parameters. Tab cannot reach the speed from the dialog's layer list, which
# takes Tab for its own rows: the speed edit is clicked where the dialog's layout puts it, right of the
# "Speed" label in the second row of values. Enter is the dialog's OK.
readonly speed_edit_x=445 speed_edit_y=68  # pixels from the dialog's top left corner
focus_main_window || fail "the main window cannot take the keyboard"
xdotool mousemove "$second_x" "$second_y" click --repeat 2 --delay 80 1
dialog=$(wait_for_window '^Layer Parameter$' "$step_timeout")
focus "$dialog" || fail "the layer dialog cannot take the keyboard"
xdotool mousemove --window "$dialog" "$speed_edit_x" "$speed_edit_y" click 1
xdotool key ctrl+a
xdotool type --delay 40 25
screenshot layer-parameter
xdotool key Return
wait_until "$step_timeout" "the layer dialog to close" window_gone "$dialog"
screenshot row-at-25

# Down with the first row chosen: the list, then Up and Down in the Tab order.
focus_main_window || fail "the main window cannot take the keyboard"
xdotool mousemove "$first_x" "$first_y" click 1
xdotool key Tab Tab space
sleep 1  # for the screenshot only: the save below waits for the program anyway
# The Tab and the transform steps of the panel's other pages would go here, before the drawing is saved.
screenshot swapped

dialog=$(open_dialog '^Save As$' press_in_main_window ctrl+s)
choose_file "$dialog" "$document"
wait_until "$step_timeout" "$document to be written" file_written "$document"
close_program

QT_QPA_PLATFORM=offscreen "$checker" "$document"
