#!/usr/bin/env bash
# The connection dialog in a real window, with the controller on a USB serial device: a folder of devices
# holds the emulator's pseudo-terminal as ttyUSB0, with a stable name in serial/by-id, as the system holds
# a controller on a USB serial adapter. The panel's connection button opens the dialog, its search finds
# the controller as COM257 and lists the device beside the number (the screenshot of the open list stays
# in OUTPUT_FOLDER), the choice is kept when the dialog closes, and Start then runs the job on that
# controller. No message box comes on the way.
#
# usage: connection_dialog_real_window_test.sh PROGRAM EMULATOR CONTROLS SHOWN_MESSAGES_PLUGIN OUTPUT_FOLDER
#   CONTROLS prints where the main window's controls stand.
set -euo pipefail

program=$1
emulator=$2
controls=$3
plugin=$4
output=$5
readonly script_folder=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

rm -f "$output"/*.png
use_usb_serial_device
kept=$work/kept
mkdir -p "$kept"
start_emulator "$emulator" --serial --serial-link "$CUTRIX_SERIAL_DIR/ttyUSB0" --keep-jobs "$kept"

drawing=$work/circle.dxf
write_circle_drawing "$drawing" 200

start_xvfb
read_layout "$controls"
control_place start start
control_place connection connection

record_shown_messages "$plugin"
start_program_and_import "$drawing"
wait_for_import_to_end

# no_message_after WHAT: once the program is idle, no message box came since the last one looked at; the
# dialog itself may still be open.
no_message_after() {
    settle
    ! new_message_shown || fail "$1 brought the message '$(sed -n "$((messages_seen + 1))p" "$shown_messages")'"
}

# The dialog opens with the USB choice checked; Tab leads to its port list, then to the port search.
click_until_a_window_shows "$connection_x" "$connection_y"
dialog=$(window_beside_main)
open_dialogs+=("$dialog")
settle
screenshot connection-dialog-opened
focus "$dialog" || fail "the connection dialog cannot take the keyboard"
xdotool key Tab Tab space
# The search's box comes and goes; once the program is idle, the dialog alone is beside the main window.
only_the_dialog() { [[ -z $(window_beside_main) ]]; }
settle
wait_until "$step_timeout" "the search to end" only_the_dialog
no_message_after "The search"

# Back on the port list, opened: its items show on the screen.
focus "$dialog" || fail "the connection dialog cannot take the keyboard"
xdotool key shift+Tab alt+Down
wait_until "$step_timeout" "the port list to open" box_beside_main_shown
settle
screenshot connection-dialog-ports
xdotool key Down Return
settle
screenshot connection-dialog-chosen
focus "$dialog" || fail "the connection dialog cannot take the keyboard"
xdotool key Escape
wait_until "$step_timeout" "the connection dialog to close" window_gone "$dialog"
open_dialogs=()
settle
screenshot panel-on-com257
no_message_after "The choice of COM257"

click_until_a_window_shows "$start_x" "$start_y"
wait_until "$window_timeout" "the machine to run the job" file_written "$kept/job-1.zint"
wait_until "$window_timeout" "Start to end" only_main_window
expect_no_message "Start on COM257"
# The program is left running: the exit at the end of the script ends it with the X server, since Exit
# would only stop at the question about saving the imported drawing.
