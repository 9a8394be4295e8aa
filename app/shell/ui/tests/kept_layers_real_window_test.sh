#!/usr/bin/env bash
# The drawing kept after a kill comes back with its layers, on an X server of its own: a drawing of two
# colours imported and never saved; a double click on the work page's second row opens "Layer
# Parameter", where the speed becomes 25 and Enter closes it; the drawing copied and pasted; then
# `kill -9`. The next start offers the drawing; opened and saved, a headless checker finds the pasted
# drawing with the second layer at 25 mm/s and the first at another speed (the drawing used to come back
# on the layers of the next start, every layer at its speed of the last clean end). Screenshots stay in
# OUTPUT_FOLDER.
#
# usage: kept_layers_real_window_test.sh PROGRAM CHECKER SHOWN_MESSAGES_PLUGIN WORK_LAYER_TESTS OUTPUT_FOLDER
#   CHECKER exits 0 for the saved document holding both (KeptDrawingLayersRealWindowCheck);
#   WORK_LAYER_TESTS is the folder of the work page's tests, whose drawing and row finder this test uses.
set -euo pipefail

program=$1
checker=$2
plugin=$3
readonly own_folder=$4
output=$5
readonly script_folder=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"
# shellcheck source=../../../dialogs/layer/tests/work_layer_helpers.sh
source "$own_folder/work_layer_helpers.sh"

kept_text=$(kept_offer)
readonly kept_text
document=$work/kept-layers.lcx

start_xvfb
record_shown_messages "$plugin"
start_with_two_layers
read -r second_x second_y <<<"${rows[1]}"

set_layer_speed "$second_x" "$second_y" 25

# The drawing's last change: copied and pasted twice over itself.
paste_drawing_twice changed

kill -KILL "$program_pid"
wait_until "$window_timeout" "the program to be killed" program_ended
wait "$program_pid" || true
program_pid=

start_program '\[.*\]$'
answer_message_matching offer "$kept_text"
settle
screenshot opened
dialog=$(open_dialog '^Save As$' press_in_main_window ctrl+s)
choose_file "$dialog" "$document"
wait_until "$step_timeout" "$document to be written" file_written "$document"
close_program

QT_QPA_PLATFORM=offscreen "$checker" "$document"
