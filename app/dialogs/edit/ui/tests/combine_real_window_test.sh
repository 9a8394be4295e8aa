#!/usr/bin/env bash
# Combine of a large chain in the main window on an X server of its own: the checker runs the program's
# main window and progress boxes in its own process and watches the run from inside (the box, the view's
# paints behind it, the undo step). Screenshots are of no use here: the box shows for under a second.
#
# usage: combine_real_window_test.sh CHECKER HELPERS_FOLDER OUTPUT_FOLDER
set -euo pipefail

program=$1
readonly script_folder=$2
output=$3

# shellcheck source=../../../../shell/ui/tests/real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

start_xvfb
export CUTRIX_HOME=$work/home
mkdir -p "$CUTRIX_HOME"
QT_QPA_PLATFORM=xcb "$program" >"$output/check.log" 2>&1 || {
    cat "$output/check.log" >&2
    fail "the combine checker found faults"
}
cat "$output/check.log"
