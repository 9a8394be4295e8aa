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
