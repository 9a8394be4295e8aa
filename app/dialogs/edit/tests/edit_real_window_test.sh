#!/usr/bin/env bash
# The editing tools in a real window: on an X server of its own, a DXF of an open contour, two crossing
# squares and a square alone is imported; with everything selected, the data check looks for open and
# crossing curves, lists them and leaves them selected; its window closes by its close box; the offset
# grows the selection 2 mm outward; Ctrl+S saves the document and the program closes without asking
# anything. Then a headless checker reads the document: the offsets are there for exactly the faulty
# curves. Then, with everything selected, the rotate tool's button and a drag a quarter turn about the
# selection's centre turn the drawing, Ctrl+Z takes the turn back in one step, a left-right mirror is taken
# back by one Ctrl+Z and brought again by Ctrl+Y; a document saved after each step goes to a second
# checker. With nothing selected, Export of a name typed without an extension writes the whole drawing
# as an AI file. A position typed into the property bar's X field moves the drawing, and Ctrl+Z given in
# that field takes the move back. Last, the same DXF cut off in its ENTITIES section is refused with a
# message and adds nothing. Screenshots of both dialogs, of the drawing and of the turn stay in the output folder.
#
# usage: edit_real_window_test.sh PROGRAM CHECKER TURN_CHECKER CONTROLS PLUGIN HELPERS_FOLDER OUTPUT_FOLDER
#   CONTROLS prints where the main window's controls stand (MainWindowControls); PLUGIN is the test plugin
#   that tells the words and windows of the program's message boxes (ShownMessagesPlugin).
set -euo pipefail

program=$1
checker=$2
turn_checker=$3
controls=$4
plugin=$5
readonly script_folder=$6
output=$7
readonly own_folder=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=../../../shell/ui/tests/real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

drawing=$work/faults.dxf
document=$work/checked.lcx
/usr/bin/python3 "$own_folder/edit_real_window_drawing.py" "$drawing"
# Cut halfway between the start of the ENTITIES section and its end.
cut_drawing=$work/cut.dxf
entities_start=$(grep -b -m 1 '^ENTITIES' "$drawing" | cut -d: -f1)
# Every reader of a pipe reads to its end: one that stopped early would end its writer by SIGPIPE.
entities_end=$(grep -b '^ENDSEC' "$drawing" |
    awk -F: -v start="$entities_start" '$1 >= start && !found { print $1 - start; found = 1 }')
head -c "$((entities_start + entities_end / 2))" "$drawing" >"$cut_drawing"

# The titles follow the language the program chose from the locale at its first start.
readonly check_title='^(Data check|数据检查)$'
readonly offset_title='^(Offset poly|生成平行线)$'
# Pixels from the data check window's top left corner, where its layout puts the "Check cross" box and
# the "Check" button. The keyboard cannot reach them by a fixed count of Tabs: which control holds the
# focus when the window opens depends on how the focus arrived.
readonly cross_box_x=18 cross_box_y=205
readonly check_button_x=178 check_button_y=258
readonly rotate_title='^(Rotate|旋转)$'
# How far from the selection's centre the turning drag starts, to the right, and ends, above it.
readonly turn_radius=300

# A Handle menu item by its mnemonic: the menu opens on its first item, and Up wraps round to the last
# ones: Graphic hatch, Data check, Offset polygon. Each is enabled while the drawing has a selection.
run_handle_menu_item() {
    local ups=$1
    focus_main_window || return 0
    xdotool key Escape
    xdotool key alt+w
    wait_until_quietly "$retry_after" has_menu || return 0  # the caller tries again
    for ((; ups > 0; --ups)); do
        xdotool key Up
    done
    xdotool key Return
}

start_xvfb
# Pixels from the main window's top left corner: the rotate button of the drawing bar, docked on the left;
# the left-right mirror button that opens the arrange bar; a place on the canvas that the drawing never
# covers, where a click selects nothing; the property bar's X field.
read_layout "$controls"
control_place rotate rotate_button
control_place mirror mirror_button
control_place empty-canvas empty
control_place x-field x_field
record_shown_messages "$plugin"
start_program_and_import "$drawing"

select_whole_drawing
dialog=$(open_dialog "$check_title" run_handle_menu_item 2)
focus "$dialog" || fail "the data check window cannot take the keyboard"
xdotool mousemove --window "$dialog" "$cross_box_x" "$cross_box_y" click 1
xdotool mousemove --window "$dialog" "$check_button_x" "$check_button_y" click 1
# The check leaves its last summary line in the list; the window takes its close box only when the check
# has ended, so the close is asked until the window goes.
settle
screenshot data-check
for ((attempt = 1; attempt <= retries; ++attempt)); do
    /usr/bin/python3 "$own_folder/close_window.py" "$dialog" || fail "the close box's message was not sent"
    wait_until_quietly "$retry_after" window_gone "$dialog" && break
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

# save_as PATH: File > Save As (New, Open, Save, Save As), the path typed, until it is written.
save_as() {
    local saving
    saving=$(open_dialog '^Save As$' run_file_menu_item Down Down Down Down)
    choose_file "$saving" "$1"
    wait_until "$step_timeout" "$1 to be written" file_written "$1"
}

click_in_main_window() {
    focus_main_window || return 0
    xdotool mousemove --window "$main_window" "$1" "$2" click 1
}

# The rotate command chooses the rotate tool and asks for an angle; the dialog is left with Escape and the
# tool stays. The drag is given in steps, as a hand moves, so that the preview follows it.
press_in_main_window Escape ctrl+a
dialog=$(open_dialog "$rotate_title" click_in_main_window "$rotate_button_x" "$rotate_button_y")
focus "$dialog" || fail "the rotate dialog cannot take the keyboard"
xdotool key Escape
wait_until "$step_timeout" "the rotate dialog to close" window_gone "$dialog"
settle  # the canvas repaints the selection once the dialog has gone
find_selection_centre turn-start
focus_main_window || fail "the main window cannot take the pointer"
drag_quarter_turn "$turn_radius"
screenshot turned
save_as "$work/rotated.lcx"
press_in_main_window ctrl+z
save_as "$work/rotate-undone.lcx"

press_in_main_window Escape ctrl+a
click_in_main_window "$mirror_button_x" "$mirror_button_y"
press_in_main_window ctrl+z
save_as "$work/mirror-undone.lcx"
press_in_main_window ctrl+y
save_as "$work/mirror-redone.lcx"

press_in_main_window ctrl+1  # the select tool, which the rotate tool gave way to
click_in_main_window "$empty_x" "$empty_y"
dialog=$(open_dialog '^Save As$' press_in_main_window ctrl+e)
choose_file "$dialog" "$work/exported"
wait_until "$step_timeout" "the export to be written" file_written "$work/exported.ai"
answer_message exported "Exopt file success!"
head -c 10 "$work/exported.ai" | grep -q '^%!PS-Adobe' || fail "the export is no AI file"
# Each of the six curves starts with a move.
(($(grep -c ' m$' "$work/exported.ai") >= 6)) || fail "the export lacks curves of the drawing"

press_in_main_window ctrl+a
click_in_main_window "$x_field_x" "$x_field_y"
xdotool key ctrl+a
xdotool type --delay 40 700
xdotool key Return
settle
screenshot field-moved
xdotool key ctrl+z  # still in the field, which holds no typing of its own to undo
save_as "$work/field-undone.lcx"

dialog=$(open_dialog '^(Import|导入)$' press_in_main_window ctrl+i)
choose_file "$dialog" "$cut_drawing"
answer_message cut-refused "No data! cut.dxf: file cut short or damaged: a section never ends"
save_as "$work/cut-refused.lcx"
close_program

QT_QPA_PLATFORM=offscreen "$checker" "$document"
QT_QPA_PLATFORM=offscreen "$turn_checker" "$document" "$work/rotated.lcx" "$work/rotate-undone.lcx" \
    "$work/mirror-undone.lcx" "$work/mirror-redone.lcx" "$work/field-undone.lcx" "$work/cut-refused.lcx"
