#!/usr/bin/env bash
# A parameter set refused at loading, in a real window: on an X server of its own, with a drawing of two
# colours imported, the program folder's Param.lib holds one cut set whose speed a text editor wrote with
# a decimal comma ("12,5"). A double click on the work page's first row opens "Layer Parameter", and its
# library button the parameter library; the set is chosen and Load pressed: a message names the set, the
# key and its text, and the library dialog stays open, the set still listed. Screenshots stay in the
# output folder.
#
# usage: param_lib_refused_real_window_test.sh PROGRAM SHOWN_MESSAGES_PLUGIN HELPERS_FOLDER SET_FILE OUTPUT_FOLDER
set -euo pipefail

program=$1
plugin=$2
readonly script_folder=$3
readonly set_file=$4
output=$5
readonly own_folder=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=../../../shell/ui/tests/real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"
# shellcheck source=work_layer_helpers.sh
source "$own_folder/work_layer_helpers.sh"

# The library button is clicked where the layer dialog's layout puts it, below the mode's page, right of
# "Advance..." (as in the library's other real-window test); the set's row is the list's first, below
# the label above the list.
readonly library_button_x=510 library_button_y=548  # pixels from the dialog's top left corner
readonly first_set_x=60 first_set_y=40               # pixels from the library dialog's top left corner

start_xvfb
record_shown_messages "$plugin"
start_with_two_layers
read -r first_x first_y <<<"${rows[0]}"

sed 's/^COM_Speed=12.500000\r$/COM_Speed=12,5\r/' "$set_file" >"$CUTRIX_HOME/Param.lib"
grep -q 'COM_Speed=12,5' "$CUTRIX_HOME/Param.lib" || fail "the set's speed was not rewritten"
cp "$CUTRIX_HOME/Param.lib" "$work/Param.lib.before"

focus_main_window || fail "the main window cannot take the keyboard"
xdotool mousemove "$first_x" "$first_y" click --repeat 2 --delay 80 1
dialog=$(wait_for_window '^Layer Parameter$' "$step_timeout")
open_dialogs=("$dialog")
settle
focus "$dialog" || fail "the layer dialog cannot take the pointer"
xdotool mousemove --window "$dialog" "$library_button_x" "$library_button_y" click 1
library=$(wait_for_window '^Load parameters from library$' "$step_timeout")
open_dialogs+=("$library")
settle
focus "$library" || fail "the library dialog cannot take the pointer"
xdotool mousemove --window "$library" "$first_set_x" "$first_set_y" click 1
settle
screenshot library-set-chosen
xdotool key Return
answer_message set-refused 'The parameter set "Acrylic 3mm" was not loaded: its value of COM_Speed cannot be read ("12,5"). The layer keeps its parameters; correct the value in the parameters lib, or save the set anew from a layer.'
! window_gone "$library" || fail "the library dialog closed after the set was refused"
settle
screenshot library-after-refusal
focus "$library" || fail "the library dialog cannot take the keyboard"
xdotool key Escape
wait_until "$step_timeout" "the library dialog to close" window_gone "$library"
focus "$dialog" || fail "the layer dialog cannot take the keyboard"
xdotool key Escape
wait_until "$step_timeout" "the layer dialog to close" window_gone "$dialog"

cmp -s "$CUTRIX_HOME/Param.lib" "$work/Param.lib.before" || fail "the library file changed"
# The program is left running: the exit at the end of the script ends it with the X server, since Exit
# would only stop at the question about saving the imported drawing.
