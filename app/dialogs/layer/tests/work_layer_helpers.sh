# Shared by the work page's real-window tests: the program started on an X server of its own with a
# drawing of two colours imported, and the work page's rows as they stand on the screen. Sourced after
# real_window_helpers.sh, with `own_folder` set to this folder.

# The work page's rows on the screen now, "x y" of each row's colour cell, top row first.
rows_on_screen() {
    screenshot rows
    /usr/bin/python3 "$own_folder/work_layer_rows.py" "$output/rows.xwd"
}
two_rows_shown() { [[ $(rows_on_screen | wc -l) -eq 2 ]]; }

# Starts the program on the X server started before, imports the drawing of two colours and waits for
# the work page to list both layers; `rows` then holds their rows, top first.
start_with_two_layers() {
    local drawing=$work/two-colours.dxf
    /usr/bin/python3 "$own_folder/work_layer_real_window_drawing.py" "$drawing"
    start_program_and_import "$drawing"
    wait_until "$step_timeout" "the work page to list two layers" two_rows_shown
    mapfile -t rows < <(rows_on_screen)
}

# set_layer_speed X Y SPEED: opens "Layer Parameter" by a double click on the work page's row at X Y,
# types SPEED into its speed edit and closes it with OK. Tab cannot reach the speed from the dialog's
# layer list, which takes Tab for its own rows: the edit is clicked where the dialog's layout puts it,
# right of the "Speed" label in the second row of values. Enter is the dialog's OK.
set_layer_speed() {
    local speed_edit_x=445 speed_edit_y=68  # pixels from the dialog's top left corner
    local dialog
    focus_main_window || fail "the main window cannot take the keyboard"
    xdotool mousemove "$1" "$2" click --repeat 2 --delay 80 1
    dialog=$(wait_for_window '^Layer Parameter$' "$step_timeout")
    focus "$dialog" || fail "the layer dialog cannot take the keyboard"
    xdotool mousemove --window "$dialog" "$speed_edit_x" "$speed_edit_y" click 1
    xdotool key ctrl+a
    xdotool type --delay 40 "$3"
    screenshot layer-parameter
    xdotool key Return
    wait_until "$step_timeout" "the layer dialog to close" window_gone "$dialog"
}
