#!/usr/bin/env bash
# A camera raw photo of 24 megapixels, made by the test, imported through the menu in a real window on an
# X server of its own. The photo is developed behind the reading box: Stop there ends the decoder, leaves
# no process of it behind and says nothing; imported again and read to its end, it lands in the drawing,
# which is saved as a document that holds its pixels. Screenshots of the box and of the imported photo
# stay in the output folder.
#
# usage: picture_import_real_window_test.sh PROGRAM PHOTO_MAKER MESSAGES_PLUGIN OUTPUT_FOLDER
set -euo pipefail

program=$1
photo_maker=$2
messages_plugin=$3
output=$4
readonly script_folder=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

readonly photo_width=6000 photo_height=4000
photo=$work/photo.dng
document=$work/photo.lcx
"$photo_maker" "$photo" "$photo_width" "$photo_height"

# The box's title follows the language the program chose from the locale at its first start.
readonly reading_title='^(Reading file|读取文件)$'

# children_of PID: the process ids whose parent it is, read from /proc (a bare machine has no pgrep).
children_of() {
    local stat line
    for stat in /proc/[0-9]*/stat; do
        line=$(<"$stat") 2>/dev/null || continue
        line=${line##*) }  # past the command's name, which may hold spaces and brackets
        read -r _ parent _ <<<"$line"
        [[ $parent == "$1" ]] && { stat=${stat#/proc/}; echo "${stat%/stat}"; }
    done
    return 0
}
# The file library's helpers run as children of the program, each under its keeper.
program_has_no_child() { [[ -z $(children_of "$program_pid") ]]; }
only_main_window() { ! has_untitled_window && [[ -z $(window_of '.') ]]; }
# The decoder (the keeper's child, once it runs the decoder's program) held still, so that its box stays
# up for as long as the test looks at it, however quick the machine: `decoder` is its process id.
hold_decoder() {
    local keeper
    keeper=$(children_of "$program_pid" | head -n 1)
    [[ -n $keeper ]] || return 1
    decoder=$(children_of "$keeper" | head -n 1)
    [[ -n $decoder && $(cat "/proc/$decoder/comm" 2>/dev/null) == filebridge-raw* ]] && kill -STOP "$decoder"
}
# The box animates its wait text every 100 ms, so the program is never quiet while it shows: the box is
# painted once its window holds more than a few colours.
box_painted() {
    local colours
    xwd -silent -id "$1" -out "$work/box.xwd" 2>/dev/null || return 1
    colours=$(/usr/bin/python3 -c 'import sys; sys.path.insert(0, sys.argv[1]); import page_frame
width, height, pixel = page_frame.read_pixels(sys.argv[2])
print(len({pixel(x, y) for y in range(height) for x in range(width)}))' "$script_folder" "$work/box.xwd") || return 1
    ((colours > 8))
}

record_shown_messages "$messages_plugin"
start_xvfb
start_program_and_import "$photo"
wait_until "$step_timeout" "the decoder to start" hold_decoder
box=$(wait_for_window "$reading_title" "$step_timeout")
wait_until "$step_timeout" "the reading box to be painted" box_painted "$box"
screenshot reading-box
# The box's Stop button has the keyboard.
focus "$box" || fail "the reading box cannot take the keyboard"
xdotool key space
wait_until "$step_timeout" "the reading box to close after Stop" window_gone "$box"
wait_until "$step_timeout" "the decoder's processes to end" program_has_no_child
expect_no_message "Stop"

press_in_main_window ctrl+i
import_dialog=$(wait_for_window '.' "$step_timeout")
choose_file "$import_dialog" "$photo"
wait_until "$step_timeout" "the decoder to start" hold_decoder
box=$(wait_for_window "$reading_title" "$step_timeout")
wait_until "$step_timeout" "the reading box to be painted" box_painted "$box"
screenshot reading-photo
kill -CONT "$decoder"
wait_until "$window_timeout" "the photo to be read" window_gone "$box"
wait_until "$window_timeout" "the import to end" only_main_window
expect_no_message "the import"
screenshot imported
wait_until "$step_timeout" "the decoder's processes to end" program_has_no_child

dialog=$(open_dialog '^Save As$' press_in_main_window ctrl+s)
choose_file "$dialog" "$document"
wait_until "$step_timeout" "$document to be written" file_written "$document"
wait_until "$step_timeout" "the caption to name photo.lcx" main_title_is '\[photo\.lcx\]$'
close_program

# An 8-bit picture of the photo's pixels, and nothing of the stopped import besides it.
saved=$(stat -c %s "$document")
((saved >= photo_width * photo_height && saved < 2 * photo_width * photo_height)) ||
    fail "the saved document holds $saved bytes, not one picture of ${photo_width} x ${photo_height}"
