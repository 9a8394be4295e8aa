#!/usr/bin/env bash
# A save into the shop's shared parameter library while another computer's save holds its lock, in a real
# window: on an X server of its own, with a drawing of two colours imported, Param.lib links to a shared
# library whose lock names the computer "cutter-2". Save as in the library dialog, the name dialog
# accepted: a box names that computer and offers Cancel while the library dialog behind it still paints;
# Escape cancels the wait, no message follows, the library dialog stays open with the list as it was, and
# the shared library and the other computer's lock stay as they were, with nothing left of the save in the
# program folder for the next start to tell. Screenshots stay in the output folder.
#
# usage: param_lib_lock_wait_real_window_test.sh PROGRAM SHOWN_MESSAGES_PLUGIN HELPERS_FOLDER SET_FILE OUTPUT_FOLDER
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

# The library button is clicked where the layer dialog's layout puts it (as in the library's other
# real-window tests); Save as where the library dialog's layout puts it, below its summary box.
readonly library_button_x=510 library_button_y=548  # pixels from the dialog's top left corner
readonly save_as_x=335 save_as_y=238                 # pixels from the library dialog's top left corner

start_xvfb
record_shown_messages "$plugin"
start_with_two_layers
read -r first_x first_y <<<"${rows[0]}"

shop=$work/shop
mkdir -p "$shop"
cp "$set_file" "$shop/materials.lib"
ln -s "$shop/materials.lib" "$CUTRIX_HOME/Param.lib"
printf 'computer=cutter-2\nmachine=5f3e\nprocess=4242\n' >"$shop/materials.lib.lock"
cp "$shop/materials.lib" "$work/materials.lib.before"
cp "$shop/materials.lib.lock" "$work/materials.lib.lock.before"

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
screenshot library-dialog
focus "$library" || fail "the library dialog cannot take the pointer"
xdotool mousemove --window "$library" "$save_as_x" "$save_as_y" click 1
naming=$(wait_for_window '^Add parameter$' "$step_timeout")
settle
focus "$naming" || fail "the name dialog cannot take the keyboard"
xdotool key Return
box=$(wait_for_window '^Shared parameters lib$' "$step_timeout")
wait_until "$step_timeout" "the box to name the computer that holds the lock" \
    box_said "Another computer (cutter-2) is saving into the shared parameters lib"
settle
screenshot lock-wait-box
focus "$box" || fail "the box cannot take the keyboard"
xdotool key Escape
wait_until "$step_timeout" "the box to close" window_gone "$box"
settle
! new_message_shown || fail "Cancel brought the message '$(sed -n "$((messages_seen + 1))p" "$shown_messages")'"
! box_beside_main_shown || fail "Cancel left a window beside the dialogs: $(list_windows)"
! window_gone "$library" || fail "the library dialog closed after Cancel"
screenshot library-after-cancel
focus "$library" || fail "the library dialog cannot take the keyboard"
xdotool key Escape
wait_until "$step_timeout" "the library dialog to close" window_gone "$library"
focus "$dialog" || fail "the layer dialog cannot take the keyboard"
xdotool key Escape
wait_until "$step_timeout" "the layer dialog to close" window_gone "$dialog"

cmp -s "$shop/materials.lib" "$work/materials.lib.before" || fail "the shared library changed"
cmp -s "$shop/materials.lib.lock" "$work/materials.lib.lock.before" || fail "the other computer's lock changed"
[[ -L $CUTRIX_HOME/Param.lib ]] || fail "the link Param.lib was replaced"
for left in Param.lib.saving Param.lib.damaged DamagedFiles.txt; do
    [[ ! -e $CUTRIX_HOME/$left ]] || fail "the cancelled save left $left in the program folder"
done
# The program is left running: the exit at the end of the script ends it with the X server, since Exit
# would only stop at the question about saving the imported drawing.
