#!/usr/bin/env bash
# Start of the installed program against a controller emulator on a slow link (every answer held a
# second), on an X server of its own: every box of Start says what it waits for from its first paint,
# and the stop button of the box that asks the machine where the head stands ends Start with a message
# that says so, with nothing of the job sent. The test plugin records the boxes'
# wait texts, bars and pictures (kept in OUTPUT_FOLDER) and presses the stop button.
#
# usage: start_stopped_real_window_test.sh CMAKE BUILD_FOLDER EMULATOR CHECKER CONTROLS SHOWN_MESSAGES_PLUGIN
#                                          OUTPUT_FOLDER
#   CHECKER writes the program folder's settings with the controller at 127.0.0.1
#   (StartJobRealWindowCheck --connect-loopback); CONTROLS prints where the main window's controls stand.
set -euo pipefail

cmake=$1
build=$2
emulator=$3
checker=$4
controls=$5
plugin=$6
output=$7
readonly script_folder=$(cd "$(dirname "$0")" && pwd)
program=

# shellcheck source=real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

rm -f "$output"/*.png
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$output/install.log" || fail "the install failed"
program=$prefix/bin/CutrixV5

# A circle of many short sides: a job long enough to write for a moment.
drawing=$work/circle.dxf
write_circle_drawing "$drawing" 50000
QT_QPA_PLATFORM=offscreen "$checker" --connect-loopback || fail "the settings could not be written"

kept=$work/kept
mkdir -p "$kept"
start_emulator "$emulator" --keep-jobs "$kept" --delay-share 1 --delay-ms 1000

start_xvfb
read_layout "$controls"
control_place start start

record_shown_messages "$plugin"
boxes=$shown_messages-boxes
export CUTRIX_TEST_STOP_WHEN="Asking the machine where the head stands"
start_program_and_import "$drawing"
wait_for_import_to_end


press_start_until_a_box
wait_until "$window_timeout" "the box that asks the machine to be stopped" box_said "stop pressed"
answer_message stopped "Stopped: nothing was sent to the machine, and no job file was written."
expect_no_message "Stop while the box asked the machine"
box_said "Processing data,Please wait" || fail "the job's writing said nothing: $(cat "$boxes")"
box_said "Reading and checking the job,Please wait" || fail "the job's check said nothing: $(cat "$boxes")"
[[ -z $(ls -A "$kept") ]] || fail "the machine ran a job after Start was stopped: $(ls -A "$kept")"
cp "$boxes" "$output"/boxes.txt
cp "$shown_messages"-box-*.png "$output"/ 2>/dev/null || true
