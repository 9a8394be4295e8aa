#!/usr/bin/env bash
# The vendor tools and the User page in a real window: on an X server of its own, with an emulated
# controller on a serial port, File > Vendor settings takes the access code, Read fills the pages from
# the controller, the X step length typed as 2000 is kept as 1000, Write sends it, the counter clearing
# and panel logo tabs show, and Exit closes the tools. Then the docking panel's User page reads the
# controller, takes "Super speed cutting" and writes it. A headless checker finds the step length of
# 1000 and the preset's idle speed of 350 in the controller's state; screenshots stay in the output
# folder.
#
# usage: vendor_real_window_test.sh PROGRAM EMULATOR CHECKER CONTROLS OUTPUT_FOLDER
#   CONTROLS prints where the main window's controls stand (MainWindowControls).
set -euo pipefail

program=$1
emulator=$2
checker=$3
controls=$4
output=$5
# The shell's real-window helpers, with their leak suppressions beside them.
readonly script_folder=$(cd "$(dirname "$0")/../../../../shell/ui/tests" && pwd)

# shellcheck source=../../../../shell/ui/tests/real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

# The titles follow the language the program chose from the locale at its first start.
readonly password_title='^(Ventor Parameter Password|厂家参数密码)$'
readonly tools_title='^(Vendor tools|厂家工具)$'
readonly presets_title='^(Cutting para|切割参数)$'
readonly access_code=QX4270

# The controller on COM1, the port the program finds first when it looks for one.
emulator_pid=
stop_emulator() {
    [[ -n $emulator_pid ]] && kill "$emulator_pid" 2>/dev/null && wait "$emulator_pid" 2>/dev/null || true
    emulator_pid=
}
start_emulator() {
    local ready=$work/emulator-ready
    "$emulator" --port 0 --state "$work/controller" --unsynced --serial --serial-link "$CUTRIX_SERIAL_DIR/ttyS0" \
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
# The tabs, in pixels from the tools' top left corner.
readonly tab_y=24
declare -rA tab_x=([clear-info]=160 [panel-logo]=244)

# A window alone: the whole screen's picture may lag behind a slow window's painting.
window_shot() {
    xwd -id "$2" -silent >"$output/$1.xwd" 2>/dev/null || true
}

holds_step() { "$checker" "$work/controller" "$@" 2>/dev/null; }
other_windows() {
    xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx -e "$main_window" -e "$tools" | grep -q .
}

start_xvfb
# The User page in the main window (pixels from its top left corner): its tab, Read and Write, and the
# Key setting row with the button that shows in it once it is chosen. Read before the controller is
# there: the layout's window would ask it for its sizes as the program does.
read_layout "$controls"
control_place user-tab user_tab
control_place user-read user_read
control_place user-write user_write
control_place key-setting key_setting
control_place key-button key_button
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
settle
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

# The counter clearing and panel logo tabs, for the screenshots.
for tab in clear-info panel-logo; do
    focus "$tools" || fail "the vendor tools cannot take the pointer"
    xdotool mousemove --window "$tools" "${tab_x[$tab]}" "$tab_y" click 1
    settle
    window_shot "$tab" "$tools"
done

# Exit is refused until the write has ended, so it is pressed until the tools close.
for ((attempt = 1; attempt <= retries; ++attempt)); do
    click_in "$tools" "$exit_share" "$exit_from_bottom"
    wait_until_quietly "$retry_after" window_gone "$tools" && break
done
window_gone "$tools" || fail "the vendor tools stayed after Exit"
# The User tab of the docking panel: Read, then the Key setting row's button opens the cut presets,
# where the last one, "Super speed cutting", is chosen with the keys and taken with Enter; Write sends
# its idle speed of 350 mm/s.
click_main() {
    focus_main_window || fail "the main window cannot take the pointer"
    xdotool mousemove --window "$main_window" "$1" "$2" click 1
}
click_main "$user_tab_x" "$user_tab_y"
settle
click_main "$user_read_x" "$user_read_y"
settle
other_windows && fail "a message came up after the User page's Read"
click_main "$key_setting_x" "$key_setting_y"
settle
screenshot user-read
presets=$(open_dialog "$presets_title" click_main "$key_button_x" "$key_button_y")
focus "$presets" || fail "the cut presets cannot take the keyboard"
xdotool key End
settle
window_shot user-presets "$presets"
xdotool key Return
wait_until "$step_timeout" "the cut presets to close" window_gone "$presets"
settle
screenshot user-super-speed
click_main "$user_write_x" "$user_write_y"
wait_until "$step_timeout" "the controller to hold an idle speed of 350" holds_step 1000 350
settle
screenshot user-written
close_program
stop_emulator
"$checker" "$work/controller" 1000 350
