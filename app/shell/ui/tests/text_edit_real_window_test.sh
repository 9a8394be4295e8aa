#!/usr/bin/env bash
# Texts in a real window: on an X server of its own, the text tool places "AB" with a click, a double
# click edits it into "ABC" at height 20, and the drawing is saved as a document. The text dialogs take
# the releases of the clicks that opened them. Then, with the text selected, the rotate command's dialog
# is cancelled and a drag with the rotate tool turns the text a quarter turn: it must turn, and no preview
# may stay on the canvas or follow the pointer afterwards. The drawing is saved again and the program
# closes. A headless checker compares the documents' text with what the text engine builds; screenshots
# of both text dialogs, of the edited drawing and of the turn stay in the output folder.
#
# usage: text_edit_real_window_test.sh PROGRAM CHECKER CONTROLS OUTPUT_FOLDER
#   CONTROLS prints where the main window's controls stand (MainWindowControls).
set -euo pipefail

program=$1
checker=$2
controls=$3
output=$4
readonly script_folder=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

# Where the text goes, in the main window: well inside the drawing view whatever the bars take.
readonly text_x=640
readonly text_y=450

# The dialogs' titles follow the language the program chose from the locale at its first start.
readonly text_title='^(Text|文字)$'
readonly rotate_title='^(Rotate|旋转)$'
# How far from the selection's centre the turning drag starts, to the right, and ends, above it: the
# drag stays on the canvas.
readonly turn_radius=200
is_text_dialog() { has_window "$text_title"; }
# Any window of the program but the main window and the text dialog: the notice that the big SHX font
# is missing shows before the text dialog while the program folder has no SHX fonts.
other_window() {
    xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null |
        grep -vx -e "$main_window" -e "$(window_of "$text_title")" | head -n 1
}

# Waits for the text dialog, confirming the notices that come before it; prints its id.
text_dialog() {
    local deadline=$((SECONDS + step_timeout)) notice
    until is_text_dialog; do
        ((SECONDS < deadline)) || fail "no text dialog"
        notice=$(other_window)
        if [[ -n $notice ]] && focus "$notice"; then
            xdotool key Return
        fi
        sleep 0.5
    done
    window_of "$text_title"
}

# The dialog opens with the text in the keyboard; the height edit is four controls before it.
confirm_text() {
    local dialog=$1 text=$2 height=${3:-}
    focus "$dialog" || fail "the text dialog cannot take the keyboard"
    xdotool key ctrl+a
    xdotool type --delay 40 "$text"
    if [[ -n $height ]]; then
        xdotool key shift+Tab shift+Tab shift+Tab shift+Tab ctrl+a
        xdotool type --delay 40 "$height"
    else
        xdotool key Tab
    fi
    screenshot "text-dialog-$text"
    xdotool key Return  # OK, the dialog's default button, without leaving the edit
    wait_until "$step_timeout" "the text dialog to close" window_gone "$dialog"
}

start_xvfb
# The rotate button of the drawing bar, docked on the left, in pixels from the main window's top left
# corner.
read_layout "$controls"
control_place rotate rotate_button
: >"$output/program.log"
start_program '\[.*\]$'

press_in_main_window ctrl+7  # the text tool
xdotool mousemove --window "$main_window" "$text_x" "$text_y" click 1
confirm_text "$(text_dialog)" AB

# The new text is selected with its left-bottom corner at the click: the double click falls inside it.
focus_main_window || fail "the main window cannot take the keyboard"
xdotool mousemove --window "$main_window" $((text_x + 5)) $((text_y - 5)) click --repeat 2 --delay 80 1
confirm_text "$(text_dialog)" ABC 20
screenshot edited

document=$work/text.lcx
dialog=$(open_dialog '^Save As$' press_in_main_window ctrl+s)
choose_file "$dialog" "$document"
wait_until "$step_timeout" "$document to be written" file_written "$document"

click_in_main_window() {
    focus_main_window || return 0
    xdotool mousemove --window "$main_window" "$1" "$2" click 1
}

# The drag previews left on the screen, by their colour; fails when there are any.
expect_no_preview() {
    look_for_colour "$1" "$drag_preview_colour"
    ((colour_count == 0)) || fail "$colour_count pixels of a drag preview stay on the screen ($1)"
}

# The rotate command chooses the rotate tool and asks for an angle; the dialog is cancelled and the tool
# stays. The drag is given in steps, as a hand moves, so that the preview follows it.
press_in_main_window Escape ctrl+a
dialog=$(open_dialog "$rotate_title" click_in_main_window "$rotate_button_x" "$rotate_button_y")
focus "$dialog" || fail "the rotate dialog cannot take the keyboard"
xdotool key Escape
wait_until "$step_timeout" "the rotate dialog to close" window_gone "$dialog"
settle
find_selection_centre turn-start
focus_main_window || fail "the main window cannot take the pointer"
# Over the canvas with no button held, nothing turns yet.
xdotool mousemove "$((centre_x + turn_radius))" "$((centre_y + turn_radius / 2))"
settle
expect_no_preview hover-before-turn
drag_quarter_turn "$turn_radius"
# The pointer moves on with no button held: no preview follows it.
xdotool mousemove "$((centre_x - turn_radius))" "$((centre_y + turn_radius / 2))"
settle
expect_no_preview turned

turned=$work/turned.lcx
dialog=$(open_dialog '^Save As$' run_file_menu_item Down Down Down Down)
choose_file "$dialog" "$turned"
wait_until "$step_timeout" "$turned to be written" file_written "$turned"
close_program

QT_QPA_PLATFORM=offscreen "$checker" "$document" "$turned"
