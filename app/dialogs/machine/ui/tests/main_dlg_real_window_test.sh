#!/usr/bin/env bash
# The settings dialog in a real window: on an X server of its own, Config > System Setting opens it;
# Escape and Enter leave it open, Space turns the X mirror over, Close ends it and the program exits.
# Then a headless checker reads the settings the program saved: the mirror and the drawing's origin
# corner that follows it. Screenshots of the dialog stay in the output folder.
#
# usage: main_dlg_real_window_test.sh PROGRAM CHECKER OUTPUT_FOLDER HELPERS_FOLDER
set -euo pipefail

program=$1
checker=$2
output=$3
readonly script_folder=$4

# shellcheck source=../../../../shell/ui/tests/real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

# The dialog's title follows the language the program chose from the locale at its first start.
readonly settings_title='^(Setting|设置)$'

# Config is the fourth menu: Alt+S opens it, and System Setting is its first item.
run_system_setting() {
    focus_main_window || return 0
    xdotool key Escape
    xdotool key alt+s
    wait_until_quietly "$retry_after" has_untitled_window || return 0  # the caller tries again
    xdotool key Return
}

still_open_after() {
    local dialog=$1
    shift
    focus "$dialog" || fail "the settings dialog cannot take the keyboard"
    xdotool key "$@"
    settle
    has_window "$settings_title" || fail "the settings dialog closed on $*"
}

press_close() {
    local dialog=$1 WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$dialog" | grep -E '^(WIDTH|HEIGHT)=')"
    # Close sits in the bottom right corner of the dialog.
    xdotool mousemove --window "$dialog" $((WIDTH - 50)) $((HEIGHT - 25)) click 1
}

start_xvfb
: >"$output/program.log"
start_program '\[.*\]$'

dialog=$(open_dialog "$settings_title" run_system_setting)
screenshot settings-opened
still_open_after "$dialog" Escape
still_open_after "$dialog" Return
focus "$dialog" || fail "the settings dialog cannot take the keyboard"
xdotool key space  # the general page opens with the keyboard on its X mirror box
settle
screenshot settings-x-mirror-turned
for ((attempt = 1; attempt <= retries; ++attempt)); do
    press_close "$dialog"
    wait_until_quietly "$retry_after" window_gone "$dialog" && break
done
window_gone "$dialog" || fail "Close left the settings dialog open"

close_program
# The defaults mirror both axes; with X turned over only Y is mirrored: origin corner 0.
"$checker" 0 1 0 || fail "the saved settings do not hold the turned mirror"
echo "main dialog real-window test passed"
