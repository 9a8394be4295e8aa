#!/usr/bin/env bash
# Leads in a real window: on an X server of its own, keystrokes import a DXF of letter outlines, select
# everything, open the lead-in and lead-out dialog from the Edit menu, give every curve an arc lead-in of
# 3 mm, save the drawing as a document with Ctrl+S and close without being asked anything. Then a
# headless checker reads the document back, and screenshots of the dialog and of the drawing stay in
# the output folder.
#
# usage: lead_real_window_test.sh PROGRAM CHECKER OUTPUT_FOLDER
set -euo pipefail

program=$1
checker=$2
output=$3
readonly test_folder=$(cd "$(dirname "$0")" && pwd)
# The helpers, and the sanitizer notes they name, are the shell's.
readonly script_folder=$(cd "$test_folder/../../../shell/ui/tests" && pwd)

# shellcheck source=../../../shell/ui/tests/real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

drawing=$work/letters.dxf
document=$work/letters.lcx
/usr/bin/python3 "$test_folder/lead_real_window_drawing.py" "$drawing"

# The dialog's title follows the language the program chose from the locale at its first start.
readonly lead_title='^(Cut in and out setting|引入引出线设置)$'

# The Edit menu by its mnemonic; from its first enabled item Up wraps round to the last, and the lead
# dialog's item is the ninth from the bottom: LGP design, Edit curves, UnGroup, Group, Select All, Set
# Cut Direction, Set Cut Point, Set cut property, then it. Every one of these is enabled while the
# drawing has a selection, which select_whole_drawing has seen: without it the count ends on another
# item (a drawing not yet imported opened the preview).
open_lead_dialog_by_keys() {
    focus_main_window || return 0
    xdotool key Escape ctrl+a
    xdotool key alt+e
    wait_until_quietly "$retry_after" has_menu || return 0  # the caller tries again
    xdotool key Up Up Up Up Up Up Up Up Up Return
}

start_xvfb
start_program_and_import "$drawing"
select_whole_drawing

dialog=$(open_dialog "$lead_title" open_lead_dialog_by_keys)
# The lead-in's Enable box has the keyboard first; the line type list and the length follow it.
focus "$dialog" || fail "the lead dialog cannot take the keyboard"
xdotool key space Tab Down Tab ctrl+a
xdotool type --delay 40 3
screenshot lead-dialog
xdotool key Return  # OK, the dialog's default button, without leaving the length
wait_until "$step_timeout" "the lead dialog to close" window_gone "$dialog"
screenshot leads-drawn

dialog=$(open_dialog '^Save As$' press_in_main_window ctrl+s)
choose_file "$dialog" "$document"
wait_until "$step_timeout" "$document to be written" file_written "$document"
wait_until "$step_timeout" "the caption to name letters.lcx" main_title_is '\[letters\.lcx\]$'
# Saved: Exit closes the window without a question.
close_program

QT_QPA_PLATFORM=offscreen "$checker" "$document"
