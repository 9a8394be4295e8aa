#!/usr/bin/env bash
# Start in a real window: on an X server of its own, with a controller emulator on loopback that keeps
# every job it runs and a fresh program folder whose connection names 127.0.0.1, a DXF is imported and
# the process-control panel's Start pressed, nothing else set. Then Preview and LGP design are opened
# from their toolbar buttons and closed again. A headless checker compares the job the controller kept
# with the job the same drawing writes to a file; screenshots of the window after Start, of the preview
# and of the designer stay in the output folder.
#
# usage: start_job_real_window_test.sh PROGRAM EMULATOR CHECKER CONTROLS OUTPUT_FOLDER
#   CONTROLS prints where the main window's controls stand (MainWindowControls).
set -euo pipefail

program=$1
emulator=$2
checker=$3
controls=$4
output=$5
readonly script_folder=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

drawing=$work/drawing.dxf
kept=$work/kept
/usr/bin/python3 "$script_folder/real_window_drawing.py" "$drawing"
QT_QPA_PLATFORM=offscreen "$checker" --connect-loopback || fail "the settings could not be written"

mkdir -p "$kept"
start_emulator "$emulator" --keep-jobs "$kept"

start_xvfb
# The process panel's Start and the system bar's Preview and LGP design, wherever the docking panel's
# growth and the bars' rows put them.
read_layout "$controls"
control_place start start
control_place preview preview
control_place lgp lgp

start_program_and_import "$drawing"
# The import's wait box goes when the drawing is placed: the main window stands alone for a while.
wait_for_import_to_end
job_kept() { file_written "$kept/job-1.zint"; }
job_kept_or_box_shown() { job_kept || has_untitled_window; }
# Start shows its boxes (status, processing) while it runs; a click that no box follows was lost (the
# import's wait box may still have held the pointer), and is given again.
press_start() {
    local attempt
    for ((attempt = 1; attempt <= retries; ++attempt)); do
        focus_main_window || fail "the main window cannot take the pointer"
        xdotool mousemove --window "$main_window" "$start_x" "$start_y" click 1
        if wait_until_quietly "$retry_after" job_kept_or_box_shown; then
            wait_until "$window_timeout" "the controller to keep the started job" job_kept
            return
        fi
    done
    fail "Start showed nothing"
}
press_start
settle
screenshot started
[[ ! -e $kept/job-2.zint ]] || fail "Start ran more than one job"

click_in_main_window() {
    focus_main_window || return 0  # a passing box holds the pointer: the caller tries again
    xdotool mousemove --window "$main_window" "$1" "$2" click 1
}

# close_window ID: Escape, given again while the window stays.
close_window() {
    local attempt
    for ((attempt = 1; attempt <= retries; ++attempt)); do
        focus "$1" && xdotool key Escape
        wait_until_quietly "$retry_after" window_gone "$1" && return
    done
    fail "window $1 stayed after Escape"
}

# Preview writes the drawing's job in its box, then shows the job in its own window.
preview=$(open_dialog '^Preview$' click_in_main_window "$preview_x" "$preview_y")
settle
screenshot preview
close_window "$preview"
designer=$(open_dialog '^LGP CAD&CAM System$' click_in_main_window "$lgp_x" "$lgp_y")
settle
screenshot designer
close_window "$designer"

# The program is left running: the exit at the end of the script ends it with the X server, since Exit
# would only stop at the question about saving the imported drawing.
QT_QPA_PLATFORM=offscreen "$checker" "$drawing" "$kept/job-1.zint"
