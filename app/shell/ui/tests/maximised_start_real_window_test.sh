#!/usr/bin/env bash
# The main window opens maximised whether the program is started with a document (as the desktop entry
# and a file manager start it) or without: on an X server of its own under a window manager that
# maximises windows as a desktop does, the program is started both ways and its window's state and size
# compared. Screenshots of both stay in the output folder.
#
# usage: maximised_start_real_window_test.sh PROGRAM DOCUMENT_WRITER OUTPUT_FOLDER
set -euo pipefail

program=$1
writer=$2
output=$3
readonly script_folder=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

document=$work/three-squares.lcx
QT_QPA_PLATFORM=offscreen "$writer" --write-document "$document" || fail "the document could not be written"

start_xvfb
start_window_manager
window_size() { xdotool getwindowgeometry "$main_window" | sed -n 's/.*Geometry: //p'; }

# start_maximised NAME TITLE [ARGUMENT...]: starts the program without a geometry of its own and waits
# for its window to be maximised; its size is left in `size`.
start_maximised() {
    local name=$1 title=$2
    shift 2
    main_window=
    "$program" "$@" >>"$output/program.log" 2>&1 &
    program_pid=$!
    main_window=$(wait_for_window "$title" "$window_timeout")
    wait_for "$step_timeout" is_maximised ||
        fail "started $name, the window is not maximised: $(window_size), state '$(xprop -id "$main_window" _NET_WM_STATE 2>&1)'"
    screenshot "$name"
    size=$(window_size)
}

start_maximised without-document '\[.*\]$'
without=$size
close_program
start_maximised with-document '\[three-squares\.lcx\]$' "$document"
with=$size
close_program
echo "without a document: $without; with one: $with"
[[ $without == "$with" ]] || fail "the window started with a document is $with, without one $without"
