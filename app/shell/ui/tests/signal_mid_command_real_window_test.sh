#!/usr/bin/env bash
# A signal while a command waits, as a logout sends it: the installed program against a controller
# emulator whose every answer is held a second, on an X server of its own. The program is sent TERM the
# moment each box of Start shows (connecting, the machine's state and travel, the job's writing, its
# reading and checking, the head's place), then each box of the document page's start (the document read
# back, its start), then the box of a save that waits for another computer's lock on the shared
# parameter library. Each time the program ends within 5 s of the signal, says nothing more (no message
# box), the machine keeps and runs nothing, and the shared library and the other computer's lock stay as
# they were. Once, TERM came 0.14 s into Start and the program still asked the machine, wrote and sent
# the whole job, which the machine ran, and ended 18.9 s later; a lock wait did not end at all. The
# boxes' pictures and the screenshots stay in OUTPUT_FOLDER.
#
# usage: signal_mid_command_real_window_test.sh CMAKE BUILD_FOLDER EMULATOR CHECKER CONTROLS DOC_CHECKER
#                                               SHOWN_MESSAGES_PLUGIN LAYER_TESTS_FOLDER SET_FILE OUTPUT_FOLDER
#   CHECKER writes the program folder's settings with the controller at 127.0.0.1
#   (StartJobRealWindowCheck --connect-loopback); CONTROLS prints where the main window's controls stand;
#   DOC_CHECKER stores a document and prints where the document page's controls stand
#   (DocStartRealWindowCheck); LAYER_TESTS_FOLDER holds the layer dialogs' real-window helpers, SET_FILE a
#   parameter library of one set.
set -euo pipefail

cmake=$1
build=$2
emulator=$3
checker=$4
controls=$5
doc_checker=$6
plugin=$7
readonly own_folder=$8
readonly set_file=$9
output=${10}
readonly script_folder=$(cd "$(dirname "$0")" && pwd)
program=

# shellcheck source=real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"
# shellcheck source=../../../dialogs/layer/tests/work_layer_helpers.sh
source "$own_folder/work_layer_helpers.sh"

# The longest a signal's end may take, from the signal to the process gone.
readonly longest_end_ms=5000

rm -f "$output"/*.png "$output"/*.txt
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$output/install.log" || fail "the install failed"
program=$prefix/bin/CutrixV5

drawing=$work/circle.dxf
write_circle_drawing "$drawing" 2000
QT_QPA_PLATFORM=offscreen "$checker" --connect-loopback || fail "the settings could not be written"

kept=$work/kept
mkdir -p "$kept"
start_emulator "$emulator" --keep-jobs "$kept" --delay-share 1 --delay-ms 1000
"$doc_checker" --store SQUARE || fail "the document could not be stored"

start_xvfb
read_layout "$controls"
control_place start start
layout=$("$doc_checker" --layout "$screen_size") || fail "no layout of the document page: $layout"
control_place doc-tab tab
control_place doc-read read
control_place doc-process process

record_shown_messages "$plugin"
boxes=$shown_messages-boxes
export CUTRIX_TEST_SIGNAL=TERM

click_in_main_window() {
    focus_main_window || fail "the main window cannot take the pointer"
    xdotool mousemove --window "$main_window" "$1" "$2" click 1
}
signal_sent() { grep -q '^signal sent at ' "$boxes" 2>/dev/null; }

# ends_after_signal NAME: waits for the program's end after the signal the plugin sent, and fails unless
# it ended within longest_end_ms of it, through its normal end, without a word since its start, and with
# nothing run on the machine. What the run's boxes said and showed is kept under its name.
ends_after_signal() {
    local name=$1 sent ended status=0
    wait_until "$window_timeout" "the program to end after the signal" program_ended
    ended=$(date +%s%3N)
    wait "$program_pid" || status=$?
    program_pid=
    sent=$(sed -n 's/^signal sent at //p' "$boxes")
    cp "$boxes" "$output/$name-boxes.txt"
    local picture
    for picture in "$shown_messages"-box-*.png; do
        [[ -e $picture ]] && mv "$picture" "$output/$name-${picture##*-}"
    done
    rm -f "$boxes"
    ((status == 0)) || fail "$name: the program ended with status $status, not through its normal end"
    echo "$name: ended $((ended - sent)) ms after the signal" | tee -a "$output/ends.txt"
    ((ended - sent <= longest_end_ms)) || fail "$name: the program ended $((ended - sent)) ms after the signal"
    (($(messages_shown) == messages_at_start)) || fail "$name: a message came: $(tail -n 1 "$shown_messages")"
    [[ -z $(ls -A "$kept") ]] || fail "$name: the machine ran a job after the signal: $(ls -A "$kept")"
}

# The imported drawing is a change not saved: ended by the signal, the program kept it for the next
# start, which would offer it. Each run here starts from the drawing alone.
let_the_kept_drawing_go() {
    (($(kept_drawings) == 1)) || fail "$1: the changed drawing was not kept"
    forget_kept_drawings
}

# Start, with the signal sent as the box that says WAIT_TEXT shows.
for wait_text in "Connecting to the machine" "Asking the machine for its state and travel" "Processing data" \
    "Reading and checking the job" "Asking the machine where the head stands"; do
    name=start-$(tr ' ' '-' <<<"${wait_text,,}")
    export CUTRIX_TEST_SIGNAL_WHEN=$wait_text
    start_program_and_import "$drawing"
    messages_at_start=$(messages_shown)
    wait_for_import_to_end
    press_start_until_a_box
    wait_until "$window_timeout" "the signal at the box saying '$wait_text'" signal_sent
    ends_after_signal "$name"
    let_the_kept_drawing_go "$name"
done

# The document page's start, with the signal sent as the box that reads the document back shows, and then
# as the box that starts it shows: the document is never started.
for wait_text in "Reading the document back" "Starting the document"; do
    name=document-$(tr ' ' '-' <<<"${wait_text,,}")
    export CUTRIX_TEST_SIGNAL_WHEN=$wait_text
    : >"$output/program.log"
    start_program '\[.*\]$'
    messages_at_start=$(messages_shown)
    click_in_main_window "$tab_x" "$tab_y"
    settle
    click_in_main_window "$read_x" "$read_y"
    wait_until "$window_timeout" "the document list to be read" box_said "Reading the document list"
    wait_until "$window_timeout" "the list's box to close" only_main_window
    settle
    click_in_main_window "$process_x" "$process_y"
    wait_until "$window_timeout" "the signal at the box saying '$wait_text'" signal_sent
    ends_after_signal "$name"
done

# A save into the shared parameter library that waits for another computer's lock, with the signal sent
# as the box that names that computer shows: nothing is saved, and the lock stays the other computer's.
readonly library_button_x=510 library_button_y=548  # pixels from the layer dialog's top left corner
readonly save_as_x=335 save_as_y=238                 # pixels from the library dialog's top left corner
shop=$work/shop
mkdir -p "$shop"
cp "$set_file" "$shop/materials.lib"
ln -s "$shop/materials.lib" "$CUTRIX_HOME/Param.lib"
printf 'computer=cutter-2\nmachine=5f3e\nprocess=4242\n' >"$shop/materials.lib.lock"
cp -p "$shop/materials.lib" "$shop/materials.lib.lock" "$work"
export CUTRIX_TEST_SIGNAL_WHEN="Another computer (cutter-2) is saving into the shared parameters lib"
start_with_two_layers
messages_at_start=$(messages_shown)
read -r first_x first_y <<<"${rows[0]}"
focus_main_window || fail "the main window cannot take the keyboard"
xdotool mousemove "$first_x" "$first_y" click --repeat 2 --delay 80 1
dialog=$(wait_for_window '^Layer Parameter$' "$step_timeout")
settle
focus "$dialog" || fail "the layer dialog cannot take the pointer"
xdotool mousemove --window "$dialog" "$library_button_x" "$library_button_y" click 1
library=$(wait_for_window '^Load parameters from library$' "$step_timeout")
settle
focus "$library" || fail "the library dialog cannot take the pointer"
xdotool mousemove --window "$library" "$save_as_x" "$save_as_y" click 1
naming=$(wait_for_window '^Add parameter$' "$step_timeout")
settle
focus "$naming" || fail "the name dialog cannot take the keyboard"
xdotool key Return
wait_until "$window_timeout" "the signal at the box of the other computer's lock" signal_sent
ends_after_signal lock-wait
let_the_kept_drawing_go lock-wait
cmp -s "$shop/materials.lib" "$work/materials.lib" || fail "the shared library changed after the signal"
cmp -s "$shop/materials.lib.lock" "$work/materials.lib.lock" || fail "the other computer's lock changed"
left=$(ls -A "$shop" | grep -vx -e materials.lib -e materials.lib.lock || true)
[[ -z $left ]] || fail "the save left files beside the shared library: $left"
[[ -L $CUTRIX_HOME/Param.lib ]] || fail "the link Param.lib was replaced"
