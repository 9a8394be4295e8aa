#!/usr/bin/env bash
# Start of the installed program against a controller emulator on a slow link (every answer held), on an
# X server of its own: (a) the start box's Cancel pressed while the box says that the controller checks
# the job is followed by a message that tells what the machine does, and the emulator has the job; (b) the
# controller killed while the job's pieces go is told as a lost link with nothing started, never as
# "Quit processing!". The test plugin records the boxes' wait texts and pictures and presses Cancel.
#
# usage: controller_check_real_window_test.sh CMAKE BUILD_FOLDER EMULATOR CHECKER CONTROLS SHOWN_MESSAGES_PLUGIN
#                                             OUTPUT_FOLDER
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

# A circle of many short sides: its job fills several windows of the link's chunks, so that the pieces
# go for seconds on a slow link.
drawing=$work/circle.dxf
write_circle_drawing "$drawing" 60000
QT_QPA_PLATFORM=offscreen "$checker" --connect-loopback || fail "the settings could not be written"

# Every answer of the controller held a second, as on the slow link where a Cancel during the check was
# once followed by nothing at all.
slow_link=(--delay-share 1 --delay-ms 1000)
kept=$work/kept
mkdir -p "$kept"
start_emulator "$emulator" --keep-jobs "$kept" "${slow_link[@]}"
port=$CUTRIX_MOTIONLINK_PORT

start_xvfb
read_layout "$controls"
control_place start start

record_shown_messages "$plugin"
boxes=$shown_messages-boxes
export CUTRIX_TEST_STOP_WHEN="The controller is checking the job"
start_program_and_import "$drawing"
wait_for_import_to_end

# send_bar_reached TENTHS: the send box (the one that says it downloads) has shown its bar at that many
# tenths or more; the boxes before it (the job's writing) have bars of their own.
send_bar_reached() {
    [[ -f $boxes ]] && awk -v least="$1" '/^Downloading file/ { sending = 1 }
        sending && /^bar / { split($2, tenths, "/"); if (tenths[1] + 0 >= least) found = 1 }
        END { exit !found }' "$boxes"
}

# (a) Cancel while the controller checks the job: the machine, asked, runs it (or has run it already).
press_start_until_a_box
wait_until "$window_timeout" "the start box to say that the controller checks" box_said "stop pressed"
runs="The end of the send was not confirmed; asked afterwards, the machine says that it runs the job."
ran="The end of the send was not confirmed; asked afterwards, the machine says that it took the job and that its run has already ended: sent again, the job would run a second time."
wait_until "$window_timeout" "a message after Cancel" new_message_shown
told=$(sed -n "$((messages_seen + 1))p" "$shown_messages")
[[ $told == "$runs" || $told == "$ran" ]] || fail "Cancel while the controller checked was told '$told'"
answer_message cancelled-while-checking "$told"
[[ -s $kept/job-1.zint ]] || fail "the machine did not run the job it was told to run"
expect_no_message "Cancel while the controller checked"

# (b) The controller killed while the pieces go: a new controller on the same port, killed once the
# start box's bar has moved, before the last piece.
kill "$emulator_pid"
wait "$emulator_pid" 2>/dev/null || true
unset CUTRIX_TEST_STOP_WHEN
kept_b=$work/kept-b
mkdir -p "$kept_b"
"$emulator" --port "$port" --state "$work/controller-b" --unsynced --keep-jobs "$kept_b" "${slow_link[@]}" \
    >"$work/emulator-b-ready" 2>>"$output/emulator.log" &
emulator_pid=$!
watched_pids+=("$emulator_pid")
wait_until "$step_timeout" "the second emulator to serve" file_written "$work/emulator-b-ready"
: >"$boxes"
press_start_until_a_box
wait_until "$window_timeout" "the send box's bar to move" send_bar_reached 1
kill -KILL "$emulator_pid"
send_bar_reached 10 && fail "the pieces had all gone before the controller was killed"
lost="The link to the machine was lost before the end of the send went: the machine neither runs nor stores any of the job."
answer_message link-lost "$lost"
expect_no_message "The controller killed while the pieces went"
[[ -z $(ls -A "$kept_b") ]] || fail "the killed controller ran a job: $(ls -A "$kept_b")"
cp "$shown_messages"-box-*.png "$output"/ 2>/dev/null || true
# The program is left running: the exit at the end of the script ends it with the X server, since Exit
# would only stop at the question about saving the imported drawing.
