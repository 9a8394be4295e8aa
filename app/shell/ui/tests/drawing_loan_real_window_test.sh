#!/usr/bin/env bash
# A second start with a document, a hand-over and the close box reach the running main window while a
# large combine holds the drawing, on an X server of its own: the checker runs the main window and its
# progress boxes in its own process, starts the program's second copies and sends the close box's message
# itself, and watches the run from inside (when each notice came, what the drawing was when the waiting
# requests ran, the undo step). Screenshots are of no use here: what counts happens between two paints.
#
# usage: drawing_loan_real_window_test.sh PROGRAM CHECKER OUTPUT_FOLDER
set -euo pipefail

program=$1
checker=$2
output=$3
readonly script_folder=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

start_xvfb
close_script=$script_folder/../../../dialogs/edit/tests/close_window.py
QT_QPA_PLATFORM=xcb "$checker" "$program" "$work" "$close_script" >"$output/check.log" 2>&1 || {
    cat "$output/check.log" >&2
    fail "the checker found faults"
}
cat "$output/check.log"
