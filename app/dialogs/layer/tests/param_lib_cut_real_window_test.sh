#!/usr/bin/env bash
# A parameter library cut short, in a real window: on an X server of its own, with a drawing of two
# colours imported, the program folder's Param.lib holds one whole cut set and a second set that the file
# stops inside (in the middle of a power's value), as a copy stopped on its way leaves it. A double click
# on the work page's first row opens "Layer Parameter", and its library button the parameter library: a
# message names the set the cut went through and where the file as it was is kept, the library lists the
# whole set, which loads into the layer. Screenshots stay in the output folder.
#
# usage: param_lib_cut_real_window_test.sh PROGRAM SHOWN_MESSAGES_PLUGIN HELPERS_FOLDER SET_FILE OUTPUT_FOLDER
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
# "Advance..." (as in the library's other real-window tests); the set's row is the list's first, below
# the label above the list.
readonly library_button_x=510 library_button_y=548  # pixels from the dialog's top left corner
readonly first_set_x=60 first_set_y=40               # pixels from the library dialog's top left corner

start_xvfb
record_shown_messages "$plugin"
start_with_two_layers
read -r first_x first_y <<<"${rows[0]}"

{
    cat "$set_file"
    sed 's/^\[Acrylic 3mm\]\r$/[Plywood 6mm]\r/' "$set_file" | head -n 7
    printf 'COM_Pmax1=65.'
} >"$CUTRIX_HOME/Param.lib"
cp "$CUTRIX_HOME/Param.lib" "$work/Param.lib.before"

focus_main_window || fail "the main window cannot take the keyboard"
xdotool mousemove "$first_x" "$first_y" click --repeat 2 --delay 80 1
dialog=$(wait_for_window '^Layer Parameter$' "$step_timeout")
open_dialogs=("$dialog")
settle
focus "$dialog" || fail "the layer dialog cannot take the pointer"
xdotool mousemove --window "$dialog" "$library_button_x" "$library_button_y" click 1
answer_message library-cut-short "Parameters lib stops inside its set \"Plywood 6mm\": the file was cut short there. That set is left out, so that it is never loaded with 0 in place of what the cut took; every set before it is whole and listed, and the next save writes the library without it. The file as it was is kept in: $CUTRIX_HOME/Param.lib.damaged"
library=$(wait_for_window '^Load parameters from library$' "$step_timeout")
open_dialogs+=("$library")
settle
focus "$library" || fail "the library dialog cannot take the pointer"
xdotool mousemove --window "$library" "$first_set_x" "$first_set_y" click 1
settle
screenshot library-whole-set-chosen
xdotool key Return
wait_until "$step_timeout" "the library dialog to close once the set loaded" window_gone "$library"
settle
screenshot layer-after-load
! new_message_shown || fail "loading the whole set brought the message '$(sed -n "$((messages_seen + 1))p" "$shown_messages")'"
focus "$dialog" || fail "the layer dialog cannot take the keyboard"
xdotool key Escape
wait_until "$step_timeout" "the layer dialog to close" window_gone "$dialog"

cmp -s "$CUTRIX_HOME/Param.lib.damaged" "$work/Param.lib.before" || fail "the file as it was is not kept"
cmp -s "$CUTRIX_HOME/Param.lib" "$work/Param.lib.before" || fail "the library changed without a save"
# The program is left running: the exit at the end of the script ends it with the X server, since Exit
# would only stop at the question about saving the imported drawing.
