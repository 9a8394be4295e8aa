#!/usr/bin/env bash
# The axis test page in a real window holds the head on the machine: on an X server of its own, with a
# controller emulator on loopback whose Y axis is shorter than the vendor parameters' breadth, the
# docking panel's Test tab is opened. A jog distance of 25 is taken; 1e300 and 1000.001 typed over it
# are refused with the field's range, 0 - 1000 mm (the longest axis), and "abc" as no number, and the
# field keeps 25: X+ then moves the controller's head to X 25. A distance of 990 is taken, and the jogs
# it would carry past the travel's ends, X+ to 1015 and X- to -965, are each refused with the travel's
# text; Y+ by 990, longer than the Y travel of 600, is refused at the field with the Y axis's range. The
# head stays at X 25, Y 0. The messages' words come from the program through the test plugin that
# records them; screenshots of each stay in the output folder.
#
# usage: axis_test_real_window_test.sh PROGRAM EMULATOR CHECKER CONTROLS MESSAGES_PLUGIN OUTPUT_FOLDER
set -euo pipefail

program=$1
emulator=$2
checker=$3
controls=$4
messages_plugin=$5
output=$6
# The shell's real-window helpers, with their leak suppressions beside them.
readonly script_folder=$(cd "$(dirname "$0")/../../../../shell/ui/tests" && pwd)

# shellcheck source=../../../../shell/ui/tests/real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

# The messages are compared word for word in the program's English texts.
export LC_ALL=C.UTF-8
readonly y_travel=600
readonly range_refusal='Please enter a value within: 0.000 - 1000.000 mm'
readonly y_range_refusal="Please enter a value within: 0.000 - $y_travel.000 mm"
readonly no_number_refusal='Please enter a number.'
readonly travel_refusal="The head would go beyond the machine's travel; nothing was moved. Travel: X 0 - 1000.000, Y 0 - $y_travel.000, Z 1000.000 mm"

QT_QPA_PLATFORM=offscreen "$checker" --connect-loopback || fail "the settings could not be written"
start_emulator "$emulator"
# The program reads the controller's travel when it starts.
"$checker" --axis-range 2 "$y_travel" || fail "the emulator's Y travel could not be set"

start_xvfb
read_layout "$controls"
control_place test-tab tab
control_place distance distance
control_place x-plus x_plus
control_place x-minus x_minus
control_place y-plus y_plus

record_shown_messages "$messages_plugin"
: >"$output/program.log"
start_program '\[.*\]$'

click_main() {
    focus_main_window || fail "the main window cannot take the pointer"
    xdotool mousemove --window "$main_window" "$1" "$2" click 1
}
# type_distance TEXT: typed over the jog distance, and the field left with Tab, which commits it.
type_distance() {
    click_main "$distance_x" "$distance_y"
    xdotool key ctrl+a
    xdotool type --delay 40 "$1"
    xdotool key Tab
}
head_at() { "$checker" --head-at "$1" "$2" >/dev/null; }
expect_head_at() {
    local where
    where=$("$checker" --head-at "$1" "$2") || fail "after $3: $where"
}

click_main "$tab_x" "$tab_y"
settle
screenshot test-page

type_distance 25
expect_no_message "a jog distance of 25"
for typed in 1e300 1000.001; do
    type_distance "$typed"
    answer_message "refused-distance-$typed" "$range_refusal"
done
type_distance abc
answer_message "refused-distance-abc" "$no_number_refusal"
settle
screenshot distance-kept

# The distance kept is the one the jog takes.
click_main "$x_plus_x" "$x_plus_y"
wait_until "$step_timeout" "the head to stand at X 25 after X+" head_at 25 0
expect_no_message "a jog of X+ by 25"

type_distance 990
expect_no_message "a jog distance of 990"
declare -A buttons=([x-plus]="$x_plus_x $x_plus_y" [x-minus]="$x_minus_x $x_minus_y" [y-plus]="$y_plus_x $y_plus_y")
declare -A refusals=([x-plus]="$travel_refusal" [x-minus]="$travel_refusal" [y-plus]="$y_range_refusal")
for jog in x-plus x-minus y-plus; do
    # shellcheck disable=SC2086  # the button's x and y
    click_main ${buttons[$jog]}
    answer_message "refused-jog-$jog" "${refusals[$jog]}"
    expect_head_at 25 0 "the refused jog $jog by 990"
done

close_program
