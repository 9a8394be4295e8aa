#!/usr/bin/env bash
# The layer dialog's refusals in a real window: on an X server of its own, a drawing of two colours is
# imported; a double click on the work page's first row opens "Layer Parameter"; "abc" typed as the
# speed and Enter bring a message box while the dialog stays open; Enter closes the box; 99999 typed
# over the speed and Enter bring another; Escape then cancels the dialog. The document is saved and the
# program closes. A headless checker reads the saved document: neither entry reached a layer.
# Screenshots stay in the output folder.
#
# usage: layer_entry_real_window_test.sh PROGRAM CHECKER HELPERS_FOLDER OUTPUT_FOLDER
set -euo pipefail

program=$1
checker=$2
readonly script_folder=$3
output=$4
readonly own_folder=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=../../../shell/ui/tests/real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"
# shellcheck source=work_layer_helpers.sh
source "$own_folder/work_layer_helpers.sh"

document=$work/refused-entries.lcx

# A window of the program other than the main window and the layer dialog: the message box.
message_box() {
    xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$main_window" |
        grep -vx "$dialog" | head -n 1 || true
}
message_box_shown() { [[ -n $(message_box) ]]; }

# The speed edit is clicked where the dialog's layout puts it, right of the "Speed" label in the second
# row of values (as in the work page's real-window test); Enter is the dialog's OK.
readonly speed_edit_x=445 speed_edit_y=68  # pixels from the dialog's top left corner
refused_speed() {
    local typed=$1 box
    focus "$dialog" || fail "the layer dialog cannot take the keyboard"
    xdotool mousemove --window "$dialog" "$speed_edit_x" "$speed_edit_y" click 1
    xdotool key ctrl+a
    xdotool type --delay 40 "$typed"
    xdotool key Return
    wait_until "$step_timeout" "a message box refusing $typed" message_box_shown
    box=$(message_box)
    screenshot "refused-$typed"
    focus "$box" || fail "the message box cannot take the keyboard"
    xdotool key Return
    wait_until "$step_timeout" "the message box to close" window_gone "$box"
    window_gone "$dialog" && fail "the layer dialog closed on $typed"
    return 0
}

start_xvfb
start_with_two_layers
read -r first_x first_y <<<"${rows[0]}"

focus_main_window || fail "the main window cannot take the keyboard"
xdotool mousemove "$first_x" "$first_y" click --repeat 2 --delay 80 1
dialog=$(wait_for_window '^Layer Parameter$' "$step_timeout")
refused_speed abc
refused_speed 99999
focus "$dialog" || fail "the layer dialog cannot take the keyboard"
xdotool key Escape
wait_until "$step_timeout" "the layer dialog to close" window_gone "$dialog"

dialog=$(open_dialog '^Save As$' press_in_main_window ctrl+s)
choose_file "$dialog" "$document"
wait_until "$step_timeout" "$document to be written" file_written "$document"
close_program

QT_QPA_PLATFORM=offscreen "$checker" "$document"
