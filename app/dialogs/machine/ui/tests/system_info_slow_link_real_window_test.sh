#!/usr/bin/env bash
# System information's Read in a real window against the controller emulator holding every answer a
# second: the read of nine answers waits behind a box that says what it waits for and has Stop (the
# test plugin records its words and picture), the window says nothing once the read has ended, and a
# second Read stopped with Escape while it waits ends at once without a word. Screenshots of the box and
# of the page stay in the output folder.
#
# usage: system_info_slow_link_real_window_test.sh PROGRAM EMULATOR CHECKER SHOWN_MESSAGES_PLUGIN
#                                                  OUTPUT_FOLDER HELPERS_FOLDER
#   CHECKER writes the program folder's settings with the controller at 127.0.0.1
#   (StartJobRealWindowCheck --connect-loopback).
set -euo pipefail

program=$1
emulator=$2
checker=$3
plugin=$4
output=$5
readonly script_folder=$6

# shellcheck source=../../../../shell/ui/tests/real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

readonly settings_title='^(Setting|设置)$'
readonly reading='Reading the system information'
# Places in the settings dialog, from its top left corner: the System Info tab, and the page's Read
# button below the access code's row.
readonly tab_x=181 tab_y=24
readonly read_x=430 read_y=356

# Config is the fourth menu: Alt+S opens it, and System Setting is its first item.
run_system_setting() {
    focus_main_window || return 0
    xdotool key Escape
    xdotool key alt+s
    wait_until_quietly "$retry_after" has_untitled_window || return 0  # the caller tries again
    xdotool key Return
}

box_gone() { ! box_beside_main_shown; }
dialog_gone() { window_gone "$dialog"; }
# no_message_beside_dialog WHAT: as expect_no_message, while the settings dialog stays open.
no_message_beside_dialog() {
    settle
    ! new_message_shown || fail "$1 brought the message '$(sed -n "$((messages_seen + 1))p" "$shown_messages")'"
    box_gone || fail "$1 left a window beside the settings dialog: $(list_windows)"
}

# Presses Read until the read's box shows; prints the box.
press_read() {
    local attempt
    for ((attempt = 1; attempt <= retries; ++attempt)); do
        focus "$dialog" || fail "the settings dialog cannot take the pointer"
        xdotool mousemove --window "$dialog" "$read_x" "$read_y" click 1
        if wait_until_quietly "$retry_after" box_beside_main_shown; then
            window_beside_main
            return
        fi
    done
    fail "Read showed no box"
}

rm -f "$output"/*.png "$output"/*.txt
QT_QPA_PLATFORM=offscreen "$checker" --connect-loopback || fail "the settings could not be written"
start_emulator "$emulator" --delay-share 1 --delay-ms 1000
start_xvfb
record_shown_messages "$plugin"
boxes=$shown_messages-boxes
: >"$output/program.log"
start_program '\[.*\]$'

dialog=$(open_dialog "$settings_title" run_system_setting)
open_dialogs=("$dialog")
focus "$dialog" || fail "the settings dialog cannot take the pointer"
xdotool mousemove --window "$dialog" "$tab_x" "$tab_y" click 1
settle

box=$(press_read)
settle
screenshot read-box
wait_until "$window_timeout" "the read's box to close" box_gone
no_message_beside_dialog "a Read on a slow link"
screenshot read
box_said "$reading" || fail "no box said '$reading': $(cat "$boxes")"
! grep -q '^no stop: ' "$boxes" || fail "boxes without a stop button: $(grep '^no stop: ' "$boxes")"

box=$(press_read)
focus "$box" || fail "the read's box cannot take the keyboard"
xdotool key Escape
# Escape presses Stop: the read asks no more and the box goes once the answer awaited has come.
wait_until "$step_timeout" "the stopped read's box to close" box_gone
no_message_beside_dialog "a stopped Read"
screenshot read-stopped
cp "$boxes" "$output"/boxes.txt
cp "$shown_messages"-box-*.png "$output"/ 2>/dev/null || true

# Close sits in the bottom right corner of the settings dialog.
for ((attempt = 1; attempt <= retries; ++attempt)); do
    eval "$(xdotool getwindowgeometry --shell "$dialog" | grep -E '^(WIDTH|HEIGHT)=')"
    xdotool mousemove --window "$dialog" $((WIDTH - 50)) $((HEIGHT - 25)) click 1
    wait_until_quietly "$retry_after" dialog_gone && break
done
dialog_gone || fail "Close left the settings dialog open"
close_program
echo "system information slow-link real-window test passed"
