#!/usr/bin/env bash
# The document page's start of the installed program against a controller emulator on a slow link (every
# answer held a second), on an X server of its own. A document that another program stored is listed
# with Read and started with Process: the stop button pressed in the box that reads the document back,
# and in a later run in the box that starts it, starts nothing (the emulator keeps no job) and the
# operator is told that the document was not started; a last run without a stop starts it, and the
# emulator keeps the job it ran. The test plugin records the boxes' wait texts and pictures (kept in
# OUTPUT_FOLDER) and presses the stop button.
#
# usage: doc_start_stopped_real_window_test.sh CMAKE BUILD_FOLDER EMULATOR CHECKER DOC_CHECKER
#                                              SHOWN_MESSAGES_PLUGIN OUTPUT_FOLDER
#   CHECKER writes the program folder's settings with the controller at 127.0.0.1
#   (StartJobRealWindowCheck --connect-loopback); DOC_CHECKER stores the document and prints where the
#   document page's controls stand (DocStartRealWindowCheck).
set -euo pipefail

cmake=$1
build=$2
emulator=$3
checker=$4
doc_checker=$5
plugin=$6
output=$7
readonly script_folder=$(cd "$(dirname "$0")" && pwd)
program=

# shellcheck source=real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

rm -f "$output"/*.png "$output"/*.txt
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$output/install.log" || fail "the install failed"
program=$prefix/bin/CutrixV5

QT_QPA_PLATFORM=offscreen "$checker" --connect-loopback || fail "the settings could not be written"

kept=$work/kept
mkdir -p "$kept"
start_emulator "$emulator" --keep-jobs "$kept" --delay-share 1 --delay-ms 1000
"$doc_checker" --store SQUARE || fail "the document could not be stored"

start_xvfb
layout=$("$doc_checker" --layout "$screen_size") || fail "no layout of the document page: $layout"
control_place doc-tab tab
control_place doc-read read
control_place doc-process process

record_shown_messages "$plugin"
boxes=$shown_messages-boxes
only_main_window() { ! has_untitled_window; }

click_in_main_window() {
    focus_main_window || fail "the main window cannot take the pointer"
    xdotool mousemove --window "$main_window" "$1" "$2" click 1
}

# press_through_boxes WHAT X Y LAST_TEXT: clicks the button until a box of the program shows, then waits
# for the box that says LAST_TEXT, the last the button brings, and for it to end. The boxes come one after
# the other, with a moment between them when none shows.
press_through_boxes() {
    local what=$1 x=$2 y=$3 last=$4 attempt
    for ((attempt = 1; attempt <= retries; ++attempt)); do
        click_in_main_window "$x" "$y"
        if wait_until_quietly "$retry_after" has_untitled_window; then
            wait_until "$window_timeout" "the box saying '$last' after $what" box_said "$last"
            wait_until "$window_timeout" "the boxes of $what to end" only_main_window
            return
        fi
    done
    fail "$what showed no box"
}

# Starts the program, shows the document page and reads the list, which selects its first row.
read_the_list() {
    start_program '\[.*\]$'
    click_in_main_window "$tab_x" "$tab_y"
    settle
    press_through_boxes Read "$read_x" "$read_y" "Reading the document list,Please wait"
    screenshot "$1-list"
}

# Keeps what the plugin recorded of the run's boxes under the run's name.
keep_boxes() {
    cp "$boxes" "$output/$1-boxes.txt"
    local picture
    for picture in "$shown_messages"-box-*.png; do
        [[ -e $picture ]] && mv "$picture" "$output/$1-${picture##*-}"
    done
    rm -f "$boxes"
}

# stopped_start NAME WAIT_TEXT: Process, with the stop button pressed in the box that says WAIT_TEXT.
stopped_start() {
    local name=$1
    export CUTRIX_TEST_STOP_WHEN=$2
    read_the_list "$name"
    click_in_main_window "$process_x" "$process_y"
    wait_until "$window_timeout" "the box saying '$2' to be stopped" box_said "stop pressed"
    answer_message "$name-told" "Stopped: the document was not started; the machine was not told to start it."
    expect_no_message "Stop in the box saying '$2'"
    [[ -z $(ls -A "$kept") ]] || fail "the machine ran a job after Stop in '$2': $(ls -A "$kept")"
    keep_boxes "$name"
    close_program
}

stopped_start read-back "Reading the document back"
stopped_start starting "Starting the document"

# The same start without a stop runs the document: the stops above held back a start that would go.
unset CUTRIX_TEST_STOP_WHEN
read_the_list started
press_through_boxes Process "$process_x" "$process_y" "Starting the document,Please wait"
expect_no_message "A start without a stop"
wait_until "$step_timeout" "the machine to keep the job it ran" file_written "$kept/job-1.zint"
keep_boxes started
close_program
