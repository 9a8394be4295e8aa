#!/usr/bin/env bash
# The parameter library set aside, in a real window: on an X server of its own, with a drawing of two
# colours imported, the program folder's Param.lib is made a link to a letter of the user's. A double
# click on the work page's first row opens "Layer Parameter", and its library button the parameter
# library: a message says that the file holds no parameter set, where its content is kept and that the
# file where the link leads stays as it is. The library dialog then shows an empty list, and the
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
open_dialogs=("$dialog")
settle
screenshot layer-dialog
focus "$dialog" || fail "the layer dialog cannot take the pointer"
xdotool mousemove --window "$dialog" "$library_button_x" "$library_button_y" click 1
answer_message library-set-aside "Parameters lib holds no parameter set, so it is no parameters lib, and the library starts empty; its content is kept in: $CUTRIX_HOME/Param.lib.damaged Parameters lib is a link to a shared library, which stays as it is: nothing is saved or deleted there until it is mended. Shared library: $(realpath "$letter")"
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
