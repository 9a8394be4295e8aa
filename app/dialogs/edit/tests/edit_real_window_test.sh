#!/usr/bin/env bash
# The editing tools in a real window: on an X server of its own, a DXF of an open contour, two crossing
# squares and a square alone is imported; with everything selected, the data check looks for open and
# crossing curves, lists them and leaves them selected; its window closes by its close box; the offset
# grows the selection 2 mm outward; Ctrl+S saves the document and the program closes without asking
# anything. Then a headless checker reads the document: the offsets are there for exactly the faulty
# curves. Screenshots of both dialogs and of the drawing stay in the output folder.
#
# usage: edit_real_window_test.sh PROGRAM CHECKER HELPERS_FOLDER OUTPUT_FOLDER
set -euo pipefail

program=$1
checker=$2
readonly script_folder=$3
output=$4
readonly own_folder=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=../../../shell/ui/tests/real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

drawing=$work/faults.dxf
document=$work/checked.lcx
/usr/bin/python3 "$own_folder/edit_real_window_drawing.py" "$drawing"

# The titles follow the language the program chose from the locale at its first start.
readonly check_title='^(Data check|数据检查)$'
readonly offset_title='^(Offset poly|生成平行线)$'
# Pixels from the data check window's top left corner, where its layout puts the "Check cross" box and
# the "Check" button. The keyboard cannot reach them by a fixed count of Tabs: which control holds the
# focus when the window opens depends on how the focus arrived.
readonly cross_box_x=18 cross_box_y=205
readonly check_button_x=178 check_button_y=258

# A Handle menu item by its mnemonic: the menu opens on its first item, and Up wraps round to the last
# ones: Graphic hatch, Data check, Offset polygon. Each is enabled while the drawing has a selection.
run_handle_menu_item() {
    local ups=$1
    focus_main_window || return 0
    xdotool key Escape
    xdotool key alt+w
    wait_until_quietly $((SECONDS + retry_after)) has_untitled_window || return 0  # the caller tries again
    for ((; ups > 0; --ups)); do
        xdotool key Up
    done
    xdotool key Return
}

start_xvfb
: >"$output/program.log"
start_program '\[.*\]$'
press_in_main_window ctrl+i
dialog=$(wait_for_window '.' "$step_timeout")
choose_file "$dialog" "$drawing"

press_in_main_window Escape ctrl+a
dialog=$(open_dialog "$check_title" run_handle_menu_item 2)
focus "$dialog" || fail "the data check window cannot take the keyboard"
xdotool mousemove --window "$dialog" "$cross_box_x" "$cross_box_y" click 1
xdotool mousemove --window "$dialog" "$check_button_x" "$check_button_y" click 1
# The check leaves its last summary line in the list; the window takes its close box only when the check
# has ended, so the close is asked until the window goes.
sleep 2  # for the screenshot only
screenshot data-check
for ((attempt = 1; attempt <= retries; ++attempt)); do
    /usr/bin/python3 "$own_folder/close_window.py" "$dialog" || fail "the close box's message was not sent"
    wait_until_quietly $((SECONDS + retry_after)) window_gone "$dialog" && break
done
window_gone "$dialog" || fail "the data check window stayed after its close box"
screenshot checked

dialog=$(open_dialog "$offset_title" run_handle_menu_item 3)
# The distance has the keyboard first; Tab goes to the ticked direction, Right ticks "Out".
focus "$dialog" || fail "the offset dialog cannot take the keyboard"
xdotool key ctrl+a
xdotool type --delay 40 2
xdotool key Tab Right
screenshot offset-dialog
xdotool key Return  # OK, the dialog's default button
wait_until "$step_timeout" "the offset dialog to close" window_gone "$dialog"
screenshot offset

dialog=$(open_dialog '^Save As$' press_in_main_window ctrl+s)
choose_file "$dialog" "$document"
wait_until "$step_timeout" "$document to be written" file_written "$document"
close_program

QT_QPA_PLATFORM=offscreen "$checker" "$document"
