#!/usr/bin/env bash
# The parameter library set aside, in a real window: on an X server of its own, with a drawing of two
# colours imported, the program folder's Param.lib is made a link to a letter of the user's. A double
# click on the work page's first row opens "Layer Parameter", and its library button the parameter
# library: a message says that the file holds no parameter set, where its content is kept and that the
# next save writes a library where the link leads. The library dialog then shows an empty list, and the
# letter, its copy and the link are as the message says. Screenshots stay in the output folder.
#
# usage: param_lib_real_window_test.sh PROGRAM SHOWN_MESSAGES_PLUGIN HELPERS_FOLDER OUTPUT_FOLDER
set -euo pipefail

program=$1
plugin=$2
readonly script_folder=$3
output=$4
readonly own_folder=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=../../../shell/ui/tests/real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"
# shellcheck source=work_layer_helpers.sh
source "$own_folder/work_layer_helpers.sh"

# The library button is clicked where the layer dialog's layout puts it, below the mode's page, right of
# "Advance..." (as the speed edit in the layer dialog's real-window test).
readonly library_button_x=510 library_button_y=548  # pixels from the dialog's top left corner

# The program's message box: a visible window of it other than the main window and the layer dialog.
message_box() {
    xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$main_window" |
        grep -vx "$dialog" | head -n 1 || true
}
message_box_shown() { [[ -n $(message_box) ]]; }

# Waits for the message box over the layer dialog, fails unless it says TEXT, takes a screenshot of the
# name once it is on the screen and closes it with Enter.
answer_message_over_dialog() {
    local name=$1 expected=$2 shown box
    wait_until "$step_timeout" "a message saying '$expected'" new_message_shown
    messages_seen=$((messages_seen + 1))
    shown=$(sed -n "${messages_seen}p" "$shown_messages")
    [[ $shown == "$expected" ]] || fail "the message '$shown' came where one saying '$expected' was awaited"
    wait_until "$step_timeout" "the message box to show" message_box_shown
    box=$(message_box)
    settle  # painted before the screenshot
    screenshot "$name"
    focus "$box" || fail "the message box cannot take the keyboard"
    xdotool key Return
    wait_until "$step_timeout" "the message box to close" window_gone "$box"
}

start_xvfb
record_shown_messages "$plugin"
start_with_two_layers
read -r first_x first_y <<<"${rows[0]}"

letter=$work/letter.txt
printf 'Dear committee,\n\nthe samples are on their way.\n\n' >"$letter"
cp "$letter" "$work/letter-before.txt"
ln -s "$letter" "$CUTRIX_HOME/Param.lib"

focus_main_window || fail "the main window cannot take the keyboard"
xdotool mousemove "$first_x" "$first_y" click --repeat 2 --delay 80 1
dialog=$(wait_for_window '^Layer Parameter$' "$step_timeout")
settle
screenshot layer-dialog
focus "$dialog" || fail "the layer dialog cannot take the pointer"
xdotool mousemove --window "$dialog" "$library_button_x" "$library_button_y" click 1
answer_message_over_dialog library-set-aside "Parameters lib holds no parameter set, so it is no parameters lib, and the library starts empty; its content is kept in: $CUTRIX_HOME/Param.lib.damaged Parameters lib is a link: the next save writes a new parameters lib where it leads, over: $(realpath "$letter")"
library=$(wait_for_window '^Load parameters from library$' "$step_timeout")
settle
screenshot library-dialog
focus "$library" || fail "the library dialog cannot take the keyboard"
xdotool key Escape
wait_until "$step_timeout" "the library dialog to close" window_gone "$library"
focus "$dialog" || fail "the layer dialog cannot take the keyboard"
xdotool key Escape
wait_until "$step_timeout" "the layer dialog to close" window_gone "$dialog"

[[ -L $CUTRIX_HOME/Param.lib ]] || fail "the link Param.lib was replaced"
cmp -s "$letter" "$work/letter-before.txt" || fail "the letter changed"
cmp -s "$CUTRIX_HOME/Param.lib.damaged" "$letter" || fail "the letter's copy is not beside the link"
# The program is left running: the exit at the end of the script ends it with the X server, since Exit
# would only stop at the question about saving the imported drawing.
