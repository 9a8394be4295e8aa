#!/usr/bin/env bash
# The vendor tools in a real window: on an X server of its own, with an emulated controller on a serial
# port, File > Vendor settings takes the access code, Read fills the pages from the controller, the X
# step length typed as 2000 is kept as 1000, Write sends it and Exit closes the tools. A headless
# checker then finds 1000 in the controller's state; screenshots stay in the output folder.
#
# usage: vendor_real_window_test.sh PROGRAM EMULATOR CHECKER OUTPUT_FOLDER
set -euo pipefail

program=$1
emulator=$2
checker=$3
output=$4
# The shell's real-window helpers, with their leak suppressions beside them.
readonly script_folder=$(cd "$(dirname "$0")/../../../../shell/ui/tests" && pwd)

# shellcheck source=../../../../shell/ui/tests/real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

# The titles follow the language the program chose from the locale at its first start.
readonly password_title='^(Ventor Parameter Password|厂家参数密码)$'
readonly tools_title='^(Vendor tools|厂家工具)$'
readonly access_code=QX4270

# The controller on COM1, the port the program finds first when it looks for one.
emulator_pid=
stop_emulator() {
    [[ -n $emulator_pid ]] && kill "$emulator_pid" 2>/dev/null && wait "$emulator_pid" 2>/dev/null || true
    emulator_pid=
}
start_emulator() {
    local ready=$work/emulator-ready
    "$emulator" --port 0 --state "$work/controller" --serial --serial-link "$CUTRIX_SERIAL_DIR/ttyS0" \
        >"$ready" 2>>"$output/emulator.log" &
    emulator_pid=$!
    wait_until "$step_timeout" "the emulator to serve" file_written "$ready"
}
trap 'stop_emulator; cleanup' EXIT

# Vendor settings is the sixth item of the File menu that the keys reach: Export is passed over while
# the drawing is empty.
open_vendor_settings() {
    run_file_menu_item Down Down Down Down Down Down
}

# Clicks a control of the tools window at the share of its width and the pixels above its bottom edge
# (the window's controls have fixed heights; its width is shared among them).
click_in() {
    local window=$1 x_share=$2 y_from_bottom=$3 clicks=${4:-1}
    local WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    focus "$window" || fail "the vendor tools cannot take the keyboard"
    xdotool mousemove --window "$window" "$(awk "BEGIN { print int($WIDTH * $x_share) }")" \
        $((HEIGHT - y_from_bottom)) click --repeat "$clicks" --delay 80 1
}
# Where the controls are: the buttons' row, Exit below it, and the X step length edit.
readonly buttons_from_bottom=61
readonly exit_from_bottom=22
readonly read_share=0.62
readonly write_share=0.85
readonly exit_share=0.92
readonly step_share=0.70
readonly step_from_bottom=506

holds_step() { "$checker" "$work/controller" "$1" 2>/dev/null; }
other_windows() {
    xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx -e "$main_window" -e "$tools" | grep -q .
}

start_xvfb
start_emulator
: >"$output/program.log"
start_program '\[.*\]$'

prompt=$(open_dialog "$password_title" open_vendor_settings)
focus "$prompt" || fail "the password prompt cannot take the keyboard"
xdotool type --delay 40 "$access_code"
xdotool key Return
tools=$(wait_for_window "$tools_title" "$step_timeout")
screenshot tools-opened
xdotool getwindowgeometry "$tools" >>"$output/program.log"

# Read: the pages show what the controller holds. It reads in a fraction of a second; a failure would
# show its message box.
click_in "$tools" "$read_share" "$buttons_from_bottom"
sleep 3
other_windows && fail "a message came up after Read"
screenshot read

# The X step length, typed beyond its range, is kept as 1000 once the edit is left.
click_in "$tools" "$step_share" "$step_from_bottom" 3
xdotool type --delay 40 2000
xdotool key Tab
screenshot step-typed

# Write: the machine status box, then the transfer; the controller saves every value it takes.
click_in "$tools" "$write_share" "$buttons_from_bottom"
wait_until "$step_timeout" "the controller to hold a step length of 1000" holds_step 1000
screenshot written

# Exit is refused until the write has ended, so it is pressed until the tools close.
for ((attempt = 1; attempt <= retries; ++attempt)); do
    click_in "$tools" "$exit_share" "$exit_from_bottom"
    wait_until_quietly $((SECONDS + retry_after)) window_gone "$tools" && break
done
window_gone "$tools" || fail "the vendor tools stayed after Exit"
close_program
stop_emulator
"$checker" "$work/controller" 1000
