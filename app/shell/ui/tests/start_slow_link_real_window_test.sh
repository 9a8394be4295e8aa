#!/usr/bin/env bash
# Start of the installed program against a controller emulator on a slow link (every answer held a
# second), on an X server of its own, run to its end: every box Start shows says what it waits for and
# has a stop button, the window never waits on the controller itself (a timer ticking on the interface
# thread from the press of Start on is never held for the second an answer takes), and the machine runs
# the job. The test plugin records the boxes' wait texts and pictures (kept in OUTPUT_FOLDER), any box
# without a stop button, and the timer's longest waits.
#
# usage: start_slow_link_real_window_test.sh CMAKE BUILD_FOLDER EMULATOR CHECKER CONTROLS
#                                            SHOWN_MESSAGES_PLUGIN OUTPUT_FOLDER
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
# An answer held a second, seen by the window, would hold it a second: a window that never waits on the
# controller is left waiting far less than that, even by a sanitizer build on a crowded machine.
readonly longest_wait_ms=800

# shellcheck source=real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

rm -f "$output"/*.png "$output"/*.txt
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$output/install.log" || fail "the install failed"
program=$prefix/bin/CutrixV5

drawing=$work/circle.dxf
write_circle_drawing "$drawing" 200
QT_QPA_PLATFORM=offscreen "$checker" --connect-loopback || fail "the settings could not be written"

kept=$work/kept
mkdir -p "$kept"
start_emulator "$emulator" --keep-jobs "$kept" --delay-share 1 --delay-ms 1000

start_xvfb
read_layout "$controls"
control_place start start

record_shown_messages "$plugin"
boxes=$shown_messages-boxes
gaps=$shown_messages-gaps
export CUTRIX_TEST_WATCH_GAPS=1
start_program_and_import "$drawing"
wait_for_import_to_end

job_kept() { file_written "$kept/job-1.zint"; }

press_start_until_a_box
screenshot first-box
wait_until "$window_timeout" "the controller to keep the started job" job_kept
wait_until "$window_timeout" "Start's last box to close" only_main_window
expect_no_message "Start on a slow link"
screenshot started
cp "$boxes" "$output"/boxes.txt
cp "$gaps" "$output"/gaps.txt 2>/dev/null || true
cp "$shown_messages"-box-*.png "$output"/ 2>/dev/null || true

for said in "Connecting to the machine" "Asking the machine for its state and travel" "Processing data" \
    "Reading and checking the job" "Asking the machine where the head stands" "Downloading file"; do
    box_said "$said" || fail "no box said '$said': $(cat "$boxes")"
done
! grep -q '^no stop: ' "$boxes" || fail "boxes without a stop button: $(grep '^no stop: ' "$boxes")"
[[ -s $gaps ]] || fail "the interface thread's timer was never watched"
largest=$(tail -n 1 "$gaps" | awk '{ print $3 }')
((largest < longest_wait_ms)) || fail "the window waited $largest ms at once while Start ran: $(cat "$gaps")"
[[ ! -e $kept/job-2.zint ]] || fail "Start ran more than one job"
